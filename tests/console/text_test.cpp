// Filling the program's texts, and the shade and block characters in code
// page 437.
#include <gtest/gtest.h>

#include "console/text.h"

namespace graflip {
namespace {

TEST(Fill, PlaceholdersInTurnAndNothingElse)
{
    EXPECT_EQ(fill("%s.SV1, %s.SV2", {"A", "B"}), "A.SV1, B.SV2");
    EXPECT_EQ(fill("%u Bytes", {"38407"}), "38407 Bytes");
    EXPECT_EQ(fill("FOR i% = %s", {"x"}), "FOR i% = x");
    EXPECT_EQ(fill("%s and %s", {"%s", "%u"}), "%s and %u");  // names are not formats
    EXPECT_EQ(fill("100%", {}), "100%");
    EXPECT_EQ(fill("%d %x %%", {"a"}), "%d %x %%");
}

TEST(CodePage437, TheFourCharactersAndNothingElse)
{
    EXPECT_EQ(to_cp437(std::string(light_shade) + std::string(medium_shade) + std::string(dark_shade) +
                       std::string(full_block)),
              "\xB0\xB1\xB2\xDB");
    EXPECT_EQ(to_cp437("plain text\n"), "plain text\n");
    // Names in UTF-8 are left alone, whatever bytes they hold.
    EXPECT_EQ(to_cp437("\xC3\xB0.SV1 \xDB\x80 \xE2\x96"), "\xC3\xB0.SV1 \xDB\x80 \xE2\x96");
}

}  // namespace
}  // namespace graflip
