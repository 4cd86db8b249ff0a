// The program's logo and window icon, painted here from the same shapes as
// resources/logo.svg and resources/icon.svg (those stay for the desktop
// entry): nothing has to load an SVG renderer before the first frame.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zrk71 {

// The logo, 160 by 60 in its own units, scaled to height and as wide as
// its proportions make it; sharp on a high-density screen.
QPixmap PaintLogo(int height);

// A transparent pixmap of size (device-independent pixels) for the screen's
// density: what the program's own pictures are painted on.
QPixmap Canvas(QSize size);

// The window icon: the flame on its red tile, at the sizes a title bar, a
// task bar and a switcher ask for.
QIcon AppIcon();

} // namespace zrk71
