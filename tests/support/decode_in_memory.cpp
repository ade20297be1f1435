#include "support/decode_in_memory.h"

#include "conversion/image_writer.h"
#include "conversion/rle_decoder.h"
#include "support/memory_sink.h"

namespace graflip::test {

Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line,
                         const BsaveLayout& layout)
{
    std::vector<MemorySink> sinks(mode.image_files());
    std::vector<ByteSink*> files;
    for (MemorySink& s : sinks) files.push_back(&s);

    Decoded d;
    ImageWriter writer(files, mode, bytes_per_line, layout, 8 * bytes_per_line / mode.bits_per_pixel);
    MemorySource source({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
    d.handed_over = decode_picture(source, writer, [&] {
        size_t held = 0;
        for (const MemorySink& s : sinks) held += s.size();
        d.marks.push_back(held);
    });
    for (const MemorySink& s : sinks) d.files.push_back(s.bytes());
    return d;
}

Decoded decode_in_memory(std::string_view data, const ScreenMode& mode, int16_t bytes_per_line, int16_t rows)
{
    return decode_in_memory(data, mode, bytes_per_line, bsave_layout(rows, mode));
}

}  // namespace graflip::test
