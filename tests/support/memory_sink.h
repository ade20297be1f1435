// An image file in memory: what a ByteSink is handed, kept in a string.
//
// Its buffer holds only a few bytes, so that fills and copies that cross
// the buffer's end, and drains, happen all the time.
#pragma once

#include <array>
#include <string>

#include "io/byte_buffers.h"

namespace graflip::test {

class MemorySink final : public ByteSink {
public:
    MemorySink()
    {
        buf_ = buffer_.data();
        size_ = buffer_.size();
    }
    // It points into itself: it stays where it was made.
    MemorySink(const MemorySink&) = delete;
    MemorySink& operator=(const MemorySink&) = delete;

    // Everything put so far, the buffered bytes included.
    std::string bytes() const { return drained_ + std::string(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_)); }
    size_t size() const { return drained_.size() + used_; }

private:
    void drain() override
    {
        drained_.append(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ = 0;
    }

    std::array<uint8_t, 13> buffer_{};
    std::string drained_;
};

}  // namespace graflip::test
