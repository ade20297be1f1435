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

// A file that cannot be created is the output file's fault; one that
// cannot be written, closed or renamed the disk's.
[[noreturn]] void cannot(FileRole role, const std::string& path, const char* what, int error, const char* after = "")
{
    const bool created = std::string_view(what) == "create";
    output_fault(created ? Subject::output_file : Subject::disk, created ? Kind::not_created : Kind::not_written, role,
                 path, path + ": cannot " + what + ": " + reason(error) + after);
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
    // A FIFO, a device or a socket of that name is no file to replace.
    if (!S_ISREG(file.st_mode)) return "it is not a regular file";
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

StagedFile::StagedFile(const std::string& path, FileRole role, const std::string& if_failed)
    : path_(path), role_(role), if_failed_("; " + if_failed), buffer_(std::make_unique<uint8_t[]>(buffer_size))
{
    buf_ = buffer_.get();
    size_ = buffer_size;
    if (const std::string fault = replace_fault(path_); !fault.empty())
        output_fault(Subject::output_file, Kind::not_created, role_, path_, path_ + ": cannot create: " + fault);
    if (!claim_.claim(path_))
        output_fault(Subject::output_file, Kind::not_created, role_, path_,
                     path_ + ": cannot create: another run is writing it now" + if_failed_);
    // Created and tracked at once, so that no signal comes between.
    const EndingSignalsHeld held;
    fd_ = create_temporary(path_, ".tmp", temporary_);
    if (fd_ < 0) cannot(role_, path_, "create", errno);
    if (!track_temporary(temporary_)) {
        close_file(fd_);
        remove_file(temporary_);
        cannot(role_, path_, "create", ENAMETOOLONG);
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
    if (!write_all(fd_, buf_, n)) cannot(role_, path_, "write", errno, if_failed_.c_str());
}

void StagedFile::finish()
{
    if (fd_ < 0) return;
    drain();
    const int fd = fd_;
    fd_ = -1;
    if (close_file(fd) != 0) cannot(role_, path_, "write", errno, if_failed_.c_str());
}

FileSet::~FileSet() = default;

FileSet::FileSet(std::string if_failed) : if_failed_(std::move(if_failed)) {}

StagedFile& FileSet::create(const std::string& path, FileRole role)
{
    files_.push_back(std::make_unique<StagedFile>(path, role, if_failed_));
    return *files_.back();
}

namespace {

// Whether a failed exchange of names says that the system or the file
// system has none, rather than that this one failed.
bool no_exchange_here(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

}  // namespace

Placed FileSet::put_in_place()
{
    // A signal now would leave the set half in place: it waits until the
    // renames are done, or undone.
    const EndingSignalsHeld held;
    enum class How {
        named,      // there was no old file: the new one was renamed to the name
        exchanged,  // the two swapped names: the old file has the temporary one
        linked,     // the old file got a second name, the new one was renamed over it
        moved,      // the old file was moved aside, the new one renamed to the name
    };
    struct Replaced {
        StagedFile* file;
        How how = How::named;
        std::string aside;  // where the old file is kept meanwhile
    };
    std::vector<Replaced> done;
    // Undoes what is done, as far as it goes; says how far.
    const auto put_back = [this, &done](const Replaced& failing) {
        std::string left;
        const std::string& path = failing.file->path_;
        if ((failing.how == How::linked && remove_file(failing.aside) != 0) ||
            (failing.how == How::moved && rename_over(failing.aside, path) != 0))
            left += " " + failing.aside;
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const std::string& name = it->file->path_;
            const bool undone = it->how == How::named       ? remove_file(name) == 0
                                : it->how == How::exchanged ? exchange_files(it->aside, name) == 0
                                                            : rename_over(it->aside, name) == 0;
            if (undone) continue;
            left += " " + (it->how == How::named ? name : it->aside);
            // An old file left under the temporary name stays there.
            if (it->how == How::exchanged) {
                forget_temporary(it->file->temporary_);
                it->file->temporary_.clear();
            }
        }
        if (!left.empty()) return "; the files before it could not all be put back, see" + left;
        return done.empty() ? "; " + if_failed_ : std::string("; the files before it were put back");
    };
    const auto fail_at = [&](const Replaced& r, int error) {
        const std::string how = put_back(r);
        cannot(r.file->role_, r.file->path_, "replace", error, how.c_str());
    };

    for (const auto& file : files_) {
        Replaced r{file.get(), How::named, {}};
        const std::string& path = file->path_;
        const std::string& temporary = file->temporary_;
        if (!exists(path)) {
            if (rename_over(temporary, path) != 0) fail_at(r, errno);
        } else if (exchange_files(temporary, path) == 0) {
            // In one step the new file has the name, and the old one keeps
            // the temporary name until the whole set is in place.
            r.how = How::exchanged;
            r.aside = temporary;
        } else if (!no_exchange_here(errno)) {
            fail_at(r, errno);
        } else {
            // Else the old file gets a second name, and the new one then
            // takes its own in one step: the name is never missing. A disk
            // without hard links (vfat) moves the old file aside instead.
            for (int n = 0; n < 100 && (r.aside.empty() || exists(r.aside)); ++n)
                r.aside = temporary_name(path, n, ".old");
            if (exists(r.aside)) {
                r.aside.clear();
                fail_at(r, EEXIST);
            }
            if (link_file(path, r.aside) == 0) {
                r.how = How::linked;
            } else if (rename_over(path, r.aside) == 0) {
                r.how = How::moved;
            } else {
                const int error = errno;
                r.aside.clear();
                fail_at(r, error);
            }
            if (rename_over(temporary, path) != 0) fail_at(r, errno);
        }
        done.push_back(std::move(r));
    }
    // The set is in place: the old files go.
    Placed placed;
    for (const Replaced& r : done) {
        if (!r.aside.empty() && remove_file(r.aside) != 0)
            placed.left_behind.push_back(r.file->path_ + ": its earlier copy " + r.aside +
                                         " could not be removed: " + reason(errno) + "; remove it by hand");
        forget_temporary(r.file->temporary_);
        r.file->temporary_.clear();
        placed.files.push_back({r.file->path_, r.file->role_});
    }
    return placed;
}

Placed put_file_in_place(const std::string& path, std::span<const uint8_t> bytes, FileRole role,
                         const std::string& if_failed)
{
    FileSet set(if_failed);
    StagedFile& file = set.create(path, role);
    file.copy(bytes.data(), bytes.size());
    file.finish();
    return set.put_in_place();
}

}  // namespace graflip
