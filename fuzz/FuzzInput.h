// The fuzz input as a stream: single bytes for the settings and the answers
// to questions, runs of bytes for what the line delivers. Past the end every
// byte reads 0 and every run is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zrk71::fuzz {

class Input {
  public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::size_t Take(std::uint8_t *out, std::size_t n) {
        n = n < size_ - pos_ ? n : size_ - pos_;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return n;
    }

  private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace zrk71::fuzz
