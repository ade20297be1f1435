// An input file: a regular file, read forwards through a buffer.
//
// The bytes come through the ByteSource interface; once they run out,
// ended() or failed() tells whether the file ended or a read failed.
// read_at() reads a block at an offset without moving the forward position
// (the colour table at the end of a 256-colour picture); end_forward_at()
// makes the forward reads end at an offset (where that table begins).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "io/byte_buffers.h"

namespace graflip {

class InputFile final : public ByteSource {
public:
    enum class Opened { ok, missing, not_readable };

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    // Opens path for reading; a folder, FIFO or device is not_readable.
    Opened open(const std::string& path);
    void close();

    // Reads up to n bytes into out; answers how many were read.
    size_t read(uint8_t* out, size_t n);
    // Reads exactly n bytes at offset; false on a short or failed read.
    bool read_at(uint64_t offset, uint8_t* out, size_t n);
    // The forward reads end at offset, as if the file ended there.
    void end_forward_at(uint64_t offset);

    const std::string& path() const { return path_; }
    uint64_t size() const { return size_; }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }
    // The system's reason for a failed open or read.
    std::string fault() const;

private:
    bool refill() override;
    void fail(int error)
    {
        failed_ = true;
        error_ = error;
    }

    static constexpr size_t buffer_size = 64 * 1024;
    int fd_ = -1;
    std::string path_;
    uint64_t size_ = 0;
    uint64_t forward_at_ = 0;  // the offset of the next forward read
    uint64_t forward_end_ = UINT64_MAX;
    std::unique_ptr<uint8_t[]> buf_;
    bool ended_ = false;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace graflip
