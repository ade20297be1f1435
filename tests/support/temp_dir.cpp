/*
 * Gives tests a scratch folder and ways to fill it, look into it and compare it over time. TempDir
 * and InFolder undo in their destructors what their constructors did. files_in supplies the sorted
 * names that file_sizes and folder_state walk through, and changes compares two results of
 * folder_state.
 */
#include "support/temp_dir.h"

#include "io/paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace graflip::test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // A TMPDIR that is empty counts as not set. mkdtemp replaces the six X in place, so pattern
    // holds the real name afterwards.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/graflip-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken rights away from the folder, and without them its entries could not be
    // removed. Only the folder itself gets them back, not those inside it. Errors go to ec because
    // a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const
{
    return path_ + "/" + std::string(name);
}

// The old folder is noted before the change. The current folder belongs to the whole process, so
// nested objects must end in reverse order, as scopes do.
InFolder::InFolder(const std::string& folder) : before_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(folder);
}

InFolder::~InFolder()
{
    std::error_code ec;
    std::filesystem::current_path(before_, ec);
}

std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no fixed order; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, long> file_sizes(const std::string& folder)
{
    std::map<std::string, long> sizes;
    for (const std::string& name : files_in(folder)) sizes[name] = file_size(folder + "/" + name);
    return sizes;
}

std::string read_file(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool hard_links_work()
{
    const TempDir dir;
    write_file(dir / "a", "a");
    return link_file(dir / "a", dir / "b") == 0;
}

bool exchanges_work()
{
    const TempDir dir;
    write_file(dir / "a", "a");
    write_file(dir / "b", "b");
    // The content is looked at as well, so a call that reports success without exchanging anything
    // does not count.
    return exchange_files(dir / "a", dir / "b") == 0 && read_file(dir / "a") == "b";
}

bool file_exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a dangling link exists here, while file_size, which follows
    // them, gives -1 for it.
    return lstat(path.c_str(), &st) == 0;
}

long file_size(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

FolderState folder_state(const std::string& folder)
{
    FolderState state;
    for (const std::string& name : files_in(folder)) {
        const std::string path = folder + "/" + name;
        // Asks about the entry itself: a link to a regular file is not read through.
        const auto type = std::filesystem::symlink_status(path).type();
        state[name] = type == std::filesystem::file_type::directory ? "<folder>"
                      : type == std::filesystem::file_type::regular ? read_file(path)
                                                                     : "<not a regular file>";
    }
    return state;
}

std::string changes(const FolderState& before, const FolderState& after)
{
    std::string said;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end()) said += "gone " + name + "\n";
        else if (now->second != bytes) said += "changed " + name + "\n";
    }
    // New names come after all the others: from A=1, B=2 to B=3, C=4 the lines are "gone A",
    // "changed B", "new C".
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) said += "new " + name + "\n";
    return said;
}

}  // namespace graflip::test
