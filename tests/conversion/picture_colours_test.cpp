// The picture's colours: from the header for 16 colours, from the last 768
// bytes of the file for 256, whatever stands before them.
#include <gtest/gtest.h>

#include "conversion/picture_colours.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::PcxFields;

// Opens the file, reads its header as a run does, and takes its colours.
struct Opened {
    InputFile input;
    PcxHeader header;
};

void open_picture(Opened& o, const std::string& path)
{
    ASSERT_EQ(o.input.open(path), InputFile::Opened::ok);
    std::array<uint8_t, pcx_header_size> bytes{};
    ASSERT_EQ(o.input.read(bytes.data(), bytes.size()), bytes.size());
    o.header = parse_pcx_header(bytes);
}

TEST(PictureColours, SixteenFromTheHeader)
{
    PcxFields f = PcxFields::colours_16(8, 1);
    for (int i = 0; i < 48; ++i) f.colormap[i] = static_cast<uint8_t>(5 * i);
    test::TempDir dir;
    test::write_file(dir / "IN.PCX", test::pcx_header(f) + "\x01\x02");
    Opened o;
    open_picture(o, dir / "IN.PCX");
    const std::vector<uint8_t> colours = picture_colours(o.header, screen_12, o.input);
    EXPECT_EQ(colours, std::vector<uint8_t>(f.colormap.begin(), f.colormap.end()));
    EXPECT_EQ(o.input.get(), 0x01);
}

TEST(PictureColours, TwoHundredFiftySixFromTheLast768Bytes)
{
    std::array<uint8_t, 768> grey{};
    for (int v = 0; v < 256; ++v) grey[3 * v] = grey[3 * v + 1] = grey[3 * v + 2] = static_cast<uint8_t>(v);
    const std::string header = test::pcx_header(PcxFields::colours_256(320, 200));
    // The first data byte is a run: a table read that moved the forward
    // position would show in the byte read after it.
    const std::string data = "\xC5\x2A" + test::numbered_rows(200, 320);
    const std::string table = test::colour_table(grey);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"behind its 12", header + data + table},
        {"with no 12 before it", header + data + table.substr(1)},
        {"with other bytes before it", header + data + "\x07\x07" + table.substr(1)},
        {"data cut short", header + data.substr(0, 5000) + table},
        {"no data at all, the 12 left out", header + table.substr(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "IN.PCX", c.file);
        Opened o;
        open_picture(o, dir / "IN.PCX");
        EXPECT_EQ(picture_colours(o.header, screen_13, o.input), std::vector<uint8_t>(grey.begin(), grey.end()));
        EXPECT_EQ(o.input.get(), static_cast<unsigned char>(c.file[pcx_header_size]));
    }
}

TEST(PictureColours, AFileTooShortForTheTable)
{
    test::TempDir dir;
    test::write_file(dir / "IN.PCX", test::pcx_header(PcxFields::colours_256(320, 200)) + std::string(500, '\0'));
    Opened o;
    open_picture(o, dir / "IN.PCX");
    try {
        picture_colours(o.header, screen_13, o.input);
        ADD_FAILURE() << "read";
    } catch (const Fault& e) {
        EXPECT_EQ(graflip_error(e), Error::read_input);
    }
}

}  // namespace
}  // namespace graflip
