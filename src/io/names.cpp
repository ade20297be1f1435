/*
 * Turns the names given on a command line into the names of input, output and palette files, and
 * judges whether such names can be used. Nearly all of it splits a path at last_part_start(), so
 * that dots and separators in the folder are never taken for part of the name. form_names() ties
 * the steps together: it cuts the input name, then either places that cut name in an output folder
 * or cuts the output name itself. The two fault functions answer an empty string for a usable
 * name, otherwise the reason for refusing it. No state is kept between calls; only the folder test
 * and the search that ignores case look at the disk.
 */
#include "io/names.h"

#include <algorithm>

#include "format/ascii_case.h"
#include "format/hex.h"
#include "format/palette_file.h"
#include "io/paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <memory>
#endif

namespace graflip {

namespace {

bool is_utf8_continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool is_control(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// dos_name_like() drops what fails this test and output_name_fault() refuses it, so a name made by
// the first passes the second.
bool is_name_char(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c == '_' || c == '-' || c == '~' || c == '#' || c == '@';
}

bool is_folder_char(unsigned char c)
{
#ifdef _WIN32
    if (c == ':') return true;
#endif
    return c == '.' || path_separators.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// The folder is kept whole. A last part that begins with '.' is cut to nothing, which
// output_name_fault() later reports.
std::string cut_name(std::string_view arg)
{
    const size_t start = last_part_start(arg);
    const std::string_view last = arg.substr(start);
    size_t cut = 0;
    while (cut < last.size() && cut < dos_name_length && last[cut] != '.') ++cut;
    // last[cut] is the first byte dropped. If it continues a UTF-8 character, the cut would split
    // that character, so it moves back to the lead byte and the whole character goes: with C3 A9
    // across the limit, both bytes are dropped.
    if (cut == dos_name_length && cut < last.size()) {
        while (cut > 0 && is_utf8_continuation(last[cut])) --cut;
    }
    return std::string(arg.substr(0, start)) + std::string(last.substr(0, cut));
}

namespace {

// The names DOS keeps for its devices, in any case and with any extension:
// a file of such a name cannot be made or read on a DOS disk.
bool is_device_name(std::string_view part)
{
    // Only what stands before the first '.' counts, so "con.txt" is tested as "CON".
    const std::string upper = ascii_upper(part.substr(0, part.find('.')));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    // Exactly one digit from 1 to 9 must follow: "COM1" is a device, "COM0" and "COM10" are not.
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string without_extension(std::string_view name)
{
    const size_t start = last_part_start(name);
    const size_t dot = name.rfind('.');
    // A dot before start belongs to a folder: "a.b/cat" has no extension and comes back whole.
    return std::string(name.substr(0, dot == std::string_view::npos || dot < start ? name.size() : dot));
}

// The extension is passed without its dot, since only what follows the dot is compared.
bool has_extension(std::string_view name, std::string_view extension)
{
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot >= last_part_start(name) &&
           equal_ignoring_ascii_case(name.substr(dot + 1), extension);
}

// Only the last extension goes and the length stays, where form_names() cuts at the first '.':
// "a.b.gif" gives "a.b.PCX" here and "a.PCX" there.
std::string long_input_name(std::string_view input_arg)
{
    return without_extension(input_arg) + ".PCX";
}

std::string dos_name_like(std::string_view name)
{
    std::string dos;
    for (const char c : name)
        if (is_name_char(static_cast<unsigned char>(c)) && dos.size() < dos_name_length) dos += c;
    if (dos.empty()) return "PICTURE";
    // Dots are already dropped, so the added '_' is enough to make it another name: "aux" becomes
    // "aux_".
    if (is_device_name(dos)) dos += '_';
    return dos;
}

// Answers nothing when output_arg is itself a file name rather than a folder.
std::optional<std::string> in_output_folder(std::string_view output_arg, std::string_view name)
{
    if (output_arg.empty()) return std::nullopt;
    const bool ends_in_separator = path_separators.find(output_arg.back()) != std::string_view::npos;
    if (!ends_in_separator && !is_directory(std::string(output_arg))) return std::nullopt;
    std::string folder(output_arg);
    // After a separator, or a drive alone ("C:" is the drive's current
    // folder, "C:/" its root), nothing more is needed.
    if (!ends_in_separator && last_part_start(folder) != folder.size()) folder += '/';
    return folder + std::string(name);
}

Names form_names(std::string_view input_arg, std::string_view output_arg)
{
    Names n;
    const std::string input = cut_name(input_arg);
    n.input = input + ".PCX";
    // The name is taken from the input after its cut, so it needs no second one: "pics/cat.gif"
    // with "out/" gives the output base "out/cat".
    const std::optional<std::string> in_folder =
        in_output_folder(output_arg, std::string_view(input).substr(last_part_start(input)));
    n.output_base = in_folder ? *in_folder : cut_name(output_arg);
    n.palette = n.output_base + std::string(palette_extension);
    return n;
}

// Bytes from 0x80 up pass, so an input name may hold any UTF-8 text.
std::string input_name_fault(std::string_view input)
{
    for (const char c : input)
        if (is_control(static_cast<unsigned char>(c)))
            return "a control character (" + hex_byte(static_cast<unsigned char>(c)) + ") cannot be in a file name";
    return {};
}

std::string output_name_fault(std::string_view output_base)
{
    const size_t start = last_part_start(output_base);
    for (size_t i = 0; i < output_base.size(); ++i) {
        const auto c = static_cast<unsigned char>(output_base[i]);
        // Dots and separators are allowed only before start; in the last part a '.' is refused
        // like any other stray character.
        if (is_name_char(c) || (i < start && is_folder_char(c))) continue;
        const std::string what = c >= 0x80 ? "the byte " + hex_byte(c) + " (not ASCII)"
                                 : c < 0x20 || c == 0x7F ? "a control character (" + hex_byte(c) + ")"
                                                         : std::string("'") + static_cast<char>(c) + "'";
        return what + " cannot be in an output name, which QBasic and DOS must read; use ASCII letters, digits and _ - ~ # @";
    }
    if (start == output_base.size())
        return "the output name is empty once cut at its first '.'; give a name, or a folder ending in '/'";
    // Folders are tested as well as the name. An empty part, as between two separators, matches no
    // device.
    for (size_t from = 0; from < output_base.size();) {
        size_t to = output_base.find_first_of(path_separators, from);
        if (to == std::string_view::npos) to = output_base.size();
        const std::string_view part = output_base.substr(from, to - from);
        if (is_device_name(part))
        {
            std::string fault = "'";
            fault += part;
            fault += "' names a DOS device, and a file or folder of that name cannot be on a DOS disk; give another name";
            return fault;
        }
        from = to + 1;
    }
    return {};
}

#ifdef _WIN32
std::string find_ignoring_case(const std::string& name)
{
    // Windows' file systems ignore case themselves: the name as the folder
    // holds it. (No name on Windows holds '*', '?', '<', '>' or '"', which
    // FindFirstFileW would take as wildcards matching others.)
    if (name.find_first_of("*?<>\"") != std::string::npos) return name;
    WIN32_FIND_DATAW found{};
    const HANDLE h = FindFirstFileW(wide(name).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return name;
    FindClose(h);
    // Only the last part takes the spelling found on disk; the folder stays as it was given.
    return name.substr(0, last_part_start(name)) + narrow(found.cFileName);
}
#else
std::string find_ignoring_case(const std::string& name)
{
    // An exact match wins over any other spelling in the folder.
    if (exists(name)) return name;

    const size_t start = last_part_start(name);
    const std::string folder = name.substr(0, start);
    const std::string_view wanted = std::string_view(name).substr(start);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    // A folder that cannot be listed gives the name back unchanged, as when nothing matches.
    if (!dir) return name;

    std::string best;
    bool found = false;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (!equal_ignoring_ascii_case(candidate, wanted)) continue;
        // readdir() promises no order, so among several matches the smallest in byte order is
        // taken: "CAT.PCX" before "cat.pcx". Without found, no candidate would sort before the
        // empty best.
        if (!found || candidate < best) best = candidate;
        found = true;
    }
    return found ? folder + best : name;
}
#endif

std::vector<std::string> numbered_file_names(const std::string& base, size_t files, std::string_view extension)
{
    // A single file gets no number; here the extension must bring its own dot.
    if (files == 1) return {base + std::string(extension)};
    const size_t start = last_part_start(base);
    // One character fewer than the limit is kept, to leave room for a digit; a shorter name is
    // kept whole.
    const std::string cut = base.substr(0, start + std::min<size_t>(base.size() - start, dos_name_length - 1));
    std::vector<std::string> names;
    for (size_t i = 1; i <= files; ++i) names.push_back(cut + std::to_string(i) + std::string(extension));
    return names;
}

}  // namespace graflip
