/*
 * Unpacks run-length packets one at a time into an ImageWriter, printing progress marks on the
 * way.
 */
#include "convert/rle_reader.h"

namespace graflip {

void rle_read(InFile& in, ImageWriter& writer, Console& con)
{
    uint16_t since_mark = 0;
    for (;;) {
        if (writer.image_full()) return;
        const int p = in.get();
        if (p < 0) return;

        if (p >= 0xC0) {
            const int value = in.get();
            if (value < 0) return;
            // A first byte of 0xC0 gives a count of 0: its value byte is read, but nothing is
            // handed over.
            for (int count = p & 0x3F; count > 0; --count) {
                ++since_mark;
                if (writer.put_byte(static_cast<uint8_t>(value))) break;
            }
        } else {
            ++since_mark;
            if (writer.put_byte(static_cast<uint8_t>(p))) return;
        }

        if (since_mark > bytes_per_mark) {
            con.print(progress_mark);
            since_mark = 0;
        }
    }
}

}  // namespace graflip
