// ASCII case: the letters' neighbours and the bytes of UTF-8 stay as they
// are, whatever the locale.
#include <gtest/gtest.h>

#include "format/ascii_case.h"

namespace graflip {
namespace {

TEST(AsciiCase, OnlyTheLettersChange)
{
    // The bytes either side of A..Z and a..z, and the two of U+00C9 and U+00E9.
    const std::string text = "@AZ[`az{0\xC3\x89\xC3\xA9";
    EXPECT_EQ(ascii_lower(text), "@az[`az{0\xC3\x89\xC3\xA9");
    EXPECT_EQ(ascii_upper(text), "@AZ[`AZ{0\xC3\x89\xC3\xA9");
}

TEST(AsciiCase, EqualIgnoringCase)
{
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {".PCX", ".pcx", true},   {"Title.Png", "tITLE.pNG", true}, {"", "", true},
        {".PCX", ".pc", false},   {"@", "`", false},                {"[", "{", false},
        {"\xC3\x89", "\xC3\xA9", false},  // other letters than ASCII's keep their case
    };
    for (const auto& c : cases)
        EXPECT_EQ(equal_ignoring_ascii_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace graflip
