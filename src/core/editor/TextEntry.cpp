/*
 * Walks UTF-8 text one character at a time with its own decoder and keeps the characters that have
 * a Windows-1250 byte. It also builds the Polish messages that name a refused character and report
 * how much room is left.
 */
#include "core/editor/TextEntry.h"

#include "core/text/Cp1250.h"

#include <cstdint>
#include <cstdio>

namespace zrk71 {

namespace {

// The code point at the start of `text` and its length in bytes; length 1 and
// no code point for a byte that starts no valid sequence.
struct Decoded {
    char32_t cp = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The caller must pass a non-empty text. Truncated sequences, bad continuation bytes, overlong
// forms (C0 80 decodes to 0, below 0x80), surrogates and values above 0x10FFFF give an invalid
// result of length 1, so the caller moves on by one byte.
Decoded DecodeFirst(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {};
    }
    return {cp, length, true};
}

// Characters that show as nothing or as a plain blank.
bool ShowsAsNothing(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0xAD ||
           (cp >= 0x0300 && cp <= 0x036F) || cp == 0x034F || cp == 0x061C ||
           (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           cp == 0xFEFF;
}

const char *FieldPhrase(TextField field) {
    switch (field) {
    case TextField::SmsText:
        return "w treści SMS";
    case TextField::UserName:
        return "w opisie użytkownika";
    case TextField::ModuleDescription:
        return "w opisie modułu";
    }
    return "";
}

} // namespace

FilteredText FilterEditorText(std::string_view utf8, bool sevenBitOnly) {
    FilteredText result;
    while (!utf8.empty()) {
        const Decoded d = DecodeFirst(utf8);
        const std::string_view character = utf8.substr(0, d.length);
        const std::optional<std::uint8_t> byte =
            d.valid ? Cp1250FromCodePoint(d.cp) : std::optional<std::uint8_t>();
        // With sevenBitOnly, a character is dropped even if it has a Windows-1250 byte, as long as
        // that byte is 0x80 or above.
        const bool held = byte.has_value() && !(sevenBitOnly && *byte >= 0x80);
        if (held) {
            result.kept.append(character);
            ++result.characters;
        } else if (result.refused.empty()) {
            result.refused.assign(character);
        }
        utf8.remove_prefix(d.length);
    }
    return result;
}

std::string RefusedCharacterText(std::string_view character, TextField field) {
    std::string named;
    const Decoded d = character.empty() ? Decoded{} : DecodeFirst(character);
    if (!d.valid || ShowsAsNothing(d.cp)) {
        char code[16];
        // Bytes that are not valid UTF-8 are shown as U+FFFD.
        std::snprintf(code, sizeof code, "U+%04X", d.valid ? static_cast<unsigned>(d.cp) : 0xFFFDU);
        named = code;
    } else {
        named = "„" + std::string(character) + "”";
    }
    return "Znak " + named + " nie jest dozwolony " + FieldPhrase(field);
}

std::string CharactersLeftText(std::size_t left) {
    return "Pozostało znaków: " + std::to_string(left);
}

} // namespace zrk71
