// The four help pages: their lines, their prompts and their pauses.
#include <gtest/gtest.h>

#include "console/text.h"
#include "dialogue/help.h"
#include "support/test_console.h"

namespace graflip {
namespace {

constexpr const char* P = nullptr;  // a prose line of our own wording

std::vector<std::string> lines_of(const std::string& page)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(page.substr(start, end - start));
    lines.push_back(page.substr(start));
    return lines;
}

std::vector<const char*> blanks(int n)
{
    return std::vector<const char*>(static_cast<size_t>(n), "");
}

std::vector<const char*> join(std::initializer_list<std::vector<const char*>> parts)
{
    std::vector<const char*> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Help, PagesLineByLine)
{
    const std::string title = "░░░░░░░▒▒▒▒▒▒▒▓▓▓▓▓▓▓███████GRAFLIP Ver. 2 Help███████▓▓▓▓▓▓▓▒▒▒▒▒▒▒░░░░░░░";
    const std::vector<std::vector<const char*>> pages = {
        join({{title.c_str(), "", P, P, P, "", P, P, P, P, "", "To use GRAFLIP.EXE the syntax is:", "",
               "                 GRAFLIP <PCXFILE> <OUTPUT FILE>", "", P, P, P,
               "title denoted in <OUTPUT FILE> and with extensions \".SV1\", \".SV2\", \".SV3\",",
               "\".SV4\" & \".PLT\" if the image is a 16 color VGA graphic, and two files with",
               "a \".BSV\" & \".PLT\" extension for MCGA 256 color graphics. The .PLT file", P},
              blanks(3), {"                                <MORE>"}}),
        join({blanks(8), {P, P, P, P, P, P, P, P, "", P, P, P, P, P}, blanks(5),
              {"                               <MORE>"}}),
        join({blanks(7), {P, P, P, P, "", P, P, P}, blanks(10), {"                                  <MORE>"}}),
        join({blanks(4),
              {"To make a file to print GRAFLIP Help type GRAFLIP -h>GRAFLIP.TXT", P, P, "",
               "                           RECAP", "", "", "USAGES:",
               "         GRAFLIP <PCXFILE> <OUTPUT FILE> 'creates four bsave and",
               "                                         'one .PLT file from <PCXFILE>",
               "         GRAFLIP -h                      'Displays Help"},
              blanks(8), {"                             <MORE>"}}),
    };
    ASSERT_EQ(help_pages().size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        const std::vector<std::string> got = lines_of(help_pages()[p]);
        ASSERT_EQ(got.size(), pages[p].size()) << "page " << p + 1;
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1 << " line " << i + 1);
            if (pages[p][i]) {
                EXPECT_EQ(got[i], pages[p][i]);
            } else {
                EXPECT_FALSE(got[i].empty());
                EXPECT_LE(got[i].size(), 79u);  // prose is ASCII
                EXPECT_NE(got[i].back(), ' ');
            }
        }
    }
    EXPECT_EQ(lines_of(help_pages()[1])[8].rfind("About palettes.", 0), 0u);
}

TEST(Help, EachPagePausesForOneKey)
{
    test::TestConsole con("abc\x03");
    help(con);
    EXPECT_EQ(con.keys_taken(), 4u);
    ASSERT_EQ(con.text_at_reads.size(), 4u);
    size_t printed = 0;
    for (size_t p = 0; p < 4; ++p) {
        printed += help_pages()[p].size();
        EXPECT_EQ(con.text_at_reads[p], printed) << "page " << p + 1;
    }
    EXPECT_EQ(con.text, help_pages()[0] + help_pages()[1] + help_pages()[2] + help_pages()[3]);
}

TEST(Help, EndedInputReleasesEveryPause)
{
    test::TestConsole con;
    help(con);
    EXPECT_EQ(con.text_at_reads.size(), 4u);
    EXPECT_EQ(con.text.size(), con.text_at_reads.back());
}

TEST(Help, BannerInCodePage437)
{
    const std::string& page = help_pages()[0];
    const std::string cp437 = to_cp437(page.substr(0, page.find('\n')));
    EXPECT_EQ(cp437, std::string(7, '\xB0') + std::string(7, '\xB1') + std::string(7, '\xB2') +
                         std::string(7, '\xDB') + "GRAFLIP Ver. 2 Help" + std::string(7, '\xDB') +
                         std::string(7, '\xB2') + std::string(7, '\xB1') + std::string(7, '\xB0'));
    EXPECT_EQ(cp437.size(), 75u);
}

}  // namespace
}  // namespace graflip
