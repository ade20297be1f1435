// Every file that a program we write names in its strings (BLOAD, OPEN,
// SHELL "hueup ...") is there beside it, named byte for byte as on disk:
// QB64 on Linux tells case apart. For every screen: graflip's program,
// that of its PUT arrays, and graflip-sprites'. A name's '\' is read as
// '/', as DOS and QB64 read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "format/screen_mode.h"
#include "support.h"
#include "support/run_graflip.h"
#include "support/temp_dir.h"

namespace {

using graflip::ScreenMode;

// The names in a program's strings: BLOAD "X", OPEN "X", SHELL "hueup X",
// and the plane files' BLOAD "X" + LTRIM$(STR$(i% + 1)) as X1 to X4.
std::vector<std::string> named_files(const std::string& program)
{
    static const std::regex named(R"re((BLOAD|OPEN|SHELL) "(hueup )?([^"]*)"( \+ LTRIM\$\(STR\$\(i% \+ 1\)\))?)re");
    std::vector<std::string> names;
    for (auto m = std::sregex_iterator(program.begin(), program.end(), named); m != std::sregex_iterator(); ++m) {
        std::string name = (*m)[3];
        for (char& c : name)
            if (c == '\\') c = '/';
        if ((*m)[4].matched) {
            for (int plane = 1; plane <= 4; ++plane) names.push_back(name + std::to_string(plane));
        } else {
            names.push_back(name);
        }
    }
    return names;
}

// Each name, as an entry of its folder spelt the same (not only one that
// the file system takes for it); `folder` is where the program runs.
void expect_there(const std::string& folder, const std::string& program, size_t at_least)
{
    const std::vector<std::string> names = named_files(program);
    EXPECT_GE(names.size(), at_least) << program;
    for (const std::string& name : names) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        bool spelt = false;
        if (std::filesystem::is_directory(path.parent_path()))
            for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
                spelt = spelt || entry.path().filename() == path.filename();
        EXPECT_TRUE(spelt) << name << " is not in " << path.parent_path() << "\n" << program;
    }
}

// A fixture of each screen's layout.
const char* fixture_of(const ScreenMode& mode)
{
    if (mode.colours == 256) return "c256-13x5-im.pcx";
    if (mode.colours == 16) return "c16-9x5.pcx";
    return mode.colours == 4 ? "c4-9x5.pcx" : "c2-9x5.pcx";
}

TEST(ProgramNames, EveryFileAProgramNamesIsThereAsNamed)
{
    for (const ScreenMode* mode : graflip::all_screens) {
        const std::string screen = std::to_string(mode->screen);
        SCOPED_TRACE("SCREEN " + screen);
        graflip::test::TempDir dir;
        const graflip::test::InFolder here(dir.path());
        std::filesystem::create_directories(dir / "pics");
        std::filesystem::create_directories(dir / "out");
        std::filesystem::copy_file(std::string(GRAFLIP_FIXTURES "/") + fixture_of(*mode), dir / "pics/Sunset.pcx");

        // graflip's program, its files in a folder of their own.
        const graflip::test::Ran ran = graflip::test::run_with({"--screen=" + screen, "pics/Sunset", "out/Pic"}, "y");
        ASSERT_EQ(ran.status, 0) << ran.errors;
        expect_there(dir.path(), graflip::test::read_file(dir / "GRAFLIP.BAS"), mode->image_files());

        // That of its PUT arrays.
        std::filesystem::remove(dir / "GRAFLIP.BAS");
        const graflip::test::Ran put =
            graflip::test::run_with({"--put", "--screen=" + screen, "pics/Sunset", "out/Put"}, "y");
        ASSERT_EQ(put.status, 0) << put.errors;
        expect_there(dir.path(), graflip::test::read_file(dir / "GRAFLIP.BAS"), 1);

        // graflip-sprites', which is run beside its files.
        const graflip::sprites::test::Ran sprites =
            graflip::sprites::test::sprites({"--screen=" + screen, "pics/Sunset.pcx", "out/Ships"});
        ASSERT_EQ(sprites.status, 0) << sprites.err;
        expect_there(dir / "out", graflip::test::read_file(dir / "out/Ships.BAS"), 1);
    }
}

}  // namespace
