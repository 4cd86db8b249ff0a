// Configuration texts printed on a console. A user name or an SMS text may
// hold any byte: shown as they are, ESC and its sequences would move the
// cursor or set the terminal's title, and a line feed would start a line that
// looks like one of the program's own.
#pragma once

#include <string>
#include <string_view>

namespace zrk71 {

// UTF-8 text with every control character written as an escape: "\n", "\r",
// "\t", else "\x" and two hex digits (C0 controls, DEL, and the C1 controls
// U+0080 to U+009F as "\x80" to "\x9f", their Windows-1250 bytes). Everything
// else, backslashes included, stays as it is.
std::string EscapeControls(std::string_view utf8);

// True when the text holds a character that EscapeControls would escape.
bool HasControls(std::string_view utf8);

} // namespace zrk71
