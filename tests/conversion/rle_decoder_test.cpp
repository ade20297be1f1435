// The run-length decoder: packets, the end of the data, the progress marks,
// and a writer that is full.
#include <gtest/gtest.h>

#include "support/decode_in_memory.h"
#include "support/pcx_builder.h"

namespace graflip {
namespace {

using test::decode_in_memory;
using test::Decoded;

std::string repeat(std::string_view s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Decoded into the plane files of a full 16-colour screen, whose 80-byte
// rows have no margins: dealt out to the four files in turn, the rows read
// back in the same turn are the decoded bytes as they came.
std::string decoded_bytes(const Decoded& d)
{
    std::string out;
    for (size_t row = 0;; ++row) {
        const std::string& file = d.files[row % 4];
        const size_t at = 7 + row / 4 * 80;
        if (at >= file.size()) return out;
        out += file.substr(at, 80);
    }
}

Decoded into_planes(const std::string& data, size_t buffer_bytes = 0)
{
    return decode_in_memory(data, screen_12, 80, 480, buffer_bytes);
}

// Into a 256-colour image file that is full once it holds `length` bytes.
Decoded into_bsv(const std::string& data, uint16_t length, size_t buffer_bytes = 0)
{
    return decode_in_memory(data, screen_13, 320, BsaveLayout{0, length, 200}, buffer_bytes);
}

TEST(RleDecoder, Packets)
{
    const struct {
        const char* what;
        std::string data;
        std::string decoded;
    } cases[] = {
        {"nothing", "", ""},
        {"literals", "\x01\x02\xBF", "\x01\x02\xBF"},
        {"a zero literal", std::string("\0", 1), std::string("\0", 1)},
        {"run of 3", "\xC3\x07", "\x07\x07\x07"},
        {"run of 63", "\xFF\x41", std::string(63, '\x41')},
        {"run of a run-header value", "\xC2\xC5", "\xC5\xC5"},
        {"count 0 takes its value and gives nothing", "\xC0\x09\x05", "\x05"},
        {"a run header as the last byte is dropped", "\x01\xC5", "\x01"},
        {"a literal as the last byte is kept", "\xC2\x01\x02", "\x01\x01\x02"},
        {"runs and literals across rows", repeat("\xFF\x07\x03", 5),
         repeat(std::string(63, '\x07') + "\x03", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = into_planes(c.data);
        EXPECT_EQ(decoded_bytes(d), c.decoded);
        EXPECT_EQ(d.handed_over, c.decoded.size());
        EXPECT_TRUE(d.marks.empty());
    }
}

TEST(RleDecoder, ProgressMarkFollowsThePacketThatPasses3072)
{
    // What the files hold beyond their headers at each mark.
    const auto placed = [](const Decoded& d) {
        std::vector<size_t> at;
        for (const size_t held : d.marks) at.push_back(held - 4 * 7);
        return at;
    };
    const struct {
        const char* what;
        std::string data;
        std::vector<size_t> marks;
    } cases[] = {
        // Literals: the first mark after the 3073rd byte, then counting afresh.
        {"3072 literals", std::string(3072, '\x01'), {}},
        {"3073 literals", std::string(3073, '\x01'), {3073}},
        {"2 x 3073 literals", std::string(3073 * 2, '\x01'), {3073, 6146}},
        {"2 x 3073 - 1 literals", std::string(3073 * 2 - 1, '\x01'), {3073}},
        // Runs of 63: the 49th run takes the count to 3087.
        {"48 runs of 63", repeat("\xFF\x01", 48), {}},
        {"49 runs of 63", repeat("\xFF\x01", 49), {3087}},
        {"98 runs of 63", repeat("\xFF\x01", 98), {3087, 6174}},
        // The count goes on across a run and the literals behind it.
        {"a run of 63, then 3010 literals", "\xFF\x01" + std::string(3010, '\x02'), {3073}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placed(into_planes(c.data)), c.marks);
    }
}

TEST(RleDecoder, AFullWriterStopsDecoding)
{
    const std::string header_4("\xFD\x00\xA0\x00\x00\x04\x00", 7);
    const std::string header_2("\xFD\x00\xA0\x00\x00\x02\x00", 7);
    // Full inside a run: the rest of the run is dropped, and what follows.
    const Decoded in_a_run = into_bsv("\xCA\x05\x01\x02", 4);
    EXPECT_EQ(in_a_run.files[0], header_4 + "\x05\x05\x05\x05");
    EXPECT_EQ(in_a_run.handed_over, 4u);
    // Full on a literal.
    const Decoded on_a_literal = into_bsv("\x01\x02\x03\x04", 2);
    EXPECT_EQ(on_a_literal.files[0], header_2 + "\x01\x02");
    EXPECT_EQ(on_a_literal.handed_over, 2u);
    // Full inside the run that passes 3072: the mark still follows.
    const Decoded run_past_3072 = into_bsv(std::string(3060, '\x01') + "\xFF\x02", 3080);
    EXPECT_EQ(run_past_3072.files[0].size(), 7u + 3080);
    EXPECT_EQ(run_past_3072.marks.size(), 1u);
    // Full on the literal that passes 3072: no mark.
    const Decoded literal_past_3072 = into_bsv(std::string(3073, '\x01') + "\x01", 3073);
    EXPECT_EQ(literal_past_3072.files[0].size(), 7u + 3073);
    EXPECT_EQ(literal_past_3072.marks.size(), 0u);
}

TEST(RleDecoder, WhereTheInputBuffersEndChangesNothing)
{
    // A run's first byte may end one buffer and its value begin the next.
    const struct {
        const char* what;
        std::string data;
        uint16_t full_at;  // 0: into the plane files, which are never full
    } cases[] = {
        {"runs and literals, and a run header last", repeat("\xFF\x07\x03\xC2\xC9", 300) + "\xC5", 0},
        {"marks after literals", std::string(3073 * 2, '\x01'), 0},
        {"marks after runs", repeat("\xFF\x01", 98), 0},
        {"full inside a run", repeat("\x01\xC3\x02", 10) + "\xCA\x05\x01", 44},
        {"full inside the run that passes 3072", std::string(3060, '\x01') + "\xFF\x02", 3080},
        {"full on a literal", std::string(5000, '\x01'), 4000},
    };
    for (const auto& c : cases) {
        const auto decode = [&c](size_t buffer_bytes) {
            return c.full_at > 0 ? into_bsv(c.data, c.full_at, buffer_bytes) : into_planes(c.data, buffer_bytes);
        };
        const Decoded whole = decode(0);
        for (const size_t buffer_bytes : {1, 2, 3, 64, 1000}) {
            SCOPED_TRACE(std::string(c.what) + ", buffers of " + std::to_string(buffer_bytes));
            const Decoded buffered = decode(buffer_bytes);
            EXPECT_EQ(buffered.files, whole.files);
            EXPECT_EQ(buffered.marks, whole.marks);
            EXPECT_EQ(buffered.handed_over, whole.handed_over);
        }
    }
}

TEST(RleDecoder, TheLastRowOfA256ColourPicture)
{
    // 20 rows of 308 bytes (margins of 6) under 90 top rows: the image file's
    // length is reached by the last row's right and left margins, not by a
    // picture byte. The literal that ends the row is the 3073rd since the
    // mark after the 49 runs: its mark is printed, and nothing after it is
    // read.
    const std::string picture = repeat("\xFF\x01", 49) + std::string(3073, '\x02');
    const Decoded margins_fill = decode_in_memory(picture + "\x03\x03", screen_13, 308, 20);
    EXPECT_EQ(margins_fill.marks.size(), 2u);
    EXPECT_EQ(margins_fill.handed_over, 20u * 308);
    EXPECT_EQ(margins_fill.files[0].size(), 7u + 35200 + 6);
    EXPECT_EQ(margins_fill.files[0].find('\x03'), std::string::npos);

    // A run that goes on past the last row: one more copy is written, after
    // the next row's left margin, before the writer says it is full.
    const std::string run_past = test::literal_bytes(298) + "\xD4\x33";
    const Decoded one_more = decode_in_memory(run_past, screen_13, 300, 1);
    const std::string& file = one_more.files[0];
    EXPECT_EQ(file.size(), 7u + 320 * 100 + 10 + 1);
    EXPECT_EQ(file.substr(file.size() - 23), "\x33\x33" + std::string(10 + 10, '\0') + "\x33");
}

}  // namespace
}  // namespace graflip
