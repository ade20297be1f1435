// The input picture: a regular file, read forwards through a buffer.
//
// get() answers the next byte, or -1 once the data have ended or a read has
// failed; failed() tells the two apart. read_at() reads a block at an
// offset without moving the forward position (the colour table at the end
// of a 256-colour picture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace graflip {

class InFile {
public:
    enum class Opened { ok, missing, not_readable };

    InFile() = default;
    InFile(const InFile&) = delete;
    InFile& operator=(const InFile&) = delete;
    ~InFile();

    // Opens path for reading; a folder, FIFO or device is not_readable.
    Opened open(const std::string& path);
    void close();

    int get()
    {
        if (pos_ == end_ && !fill_buffer()) return -1;
        return buf_[pos_++];
    }

    // Reads up to n bytes into out; answers how many were read.
    size_t read(uint8_t* out, size_t n);
    // Reads exactly n bytes at offset; false on a short or failed read.
    bool read_at(uint64_t offset, uint8_t* out, size_t n);

    uint64_t size() const { return size_; }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

private:
    bool fill_buffer();

    static constexpr size_t buffer_size = 64 * 1024;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::unique_ptr<uint8_t[]> buf_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace graflip
