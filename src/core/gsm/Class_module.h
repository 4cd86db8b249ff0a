// One remote terminal of the module directory: a free description, the access
// code sent after "IO=" and the terminal's own national phone number, held in
// fixed zero-terminated fields of Windows-1250 bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace Module_v100 {

class Module {
  public:
    static constexpr std::size_t kDescriptionLen = 20;
    static constexpr std::size_t kCodeLen = 4;
    static constexpr std::size_t kPhoneLen = 10;

    Module() { Clear(); }
    Module(std::string_view description, std::string_view code, std::string_view phone) {
        Clear();
        SetDescription(description);
        SetAccessCode(code);
        SetPhone(phone);
    }

    void Clear() {
        std::memset(description_, 0, sizeof description_);
        std::memset(accessCode_, 0, sizeof accessCode_);
        std::memset(phone_, 0, sizeof phone_);
    }
    // Each setter empties its field, then copies at most the field's length:
    // a longer text is cut.
    void SetDescription(std::string_view text) { Set(description_, sizeof description_, text); }
    void SetAccessCode(std::string_view text) { Set(accessCode_, sizeof accessCode_, text); }
    void SetPhone(std::string_view text) { Set(phone_, sizeof phone_, text); }

    std::string Description() const { return Get(description_, kDescriptionLen); }
    std::string AccessCode() const { return Get(accessCode_, kCodeLen); }
    std::string Phone() const { return Get(phone_, kPhoneLen); }

    friend bool operator==(const Module &a, const Module &b) {
        return std::memcmp(a.description_, b.description_, sizeof a.description_) == 0 &&
               std::memcmp(a.accessCode_, b.accessCode_, sizeof a.accessCode_) == 0 &&
               std::memcmp(a.phone_, b.phone_, sizeof a.phone_) == 0;
    }

  private:
    // size: the field's bytes; at most 20, 4 or 10 characters are copied, and
    // nothing from a zero byte on: the field ends there, so bytes after it
    // would be invisible to Get and still make two equal texts differ.
    static void Set(char *field, std::size_t size, std::string_view text) {
        const std::size_t room = size == kPhoneLen ? kPhoneLen : size - 1;
        text = text.substr(0, text.find('\0'));
        std::memset(field, 0, size);
        std::memcpy(field, text.data(), text.size() < room ? text.size() : room);
    }
    // Up to the first zero byte; a phone of 10 characters fills its field.
    static std::string Get(const char *field, std::size_t room) {
        std::size_t n = 0;
        while (n < room && field[n] != '\0') {
            ++n;
        }
        return std::string(field, n);
    }

    char description_[kDescriptionLen + 1];
    char accessCode_[kCodeLen + 1];
    char phone_[kPhoneLen];
};

} // namespace Module_v100
