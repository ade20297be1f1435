// graflip-sprites' frames, in-process: a sheet's cells as frames cropped
// to their boxes, the delays' rules, and what a GIF's blocks or a sheet's
// size refuse before anything is decoded. The frames of real animated
// GIFs are held against Pillow's by pillow_frames_test.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/decode_count.h"
#include "sprites/frames.h"
#include "support.h"
#include "support/temp_dir.h"

namespace graflip::sprites::test {
namespace {

using graflip::test::TempDir;
using picture::Picture;

TEST(FrameDelays, GifDelaysPlayAsBrowsersPlayThemInWholeTimerTicks)
{
    // The ticks are the milliseconds times 18.2 / 1000, rounded: 50 ms is 0.91 and gives 1, 550 ms
    // is 10.01 and gives 10, 655350 ms is 11927.4 and gives 11927. A delay of 2 hundredths is kept
    // as it is, 20 ms; only 0 and 1 are played as 10.
    const struct {
        int hundredths, ms, ticks;
    } cases[] = {
        {0, 100, 2},  {1, 100, 2},  // under 2 hundredths: 10
        {2, 20, 1},                 // 0.36 ticks: at least one
        {5, 50, 1},   {10, 100, 2}, {55, 550, 10}, {100, 1000, 18},
        {65535, 655350, 11927},     // the longest a GIF holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(gif_delay_ms(c.hundredths), c.ms);
        // The ticks are reckoned from the table's milliseconds, not from what gif_delay_ms
        // returned, so that each of the two functions fails on its own.
        EXPECT_EQ(timer_ticks(c.ms), c.ticks);
    }
    // 18.2 ticks a second: the nearest, up from one half.
    EXPECT_EQ(timer_ticks(82), 1);   // 1.49
    EXPECT_EQ(timer_ticks(83), 2);   // 1.51
}

// A strip of four 8 x 8 cells as frames: each cropped to its box, at its
// offset, the third box one opaque pixel in a corner, the last empty
// (taken with --count) as one transparent pixel.
TEST(FrameRuns, CellsAsFramesAreCroppedToTheirBoxesAtTheirOffsets)
{
    TempDir dir;
    // Frame n has its pixels at x = 8 * n of the sheet. What is not set below stays transparent,
    // which is what the cropping goes by.
    Picture sheet = blank(32, 8);
    const std::array<uint8_t, 4> red{200, 16, 16, 255}, green{16, 200, 16, 255};
    for (int y = 2; y < 5; ++y)
        for (int x = 1; x < 3; ++x) set_pixel(sheet, x, y, red);  // 2 x 3 at 1, 2
    // Row 6 alone gives the box its width, x 3 to 6, and the single red pixel at 5, 0 stretches it
    // up to row 0; the rows between are holes that the mask must keep.
    for (int x = 3; x < 7; ++x) set_pixel(sheet, 8 + x, 6, green);
    set_pixel(sheet, 8 + 5, 0, red);                              // 4 x 7 at 3, 0, with holes
    set_pixel(sheet, 16 + 7, 7, green);                           // 1 x 1 at 7, 7
    write_png(sheet, dir / "walk.png");
    // 250 ms are 4.55 ticks, so 5: the number the output and the DATA lines below must both give.
    const Ran ran = sprites({"-256", "--frames", "--delay=250", "--cell=8x8", "--count=4", dir / "walk.png", dir / "WALK"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(has(ran.out, "4 frames of 8 x 8, each cropped to its box with masks")) << ran.out;
    EXPECT_TRUE(has(ran.out, "delays: 250 ms (5 TIMER ticks) each")) << ran.out;

    const std::string program = graflip::test::read_file(dir / "WALK.BAS");
    const std::map<std::string, long> consts = consts_of(program);
    EXPECT_EQ(consts.at("FRMN"), 4);
    EXPECT_EQ(consts.at("FRMW"), 8);
    // Four DATA lines of the delays, nothing after their numbers.
    EXPECT_TRUE(has(program, "FrameDelays:\r\n")) << program;
    // The ticks come first, then the milliseconds they were rounded from; the program reads the
    // pairs in this order.
    EXPECT_TRUE(has(program, "DATA 5, 250\r\nDATA 5, 250\r\nDATA 5, 250\r\nDATA 5, 250\r\n")) << program;
    std::string why;
    const std::vector<uint8_t> data = bsave_data(bytes_of(dir / "WALK.BSV"), why);
    const std::vector<Dac> palette = palette_of(dir / "WALK.plt");
    // In the order of the cells. The last is the empty cell's: with no opaque pixel to crop to, it
    // is held as the one pixel at 0, 0.
    const struct {
        int x, y, w, h;
    } boxes[] = {{1, 2, 2, 3}, {3, 0, 4, 7}, {7, 7, 1, 1}, {0, 0, 1, 1}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const std::string f = "FRM" + std::to_string(n);
        EXPECT_EQ(consts.at(f + "X"), boxes[n].x);
        EXPECT_EQ(consts.at(f + "Y"), boxes[n].y);
        // FRMn says where the frame's array starts in the file's data, FRMnM where its mask's
        // does; both are decoded from the same data.
        const Decoded frame = decode_array(screen_13, data, static_cast<size_t>(consts.at(f)));
        const Decoded mask = decode_array(screen_13, data, static_cast<size_t>(consts.at(f + "M")));
        // These stop the test where the others only note a failure, since the loops below index
        // the pixels by this width and height.
        ASSERT_EQ(frame.fault, "");
        ASSERT_EQ(frame.width, boxes[n].w);
        ASSERT_EQ(frame.height, boxes[n].h);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const size_t i = static_cast<size_t>(y * frame.width + x);
                // From the box back to the sheet: the pixel 2, 0 of frame 1 is the sheet's 8 + 3 +
                // 2 = 13, 0, the red one.
                const uint8_t* want = sheet.pixel(8 * n + boxes[n].x + x, boxes[n].y + y);
                if (n == 3 || picture::transparent(want)) {
                    // A mask is put with AND and its frame with OR: a transparent pixel needs a
                    // mask that keeps the background and a 0 that adds nothing to it. An opaque
                    // one needs the mask's 0, which clears the place for the frame's entry.
                    EXPECT_NE(mask.values[i], 0) << x << ", " << y;
                    EXPECT_EQ(frame.values[i], 0);
                } else {
                    EXPECT_EQ(mask.values[i], 0) << x << ", " << y;
                    // The colours are compared, not the entry numbers, as the test does not hold
                    // the program to an order of the palette.
                    EXPECT_EQ(palette[frame.values[i]], level_of(want));
                }
            }
    }
}

// A GIF of `frames` frames of one pixel at 0,0 on a canvas of w x h, each
// with a graphic control; `last` replaces the last frame's bytes.
std::vector<uint8_t> tiny_frames_gif(int frames, int w, int h, std::vector<uint8_t> last = {})
{
    // Width and height go in low byte first, so a canvas 400 wide is written 144, 1.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                                static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    const std::vector<uint8_t> frame = {0x21, 0xF9, 4, 0, 5, 0, 0, 0,                // 5 hundredths
                                        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
    for (int i = 0; i < frames; ++i) {
        // An empty `last` leaves the frames all alike. One that is given stands for the whole
        // frame, so it has a graphic control only if the caller puts one in.
        const std::vector<uint8_t>& f = i + 1 == frames && !last.empty() ? last : frame;
        gif.insert(gif.end(), f.begin(), f.end());
    }
    gif.push_back(0x3B);
    return gif;
}

TEST(FrameRuns, WhatTheBlocksOrTheSizeRefuseIsRefusedBeforeAFrameIsDecoded)
{
    TempDir dir;
    // Returns the whole path of what it wrote, so that a GIF can be made in the middle of the
    // table of cases.
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        graflip::test::write_file(dir / name, std::string(bytes.begin(), bytes.end()));
        return dir / name;
    };
    Picture tiles = blank(256, 256);
    // Opaque all over, so no cell is empty and only the number of cells, 256 x 256 of 1 x 1, is
    // left to refuse.
    for (size_t i = 0; i < tiles.rgba.size(); i += 4) tiles.rgba[i + 3] = 255;
    write_png(tiles, dir / "tiles.png");
    // Each case goes just over one rule. 400 x 320 pixels of 4 bytes are 512000 a frame: 98 frames
    // would stay under 50331648 bytes, which is 4096 x 3072 x 4, and 100 do not.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{write("many.gif", tiny_frames_gif(32768, 1, 1)), "OUT"},
         ": an animated GIF of 32768 frames, more than the 32767 that a QBasic INTEGER can number"},
        {{write("wide.gif", tiny_frames_gif(100, 400, 320)), "OUT"},
         ": an animated GIF of 100 frames of 400 x 320, 51200000 bytes composited, more than the 50331648 of the "
         "largest picture"},
        {{"--cell=1x1", write("two.gif", tiny_frames_gif(2, 2, 1)), "OUT"},
         ": an animated GIF of 2 frames, which are the animation's frames, not cells of a sheet; leave out --cell"},
        {{"--frames", "--cell=1x1", dir / "tiles.png", "OUT"},
         ": the sheet gives 65536 frames, more than the 32767 that a QBasic INTEGER can number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = c.args;
        // The table is written with a bare OUT; here it becomes a path in the test's own folder.
        args.back() = dir / args.back();
        // The tool runs in this process, so the count goes on from test to test: only its
        // difference over the run tells whether a picture was decoded.
        const size_t decoded = picture::pictures_decoded();
        const Ran ran = sprites(args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(has(ran.err, c.says)) << ran.err;
        // The first line end is also the last character. The check above sees to it that there is
        // text at all.
        EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << "one line";
        EXPECT_EQ(picture::pictures_decoded(), decoded);
    }
}

TEST(FrameRuns, DamagedAnimatedGifsAreRefusedWithTheReason)
{
    TempDir dir;
    const std::vector<uint8_t> header_frame = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    // A frame without a graphic control: the fixed start, then `rest`, which begins with the LZW
    // code size.
    const auto frame = [&](std::vector<uint8_t> rest) {
        std::vector<uint8_t> f = header_frame;
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    };
    std::vector<uint8_t> cut = tiny_frames_gif(3, 2, 2);
    cut.resize(cut.size() - 3);  // the trailer, the end of the data and their last byte
    std::vector<uint8_t> large = frame({2, 2, 0x44, 0x01, 0});
    // With no graphic control before it, byte 5 of the frame is the low byte of its width.
    large[5] = 3;  // 3 x 1 on a canvas of 2 x 1
    // The second and third cases damage the last of two frames, which the messages call frame 2:
    // they count from 1.
    const struct {
        std::vector<uint8_t> gif;
        const char* says;
    } cases[] = {
        {cut, "a damaged GIF (the file ends inside a frame's data)"},
        {tiny_frames_gif(2, 2, 1, large), "a damaged GIF (frame 2 is larger than the canvas)"},
        {tiny_frames_gif(2, 2, 2, frame({12, 2, 0x44, 0x01, 0})), "a damaged GIF (frame 2 has an LZW code size of 12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        graflip::test::write_file(dir / "BAD.gif", std::string(c.gif.begin(), c.gif.end()));
        const Ran ran = sprites({dir / "BAD.gif", dir / "OUT"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.err, "graflip-sprites: " + (dir / "BAD.gif") + ": " + c.says + "\n");
        // A refused GIF leaves no output, not even a part of one: the folder holds the input
        // alone.
        EXPECT_EQ(graflip::test::files_in(dir.path()), std::vector<std::string>{"BAD.gif"});
    }
}

TEST(FrameOptions, DelayNeedsFramesAndAMillisecondCountAndFramesOneSheet)
{
    TempDir dir;
    write_png(blank(2, 2), dir / "A.png");
    write_png(blank(2, 2), dir / "B.png");
    // S.png is never written: the first two are refused for their options before the file is
    // looked for. The longest delay, 655350 ms, is the 65535 hundredths that a GIF can hold.
    for (const auto& [args, says] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--delay=100", "S.png", "OUT"}, "--delay needs --frames"},
             {{"--frames", "--delay=0", "S.png", "OUT"}, "--delay takes each frame's delay in milliseconds, 1 to 655350, not '0'"},
             {{"--frames", dir / "A.png", dir / "B.png", "OUT"}, "--frames takes one sheet, the animation's"},
         }) {
        SCOPED_TRACE(says);
        const Ran ran = sprites(args);
        // Wrong usage ends with 2, where a file that is refused ends with 1.
        EXPECT_EQ(ran.status, 2);
        EXPECT_TRUE(has(ran.err, says)) << ran.err;
    }
}

}  // namespace
}  // namespace graflip::sprites::test
