// A scratch folder, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graflip::test {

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

// The names in the folder, sorted.
std::vector<std::string> files_in(const TempDir& dir);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);
long file_size(const std::string& path);  // -1 when missing

}  // namespace graflip::test
