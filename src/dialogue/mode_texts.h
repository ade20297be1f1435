// What the programs say differently for each screen, made from its row of
// the table in format/screen_mode.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

// The screen's pictures as the messages name them: "16-colour".
std::string picture_kind(const ScreenMode& mode);

// graflip's texts, see report.h: the message before the image files, the
// report (the output base for each "%s"), and the image files' size (for
// the "%u"). Four plane files or one file, and the screen's size, colours
// and number: SCREEN 12's and 13's are the texts of old.
std::string building_text(const ScreenMode& mode);
std::string report_text(const ScreenMode& mode);
std::string file_size_text(const ScreenMode& mode);
// What the reports call the screen's picture: "640 X 480 image with 16
// colors".
std::string image_text(const ScreenMode& mode);

// The lines of a program that set the picture's colours without HUEUP,
// where they are all ones the screen's card of old shows; none otherwise.
std::vector<std::string> own_colour_lines(const ScreenMode& mode, std::span<const Dac> palette);

// graflip-import's --palette for the colours of a card of old ("cga" or
// "ega"), and the web page's words for them; empty for none.
std::string_view card_palette_name(CardColours card);
std::string_view card_colours_label(CardColours card);

// The option that asks for the screen: its alias, else "--screen=N".
std::string screen_option_text(const ScreenMode& mode);

// The screens' numbers as a list: "1, 2, 7, 8, 9, 11, 12 or 13".
std::string screen_numbers(std::span<const ScreenMode* const> screens, std::string_view last = " or ");

}  // namespace graflip
