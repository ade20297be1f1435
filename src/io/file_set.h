// Output files put in place together: all of them or none.
//
// Each file of a set is written under a temporary name in its own folder
// (".NAME.PID-N.tmp") through a buffer that holds a whole image file, so
// that each file is one write. Once every file is finished, put_in_place()
// renames them over their names, one after the other. A file already there
// is replaced in one step, its name never missing: the two files swap names
// (Linux's renameat2), so that the old one keeps the temporary name; where
// the system or disk cannot, the old file first gets a second name
// (".NAME.PID-N.old", a hard link) and the new one is renamed over it; and
// where the disk has no hard links either (vfat) the old file is moved
// aside to that name first. The old files are removed only when the whole
// set is in place; should a step fail, the files already replaced are put
// back as far as they can be. A set that is not put in place leaves nothing behind: its temporary
// files are removed when it goes, and also should a signal end the process
// (temporary_files.h; an old file is never removed before its new one is
// in place).
//
// Failures end the run with a Fault (format/fault.h): a file that cannot
// be created is the output file's, with the role its caller names; a
// write, close or rename the disk's; each with a line that names the file
// and the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/fault.h"
#include "io/byte_buffers.h"
#include "io/output_lock.h"

namespace graflip {

// A file put in place, and what it is.
struct WrittenFile {
    std::string path;
    FileRole role = FileRole::none;
};

// A set put in place: its files, in order, and a line for each earlier
// copy that could not be removed once the set was in place (the new files
// are there all the same).
struct Placed {
    std::vector<WrittenFile> files;
    std::vector<std::string> left_behind;
};

class StagedFile final : public ByteSink {
public:
    // if_failed: what a failure to write it leaves, said after the reason.
    StagedFile(const std::string& path, FileRole role, const std::string& if_failed);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() override;

    void write(std::string_view text) { copy(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    // Writes out what is buffered and closes the temporary file.
    void finish();

    const std::string& path() const { return path_; }

private:
    friend class FileSet;
    void drain() override;
    void remove_temporary();

    // The largest image file (a full 256-colour screen and a margin) fits,
    // so that each is one write; larger files drain as the buffer fills.
    static constexpr size_t buffer_size = 64 * 1024;
    std::string path_;
    FileRole role_;
    std::string if_failed_;
    OutputClaim claim_;
    std::string temporary_;
    int fd_ = -1;
    std::unique_ptr<uint8_t[]> buffer_;
};

class FileSet {
public:
    // if_failed: what a failed write leaves, for the line that reports it.
    explicit FileSet(std::string if_failed = "no file was replaced");
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    ~FileSet();

    // A new file of the set, to be put in place as path.
    StagedFile& create(const std::string& path, FileRole role);
    // Every file must be finished.
    Placed put_in_place();

private:
    std::string if_failed_;
    std::vector<std::unique_ptr<StagedFile>> files_;
};

// One file put in place on its own, a set of one: path holds these bytes
// whole, or, when anything fails, what it held before (the run ends).
Placed put_file_in_place(const std::string& path, std::span<const uint8_t> bytes, FileRole role,
                         const std::string& if_failed = "no file was replaced");

}  // namespace graflip
