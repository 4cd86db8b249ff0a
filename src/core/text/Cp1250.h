// Windows-1250, the single-byte code page of every text the terminal, the
// files and the wire hold. The five byte values that the code page leaves
// undefined decode to the C1 control of the same number so that they survive
// a round trip unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

// Windows-1250 bytes to UTF-8.
std::string Cp1250ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1250 bytes; nullopt when a character has no Windows-1250
// byte or the input is not valid UTF-8.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8);

// The same; when it fails, refused is the first character that has no
// Windows-1250 byte, or U+FFFD where the input is not valid UTF-8.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8, char32_t &refused);

// True when the bytes are UTF-8 throughout: shortest forms, no surrogates,
// nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// One code point as UTF-8; a surrogate or a value beyond U+10FFFF as U+FFFD.
std::string Utf8Of(char32_t cp);

// The byte of one Unicode code point, or nullopt.
std::optional<std::uint8_t> Cp1250FromCodePoint(char32_t cp);
char32_t Cp1250ToCodePoint(std::uint8_t byte);

} // namespace zrk71
