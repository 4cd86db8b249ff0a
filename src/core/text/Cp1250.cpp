/*
 * Converts between Windows-1250 bytes and Unicode: bytes below 0x80 map to themselves, bytes
 * 0x80-0xFF go through kHigh, and a byte the table leaves undefined stands for the code point of
 * its own value. Encoding decodes strict UTF-8, refusing overlong forms, surrogates and values
 * past U+10FFFF, then searches kHigh for each code point; the first code point that cannot be
 * decoded or encoded ends the conversion with nullopt.
 */
#include "core/text/Cp1250.h"

namespace zrk71 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of bytes 0x80-0xFF; 0 marks a byte the code page leaves undefined.
constexpr char16_t kHigh[128] = {
    0x20ac, 0,      0x201a, 0,      0x201e, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x160,  0x2039,
    0x15a,  0x164,  0x17d,  0x179,  0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x161,  0x203a, 0x15b,  0x165,  0x17e,  0x17a,  0xa0,   0x2c7,  0x2d8,  0x141,
    0xa4,   0x104,  0xa6,   0xa7,   0xa8,   0xa9,   0x15e,  0xab,   0xac,   0xad,   0xae,   0x17b,
    0xb0,   0xb1,   0x2db,  0x142,  0xb4,   0xb5,   0xb6,   0xb7,   0xb8,   0x105,  0x15f,  0xbb,
    0x13d,  0x2dd,  0x13e,  0x17c,  0x154,  0xc1,   0xc2,   0x102,  0xc4,   0x139,  0x106,  0xc7,
    0x10c,  0xc9,   0x118,  0xcb,   0x11a,  0xcd,   0xce,   0x10e,  0x110,  0x143,  0x147,  0xd3,
    0xd4,   0x150,  0xd6,   0xd7,   0x158,  0x16e,  0xda,   0x170,  0xdc,   0xdd,   0x162,  0xdf,
    0x155,  0xe1,   0xe2,   0x103,  0xe4,   0x13a,  0x107,  0xe7,   0x10d,  0xe9,   0x119,  0xeb,
    0x11b,  0xed,   0xee,   0x10f,  0x111,  0x144,  0x148,  0xf3,   0xf4,   0x151,  0xf6,   0xf7,
    0x159,  0x16f,  0xfa,   0x171,  0xfc,   0xfd,   0x163,  0x2d9};

// Writes cp in its shortest UTF-8 form; example: U+00E9 is below 0x800, giving 0xC0 | 3 = 0xC3 and
// 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at pos; returns false on malformed input.
bool NextCodePoint(std::string_view s, std::size_t &pos, char32_t &cp) {
    // pos must be below s.size(); extra counts the continuation bytes the lead byte announces, and
    // a lead byte 0x80-0xBF or 0xF8-0xFF is refused.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1Fu;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0Fu;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07u;
        extra = 3;
    } else {
        return false;
    }
    // Every announced byte must exist: a lead byte at pos 5 of a 7-byte string announcing 2 needs
    // index 7, so it is refused.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // The shortest form only: "\xC0\x83" is no way to write U+0003.
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[extra]) {
        return false;
    }
    // Surrogates stand for nothing on their own; Unicode ends at U+10FFFF.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        return false;
    }
    // pos moves only on success, so it stays on the code point that failed.
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

} // namespace

char32_t Cp1250ToCodePoint(std::uint8_t byte) {
    if (byte < 0x80) {
        return byte;
    }
    const char16_t cp = kHigh[byte - 0x80];
    // An undefined byte keeps its own value, so decoding never fails.
    return cp != 0 ? cp : byte;
}

std::optional<std::uint8_t> Cp1250FromCodePoint(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<std::uint8_t>(cp);
    }
    for (int i = 0; i < 128; ++i) {
        // Undefined slots are matched by their own value, the same rule Cp1250ToCodePoint uses.
        const char32_t mapped = kHigh[i] != 0 ? kHigh[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == cp) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        AppendUtf8(out, Cp1250ToCodePoint(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8) {
    // The refused code point is dropped; only the text or nullopt is returned.
    char32_t refused = 0;
    return Utf8ToCp1250(utf8, refused);
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8, char32_t &refused) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!NextCodePoint(utf8, pos, cp)) {
            // Malformed UTF-8 has no code point to name, so U+FFFD is reported instead.
            refused = kReplacement;
            return std::nullopt;
        }
        const auto byte = Cp1250FromCodePoint(cp);
        if (!byte) {
            refused = cp;
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < bytes.size()) {
        if (!NextCodePoint(bytes, pos, cp)) {
            return false;
        }
    }
    return true;
}

std::string Utf8Of(char32_t cp) {
    std::string out;
    // A surrogate or a value past U+10FFFF would give invalid UTF-8, so U+FFFD is written in its
    // place.
    AppendUtf8(out, (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? kReplacement : cp);
    return out;
}

} // namespace zrk71
