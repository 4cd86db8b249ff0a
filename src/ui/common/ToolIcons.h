// The toolbar's own pictures, painted in a few strokes: used where the
// desktop's icon theme has no icon of its own for a button, instead of the
// style's stock pictures, which decode every size they offer before the
// first frame.
#pragma once

#include <QIcon>

namespace zrk71 {

enum class ToolPicture {
    NewFile,    // a blank page
    Open,       // a folder
    Save,       // a diskette
    Export,     // a page with an arrow going out
    Import,     // a page with an arrow coming in
    Send,       // an arrow up, to the terminal
    Receive,    // an arrow down, from the terminal
    Firmware,   // a chip
    Parameters, // a list of settings
    Info,       // an "i" in a circle
    Close,      // a cross in a circle
};

// The picture at side device-independent pixels, sharp on a high-density screen.
QIcon PaintToolIcon(ToolPicture picture, int side);

} // namespace zrk71
