#include "io/file_set.h"

#include <cerrno>
#include <fcntl.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "io/paths.h"
#include "io/temporary_files.h"
#ifdef _WIN32
#include <windows.h>
#endif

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
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        errno = EACCES;
        return false;
    }
#else
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
#endif
    return true;
}

}  // namespace

StagedFile::StagedFile(const std::string& path, Error if_not_created, const std::string& if_failed)
    : path_(path), if_failed_("; " + if_failed), buffer_(std::make_unique<uint8_t[]>(buffer_size))
{
    buf_ = buffer_.get();
    size_ = buffer_size;
    if (!may_replace(path_)) cannot(if_not_created, path_, "create", errno);
    // Created and tracked at once, so that no signal comes between.
    const EndingSignalsHeld held;
    fd_ = create_temporary(path_, ".tmp", temporary_);
    if (fd_ < 0) cannot(if_not_created, path_, "create", errno);
    if (!track_temporary(temporary_)) {
        close_file(fd_);
        remove_file(temporary_);
        cannot(if_not_created, path_, "create", ENAMETOOLONG);
    }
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
    if (!write_all(fd_, buf_, n)) cannot(Error::write_failed, path_, "write", errno, if_failed_.c_str());
}

void StagedFile::finish()
{
    if (fd_ < 0) return;
    drain();
    const int fd = fd_;
    fd_ = -1;
    if (close_file(fd) != 0) cannot(Error::write_failed, path_, "write", errno, if_failed_.c_str());
}

FileSet::~FileSet() = default;

FileSet::FileSet(std::string if_failed) : if_failed_(std::move(if_failed)) {}

StagedFile& FileSet::create(const std::string& path, Error if_not_created)
{
    files_.push_back(std::make_unique<StagedFile>(path, if_not_created, if_failed_));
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
    // Undoes what is done, as far as it goes; says how far.
    const auto put_back = [this, &done](const Moved& failing) {
        std::string left;
        if (!failing.aside.empty() && rename_over(failing.aside, failing.file->path_) != 0)
            left += " " + failing.aside;
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const bool undone = it->aside.empty() ? remove_file(it->file->path_) == 0
                                                  : rename_over(it->aside, it->file->path_) == 0;
            if (!undone) left += " " + (it->aside.empty() ? it->file->path_ : it->aside);
        }
        if (!left.empty()) return "; the files before it could not all be put back, see" + left;
        return done.empty() ? "; " + if_failed_ : std::string("; the files before it were put back");
    };

    for (const auto& file : files_) {
        Moved m{file.get(), {}};
        if (exists(file->path_)) {
            for (int n = 0; m.aside.empty() || exists(m.aside); ++n) m.aside = temporary_name(file->path_, n, ".old");
            if (rename_over(file->path_, m.aside) != 0) {
                const int error = errno;
                const std::string how = put_back(Moved{file.get(), {}});
                cannot(Error::write_failed, file->path_, "replace", error, how.c_str());
            }
        }
        if (rename_over(file->temporary_, file->path_) != 0) {
            const int error = errno;
            const std::string how = put_back(m);
            cannot(Error::write_failed, file->path_, "replace", error, how.c_str());
        }
        forget_temporary(file->temporary_);
        file->temporary_.clear();
        done.push_back(std::move(m));
    }
    for (const Moved& m : done)
        if (!m.aside.empty()) remove_file(m.aside);
}

}  // namespace graflip
