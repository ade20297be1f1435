/*
 * Gathers one file's bytes in memory and passes them to its descriptor; failures end the run,
 * except in the destructor, which stays quiet.
 */
#include "io/output_file.h"

#include <fcntl.h>

#include "io/paths.h"

namespace graflip {

OutputFile::OutputFile(const std::string& path, Error if_not_created)
    : buffer_(std::make_unique<uint8_t[]>(buffer_size))
{
    buf_ = buffer_.get();
    size_ = buffer_size;
    fd_ = open_file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd_ < 0) end_run(if_not_created);
}

OutputFile::~OutputFile()
{
    if (fd_ < 0) return;
    write_all(fd_, buf_, used_);  // unwinding: as much as will go, quietly
    close_file(fd_);
}

void OutputFile::drain()
{
    const size_t n = used_;
    // Emptied before the write, so that the destructor does not write these bytes again after a
    // failure.
    used_ = 0;
    if (!write_all(fd_, buf_, n)) end_run(Error::write_failed);
}

void OutputFile::close()
{
    if (fd_ < 0) return;
    drain();
    const int fd = fd_;
    // Cleared before closing, so that the destructor cannot close the descriptor a second time.
    fd_ = -1;
    if (close_file(fd) != 0) end_run(Error::write_failed);
}

}  // namespace graflip
