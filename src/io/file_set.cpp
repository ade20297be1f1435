#include "io/file_set.h"

#include <cerrno>
#include <fcntl.h>
#ifndef _WIN32
#include <sys/stat.h>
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

// Why an existing file may not be replaced, or nothing. One that may not
// be written is refused as it always was, though the new one would go in
// beside it: the user protected it. In a folder where only a file's owner
// may rename it (the sticky bit, as on /tmp), another user's file cannot be
// replaced, nor given a second name that could be taken back, so it is
// refused before anything is written.
std::string replace_fault(const std::string& path)
{
    if (is_directory(path)) return reason(EISDIR);
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return reason(EACCES);
#else
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return {};
    if (::access(path.c_str(), W_OK) != 0) return reason(errno);
    const size_t start = last_part_start(path);
    const std::string folder = start == 0 ? "." : path.substr(0, start);
    struct stat dir {};
    const uid_t me = ::geteuid();
    if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) && me != 0 && file.st_uid != me &&
        dir.st_uid != me)
        return "it is another user's, in a folder where only a file's owner may replace it";
#endif
    return {};
}

}  // namespace

StagedFile::StagedFile(const std::string& path, Error if_not_created, const std::string& if_failed)
    : path_(path), if_failed_("; " + if_failed), buffer_(std::make_unique<uint8_t[]>(buffer_size))
{
    buf_ = buffer_.get();
    size_ = buffer_size;
    if (const std::string fault = replace_fault(path_); !fault.empty())
        end_run(if_not_created, path_ + ": cannot create: " + fault);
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
    // A signal now would leave the set half in place: it waits until the
    // renames are done, or undone.
    const EndingSignalsHeld held;
    struct Replaced {
        StagedFile* file;
        std::string aside;    // the old file's second name, if there was one
        bool linked = false;  // the old file is still under its own name too
    };
    std::vector<Replaced> done;
    // Undoes what is done, as far as it goes; says how far.
    const auto put_back = [this, &done](const Replaced& failing) {
        std::string left;
        if (failing.linked ? remove_file(failing.aside) != 0
                           : !failing.aside.empty() && rename_over(failing.aside, failing.file->path_) != 0)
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
        Replaced r{file.get(), {}, false};
        if (exists(file->path_)) {
            for (int n = 0; r.aside.empty() || exists(r.aside); ++n) r.aside = temporary_name(file->path_, n, ".old");
            // The old file gets a second name, and the new one then takes
            // its own in one step: the name is never missing. A disk without
            // hard links (vfat) moves the old file aside instead.
            r.linked = link_file(file->path_, r.aside) == 0;
            if (!r.linked && rename_over(file->path_, r.aside) != 0) {
                const int error = errno;
                const std::string how = put_back(Replaced{file.get(), {}, false});
                cannot(Error::write_failed, file->path_, "replace", error, how.c_str());
            }
        }
        if (rename_over(file->temporary_, file->path_) != 0) {
            const int error = errno;
            const std::string how = put_back(r);
            cannot(Error::write_failed, file->path_, "replace", error, how.c_str());
        }
        forget_temporary(file->temporary_);
        file->temporary_.clear();
        done.push_back(std::move(r));
    }
    for (const Replaced& r : done)
        if (!r.aside.empty()) remove_file(r.aside);
}

void put_file_in_place(const std::string& path, std::span<const uint8_t> bytes, Error if_not_created,
                       const std::string& if_failed)
{
    FileSet set(if_failed);
    StagedFile& file = set.create(path, if_not_created);
    file.copy(bytes.data(), bytes.size());
    file.finish();
    set.put_in_place();
}

}  // namespace graflip
