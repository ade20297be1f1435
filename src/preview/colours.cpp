/*
 * Reads a palette file into DAC entries and widens such entries to 8-bit colours. The file's size
 * is judged before its contents, so the parser is given only a complete file of an accepted size.
 */
#include "preview/colours.h"

#include "format/fault.h"
#include "io/file_front.h"

namespace graflip::preview {

std::vector<Dac> read_palette_file(const std::string& path)
{
    const FileFront file = read_front(path, palette_file_size(256) + 1);
    if (!file.fault.empty()) fail(Subject::input, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    std::string fault = palette_file_size_fault(file.size);
    if (!fault.empty()) fail(Subject::input, Kind::refused, path, path + " is not a palette file: " + fault);
    // The size check went by file.size; the parser gets file.bytes, so the two must agree.
    if (file.bytes.size() != file.size)
        fail(Subject::input, Kind::read_failed, path, "cannot read " + path + ": it changed while being read");
    std::vector<Dac> dac = parse_palette_file(file.bytes, fault);
    // An empty result means that the parser refused the bytes, and fault then holds its reason.
    if (dac.empty()) fail(Subject::input, Kind::refused, path, path + " is not a palette file: " + fault);
    return dac;
}

std::vector<Rgb> expand(const std::vector<Dac>& entries)
{
    std::vector<Rgb> rgb(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t k = 0; k < 3; ++k) rgb[i][k] = expand_level(entries[i][k]);
    return rgb;
}

}  // namespace graflip::preview
