/*
 * Writes and reads palette file bytes and reduces 8-bit colours to DAC levels. The reader rejects
 * a wrong size before it looks at the count byte, and reports through a string that is empty on
 * success.
 */
#include "format/palette_file.h"

namespace graflip {

std::vector<uint8_t> palette_file_bytes(std::span<const uint8_t> components)
{
    std::vector<uint8_t> file;
    file.reserve(1 + components.size());
    // 48 components are 16 entries, so the byte is 15; 256 entries give 255, which still fits.
    file.push_back(static_cast<uint8_t>(components.size() / 3 - 1));
    for (const uint8_t c : components) file.push_back(dac_level(c));
    return file;
}

std::vector<Dac> dac_entries(std::span<const uint8_t> components)
{
    std::vector<Dac> entries;
    // A last incomplete triple is left out.
    for (size_t i = 0; i + 2 < components.size(); i += 3) entries.push_back(dac_of_rgb(components.data() + i));
    return entries;
}

std::string palette_file_size_fault(uint64_t size)
{
    for (const size_t entries : palette_file_entries)
        if (size == palette_file_size(entries)) return {};
    return "it is " + std::to_string(size) +
           " bytes long, and a palette file is 7 bytes (2 colours), 13 (4), 49 (16) or 769 (256)";
}

std::vector<Dac> parse_palette_file(std::span<const uint8_t> b, std::string& fault)
{
    fault = palette_file_size_fault(b.size());
    if (!fault.empty()) return {};
    // The size check has ruled out an empty file, so the subtraction cannot wrap and b[0] exists.
    const size_t entries = (b.size() - 1) / 3;
    if (b[0] != entries - 1) {
        fault = "it is " + std::to_string(b.size()) + " bytes long, but its first byte is " +
                std::to_string(b[0]) + ", not " + std::to_string(entries - 1);
        return {};
    }
    std::vector<Dac> dac(entries);
    for (size_t i = 0; i < entries; ++i)
        for (size_t k = 0; k < 3; ++k) dac[i][k] = b[1 + 3 * i + k] & 63;
    return dac;
}

}  // namespace graflip
