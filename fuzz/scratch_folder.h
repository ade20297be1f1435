// What the fuzzers of graflip-preview and graflip-sprites share: a fresh
// folder for each input, what is in it, and the check that ends a run
// (graflip's fuzzer takes that check too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace graflip::fuzz {

// Ends the process, as libFuzzer takes a crash, when a check fails.
inline void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// A new empty folder under the system's temporary folder, removed with
// everything in it when this goes.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "graflip-fuzz-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr, "a scratch folder");
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

inline void write_file(const std::string& path, std::string_view bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(f), "writing a file for the run");
}

inline std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Every name in a folder with its bytes; a folder in it as "/".
using Contents = std::map<std::string, std::string>;

inline Contents contents(const std::string& folder)
{
    Contents c;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        c[name] = entry.is_directory() ? std::string("/") : read_file(entry.path().string());
    }
    return c;
}

// True when no name in the folder is hidden: the temporary files of a run
// (".NAME.PID-N.tmp", ".NAME.PID-N.old") are the only ones so named.
inline bool no_hidden_file(const Contents& c)
{
    for (const auto& [name, bytes] : c)
        if (name.empty() || name[0] == '.') return false;
    return true;
}

// True when every line of what a program said on its standard error starts
// with its name, but for the pointer to its help after a usage error, and
// the last one ends.
inline bool lines_of(std::string_view program, const std::string& said)
{
    const std::string name(program);
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": ", 0) != 0 && line != "Try '" + name + " --help' for more information.") return false;
    return said.empty() || said.back() == '\n';
}

// A little-endian 16-bit word, as a BSAVE header holds it.
inline unsigned word_at(std::string_view bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Takes bytes from the front of a fuzzer's input.
class Cutter {
public:
    Cutter(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

    // The next byte, 0 once the input is used up.
    uint8_t byte()
    {
        if (at_ >= size_) return 0;
        return static_cast<uint8_t>(data_[at_++]);
    }
    unsigned word()
    {
        const unsigned low = byte();
        return low | static_cast<unsigned>(byte()) << 8;
    }
    // The next n bytes, or as many as are left.
    std::string_view bytes(size_t n)
    {
        const size_t taken = n < size_ - at_ ? n : size_ - at_;
        const std::string_view s(data_ + at_, taken);
        at_ += taken;
        return s;
    }
    std::string_view rest() { return bytes(size_ - at_); }

private:
    const char* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace graflip::fuzz
