// What the web page plays of an animation (sprites_run_showing's `play`):
// the frames as the files hold them, each box at the offset the program
// gives it, with the GIF's delays.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sprites/sprites.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;

struct Played {
    int calls = 0;
    Cells boxes;
    std::vector<FramePlace> places;
    SpriteColours colours;
};

TEST(FramesPlayed, EachBoxAtItsOffsetWithItsDelayAndThePixelsOfItsArray)
{
    TempDir dir;
    // A scene, then three frames over it, 12 and 5 hundredths of a second
    // (tests/fixtures/README.md).
    const std::string gif = std::string(GRAFLIP_FIXTURES) + "/frames/dispose-previous.gif";
    const std::string out_name = dir / "ANIM";
    const std::vector<std::string_view> args = {"graflip-sprites", "--screen=13", gif, out_name};
    Played played;
    bool shown = false;
    std::ostringstream out, err;
    const RunResult ran = sprites_run_showing(
        args, out, err, [&](const Cells&, const SpriteColours&, const ScreenMode&) { shown = true; },
        [&](const Cells& boxes, std::span<const FramePlace> places, const SpriteColours& colours, const ScreenMode&) {
            ++played.calls;
            played.boxes = boxes;
            played.places.assign(places.begin(), places.end());
            played.colours = colours;
        });
    ASSERT_EQ(ran.status, 0) << err.str();
    EXPECT_EQ(played.calls, 1);
    EXPECT_FALSE(shown) << "the frames go to play alone";

    const std::map<std::string, long> consts = consts_of(graflip::test::read_file(dir / "ANIM.BAS"));
    const size_t count = played.boxes.sprites.size();
    ASSERT_EQ(count, static_cast<size_t>(consts.at("FRMN")));
    ASSERT_EQ(played.places.size(), count);
    EXPECT_EQ(played.boxes.width, consts.at("FRMW"));
    EXPECT_EQ(played.boxes.height, consts.at("FRMH"));
    std::string why;
    const std::vector<uint8_t> data = bsave_data(bytes_of(dir / "ANIM.BSV"), why);
    ASSERT_EQ(why, "");
    const int delays[] = {120, 50, 50, 50};
    ASSERT_EQ(count, std::size(delays));
    for (size_t n = 0; n < count; ++n) {
        SCOPED_TRACE(n);
        const std::string f = "FRM" + std::to_string(n);
        const picture::Picture& box = played.boxes.sprites[n];
        EXPECT_EQ(played.places[n].x, consts.at(f + "X"));
        EXPECT_EQ(played.places[n].y, consts.at(f + "Y"));
        EXPECT_EQ(played.places[n].ms, delays[n]);
        const Decoded array = decode_array(screen_13, data, static_cast<size_t>(consts.at(f)));
        ASSERT_EQ(array.fault, "");
        EXPECT_EQ(array.width, box.width);
        EXPECT_EQ(array.height, box.height);
        // The file's pixels are the page's, but where the mask makes them
        // transparent (0 in the array, whatever the page's entry).
        const std::vector<uint8_t>& entries = played.colours.entries[n];
        ASSERT_EQ(entries.size(), array.values.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!picture::transparent(&box.rgba[4 * i])) {
                EXPECT_EQ(entries[i], array.values[i]) << i;
            }
        }
    }
}

}  // namespace
}  // namespace graflip::sprites::test
