// An output file of a conversion, written forwards through a buffer that
// holds a whole image file, so that each file is one write.
//
// Created (or truncated) when constructed; a file that cannot be created
// ends the run with the error its caller names. A write that fails, and the
// final flush or close, end the run with write_failed as soon as they are
// seen: the output is never claimed written when it is not. A file still
// open when the run unwinds is written as far as it goes and closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "format/errors.h"
#include "io/byte_buffers.h"

namespace graflip {

class OutputFile final : public ByteSink {
public:
    OutputFile(const std::string& path, Error if_not_created);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() override;

    void write(std::string_view text) { copy(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

    // Writes out what is buffered and closes the file.
    void close();

private:
    void drain() override;

    // The largest image file (a full 256-colour screen and a margin) fits.
    static constexpr size_t buffer_size = 64 * 1024;
    int fd_ = -1;
    std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace graflip
