// The largest pictures graflip-import and graflip-sprites take, and larger
// ones: each run's peak resident set (its own rusage) held to the bound
// the manual pages give, no more than 256 MiB beyond the picture's RGBA
// (4 bytes a pixel of the size its header declares) and 1 GiB in all; a
// picture or cells refused from the header cost no more than the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "large_pictures.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip::sizes::test {
namespace {

using graflip::test::Spawned;
using graflip::test::TempDir;

// Under AddressSanitizer (.ci/sanitize) the programs hold their shadow
// memory and freed blocks besides: what they do is tested there, what they
// hold only in a plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_measured = false;
#else
constexpr bool memory_measured = true;
#endif

constexpr long kib_a_mib = 1024;
constexpr long beyond_the_picture = 256 * kib_a_mib;
constexpr long most_in_all = 1024 * kib_a_mib;
// What a run holds that decodes nothing: the program, and a file of a few
// megabytes at most here.
constexpr long refusal_most = 64 * kib_a_mib;

long rgba_kib(long width, long height)
{
    return width * height * 4 / 1024;
}

Spawned run(const char* binary, const std::vector<std::string>& args, const TempDir& dir)
{
    return graflip::test::spawn(binary, args, dir.path());
}

TEST(Sizes, PicturesPastTheLimitAreRefusedFromTheirHeader)
{
    // The sizes that were decoded whole before they were refused or
    // scaled: an RGBA PNG of 11585 x 11585 zeros in 521881 bytes (1 GB
    // held, by graflip-import and as a sprite sheet alike), a 1-bit PCX of
    // that size (659 MB).
    TempDir dir;
    write_zeros_png(dir / "BIG.png", 11585, 11585, 8, 6, false);
    write_zeros_pcx(dir / "BIG.pcx", 11585, 11585, 1, 1);
    const struct {
        const char* binary;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {GRAFLIP_IMPORT_BINARY, {"BIG.png", "OUT.PCX"}, "graflip-import: BIG.png: too large a picture (11585 x 11585)\n"},
        {GRAFLIP_IMPORT_BINARY, {"BIG.pcx", "OUT.PCX"}, "graflip-import: BIG.pcx: too large a picture (11585 x 11585)\n"},
        {GRAFLIP_SPRITES_BINARY, {"--cell=16x16", "BIG.png", "OUT"},
         "graflip-sprites: BIG.png: too large a picture (11585 x 11585)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Spawned r = run(c.binary, c.args, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.says);
        if (memory_measured) {
            EXPECT_LT(r.peak_kb, refusal_most);
        }
    }
}

TEST(Sizes, PicturesAtTheLimitStayWithinTheBound)
{
    // 4096 x 3072 is the limit, 12582912 pixels. stb holds the most for an
    // interlaced 16-bit PNG (20 bytes a pixel while it decodes); the PCX
    // reader holds a line besides the RGBA. The sheet's cells pass the
    // checks of its size, and it is refused only once its pixels show it
    // empty.
    TempDir dir;
    const int w = 4096, h = 3072;
    write_zeros_png(dir / "RGBA16I.png", w, h, 16, 6, true);
    write_zeros_png(dir / "RGBA.png", w, h, 8, 6, false);
    write_zeros_pcx(dir / "RGBA.pcx", w, h, 8, 4);
    write_zeros_pcx(dir / "ONEBIT.pcx", w, h, 1, 1);
    const struct {
        const char* binary;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {GRAFLIP_IMPORT_BINARY, {"-256", "RGBA16I.png", "OUT.PCX"}, 0, ""},
        {GRAFLIP_IMPORT_BINARY, {"-256", "RGBA.png", "OUT.PCX"}, 0, ""},
        {GRAFLIP_IMPORT_BINARY, {"-256", "RGBA.pcx", "OUT.PCX"}, 0, ""},
        {GRAFLIP_IMPORT_BINARY, {"-16", "ONEBIT.pcx", "OUT.PCX"}, 0, ""},
        {GRAFLIP_SPRITES_BINARY, {"--cell=64x64", "RGBA16I.png", "OUT"}, 1,
         "graflip-sprites: RGBA16I.png: the first cell is all transparent: no sprite to make\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        const Spawned r = run(c.binary, c.args, dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.err);
        if (memory_measured) {
            EXPECT_LE(r.peak_kb, rgba_kib(w, h) + beyond_the_picture);
            EXPECT_LE(r.peak_kb, most_in_all);
        }
    }
}

TEST(Sizes, TheSheetsSizeRefusesItsCellsBeforeItIsDecoded)
{
    // The costliest sheet to decode at the limit: what its size alone
    // refuses costs no more than its file.
    TempDir dir;
    write_zeros_png(dir / "SHEET.png", 4096, 3072, 16, 6, true);
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--cell=16x16", "SHEET.png", "OUT"},
         "SHEET.png: the sheet gives 49152 sprites, more than the 32767 that a QBasic INTEGER can number; take fewer "
         "with --count=N, or larger cells"},
        {{"--cell=15x16", "SHEET.png", "OUT"},
         "SHEET.png: the sheet is 4096 x 3072 pixels, not a whole number of 15 x 16 cells: across, 273 cells take "
         "4095 pixels and 274 take 4110"},
        {{"-256", "--cell=512x512", "SHEET.png", "OUT"},
         "SHEET.png: a sprite of 512 x 512 is larger than SCREEN 13's 320 x 200, where PUT draws it"},
        {{"-256", "--cell=128x128", "--count=40", "SHEET.png", "OUT"},
         "SHEET.png: the sprites take 655520 bytes, more than 9 files of 65534 bytes hold; make fewer sprites, or "
         "smaller ones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Spawned r = run(GRAFLIP_SPRITES_BINARY, c.args, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "graflip-sprites: " + c.says + "\n");
        if (memory_measured) {
            EXPECT_LT(r.peak_kb, refusal_most);
        }
    }
}

}  // namespace
}  // namespace graflip::sizes::test
