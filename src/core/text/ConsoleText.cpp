/*
 * Escapes control characters in UTF-8 text byte by byte, without decoding it: C0 bytes and DEL are
 * seen directly, and a C1 control as the pair 0xC2 0x80-0x9F.
 */
#include "core/text/ConsoleText.h"

namespace zrk71 {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool IsC0OrDel(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The second byte of a C1 control in UTF-8 (0xC2 0x80 to 0xC2 0x9F), or 0.
unsigned char C1At(std::string_view text, std::size_t i) {
    // A final 0xC2, or one followed by any other byte, is not a C1 control and is copied
    // unchanged.
    if (static_cast<unsigned char>(text[i]) != 0xC2 || i + 1 >= text.size()) {
        return 0;
    }
    const auto next = static_cast<unsigned char>(text[i + 1]);
    return next >= 0x80 && next <= 0x9F ? next : 0;
}

void AppendHex(std::string &out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

} // namespace

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (const unsigned char c1 = C1At(utf8, i)) {
            AppendHex(out, c1);
            // The pair becomes one escape of its second byte, and both bytes are consumed.
            ++i;
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (IsC0OrDel(byte)) {
            AppendHex(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

bool HasControls(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Tab, CR and LF are C0 bytes, so they count here as well.
        if (IsC0OrDel(static_cast<unsigned char>(utf8[i])) || C1At(utf8, i) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace zrk71
