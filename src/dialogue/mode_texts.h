// What the programs say differently for each screen, one row a screen; the
// rest of what differs is data in format/screen_mode.h, and the texts
// below are made from it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/example_programs.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "io/names.h"

namespace graflip {

// How a program sets a picture's colours without HUEUP, where they are all
// ones the card of old shows (format/vga_palette.h).
enum class OwnColours {
    none,        // only HUEUP
    cga_color,   // COLOR background, palette (SCREEN 1)
    palette_16,  // PALETTE with the EGA's 16 (SCREEN 7, 8)
    palette_64,  // PALETTE with the EGA's 64 (SCREEN 9)
};

struct ModeTexts {
    const ScreenMode* mode;
    std::string_view alias;  // the short option of graflip-import and graflip-sprites, or none
    std::string_view kind;   // the screen's pictures, as the messages name them
    ExampleProgram (*example_program)(const ScreenMode& mode, const Names& names, std::span<const Dac> palette);
    OwnColours own_colours;
};

const ModeTexts& mode_texts(const ScreenMode& mode);

// graflip's texts, see report.h: the message before the image files, the
// report (the output base for each "%s"), and the image files' size (for
// the "%u"). Four plane files or one file, and the screen's size, colours
// and number: SCREEN 12's and 13's are the texts of old.
std::string building_text(const ScreenMode& mode);
std::string report_text(const ScreenMode& mode);
std::string file_size_text(const ScreenMode& mode);

// The lines of a program that set the picture's colours without HUEUP,
// where they are all ones the screen's card of old shows; none otherwise.
std::vector<std::string> own_colour_lines(const ScreenMode& mode, std::span<const Dac> palette);

// The screen an option asks for: -16 (SCREEN 12), -256 (SCREEN 13) or
// --screen=N; nullptr when the option is none of them, or, with `fault`
// saying why, a --screen of no screen there is.
const ScreenMode* screen_option(std::string_view option, std::string& fault);

// The option that asks for the screen: its alias, else "--screen=N".
std::string screen_option_text(const ScreenMode& mode);

// The screens' numbers as a list: "1, 2, 7, 8, 9, 11, 12 or 13".
std::string screen_numbers(std::span<const ScreenMode* const> screens, std::string_view last = " or ");

}  // namespace graflip
