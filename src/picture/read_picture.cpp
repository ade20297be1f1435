/*
 * Turns a file or its bytes into a Picture, choosing the decoder by the first byte. The decoders
 * answer false with a reason; here that becomes a thrown fault carrying the subject and the name.
 * Checking comes first and its result carries all that decoding needs.
 */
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

std::vector<uint8_t> read_picture_file(const std::string& path, Subject subject)
{
    FileFront file = read_whole(path, most_file_bytes);
    if (!file.fault.empty()) fail(subject, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    // Tested after the read fault, so a file that cannot be read is reported as that and not as
    // too large.
    if (file.size > most_file_bytes) fail(subject, Kind::too_costly, path, path + ": too large a file");
    // The move is written out because returning a member would otherwise copy the whole file.
    return std::move(file.bytes);
}

CheckedPicture check_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject)
{
    CheckedPicture checked;
    checked.bytes = bytes;
    checked.name = name;
    checked.subject = subject;
    // Empty input is not indexed and goes to the stb side, which refuses it.
    checked.pcx = !bytes.empty() && bytes[0] == pcx_manufacturer;
    std::string fault;
    const bool ok = checked.pcx ? pcx_size(bytes, checked.width, checked.height, fault)
                                : stb_size(bytes, checked.mended, checked.width, checked.height, fault);
    if (!ok) fail(subject, Kind::refused, name, name + ": " + fault);
    return checked;
}

Picture decode_checked(const CheckedPicture& checked)
{
    Picture picture;
    std::string fault;
    // A view either way, without copying; `mended` stays empty for a PCX.
    const std::span<const uint8_t> bytes = checked.mended.empty() ? checked.bytes : checked.mended;
    // Counted before decoding, so a failed attempt counts too.
    count_decode();
    const bool ok = checked.pcx ? read_pcx(bytes, picture, fault) : decode_with_stb(bytes, picture, fault);
    if (!ok) fail(checked.subject, Kind::refused, checked.name, checked.name + ": " + fault);
    return picture;
}

Picture decode_picture(std::span<const uint8_t> bytes, const std::string& name, Subject subject)
{
    return decode_checked(check_picture(bytes, name, subject));
}

Picture read_picture(const std::string& path, Subject subject)
{
    // Held here until decoding ends, since the checked picture only refers to these bytes.
    const std::vector<uint8_t> bytes = read_picture_file(path, subject);
    return decode_picture(bytes, path, subject);
}

}  // namespace graflip::picture
