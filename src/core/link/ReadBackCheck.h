// The read-back check after a send: the image received again from the
// terminal compared with the image that was sent, block by block as the link
// carries them (256 blocks of 32 bytes), and what the first differing block
// holds, in the technician's words.
#pragma once

#include "core/config/ParameterImage.h"

#include <optional>
#include <string>

namespace zrk71 {

inline constexpr int kImageBlocks = 256;
inline constexpr int kBlockSize = 32;

// The first block (0-255) in which the two images differ, or nullopt when
// they are equal.
std::optional<int> FirstDifferingBlock(const ParameterImage &sent, const ParameterImage &received);

// What block b (0-255) holds: "pozycja 6 książki telefonicznej",
// "zdarzenie 13. Syrena pożarowa, wpisy 17-32", "treść SMS 3",
// "koniec treści SMS 2, centrum SMS i wyjścia". UTF-8.
std::string BlockContents(int block);

// The result of the check for the result message, UTF-8: that the terminal
// holds what was sent, or which block differs first and what it holds.
std::string ReadBackMessage(const std::optional<int> &firstDifferingBlock);

// When the image could not be read back at all, UTF-8.
std::string ReadBackFailedMessage();

} // namespace zrk71
