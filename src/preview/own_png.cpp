#include "preview/own_png.h"

#include <cstring>

#include "io/file_front.h"

namespace graflip::preview {

bool made_by_preview(const std::string& path)
{
    // The signature, IHDR (25 bytes), PLTE (at most 780) and the tEXt chunk
    // all lie within the first 1 KiB.
    const FileFront front = read_front(path, 1024);
    if (!front.fault.empty()) return false;
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (front.bytes.size() < sizeof signature ||
        std::memcmp(front.bytes.data(), signature, sizeof signature) != 0)
        return false;
    const std::string chunk = std::string("tEXt") + png_software_key + '\0' + png_software;
    const std::string bytes(front.bytes.begin(), front.bytes.end());
    return bytes.find(chunk) != std::string::npos;
}

}  // namespace graflip::preview
