/*
 * Turns BSAVE files into display memory, array data or a bare header. Each reader takes a bounded
 * front of the file, then checks that 7 bytes are there before it parses the header. load_screen
 * runs bload once for each file the mode needs and hands the memories, in order, to render_screen.
 * Where bload and read_bsave_file fail with a message, read_bsave_header answers nothing, so it
 * suits a caller that only wants to find out what a file is.
 */
#include "preview/bload.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "format/bsave.h"
#include "format/fault.h"
#include "format/hex.h"
#include "io/file_front.h"

namespace graflip::preview {

std::vector<uint8_t> bload(const std::string& path, size_t memory_size, uint16_t segment)
{
    // No more than memory can take is read, however long the file is; file.size still tells the
    // whole length for the check below.
    const FileFront file = read_front(path, bsave_header_size + memory_size);
    if (!file.fault.empty()) fail(Subject::input, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    const auto bad_file = [&path](std::string why) { fail(Subject::input, Kind::refused, path, std::move(why)); };
    const std::vector<uint8_t>& b = file.bytes;
    const std::string bad = path + " is not a BSAVE image of the screen: ";
    // The size comes first, because the header parse takes a span of exactly 7 bytes from b.
    if (b.size() < static_cast<size_t>(bsave_header_size))
        bad_file(bad + "it is " + std::to_string(b.size()) + " bytes long, shorter than its 7-byte header");
    const BsaveHeader h = parse_bsave_header(std::span<const uint8_t, bsave_header_size>(b.data(), bsave_header_size));
    if (h.marker != bsave_marker)
        bad_file(bad + "its first byte is " + hex_byte(h.marker) + ", not " + hex_byte(bsave_marker));
    if (h.segment != segment)
        bad_file(bad + "it loads at segment " + hex_word(h.segment) + ", not " + hex_word(segment));
    if (h.offset != 0) bad_file(bad + "it loads at offset " + hex_word(h.offset) + ", not 0");

    // Bytes past the length are not loaded, as BLOAD does not load them;
    // graflip writes some on purpose (the left margin after the last row).
    // A file that holds fewer bytes than its length is refused, also when
    // memory would take fewer than the length (the read holds at most
    // that much, and a file that shrank since is short too).
    const size_t loaded = std::min(static_cast<size_t>(h.length), memory_size);
    const size_t read = b.size() - bsave_header_size;
    // When the read gave fewer bytes than are to be loaded, that count is what the file holds;
    // otherwise its whole size decides. With memory of 64000 bytes and a length of 65535, a file
    // of 65542 bytes gives read 64000, loaded 64000 and present 65535, and passes. One of 30007
    // bytes gives present 30000 and is refused.
    const uint64_t present = read < loaded ? read : file.size - bsave_header_size;
    if (present < h.length)
        fail(Subject::input, Kind::read_failed, path,
             path + " is shorter than its header says: it holds " + std::to_string(present) + " of the " +
                 std::to_string(h.length) + " bytes its header declares; the file is cut short");

    // Past the check above, read is at least loaded: a smaller read would have made present
    // smaller than the length. So the copy stays within b, and within memory since loaded is at
    // most memory_size.
    std::vector<uint8_t> memory(memory_size, 0);
    std::memcpy(memory.data(), b.data() + bsave_header_size, loaded);
    return memory;
}

BsaveFile read_bsave_file(const std::string& path)
{
    // The length field is 16 bits wide, so 7 + 65535 = 65542 bytes are the most that a header can
    // ask for.
    constexpr size_t largest = bsave_header_size + 0xFFFF;
    const FileFront file = read_front(path, largest);
    if (!file.fault.empty()) fail(Subject::input, Kind::unreadable, path, "cannot read " + path + ": " + file.fault);
    const std::vector<uint8_t>& b = file.bytes;
    // The size is tested before b[0] is looked at, so an empty file gets its own message rather
    // than a read past the end.
    if (b.size() < static_cast<size_t>(bsave_header_size) || b[0] != bsave_marker)
        fail(Subject::input, Kind::refused, path,
             path + " is not a BSAVE file: " +
                 (b.empty() ? std::string("it is empty")
                  : b.size() < static_cast<size_t>(bsave_header_size)
                      ? "it is " + std::to_string(b.size()) + " bytes long, shorter than its 7-byte header"
                      : "its first byte is " + hex_byte(b[0]) + ", not " + hex_byte(bsave_marker)));
    BsaveFile out;
    out.header = parse_bsave_header(std::span<const uint8_t, bsave_header_size>(b.data(), bsave_header_size));
    const size_t present = b.size() - bsave_header_size;
    if (present < out.header.length)
        fail(Subject::input, Kind::read_failed, path,
             path + " is shorter than its header says: it holds " + std::to_string(present) + " of the " +
                 std::to_string(out.header.length) + " bytes its header declares; the file is cut short");
    // Exactly the declared length is kept, which the check above found present; a length of 0
    // gives empty data.
    out.data.assign(b.begin() + bsave_header_size, b.begin() + bsave_header_size + out.header.length);
    return out;
}

std::optional<BsaveHeader> read_bsave_header(const std::string& path)
{
    const FileFront file = read_front(path, bsave_header_size);
    // Neither the segment, the offset nor the length is held against anything here: a file cut
    // short behind its header still gives that header.
    if (!file.fault.empty() || file.bytes.size() < static_cast<size_t>(bsave_header_size)) return std::nullopt;
    const BsaveHeader h = parse_bsave_header(std::span<const uint8_t, bsave_header_size>(file.bytes.data(), bsave_header_size));
    if (h.marker != bsave_marker) return std::nullopt;
    return h;
}

Screen load_screen(const ScreenMode& mode, const std::vector<std::string>& image_files)
{
    std::vector<std::vector<uint8_t>> memory;
    // Each file fills its own memory of memory_bytes(). Names past the mode's count are ignored;
    // too few make at() throw std::out_of_range, not a Fault.
    for (size_t k = 0; k < mode.image_files(); ++k)
        memory.push_back(bload(image_files.at(k), mode.memory_bytes(), mode.segment));
    return render_screen(mode, memory);
}

}  // namespace graflip::preview
