// The run-length packets of PCX picture data (encoding 1):
//
//   first byte    packet   bytes  stands for
//   0x00..0xBF    literal  1      the byte itself, once
//   0xC0..0xFF    run      2      the next byte, (first & 0x3F) times, 0 to 63
//
// graflip's streaming decoder (conversion/rle_decoder.h) and the PCX reader
// of graflip-import and graflip-sprites (picture/pcx_reader.h) both read
// their packets here. It lies in format, below both, as those two may not
// include each other; and it reads bytes already in memory, the decoder's
// input buffer or the reader's whole file, so it needs no ByteSource of io
// and stays pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace graflip {

inline constexpr uint8_t pcx_run_marker = 0xC0;      // a first byte of at least this opens a run
inline constexpr uint8_t pcx_run_count_mask = 0x3F;  // a run's count, in its first byte
inline constexpr size_t pcx_longest_run = pcx_run_count_mask;

struct PcxPacket {
    uint8_t value = 0;  // the byte it stands for
    uint8_t count = 0;  // how many times: 1 for a literal, 0 to 63 for a run
    uint8_t size = 0;   // its bytes: 1 for a literal, 2 for a run, 0 where the data end inside it

    constexpr bool is_run() const { return size == 2; }
};

// The bytes of the packet that `first` opens: 2 for a run, 1 for a literal.
constexpr size_t pcx_packet_size(uint8_t first)
{
    return first >= pcx_run_marker ? 2 : 1;
}

// The packet that `first` opens, `next` being the byte after it: a run's
// value, which a literal leaves unread.
constexpr PcxPacket pcx_packet(uint8_t first, uint8_t next)
{
    if (pcx_packet_size(first) == 1) return {first, 1, 1};
    return {next, static_cast<uint8_t>(first & pcx_run_count_mask), 2};
}

// The packet at the start of `bytes`; of size 0 when they end before it
// does (none at all, or a run's first byte without its value).
constexpr PcxPacket read_pcx_packet(std::span<const uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() < pcx_packet_size(bytes[0])) return {};
    return pcx_packet(bytes[0], bytes.size() > 1 ? bytes[1] : 0);
}

}  // namespace graflip
