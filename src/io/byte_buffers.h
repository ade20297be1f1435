// Buffers that bytes pass through on their way in from a file or out to one.
//
// The hot path is inline and makes no virtual call: a reader looks at the
// bytes buffered (available) and takes as many as it uses (take); a writer
// puts bytes, fills with one value or copies a block. Only when a buffer
// runs dry or full does it call refill() or drain(), which a file or a
// block of memory provides.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace graflip {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The bytes buffered and not yet taken, refilled when none are left;
    // empty once the data have ended (or a read has failed).
    std::span<const uint8_t> available()
    {
        if (pos_ == end_ && !refill()) return {};
        return {pos_, end_};
    }
    void take(size_t n) { pos_ += n; }

    // The next byte, or -1 at the end of the data.
    int get()
    {
        if (pos_ == end_ && !refill()) return -1;
        return *pos_++;
    }

protected:
    // Makes [pos_, end_) the next bytes; false when there are none.
    virtual bool refill() = 0;
    const uint8_t* pos_ = nullptr;
    const uint8_t* end_ = nullptr;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;

    void put(uint8_t b)
    {
        if (used_ == size_) drain();
        buf_[used_++] = b;
    }
    void fill(uint8_t value, size_t n)
    {
        while (n > 0) {
            if (used_ == size_) drain();
            const size_t take = std::min(n, size_ - used_);
            std::memset(buf_ + used_, value, take);
            used_ += take;
            n -= take;
        }
    }
    void copy(const uint8_t* p, size_t n)
    {
        while (n > 0) {
            if (used_ == size_) drain();
            const size_t take = std::min(n, size_ - used_);
            std::memcpy(buf_ + used_, p, take);
            used_ += take;
            p += take;
            n -= take;
        }
    }
    void copy(std::span<const uint8_t> bytes) { copy(bytes.data(), bytes.size()); }

protected:
    // Passes on the used_ bytes of the buffer and empties it.
    virtual void drain() = 0;
    uint8_t* buf_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

// Bytes in memory, read as if from a file.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes)
    {
        pos_ = bytes.data();
        end_ = bytes.data() + bytes.size();
    }

private:
    bool refill() override { return false; }
};

}  // namespace graflip
