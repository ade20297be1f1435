// The screen graflip-import and graflip-sprites choose for a picture, and
// the note that says why; the picture's colours are counted only when
// neither an option nor a palette decides.
#include <gtest/gtest.h>

#include <vector>

#include "dialogue/mode_choice.h"
#include "format/fault.h"

namespace graflip {
namespace {

TEST(ModeChoice, AskedThenPaletteThenTheColours)
{
    const std::vector<Dac> sixteen(16), none;
    const struct {
        const ScreenMode* asked;
        const std::vector<Dac>& given;
        size_t colours;  // what the count answers; 0: it must not be asked
        const ScreenMode& mode;
        const char* note;
    } cases[] = {
        {&screen_13, none, 0, screen_13, ""},
        {&screen_12, sixteen, 0, screen_12, ""},
        {nullptr, sixteen, 0, screen_12, "-16 taken: BG.plt has 16 colours"},
        {nullptr, none, 16, screen_12, "-16 taken: the sprites have at most 16 colours"},
        {nullptr, none, 17, screen_13, "-256 taken: the sprites have more than 16 colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        bool counted = false;
        const ModeChoice choice = choose_mode(c.asked, c.given, "BG.plt", [&](size_t most) {
            EXPECT_EQ(most, 16u);
            counted = true;
            return c.colours;
        }, "the sprites have");
        EXPECT_EQ(&choice.mode, &c.mode);
        EXPECT_EQ(choice.note, c.note);
        EXPECT_EQ(counted, c.colours != 0);
    }

    try {
        choose_mode(&screen_13, sixteen, "BG.plt", [](size_t) { return size_t{0}; }, "the picture has");
        ADD_FAILURE() << "took 16 colours for -256";
    } catch (const Fault& f) {
        EXPECT_EQ(f.line(), "BG.plt has 16 colours; -256 needs 256");
        EXPECT_EQ(f.status(), 1);
    }
}

}  // namespace
}  // namespace graflip
