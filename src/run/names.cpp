/*
 * Turns the two arguments into file names, decides which names may be used, and finds the input on
 * disk. cut_name() shortens an argument and form_names() adds the extensions; the checks work on
 * those formed names, not on the raw arguments. last_part_start() draws the line between directory
 * and last part for cutting, checking and searching, so the three agree on it.
 */
#include "run/names.h"

#ifndef _WIN32
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#endif

namespace graflip {

namespace {

// Bytes after the first of a UTF-8 character have the form 10xxxxxx: of C3 A9, the A9 masks to 80
// and the C3 to C0.
bool is_utf8_continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool is_control(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

bool is_name_char(unsigned char c)
{
    if (c >= 0x80) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c == '_' || c == '-' || c == '~' || c == '#' || c == '@';
}

#ifndef _WIN32
char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}
#endif

#ifdef _WIN32
// On Windows '\' separates directories as well as '/', and a drive ("C:")
// ends the directory part too.
constexpr std::string_view separators = "/\\:";

size_t last_part_start(std::string_view name)
{
    size_t start = name.find_last_of("/\\");
    start = start == std::string_view::npos ? 0 : start + 1;
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    // "C:PIC" has no slash, so start moves from 0 to 2; in "C:\PIC" it is already 3 and stays.
    return drive && start < 2 ? 2 : start;
}
#else
constexpr std::string_view separators = "/";

size_t last_part_start(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}
#endif

}  // namespace

bool is_help_switch(std::string_view arg)
{
    return arg.size() >= 2 && arg[0] == '-' && (arg[1] == 'h' || arg[1] == 'H');
}

std::string cut_name(std::string_view arg)
{
    const size_t start = last_part_start(arg);
    const std::string_view last = arg.substr(start);
    size_t cut = 0;
    while (cut < last.size() && cut < name_length && last[cut] != '.') ++cut;
    // More bytes follow the limit. While the first byte dropped is a continuation byte, the cut
    // would split a character, so it moves back to that character's start: seven letters and C3 A9
    // are cut at 7, not 8.
    if (cut == name_length && cut < last.size()) {
        while (cut > 0 && is_utf8_continuation(last[cut])) --cut;
    }
    return std::string(arg.substr(0, start)) + std::string(last.substr(0, cut));
}

Names form_names(std::string_view input_arg, std::string_view output_arg)
{
    Names n;
    // "art/holiday2024.pcx" becomes "art/holiday2.PCX".
    n.pcxfl = cut_name(input_arg) + ".PCX";
    n.bsvfl = cut_name(output_arg);
    n.palette = n.bsvfl + ".plt";
    return n;
}

bool input_name_allowed(std::string_view pcxfl)
{
    for (const char c : pcxfl)
        if (is_control(static_cast<unsigned char>(c))) return false;
    return true;
}

bool output_name_allowed(std::string_view bsvfl)
{
    // Dots and separators pass only before start, so "../OUT" is allowed through its directory
    // part while a dot in the last part is refused.
    const size_t start = last_part_start(bsvfl);
    for (size_t i = 0; i < bsvfl.size(); ++i) {
        const auto c = static_cast<unsigned char>(bsvfl[i]);
        const bool in_directory = i < start;
        if (is_name_char(c) || (in_directory && (c == '.' || separators.find(static_cast<char>(c)) != std::string_view::npos)))
            continue;
        return false;
    }
    return true;
}

#ifdef _WIN32
// Windows' file systems find a name whatever its case.
std::string find_input(const std::string& pcxfl)
{
    return pcxfl;
}
#else
std::string find_input(const std::string& pcxfl)
{
    struct stat st {};
    // An exact match wins over the search. On an error other than a missing name the search is
    // skipped too, and opening the name then meets the error itself.
    if (stat(pcxfl.c_str(), &st) == 0 || errno != ENOENT) return pcxfl;

    const size_t start = last_part_start(pcxfl);
    const std::string directory = pcxfl.substr(0, start);
    const std::string_view wanted = std::string_view(pcxfl).substr(start);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "." : directory.c_str()),
                                            closedir);
    if (!dir) return pcxfl;

    std::string best;
    bool found = false;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (!equal_ignoring_ascii_case(candidate, wanted)) continue;
        // readdir() gives no fixed order, so the smallest match is kept to make the choice
        // repeatable: "PHOTO.pcx" beats "Photo.PCX". The name is copied because the entry may be
        // overwritten by the next readdir().
        if (!found || candidate < best) best = candidate;
        found = true;
    }
    return found ? directory + best : pcxfl;
}
#endif

}  // namespace graflip
