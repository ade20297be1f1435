/*
 * Feeds picture data through decode_picture() into an ImageWriter and collects what lands in the
 * memory sinks. The source is either one whole buffer or a BufferedSource that cuts the data into
 * small pieces, which puts buffer ends in the middle of the data. The overload taking rows only
 * works out the layout first.
 */
#include "support/decode_in_memory.h"

#include <algorithm>
#include <span>

#include "conversion/image_writer.h"
#include "conversion/rle_decoder.h"
#include "support/memory_sink.h"

namespace graflip::test {

namespace {

// Bytes in memory handed out `size` at a time (the last buffer fewer).
class BufferedSource final : public ByteSource {
public:
    BufferedSource(std::span<const uint8_t> bytes, size_t size) : bytes_(bytes), size_(size) {}

private:
    bool refill() override
    {
        if (next_ == bytes_.size()) return false;
        // Ten bytes at a size of 4 come as 4, 4 and 2. The size must not be 0, or refill() would
        // report success without any bytes.
        const size_t n = std::min(size_, bytes_.size() - next_);
        pos_ = bytes_.data() + next_;
        end_ = pos_ + n;
        next_ += n;
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t size_;
    size_t next_ = 0;
};

}  // namespace

Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line,
                         const BsaveLayout& layout, size_t buffer_bytes)
{
    // Made at its full size at once: `files` keeps pointers to the elements, and a MemorySink can
    // be neither copied nor moved.
    std::vector<MemorySink> sinks(mode.image_files());
    std::vector<ByteSink*> files;
    for (MemorySink& s : sinks) files.push_back(&s);

    Decoded d;
    // The last argument is the row's width in pixels: 80 bytes at 1 bit a pixel make 640.
    ImageWriter writer(files, mode, bytes_per_line, layout, 8 * bytes_per_line / mode.bits_per_pixel);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    MemorySource whole(bytes);
    BufferedSource buffered(bytes, buffer_bytes);
    ByteSource& source = buffer_bytes > 0 ? static_cast<ByteSource&>(buffered) : whole;
    d.handed_over = decode_picture(source, writer, [&] {
        size_t held = 0;
        for (const MemorySink& s : sinks) held += s.size();
        d.marks.push_back(held);
    });
    for (const MemorySink& s : sinks) d.files.push_back(s.bytes());
    return d;
}

Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line, int16_t rows,
                         size_t buffer_bytes)
{
    return decode_in_memory(data, mode, bytes_per_line, bsave_layout(rows, mode), buffer_bytes);
}

}  // namespace graflip::test
