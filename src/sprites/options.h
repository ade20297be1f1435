// graflip-sprites' command line:
//
//   graflip-sprites [--screen=N | -16 | -256] [--cell=WxH] [OPTION]... [--] SHEET... OUTPUT
//
// Several sheets give their sprites in order, to one set of files on one
// palette. --frames takes the cells of one sheet as the frames of one
// animation, --delay=MS (with --frames) gives each the delay; an animated
// GIF's frames are taken as frames without it. The example program of
// frames plays them (sprites/player_program.h): over --background=NAME, a
// picture of graflip --put, or --background=RRGGBB, a colour (six
// hexadecimal digits are a colour: a name of them takes a folder in front,
// ./CAFE00); --move lets the arrow keys move them, --wait-retrace waits for
// the vertical retrace before each flip or PUT. Options may come before,
// between or after the names
// (dialogue/command_line.h); "--" ends them,
// for a name that begins with '-'. -h/--help and --version are taken only
// as the one argument (dialogue/command_line.h), before these options.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "picture/read_picture.h"

namespace graflip::sprites {

struct CellSize {
    int width = 0;
    int height = 0;
};

struct Options {
    const ScreenMode* mode = nullptr;  // --screen=N, -16 or -256; nullptr: chosen from the sprites or the palette
    std::optional<CellSize> cell;      // none: the whole sheet is one sprite
    int gap = 0;
    std::optional<int> count;
    std::string palette_file;          // empty: the sprites' own colours
    std::optional<Rgb> key;            // the colour that is transparent, 8 bits a component
    std::vector<Dac> kept;             // --keep's colours (dialogue/kept_colours.h)
    bool frames = false;               // --frames: the cells are the frames of one animation
    std::optional<int> delay_ms;       // --delay=MS: every frame's delay
    std::string background_name;       // --background=NAME: graflip --put's output name
    std::optional<Rgb> background_colour;  // --background=RRGGBB
    bool move = false;                 // --move: the arrow keys move the frames
    bool wait_retrace = false;         // --wait-retrace: WAIT &H3DA, 8 before each flip or PUT
    std::vector<std::string_view> names;  // the SHEETs and OUTPUT

    // Whether an option of the player was given: they are for frames.
    bool player_options() const { return !background_name.empty() || background_colour || move || wait_retrace; }
};

// The sheets named: every name but the last.
inline std::span<const std::string_view> sheets(const Options& o)
{
    return std::span<const std::string_view>(o.names).first(o.names.size() - 1);
}

// The largest number that --cell's sides, --gap and --count take: the
// largest side of a picture read.
inline constexpr int most_option_value = picture::most_side;

// The longest delay --delay takes, in milliseconds: a GIF's longest,
// 65535 hundredths of a second.
inline constexpr int most_delay_ms = 655350;

// args[0] is the program's name. A usage Fault for a command line it does
// not take, -h, --help and --version among names included, and, where
// several sheets are named, a sheet that is no file: a word too many or
// out of place is likelier than a sheet that is not there.
Options parse_options(std::span<const std::string_view> args);

}  // namespace graflip::sprites
