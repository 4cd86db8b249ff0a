// The result of the read-back check after a send, in a message box.
#pragma once

#include "core/config/ParameterImage.h"

namespace zrk71 {

class Prompter;

// Information when the terminal holds what was sent; an error naming the
// first differing block, or saying that the image could not be read back
// (received == nullptr). True when the terminal holds what was sent.
bool ShowReadBack(Prompter &prompter, const ParameterImage &sent, const ParameterImage *received);

} // namespace zrk71
