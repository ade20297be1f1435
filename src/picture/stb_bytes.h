// Reading a picture's bytes the way stb_image reads them, for the checks
// that run before it (stb_checks.h): a byte past the end reads as 0 and
// moves nothing, skipping past the end stops at the end, so that a check
// walks the file exactly as far as stb would and sees what stb would see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace graflip::picture {

class StbBytes {
public:
    explicit StbBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return at_ >= bytes_.size(); }
    size_t at() const { return at_; }
    size_t left() const { return at_end() ? 0 : bytes_.size() - at_; }
    size_t size() const { return bytes_.size(); }

    int get8() { return at_end() ? 0 : bytes_[at_++]; }
    int get16be() { const int a = get8(); return (a << 8) | get8(); }
    int get16le() { const int a = get8(); return a | (get8() << 8); }
    uint32_t get32be() { const uint32_t a = static_cast<uint32_t>(get16be()); return (a << 16) | static_cast<uint32_t>(get16be()); }
    uint32_t get32le() { const uint32_t a = static_cast<uint32_t>(get16le()); return a | (static_cast<uint32_t>(get16le()) << 16); }
    void skip(size_t n) { at_ = n > left() ? bytes_.size() : at_ + n; }
    void seek(size_t to) { at_ = to > bytes_.size() ? bytes_.size() : to; }
    // The byte at `at` from the start without moving, 0 past the end.
    int peek(size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace graflip::picture
