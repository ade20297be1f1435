// An output file, written forwards through a buffer.
//
// Created (or truncated) when constructed; a file that cannot be created
// ends the run with the error its caller names. A write that fails, and the
// final flush or close, end the run with error 12 as soon as they are seen:
// the output is never claimed written when it is not. A file that is still
// open when the run unwinds is flushed as far as it goes and closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "run/err.h"

namespace graflip {

class OutFile {
public:
    OutFile(Console& con, const std::string& path, Error if_not_created);
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;
    ~OutFile();

    void put(uint8_t b)
    {
        if (used_ == buffer_size) drain();
        buf_[used_++] = b;
    }
    void zeros(size_t n);
    void write(std::string_view bytes);

    // Writes out what is buffered and closes the file; error 12 on failure.
    void close();

private:
    void drain();
    bool write_all(const uint8_t* p, size_t n);

    static constexpr size_t buffer_size = 64 * 1024;
    Console& con_;
    int fd_ = -1;
    std::unique_ptr<uint8_t[]> buf_;
    size_t used_ = 0;
};

}  // namespace graflip
