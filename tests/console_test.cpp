// Filling texts and answering the question with keys.
#include <gtest/gtest.h>

#include "console/text.h"
#include "convert/report.h"
#include "support/test_console.h"

namespace graflip {
namespace {

TEST(Fill, PlaceholdersInTurnAndNothingElse)
{
    EXPECT_EQ(fill("%s.SV1, %s.SV2", {"A", "B"}), "A.SV1, B.SV2");
    EXPECT_EQ(fill("%u Bytes", {decimal(38407)}), "38407 Bytes");
    EXPECT_EQ(fill("FOR i% = %s", {"x"}), "FOR i% = x");
    EXPECT_EQ(fill("%s and %s", {"%s", "%u"}), "%s and %u");  // names are not formats
    EXPECT_EQ(fill("100%", {}), "100%");
    EXPECT_EQ(fill("%d %x %%", {"a"}), "%d %x %%");
    EXPECT_EQ(decimal(static_cast<uint16_t>(65535u + 8)), "7");
}

TEST(Question, OneKeyAnswers)
{
    const struct {
        std::string keys;
        bool yes;
        size_t taken;
    } cases[] = {
        {"y", true, 1},
        {"Y", true, 1},
        {"n", false, 1},
        {"N", false, 1},
        {"\r\x1b" "5 \x03" "y", true, 6},           // Enter, Escape, a digit, a blank, break
        {std::string("\0\x48n", 3), false, 3},      // an extended key arrives as two codes
        {"yn", true, 1},                            // the answer ends the reading
        {"", false, 0},                             // input that has ended counts as no
        {"abc", false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        test::TestConsole con(c.keys);
        EXPECT_EQ(ask_yes_no(con), c.yes);
        EXPECT_EQ(con.keys_taken(), c.taken);
        EXPECT_EQ(con.text, "");  // nothing echoed or repeated
    }
}

}  // namespace
}  // namespace graflip
