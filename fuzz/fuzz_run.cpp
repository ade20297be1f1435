// Whole runs on arbitrary bytes as the input picture.
//
// Each input is written as IN.PCX in a scratch folder and converted to OUT
// in-process, the question finding its input ended; the header's last
// byte, which graflip never reads, chooses the screen: 0 (as in most
// files) none, 1 to 8 --screen=N of each screen in turn (its value
// modulo 9); bit 0 of the byte before it, filler too, --put. After each
// run:
//   - the exit status is 0 or one of the error codes 2 to 14, or 1 for
//     nothing but a --screen refused;
//   - the palette file is 7, 13, 49 or 769 bytes, or absent;
//   - a refused run leaves no file, a conversion its whole set (plane files,
//     a .BSV, or with --put PUT arrays and nothing else), and no run a
//     temporary file;
//   - no image file is longer than the input's run-length data can make it;
//   - PUT arrays follow one another from OUT.PU1, each a BSAVE file of its
//     length, even and at most 65534 bytes, of one width word, and their
//     rows add up to the picture's height.
// Crashes, leaks and undefined behaviour are the sanitizers' to find.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "console/quiet_console.h"
#include "format/screen_mode.h"
#include "graflip/run.h"
#include "scratch_folder.h"

namespace {


const std::string& scratch()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "graflip-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    static const bool cleaned_up_at_exit = [] {
        std::atexit([] { std::filesystem::remove_all(folder); });
        return true;
    }();
    (void)cleaned_up_at_exit;
    return folder;
}

long size_of(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// How many bytes the packets behind the header decode to, at the most.
long decoded_bytes(const uint8_t* data, size_t size)
{
    long n = 0;
    for (size_t i = 128; i < size; ++i) {
        if (data[i] >= 0xC0) {
            if (++i >= size) break;
            n += data[i - 1] & 0x3F;
        } else {
            ++n;
        }
    }
    return n;
}

// The names in the folder, "." and ".." left out.
std::vector<std::string> files_of(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

int16_t word(const uint8_t* data, size_t at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(data[at] | data[at + 1] << 8));
}

using graflip::fuzz::check;

// The PUT arrays OUT.PU1 on of a picture of `rows` rows.
void check_put_arrays(const std::string& dir, long rows)
{
    long held = 0;
    long width_word = -1;
    int k = 1;
    for (; k <= 9; ++k) {
        const std::string path = dir + "/OUT.PU" + std::to_string(k);
        if (size_of(path) == -1) break;
        std::vector<uint8_t> file(static_cast<size_t>(size_of(path)));
        FILE* f = std::fopen(path.c_str(), "rb");
        check(f != nullptr && std::fread(file.data(), 1, file.size(), f) == file.size(), "PUT array unreadable");
        std::fclose(f);
        check(file.size() >= 11 && file[0] == 0xFD, "PUT array without its headers");
        const long length = static_cast<uint16_t>(word(file.data(), 5));
        check(length % 2 == 0 && length <= 65534 && static_cast<long>(file.size()) == 7 + length,
              "PUT array of another size than its header's");
        check(width_word == -1 || width_word == word(file.data(), 7), "PUT arrays of two widths");
        width_word = word(file.data(), 7);
        held += word(file.data(), 9);
    }
    for (int later = k + 1; later <= 9; ++later)
        check(size_of(dir + "/OUT.PU" + std::to_string(later)) == -1, "a PUT array missing from the set");
    check(held == rows, "PUT arrays of other rows than the picture's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = scratch();
    for (const char* name : {"OUT.plt", "OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.BSV"})
        unlink((dir + "/" + name).c_str());
    for (int k = 1; k <= 9; ++k) unlink((dir + "/OUT.PU" + std::to_string(k)).c_str());
    const bool put = size >= 128 && (data[126] & 1) != 0;
    {
        FILE* f = std::fopen((dir + "/IN.PCX").c_str(), "wb");
        check(f != nullptr, "scratch file");
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }

    const std::string input = dir + "/IN";
    const std::string output = dir + "/OUT";
    std::vector<std::string_view> args = {"graflip", input, output};
    const unsigned choice = size >= 128 ? data[127] % 9u : 0;
    const std::string screen =
        choice == 0 ? std::string() : "--screen=" + std::to_string(graflip::all_screens[choice - 1]->screen);
    if (!screen.empty()) args.push_back(screen);
    if (put) args.insert(args.begin() + 1, "--put");
    graflip::QuietConsole con;
    const int status = graflip::run(args, con).status;
    check(status == 0 || (status >= 2 && status <= 14), "exit status");

    const long palette = size_of(dir + "/OUT.plt");
    check(palette == -1 || palette == 7 || palette == 13 || palette == 49 || palette == 769, "palette file size");

    // All of a run's files or none: after a refusal no file of this run is
    // there, after a conversion the whole set; never a temporary file.
    const std::vector<std::string> left = files_of(dir);
    for (const std::string& name : left) check(name.empty() || name[0] != '.', "temporary file left");
    const bool any = palette != -1;
    check(any == (status == 0), "files of a refused run, or no files after a conversion");
    if (any && !put) {
        const bool planes = size_of(dir + "/OUT.SV1") != -1;
        for (const char* name : {"OUT.SV2", "OUT.SV3", "OUT.SV4"})
            check((size_of(dir + "/" + name) != -1) == planes, "a plane file missing from the set");
        check((size_of(dir + "/OUT.BSV") != -1) != planes, "both kinds of image file, or neither");
    }
    if (put) check(any == (size_of(dir + "/OUT.PU1") != -1), "PUT arrays of a refused run, or none after one");
    if (put || !any) {
        for (const char* name : {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.BSV"})
            check(size_of(dir + "/" + name) == -1, "an image file of the screen's memory beside PUT arrays");
    }
    if (!put) check(size_of(dir + "/OUT.PU1") == -1, "PUT arrays without --put");
    if (put && any) {
        // ymax - ymin + 1, in 16 bits as the header's window is.
        const auto less_one = static_cast<uint16_t>(static_cast<uint16_t>(word(data, 10)) - static_cast<uint16_t>(word(data, 6)));
        check_put_arrays(dir, static_cast<long>(less_one) + 1);
    }

    if (size >= 128) {
        // Every row a file gets is one screen row at most, however few
        // bytes it was made of; then the top rows and one margin.
        const long bytes_per_line = word(data, 66);
        const long rows = bytes_per_line > 0 ? decoded_bytes(data, size) / bytes_per_line + 2 : 2;
        const long plane_limit = 7 + 480 * 80 + rows * 80;
        const long bsv_limit = std::min(7L + 64000 + 320, 7L + 100 * 320 + rows * 320);
        for (const char* name : {"OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4"})
            check(size_of(dir + "/" + name) <= plane_limit, "plane file size");
        check(size_of(dir + "/OUT.BSV") <= bsv_limit, "image file size");
    }
    return 0;
}
