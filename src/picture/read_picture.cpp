#include "picture/read_picture.h"

#include "format/pcx_header.h"
#include "io/file_front.h"
#include "picture/pcx_reader.h"
#include "picture/stb_decode.h"

namespace graflip::picture {

namespace {

// No picture file of a size the program takes is larger.
constexpr size_t most_file_bytes = size_t{1} << 30;

}  // namespace

Picture decode_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject)
{
    Picture picture;
    std::string fault;
    const bool pcx = !bytes.empty() && bytes[0] == pcx_manufacturer;
    const bool ok = pcx ? read_pcx(bytes, picture, fault) : decode_with_stb(bytes, picture, fault);
    if (!ok) fail(subject, Kind::refused, name, name + ": " + fault);
    return picture;
}

Picture read_picture(const std::string& path, Subject subject)
{
    const FileFront file = read_whole(path, most_file_bytes);
    if (!file.fault.empty()) fail(subject, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    if (file.size > most_file_bytes) fail(subject, Kind::too_costly, path, path + ": too large a file");
    return decode_picture(file.bytes, path, subject);
}

}  // namespace graflip::picture
