#include "io/file_set.h"

#include <cerrno>
#include <fcntl.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "io/paths.h"
#include "io/temporary_files.h"

namespace graflip {

namespace {

[[noreturn]] void cannot(Error code, const std::string& path, const char* what, int error, const char* after = "")
{
    end_run(code, path + ": cannot " + what + ": " + reason(error) + after);
}

// An existing file that may not be written is refused as it always was,
// though the new one would go in beside it: the user protected it.
bool may_replace(const std::string& path)
{
    if (is_directory(path)) {
        errno = EISDIR;
        return false;
    }
#ifndef _WIN32
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
#endif
    return true;
}

constexpr const char* nothing_replaced = "; no file was replaced";

}  // namespace

StagedFile::StagedFile(const std::string& path, Error if_not_created)
    : path_(path), buffer_(std::make_unique<uint8_t[]>(buffer_size))
{
    buf_ = buffer_.get();
    size_ = buffer_size;
    if (!may_replace(path_)) cannot(if_not_created, path_, "create", errno);
    for (int n = 0; fd_ < 0; ++n) {
        temporary_ = temporary_name(path_, n, ".tmp");
        fd_ = open_file(temporary_, O_WRONLY | O_CREAT | O_EXCL);
        if (fd_ < 0 && (errno != EEXIST || n == 99)) cannot(if_not_created, path_, "create", errno);
    }
    track_temporary(temporary_);
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0) close_file(fd_);
    remove_temporary();
}

void StagedFile::remove_temporary()
{
    if (temporary_.empty()) return;
    remove_file(temporary_);
    forget_temporary(temporary_);
    temporary_.clear();
}

void StagedFile::drain()
{
    const size_t n = used_;
    used_ = 0;
    if (!write_all(fd_, buf_, n)) cannot(Error::write_failed, path_, "write", errno, nothing_replaced);
}

void StagedFile::finish()
{
    if (fd_ < 0) return;
    drain();
    const int fd = fd_;
    fd_ = -1;
    if (close_file(fd) != 0) cannot(Error::write_failed, path_, "write", errno, nothing_replaced);
}

FileSet::~FileSet() = default;

StagedFile& FileSet::create(const std::string& path, Error if_not_created)
{
    files_.push_back(std::make_unique<StagedFile>(path, if_not_created));
    return *files_.back();
}

void FileSet::put_in_place()
{
    // A signal now would leave old files moved aside and the set half in
    // place: it waits until the renames are done, or undone.
    const EndingSignalsHeld held;
    struct Moved {
        StagedFile* file;
        std::string aside;  // where the old file went, if there was one
    };
    std::vector<Moved> done;
    const auto put_back = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->aside.empty()) {
                remove_file(it->file->path_);
            } else {
                rename_over(it->aside, it->file->path_);
            }
        }
    };

    for (const auto& file : files_) {
        Moved m{file.get(), {}};
        if (exists(file->path_)) {
            for (int n = 0; m.aside.empty() || exists(m.aside); ++n) m.aside = temporary_name(file->path_, n, ".old");
            if (rename_over(file->path_, m.aside) != 0) {
                const int error = errno;
                put_back();
                cannot(Error::write_failed, file->path_, "replace", error, "; the files before it were put back");
            }
        }
        if (rename_over(file->temporary_, file->path_) != 0) {
            const int error = errno;
            if (!m.aside.empty()) rename_over(m.aside, file->path_);
            put_back();
            cannot(Error::write_failed, file->path_, "replace", error, "; the files before it were put back");
        }
        forget_temporary(file->temporary_);
        file->temporary_.clear();
        done.push_back(std::move(m));
    }
    for (const Moved& m : done)
        if (!m.aside.empty()) remove_file(m.aside);
}

}  // namespace graflip
