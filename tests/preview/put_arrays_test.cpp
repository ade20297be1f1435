// graflip-preview on graflip's PUT arrays (graflip --put): the screen they
// draw is the one the BSAVE files of the same picture put up, PNG for PNG,
// on every screen; which kind is shown where both are there; arrays that
// are none of the screen's.
#include <gtest/gtest.h>

#include "preview_support.h"
#include "support/bytes.h"
#include "support/png_read.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

using test::bsave;

// graflip FIXTURE OUT in dir, with these options.
void convert(const test::TempDir& dir, const std::string& fixture, std::vector<std::string> options)
{
    test::write_file(dir / "IN.PCX", test::read_file(std::string(GRAFLIP_FIXTURES "/") + fixture));
    options.push_back(dir / "IN");
    options.push_back(dir / "OUT");
    const test::Ran ran = test::run_with(options);
    ASSERT_EQ(ran.status, 0) << ran.errors;
}

TEST(PreviewPutArrays, TheSamePngAsTheScreensMemoryOnEveryScreen)
{
    // Each screen at its full size and a small picture of an odd width;
    // the arrays' screen is found without --screen, from the palette and
    // where the bands stand.
    const struct {
        int screen;
        const char* fixture;
    } cases[] = {
        {1, "c4-320x200.pcx"},   {1, "c4-7x3.pcx"},         {2, "c2-640x200.pcx"},      {2, "c2-17x5-pil.pcx"},
        {7, "c16-320x200.pcx"},  {7, "c16-9x5.pcx"},        {8, "c16-640x200.pcx"},     {8, "c16-17x1.pcx"},
        {9, "c16-640x350.pcx"},  {9, "c16-13x37.pcx"},      {11, "c2-640x480.pcx"},     {11, "c2-9x5.pcx"},
        {12, "c16-640x480.pcx"}, {12, "c16-100x37-at-100-50.pcx"}, {13, "c256-320x200-im.pcx"}, {13, "c256-13x5-pil.pcx"},
    };
    for (const auto& c : cases) {
        const std::string screen = "--screen=" + std::to_string(c.screen);
        SCOPED_TRACE(screen + " " + c.fixture);
        test::TempDir memory, arrays;
        convert(memory, c.fixture, {screen});
        convert(arrays, c.fixture, {screen, "--put"});
        ASSERT_FALSE(test::file_exists(arrays / "OUT.BSV") || test::file_exists(arrays / "OUT.SV1"));
        ASSERT_EQ(test::run_preview({screen, memory / "OUT"}).status, 0);
        const test::Previewed asked = test::run_preview({screen, arrays / "OUT", arrays / "ASKED.png"});
        ASSERT_EQ(asked.status, 0) << asked.err;
        const test::Previewed found = test::run_preview({arrays / "OUT", arrays / "FOUND.png"});
        ASSERT_EQ(found.status, 0) << found.err;
        const std::string png = test::read_file(memory / "OUT.png");
        EXPECT_TRUE(test::read_file(arrays / "ASKED.png") == png) << "the arrays' PNG differs";
        EXPECT_TRUE(test::read_file(arrays / "FOUND.png") == png) << "without --screen: " << found.out;
    }
}

TEST(PreviewPutArrays, ShownWhereNeitherOtherKindIsThereANoteWhereOneIs)
{
    const struct {
        const char* what;
        std::vector<std::string> also;  // graflip's options of a second run to the same name, if any
        const char* note;               // "" for none
        int width;                      // of the PNG
    } cases[] = {
        {"the arrays alone", {}, "", 640},
        {"and a .BSV", {"--screen=13"},
         "both OUT.PU1 and image files are there; showing the image files, OUT.BSV; the PUT arrays are shown where "
         "there are none",
         320},
        {"and plane files", {"--screen=9"},
         "both OUT.PU1 and image files are there; showing the image files, OUT.SV1 to OUT.SV4; the PUT arrays are "
         "shown where there are none",
         640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        convert(dir, "c16-640x480.pcx", {"--put"});
        if (!c.also.empty()) convert(dir, c.also[0] == "--screen=13" ? "c256-13x5-pil.pcx" : "c16-13x37.pcx", c.also);
        const test::Previewed ran = test::run_preview({"OUT"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        if (*c.note) {
            EXPECT_NE(ran.out.find(c.note), std::string::npos) << ran.out;
        } else {
            EXPECT_EQ(ran.out.find("note"), std::string::npos) << ran.out;
        }
        EXPECT_EQ(test::read_stored_png_file("OUT.png").width, c.width);
    }
}

TEST(PreviewPutArrays, ArraysThatAreNoneOfTheScreensAreRefused)
{
    // A 16-colour array of 8 x 2 pixels: 4 + 2 rows of 4 planes' byte.
    const std::string array = test::word_bytes(8) + test::word_bytes(2) + std::string(8, '\x0F');
    const std::string wide = test::word_bytes(16) + test::word_bytes(2) + std::string(16, '\x0F');
    const struct {
        const char* what;
        std::string file;
        const char* error;
    } cases[] = {
        {"at the CGA's segment", bsave(12, array, 0xFD, 0xB800, 0),
         "OUT.PU1 loads at segment 0xB800, not SCREEN 12's 0xA000"},
        {"a length that is not its words'", bsave(14, array + "xx", 0xFD, 0xA000, 0),
         "OUT.PU1 holds no array of SCREEN 12: its 14 bytes are not the size its first two words give"},
        {"past the screen's right edge", bsave(20, wide, 0xFD, 0xA000, 79),
         "OUT.PU1: an array of 16 x 2 at 632, 0 does not fit SCREEN 12's 640 x 480"},
        {"past the last row", bsave(12, array, 0xFD, 0xA000, 479 * 80),
         "OUT.PU1: an array of 8 x 2 at 0, 479 does not fit SCREEN 12's 640 x 480"},
        {"on no row", bsave(12, array, 0xFD, 0xA000, 480 * 80), "OUT.PU1's place, offset 0x9600, is on no row of SCREEN 12"},
        {"cut short", bsave(12, array.substr(0, 9), 0xFD, 0xA000, 0), "OUT.PU1 is shorter than its header says"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::InFolder here(dir.path());
        test::write_file("OUT.PU1", c.file);
        const test::Previewed ran = test::run_preview({"--screen=12", "OUT"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_NE(ran.err.find(c.error), std::string::npos) << ran.err;
        EXPECT_FALSE(test::file_exists("OUT.png"));
    }
}

}  // namespace
}  // namespace graflip
