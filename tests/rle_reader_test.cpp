// The run-length reader: packets, the end of the data, the progress mark.
#include <gtest/gtest.h>

#include "convert/rle_reader.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace graflip {
namespace {

// Records what it is handed; full after `capacity` bytes.
class Recorder final : public ImageWriter {
public:
    explicit Recorder(size_t capacity = SIZE_MAX) : capacity_(capacity) {}
    bool put_byte(uint8_t b) override
    {
        bytes += static_cast<char>(b);
        return image_full();
    }
    bool image_full() const override { return bytes.size() >= capacity_; }

    std::string bytes;

private:
    size_t capacity_;
};

struct Decoded {
    std::string bytes;
    std::string text;  // what the console got: only marks
};

Decoded decode(const std::string& data, size_t capacity = SIZE_MAX)
{
    test::TempDir dir;
    test::write_file(dir / "data", data);
    InFile in;
    EXPECT_EQ(in.open(dir / "data"), InFile::Opened::ok);
    test::TestConsole con;
    Recorder writer(capacity);
    rle_read(in, writer, con);
    return {writer.bytes, con.text};
}

std::string repeat(std::string_view s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(RleReader, Packets)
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = decode(c.data);
        EXPECT_EQ(d.bytes, c.decoded);
        EXPECT_EQ(d.text, "");
    }
}

TEST(RleReader, ProgressMarkFollowsThePacketThatPasses3072)
{
    const std::string mark(progress_mark);
    // Literals: the first mark after the 3073rd byte, then counting afresh.
    EXPECT_EQ(decode(std::string(3072, '\x01')).text, "");
    EXPECT_EQ(decode(std::string(3073, '\x01')).text, mark);
    EXPECT_EQ(decode(std::string(3073 * 2, '\x01')).text, mark + mark);
    EXPECT_EQ(decode(std::string(3073 * 2 - 1, '\x01')).text, mark);
    // Runs of 63: the 49th run takes the count to 3087.
    EXPECT_EQ(decode(repeat("\xFF\x01", 48)).text, "");
    EXPECT_EQ(decode(repeat("\xFF\x01", 49)).text, mark);
    EXPECT_EQ(decode(repeat("\xFF\x01", 98)).text, mark + mark);
}

TEST(RleReader, FullWriterStopsDecoding)
{
    const std::string mark(progress_mark);
    // Full inside a run: the rest of the run is dropped, nothing more is read.
    EXPECT_EQ(decode("\xCA\x05\x01\x02", 4).bytes, "\x05\x05\x05\x05");
    // Full on a literal.
    EXPECT_EQ(decode("\x01\x02\x03\x04", 2).bytes, "\x01\x02");
    // Full on a copy inside the run that passes 3072: the mark still follows.
    EXPECT_EQ(decode(std::string(3060, '\x01') + "\xFF\x02", 3080).text, mark);
    // Full on the literal that passes 3072: no mark.
    EXPECT_EQ(decode(std::string(3073, '\x01'), 3073).text, "");
}

}  // namespace
}  // namespace graflip
