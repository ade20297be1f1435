#include "preview/own_png.h"

#include <cstring>

#include "io/file_front.h"

namespace graflip::preview {

namespace {

constexpr unsigned char png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool begins_as_png(const FileFront& front)
{
    return front.fault.empty() && front.bytes.size() >= sizeof png_signature &&
           std::memcmp(front.bytes.data(), png_signature, sizeof png_signature) == 0;
}

}  // namespace

bool holds_other_than_png(const std::string& path)
{
    const FileFront front = read_front(path, sizeof png_signature);
    return front.fault.empty() && !begins_as_png(front);
}

bool made_by_preview(const std::string& path)
{
    // The signature, IHDR (25 bytes), PLTE (at most 780) and the tEXt chunk
    // all lie within the first 1 KiB.
    const FileFront front = read_front(path, 1024);
    if (!begins_as_png(front)) return false;
    const std::string chunk = std::string("tEXt") + png_software_key + '\0' + png_software;
    const std::string bytes(front.bytes.begin(), front.bytes.end());
    return bytes.find(chunk) != std::string::npos;
}

}  // namespace graflip::preview
