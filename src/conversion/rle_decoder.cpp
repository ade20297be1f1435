#include "conversion/rle_decoder.h"

#include <algorithm>

namespace graflip {

namespace {

constexpr uint8_t run_header = 0xC0;
constexpr uint8_t run_count = 0x3F;

}  // namespace

uint64_t decode_picture(ByteSource& data, ImageWriter& writer, const std::function<void()>& mark)
{
    uint64_t handed_over = 0;
    uint16_t since_mark = 0;
    while (!writer.full()) {
        const std::span<const uint8_t> here = data.available();
        if (here.empty()) break;

        size_t taken = 0;
        if (here[0] >= run_header) {
            const size_t count = here[0] & run_count;
            int value = 0;
            if (here.size() >= 2) {
                value = here[1];
                data.take(2);
            } else {
                data.take(1);
                value = data.get();
                if (value < 0) break;
            }
            taken = writer.fill(static_cast<uint8_t>(value), count);
        } else {
            // Each literal is a packet of its own; a stretch of them goes
            // over at once, as far as the buffer holds them and no further
            // than the byte that earns the next mark.
            const size_t most = std::min<size_t>(here.size(), bytes_per_mark + 1 - since_mark);
            size_t n = 1;
            while (n < most && here[n] < run_header) ++n;
            taken = writer.copy(here.first(n));
            data.take(taken);
            if (writer.filled_by_picture_byte()) {
                handed_over += taken;
                break;
            }
        }
        handed_over += taken;
        since_mark = static_cast<uint16_t>(since_mark + taken);
        if (since_mark > bytes_per_mark) {
            mark();
            since_mark = 0;
        }
    }
    return handed_over;
}

}  // namespace graflip
