/*
 * Builds an Options from the command line. A table of rules is filled first, each with a callback
 * that writes into the one local Options, and parse_line then runs the arguments through it and
 * returns the names. Checks that need the whole line, on the names and the kept colours, follow
 * it.
 */
#include "import/options.h"

#include <limits>

#include "dialogue/command_line.h"
#include "dialogue/kept_colours.h"
#include "io/names.h"

namespace graflip::import {

namespace {

using picture::Dither;

}  // namespace

// Gives nullopt for text parse_rgb refuses, so that the caller words the message. FF8000 becomes
// 63, 32, 0.
std::optional<Dac> parse_colour(std::string_view text)
{
    const std::optional<Rgb> rgb = parse_rgb(text);
    if (!rgb) return std::nullopt;
    return dac_of_rgb(rgb->data());
}

Options parse_options(std::span<const std::string_view> args)
{
    Options o;
    LineRules rules;
    // The rules refer to fields of o, so o has to stay in place until parse_line has returned.
    rules.options = screen_rules(o.mode, true);
    using Value = std::optional<std::string_view>;
    // A callback returns an empty string when it accepts the value, else the message. --dither
    // without a value means floyd-steinberg, while leaving the option out keeps Dither::none.
    rules.options.push_back({"--dither", Takes::maybe_value, Subject::arguments, [&o](Value v) {
                                 if (!v || v == "floyd-steinberg") o.dither = Dither::floyd_steinberg;
                                 else if (v == "ordered") o.dither = Dither::ordered;
                                 else if (v == "none") o.dither = Dither::none;
                                 else return unknown_option("--dither", v);
                                 return std::string();
                             }});
    rules.options.push_back({"--no-scale", Takes::nothing, Subject::arguments, [&o](Value) {
                                 o.no_scale = true;
                                 return std::string();
                             }});
    rules.options.push_back({"--aspect", Takes::value, Subject::arguments, [&o](Value v) {
                                 if (v == "square") o.square_pixels = true;
                                 else if (v == "screen") o.square_pixels = false;
                                 else return unknown_option("--aspect", v);
                                 return std::string();
                             }});
    rules.options.push_back({"--palette", Takes::value, Subject::palette, [&o](Value v) -> std::string {
                                 if (v->empty()) return "--palette needs a palette file, a PCX file, 'vga', 'cga' or 'ega'";
                                 // Any word but these three is a file's name, so a file called vga
                                 // has to be given as ./vga.
                                 o.palette = *v == "vga"   ? PaletteChoice::vga
                                             : *v == "cga" ? PaletteChoice::cga
                                             : *v == "ega" ? PaletteChoice::ega
                                                           : PaletteChoice::file;
                                 // Emptied for a built-in palette, so that no file name from an
                                 // earlier --palette stays behind.
                                 o.palette_file = o.palette == PaletteChoice::file ? std::string(*v) : std::string();
                                 return {};
                             }});
    rules.options.push_back({"--border", Takes::value, Subject::arguments, [&o](Value v) -> std::string {
                                 const std::optional<Dac> colour = parse_colour(*v);
                                 if (!colour)
                                     return "--border takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) +
                                            "'";
                                 o.border = *colour;
                                 return {};
                             }});
    rules.options.push_back(keep_rule(o.kept));
    o.names = parse_line(args, rules);
    // inputs() takes every name but the last, which needs a list that is not empty.
    check_name_count(o.names, 2, std::numeric_limits<size_t>::max(), "the input picture", "INPUT and OUTPUT.PCX");
    // The "x" only fills the place of a picture's name: what counts is whether the last name is a
    // folder. Two names pass either way.
    if (o.names.size() > 2 && !in_output_folder(o.names.back(), "x"))
        usage_fault("too many names for one PCX; give INPUT and OUTPUT.PCX, or the pictures and a folder for their "
                    "PCX files (such as out/)");
    // Too many for the screen asked for, or for any; a screen chosen later is held to them then.
    check_kept_count(o.kept, o.mode ? *o.mode : screen_13);
    return o;
}

}  // namespace graflip::import
