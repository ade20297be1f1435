// Scratch folders and the files in them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace graflip::test {

// A scratch folder, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path/name
    std::string operator/(std::string_view name) const;

private:
    std::string path_;
};

// Makes `folder` the current folder until it goes out of scope (GRAFLIP.BAS
// is written to the current folder).
class InFolder {
public:
    explicit InFolder(const std::string& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string before_;
};

// The names in a folder, sorted.
std::vector<std::string> files_in(const std::string& folder);
// The names in a folder with their sizes in bytes.
std::map<std::string, long> file_sizes(const std::string& folder);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);

// Whether the file system of the temporary folders takes hard links, and
// an exchange of two files' names, as the io layer makes them (a
// WebAssembly build's takes neither).
bool hard_links_work();
bool exchanges_work();
long file_size(const std::string& path);  // -1 when missing

// Every entry of a folder, by name: a file's bytes, or "<folder>" for a
// folder (not looked into), "<not a regular file>" for a FIFO, a device
// or a link (not opened).
using FolderState = std::map<std::string, std::string>;
FolderState folder_state(const std::string& folder);
// What tells two states apart, a line for each name ("changed OUT.SV1",
// "new .OUT.SV1.123-0.tmp", "gone OUT.plt"); empty when they are the same.
std::string changes(const FolderState& before, const FolderState& after);

}  // namespace graflip::test
