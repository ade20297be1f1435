#include "conversion/rle_decoder.h"

#include <algorithm>
#include <vector>
#include <cstring>

#include "format/pcx_packets.h"

namespace graflip {

namespace {

class Decoder {
public:
    Decoder(ByteSource& data, ImageWriter& writer, const std::function<void()>& mark)
        : data_(data), writer_(writer), mark_(mark)
    {
    }

    // Packets into a stage of decoded bytes, handed to the writer a stage
    // at a time, for as long as the writer is sure to take them all.
    // Answers false when the data have ended.
    bool decode_in_stages();
    // One packet, handed straight to the writer; false when decoding ends.
    bool decode_packet();

    uint64_t handed_over() const { return handed_over_; }

private:
    // Counts a packet's bytes; true when it earns a mark.
    bool count(size_t n)
    {
        since_mark_ = static_cast<uint16_t>(since_mark_ + n);
        return since_mark_ > bytes_per_mark;
    }
    void put_mark()
    {
        mark_();
        since_mark_ = 0;
    }

    ByteSource& data_;
    ImageWriter& writer_;
    const std::function<void()>& mark_;
    uint64_t handed_over_ = 0;
    uint16_t since_mark_ = 0;
};

bool Decoder::decode_in_stages()
{
    // The stage holds one PCX row, and room for a whole run past the last
    // packet that fits, so that every run is one fill of fixed size.
    const size_t stage_size = writer_.row_bytes();
    std::vector<uint8_t> stage(stage_size + pcx_longest_run);
    for (;;) {
        const size_t room = std::min(writer_.bytes_before_full(), stage_size);
        if (room < pcx_longest_run) return true;
        const std::span<const uint8_t> here = data_.available();
        if (here.empty()) return false;
        if (here.size() < 2) {
            // A run header at the end of the buffer has its value in the next.
            if (!decode_packet()) return false;
            continue;
        }

        // The stage ends after the packet that earns a mark, or where the
        // next packet might not fit, or two bytes short of the buffer's end.
        const size_t to_mark = bytes_per_mark + 1 - since_mark_;
        const size_t stop = std::min(to_mark, room - pcx_longest_run + 1);
        const size_t last = here.size() - 1;
        size_t staged = 0;
        size_t at = 0;
        while (staged < stop && at < last) {
            // Short of the buffer's last byte, a run's value is there too.
            const PcxPacket packet = pcx_packet(here[at], here[at + 1]);
            if (packet.is_run()) {
                std::memset(stage.data() + staged, packet.value, pcx_longest_run);
            } else {
                stage[staged] = packet.value;
            }
            staged += packet.count;
            at += packet.size;
        }
        data_.take(at);
        writer_.copy(std::span<const uint8_t>(stage.data(), staged));
        handed_over_ += staged;
        if (count(staged)) put_mark();
    }
}

bool Decoder::decode_packet()
{
    if (writer_.full()) return false;
    // A byte at a time: a run's value may be the next buffer's first.
    const int first = data_.get();
    if (first < 0) return false;
    int next = 0;  // a run's value
    if (pcx_packet_size(static_cast<uint8_t>(first)) == 2) {
        next = data_.get();
        if (next < 0) return false;
    }
    const PcxPacket packet = pcx_packet(static_cast<uint8_t>(first), static_cast<uint8_t>(next));
    size_t taken = 0;
    if (packet.is_run()) {
        taken = writer_.fill(packet.value, packet.count);
    } else {
        taken = writer_.copy(std::span<const uint8_t>(&packet.value, 1));
        if (writer_.filled_by_picture_byte()) {
            handed_over_ += taken;
            return false;
        }
    }
    handed_over_ += taken;
    if (count(taken)) put_mark();
    return true;
}

}  // namespace

uint64_t decode_picture(ByteSource& data, ImageWriter& writer, const std::function<void()>& mark)
{
    Decoder decoder(data, writer, mark);
    if (decoder.decode_in_stages()) {
        while (decoder.decode_packet()) {
        }
    }
    return decoder.handed_over();
}

}  // namespace graflip
