// Whole runs in-process: the help, errors with their messages, statuses and
// files, and what the console shows in order. The header's faults are one
// table of runs of their own, in damaged_input_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "dialogue/help.h"
#include "graflip/run.h"
#include "dialogue/report.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::PcxFields;

PcxFields c16() { return PcxFields::colours_16(640, 350); }
PcxFields c256() { return PcxFields::colours_256(320, 200); }

TEST(RunHelp, ForTooFewNamesOrTheSwitchFirst)
{
    // The switch is '-' then 'h' or 'H', whatever follows, and only first.
    std::string pages;
    for (const std::string& page : help_pages()) pages += page;
    const std::vector<std::vector<std::string>> help = {{}, {"PIC"}, {"-h", "OUT"}, {"-H", "OUT"},
                                                        {"-help", "OUT"}, {"-Hx", "X"}};
    for (const auto& args : help) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args[0]);
        test::TestConsole con;
        std::vector<std::string> owned = {"graflip"};
        owned.insert(owned.end(), args.begin(), args.end());
        const std::vector<std::string_view> views(owned.begin(), owned.end());
        EXPECT_EQ(run(views, con).status, 0);
        EXPECT_EQ(con.text, pages);
    }
    // --help and --version only as the sole argument; anything else first
    // is a name: of an input that is not there.
    EXPECT_EQ(test::run_with({"--help"}).text, pages);
    const test::Ran version = test::run_with({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, "graflip (GRAFLIP) " GRAFLIP_TEST_VERSION "\n"
                            "Copyright (c) 2026 The GRAFLIP developers; free software under the MIT License\n");
    for (const char* name : {"-", "-x", "h", "--help", "--version", "", "x-h"}) {
        SCOPED_TRACE(name);
        const test::Ran ran = test::run_with({name, "OUT"});
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.text, "Unable to open PCX file\n\n");
    }
}

TEST(RunErrors, InputThatCannotBeOpened)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "FOLDER.PCX");
    mkfifo((dir / "PIPE.PCX").c_str(), 0600);
    for (const char* name : {"MISSING", "FOLDER", "PIPE"}) {
        SCOPED_TRACE(name);
        const test::Ran ran = test::run_with({dir / name, dir / "OUT"});
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.text, "Unable to open PCX file\n\n");
        EXPECT_FALSE(test::file_exists(dir / "OUT.plt"));
    }
}

TEST(RunErrors, BadCharactersInANameComeBeforeTheInputIsOpened)
{
    test::TempDir dir;
    for (const std::string& out : {dir / "a b", dir / "x;rm", dir / "q\"", dir / "p%s"}) {
        SCOPED_TRACE(out);
        const test::Ran ran = test::run_with({dir / "MISSING", out});
        EXPECT_EQ(ran.status, 14);
        EXPECT_EQ(ran.text, "Invalid character in file name\n\n");
    }
    const test::Ran ran = test::run_with({dir / "bad\x1bname", dir / "OUT"});
    EXPECT_EQ(ran.status, 14);
    // Blanks are fine in the input name; cut at the '.', so ".x y" ends at '.'.
    EXPECT_EQ(test::run_with({dir / "has blank", dir / "OUT"}).status, 2);
    EXPECT_EQ(test::run_with({dir / "MISSING", dir / "OUT.x y"}).status, 2);
    EXPECT_TRUE(test::files_in(dir.path()).empty());
}

TEST(RunErrors, OutputFilesThatCannotBeCreated)
{
    // In an empty folder: the files made before the one that fails are
    // not left behind (with an earlier run's files there, see
    // all_or_nothing_test.cpp).
    const struct {
        const char* what;
        const char* folder;  // a folder in the way of this file
        bool kind_256;
        int status;
        const char* text_after_palette;
    } cases[] = {
        {"palette file", "OUT.plt", false, 10, "Couldn't open palette file for writing\n\n"},
        {"first plane file", "OUT.SV1", false, 9, "Couldn't open BSV file for writing"},
        {"third plane file", "OUT.SV3", false, 9, "Couldn't open BSV file for writing"},
        {"256-colour image file", "OUT.BSV", true, 9, "Couldn't open BSV file for writing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::filesystem::create_directory(dir / c.folder);
        const std::string pcx = c.kind_256 ? test::pcx_header(c256()) + std::string(769, '\0')
                                           : test::pcx_header(c16());
        const test::Ran ran = test::convert_picture(dir, pcx);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.text, std::string("Building palette file\n") + c.text_after_palette);
        EXPECT_EQ(ran.errors, "graflip: " + (dir / c.folder) + ": cannot create: Is a directory\n");
        EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"IN.PCX", c.folder}));
    }
}

TEST(RunConsole, SixteenColourTranscript)
{
    test::TempDir dir;
    PcxFields f = PcxFields::colours_16(640, 350);
    const test::Ran ran = test::convert_picture(dir, test::pcx_header(f) + test::numbered_rows(1400, 80), "n");
    std::string marks;
    for (int i = 0; i < 112000 / 3073; ++i) marks += progress_mark;
    const std::string out = dir / "OUT";
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.text,
              "Building palette file\n"
              "\nBuilding BSAVE files\n"
              "\nReading PCX file\n" + marks +
              "\nCreated 640 X 480 image with 16 colors.\n"
              " Files titled " + out + ".SV1, " + out + ".SV2, " + out + ".SV3 & " + out + ".SV4\n"
              "Palette info in " + out + ".PLT.\n\n"
              "Load in SCREEN 12 mode. All four files need to be BLOADed.\n\n"
              "33207 Bytes written to each image file.\n"
              "\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n"
              "to illustrate how to use " + out + ".BSV & " + out + ".PLT?\n\n");
}

TEST(RunConsole, TwoHundredFiftySixColourTranscript)
{
    test::TempDir dir;
    PcxFields f = PcxFields::colours_256(320, 200);
    const test::Ran ran =
        test::convert_picture(dir, test::pcx_header(f) + test::numbered_rows(200, 320) + std::string(769, '\0'), "N");
    std::string marks;
    for (int i = 0; i < 64000 / 3073; ++i) marks += progress_mark;
    const std::string out = dir / "OUT";
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.text,
              "Building palette file\n"
              "\nBuilding BSAVE file\n"
              "\nReading PCX file\n" + marks +
              "\nCreated 320 X 200 image with 256 colors. File titled " + out + ".BSV\n"
              "Palette info in " + out + ".PLT\nLoad in SCREEN 13 mode.\n\n"
              "64007 Bytes written to image file.\n"
              "\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n"
              "to illustrate how to use " + out + ".BSV & " + out + ".PLT?\n\n");
}

TEST(RunConsole, AnsweredYesTheExampleProgramIsWritten)
{
    // The names the golden files were made with, in a folder of its own:
    // GRAFLIP.BAS is written to the current folder.
    for (const auto& [picture, golden] : {std::pair{"c16-640x350.pcx", "GRAFLIP-12.BAS"},
                                          std::pair{"c256-320x200-im.pcx", "GRAFLIP-13.BAS"}}) {
        SCOPED_TRACE(picture);
        test::TempDir dir;
        std::filesystem::create_directory(dir / "pics");
        std::filesystem::create_directory(dir / "out");
        test::write_file(dir / "pics/LANDSCAP.PCX", test::read_file(std::string(GRAFLIP_FIXTURES "/") + picture));
        const test::InFolder here(dir.path());
        const test::Ran ran = test::run_with({"pics/LandScape.pcx", "out/Destination.x"}, "xy");
        EXPECT_EQ(ran.status, 0);
        const std::string tail = "out/Destinat.BSV & out/Destinat.PLT?\n\nGRAFLIP.BAS created!!\n\n";
        ASSERT_GE(ran.text.size(), tail.size());
        EXPECT_EQ(ran.text.substr(ran.text.size() - tail.size()), tail);
        EXPECT_EQ(test::read_file(dir / "GRAFLIP.BAS"), test::read_file(std::string(GRAFLIP_FIXTURES "/golden/") + golden));
    }
}

TEST(RunConsole, DataCutShortEndTheRunDataToSpareDoNot)
{
    // The data end where they end: early, mid-run, or with bytes to spare.
    // A fatal message after progress marks starts on a line of its own.
    const PcxFields f = PcxFields::colours_16(640, 480);
    const std::string full = test::rle_encode(test::numbered_rows(1920, 80));
    const std::string mark(progress_mark);
    const struct {
        const char* what;
        std::string data;
        int status;
    } cases[] = {
        {"cut short", full.substr(0, 5000), 3},
        {"run header as the last byte", full.substr(0, 5000) + "\xC7", 3},
        {"trailing data", full + std::string(300, '\x01'), 0},
        {"runs crossing rows and planes", std::string(2 * 2440, '\xFF'), 0},  // 2440 runs of 63
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const test::Ran ran = test::convert_picture(dir, test::pcx_header(f) + c.data);
        EXPECT_EQ(ran.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(ran.text.find("38407 Bytes written to each image file.\n"), std::string::npos);
            EXPECT_EQ(ran.errors, "");
        } else {
            EXPECT_EQ(ran.text, "Building palette file\n\nBuilding BSAVE files\n\nReading PCX file\n" + mark +
                                    "\nError in reading PCX file, possible file corruption\n\n");
            EXPECT_EQ(ran.errors, "graflip: " + (dir / "IN.PCX") +
                                      ": the picture data end after 15 of its 480 rows; the file is cut short\n");
            EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"IN.PCX"});
        }
    }
}

TEST(RunFiles, PlaneFilesEndAtThePicture)
{
    // 640 x 480 in rows of one byte, then 10,000 runs of 63: the data are
    // decoded to their end (a mark every 49 runs, as ever), but the plane
    // files end at the picture's last row and the kept left margin.
    PcxFields f = PcxFields::colours_16(640, 480);
    f.bytes_per_line = 1;
    std::string runs;
    for (int i = 0; i < 10000; ++i) runs += std::string("\xFF\0", 2);
    test::TempDir dir;
    const test::Ran ran = test::convert_picture(dir, test::pcx_header(f) + runs);
    ASSERT_EQ(ran.status, 0) << ran.errors;
    size_t marks = 0;
    for (size_t at = ran.text.find(progress_mark); at != std::string::npos; at = ran.text.find(progress_mark, at + 1))
        ++marks;
    EXPECT_EQ(marks, 10000u / 49);
    EXPECT_NE(ran.text.find("38407 Bytes written to each image file.\n"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(dir / "OUT.SV1"), 7u + 38400 + 40);
    for (const char* plane : {"OUT.SV2", "OUT.SV3", "OUT.SV4"})
        EXPECT_EQ(std::filesystem::file_size(dir / plane), 7u + 38400) << plane;
}

}  // namespace
}  // namespace graflip
