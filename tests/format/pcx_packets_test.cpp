// PCX run-length packets: where a literal ends and a run begins, and data
// that end inside a packet.
#include <gtest/gtest.h>

#include <vector>

#include "format/pcx_packets.h"

namespace graflip {
namespace {

TEST(PcxPackets, ThePacketAtTheStart)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        PcxPacket packet;
    } cases[] = {
        {"the highest literal", {0xBF, 0xC5}, {0xBF, 1, 1}},
        {"a zero literal", {0x00}, {0x00, 1, 1}},
        {"the lowest run header, a run of none", {0xC0, 0x09}, {0x09, 0, 2}},
        {"the longest run", {0xFF, 0x41, 0x01}, {0x41, 63, 2}},
        {"a run of a run header's value", {0xC2, 0xC5}, {0xC5, 2, 2}},
        {"no bytes", {}, {0, 0, 0}},
        {"a run header without its value", {0xC5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PcxPacket got = read_pcx_packet(c.bytes);
        EXPECT_EQ(got.value, c.packet.value);
        EXPECT_EQ(got.count, c.packet.count);
        EXPECT_EQ(got.size, c.packet.size);
    }
}

}  // namespace
}  // namespace graflip
