// The four help pages: their lines, their prompts and their pauses.
#include <gtest/gtest.h>

#include "console/text.h"
#include "dialogue/help.h"
#include "support/test_console.h"

namespace graflip {
namespace {

std::vector<std::string> lines_of(const std::string& page)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(page.substr(start, end - start));
    lines.push_back(page.substr(start));
    return lines;
}

// The runs of lines between blank ones.
std::vector<std::vector<std::string>> paragraphs_of(const std::string& page)
{
    std::vector<std::vector<std::string>> paragraphs(1);
    for (const std::string& line : lines_of(page)) {
        if (!line.empty()) paragraphs.back().push_back(line);
        else if (!paragraphs.back().empty()) paragraphs.emplace_back();
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

TEST(Help, TheFixedLinesThePromptsAndProseOfTheStatedLength)
{
    // Each page: its paragraphs' sizes in lines, its fixed lines (those of
    // the program of old, byte for byte) at the head of their paragraphs,
    // its prompt; every other line is prose of our own, within 79 columns.
    const struct {
        std::vector<size_t> paragraphs;
        std::vector<std::pair<size_t, const char*>> fixed;  // paragraph, its text (lines joined by \n)
        const char* prompt;  // after the last line feed
        size_t line_feeds_before_prompt;
        size_t line_feeds_first;  // at the head of the page
    } pages[] = {
        {{1, 3, 4, 1, 1, 7},
         {{3, "To use GRAFLIP.EXE the syntax is:"},
          {4, "                 GRAFLIP <PCXFILE> <OUTPUT FILE>"}},
         "                                <MORE>", 3, 0},
        {{8, 5}, {}, "                               <MORE>", 3, 8},
        {{4, 3}, {}, "                                  <MORE>", 11, 7},
        // The recap names --screen in a line of its own, the page's prompt
        // a line feed shorter, so that the page keeps its length.
        {{3, 1, 5},
         {{0, "To make a file to print GRAFLIP Help type GRAFLIP -h>GRAFLIP.TXT"},
          {1, "                           RECAP"},
          {2, "USAGES:\n"
              "         GRAFLIP <PCXFILE> <OUTPUT FILE> 'creates four bsave and\n"
              "                                         'one .PLT file from <PCXFILE>\n"
              "         GRAFLIP --screen=N <PCX> <OUT>  'for SCREEN 1, 2, 7, 8, 9 or 11\n"
              "         GRAFLIP -h                      'Displays Help"}},
         "                             <MORE>", 7, 4},
    };
    ASSERT_EQ(help_pages().size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const std::string& page = help_pages()[p];
        const std::string ending = std::string(pages[p].line_feeds_before_prompt, '\n') + pages[p].prompt;
        ASSERT_GE(page.size(), ending.size());
        EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
        const std::string text = page.substr(0, page.size() - ending.size());
        EXPECT_EQ(text.find_first_not_of('\n'), pages[p].line_feeds_first);
        std::vector<std::vector<std::string>> paragraphs = paragraphs_of(text);
        std::vector<size_t> sizes;
        for (const auto& para : paragraphs) sizes.push_back(para.size());
        EXPECT_EQ(sizes, pages[p].paragraphs);
        for (const auto& [at, fixed] : pages[p].fixed) {
            ASSERT_LT(at, paragraphs.size());
            std::string joined;
            for (const std::string& line : paragraphs[at]) joined += (joined.empty() ? "" : "\n") + line;
            EXPECT_EQ(joined.substr(0, std::string_view(fixed).size()), fixed);
        }
        for (const std::string& line : lines_of(text)) {
            EXPECT_LE(to_cp437(line).size(), 79u) << line;
            EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
        }
    }
    // Page 1's paragraph on the files ends with the lines of old; page 2 opens so.
    const std::vector<std::string> files = paragraphs_of(help_pages()[0])[5];
    EXPECT_EQ(files[3], "title denoted in <OUTPUT FILE> and with extensions \".SV1\", \".SV2\", \".SV3\",");
    EXPECT_EQ(files[4], "\".SV4\" & \".PLT\" if the image is a 16 color VGA graphic, and two files with");
    EXPECT_EQ(files[5], "a \".BSV\" & \".PLT\" extension for MCGA 256 color graphics. The .PLT file");
    EXPECT_EQ(paragraphs_of(help_pages()[1])[0][0].rfind("About palettes.", 0), 0u);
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
