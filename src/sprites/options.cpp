/*
 * Builds the Options from the command line in two stages. Each option has a rule whose handler
 * checks its own value and stores it in the Options; parse_line is given these rules and returns
 * the names. What depends on several options or on the names is checked only afterwards, so that
 * options may come in any order.
 */
#include "sprites/options.h"

#include <limits>

#include "dialogue/command_line.h"
#include "dialogue/kept_colours.h"
#include "io/paths.h"

namespace graflip::sprites {

namespace {

// Gives nothing unless there is an x with a number from 1 up on both sides of it, so 16x16 and
// 16X8 are taken, while 16 and 0x16 are not.
std::optional<CellSize> parse_cell(std::string_view text)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = parse_number(text.substr(0, x), 1, most_option_value);
    const std::optional<int> h = parse_number(text.substr(x + 1), 1, most_option_value);
    if (!w || !h) return std::nullopt;
    return CellSize{*w, *h};
}

}  // namespace

Options parse_options(std::span<const std::string_view> args)
{
    Options o;
    LineRules rules;
    // This assignment replaces the whole list, so it has to come before the rules added below.
    rules.options = screen_rules(o.mode, true);
    using Value = std::optional<std::string_view>;
    // The handlers hold `o` by reference and so must not be used after this function returns. Each
    // answers with an empty string when it takes the value, or else with the message for the user.
    rules.options.push_back({"--cell", Takes::value, Subject::cell, [&o](Value v) -> std::string {
                                 o.cell = parse_cell(*v);
                                 if (!o.cell)
                                     return "--cell takes the width and height of a cell in pixels, such as 16x16, not '" +
                                            std::string(*v) + "'";
                                 return {};
                             }});
    // 0 is a proper gap, and o.gap has no empty state, so the number is checked in a local before
    // it is stored.
    rules.options.push_back({"--gap", Takes::value, Subject::cell, [&o](Value v) -> std::string {
                                 const std::optional<int> gap = parse_number(*v, 0, most_option_value);
                                 if (!gap) return "--gap takes the pixels between cells, 0 or more, not '" + std::string(*v) + "'";
                                 o.gap = *gap;
                                 return {};
                             }});
    // 0 is refused, and an empty o.count is left to mean that no count was given, which makes the
    // first empty cell end the sprites.
    rules.options.push_back({"--count", Takes::value, Subject::cell, [&o](Value v) -> std::string {
                                 o.count = parse_number(*v, 1, most_option_value);
                                 if (!o.count) return "--count takes the number of sprites, 1 or more, not '" + std::string(*v) + "'";
                                 return {};
                             }});
    rules.options.push_back({"--palette", Takes::value, Subject::palette, [&o](Value v) -> std::string {
                                 if (v->empty()) return "--palette needs a palette file (.plt) or a PCX file";
                                 o.palette_file = std::string(*v);
                                 return {};
                             }});
    rules.options.push_back({"--key", Takes::value, Subject::key, [&o](Value v) -> std::string {
                                 o.key = parse_rgb(*v);
                                 if (!o.key) return "--key takes a colour as RRGGBB in hexadecimal, not '" + std::string(*v) + "'";
                                 return {};
                             }});
    rules.options.push_back({"--frames", Takes::nothing, Subject::cell, [&o](Value) -> std::string {
                                 o.frames = true;
                                 return {};
                             }});
    // The upper limit also keeps timer_ticks within an int when it multiplies the delay by 91.
    rules.options.push_back({"--delay", Takes::value, Subject::cell, [&o](Value v) -> std::string {
                                 o.delay_ms = parse_number(*v, 1, most_delay_ms);
                                 if (!o.delay_ms)
                                     return "--delay takes each frame's delay in milliseconds, 1 to " +
                                            std::to_string(most_delay_ms) + ", not '" + std::string(*v) + "'";
                                 return {};
                             }});
    // Each value first undoes what an earlier one stored, so a name and a colour are never both
    // set. CAFE00 reads as a colour, while ./CAFE00 does not and is kept as a name.
    rules.options.push_back({"--background", Takes::value, Subject::arguments, [&o](Value v) -> std::string {
                                 o.background_name.clear();
                                 o.background_colour = parse_rgb(*v);
                                 if (!o.background_colour) o.background_name = std::string(*v);
                                 if (v->empty())
                                     return "--background takes graflip --put's output name of a picture, or a colour as RRGGBB";
                                 return {};
                             }});
    rules.options.push_back({"--move", Takes::nothing, Subject::arguments, [&o](Value) -> std::string {
                                 o.move = true;
                                 return {};
                             }});
    rules.options.push_back({"--wait-retrace", Takes::nothing, Subject::arguments, [&o](Value) -> std::string {
                                 o.wait_retrace = true;
                                 return {};
                             }});
    rules.options.push_back(keep_rule(o.kept));
    // The handlers have to be in the list by now, as this is where it is used. The names are
    // string_views and own no text, so what they point to must outlive the Options returned.
    o.names = parse_line(args, rules);
    // Has to come before sheets(), which takes one from the number of names and would wrap round
    // if there were none.
    check_name_count(o.names, 2, std::numeric_limits<size_t>::max(), "the sprite sheet", "SHEET and OUTPUT");
    // With just two names the sheet is not looked for here. With three, such as A B C, both A and
    // B have to exist, and C is the output.
    if (o.names.size() > 2)
        for (const std::string_view sheet : sheets(o))
            if (!exists(std::string(sheet)))
                usage_fault(std::string(sheet) + ": no such file; with several names, every one but the last is a "
                                                 "sheet, and the last the output",
                            Subject::sheet);
    // Too many for the screen asked for, or for any; a screen chosen later is held to them then.
    check_kept_count(o.kept, o.mode ? *o.mode : screen_13);
    // An explicit --gap=0 without --cell passes, being the same as no gap. Where both a gap and a
    // count are given without a cell, the message names --count.
    if (!o.cell && (o.gap > 0 || o.count)) usage_fault(o.count ? "--count needs --cell" : "--gap needs --cell", Subject::cell);
    if (o.delay_ms && !o.frames) usage_fault("--delay needs --frames", Subject::cell);
    // More than two names means more than one sheet, as the last is the output.
    if (o.frames && o.names.size() > 2) usage_fault("--frames takes one sheet, the animation's", Subject::cell);
    return o;
}

}  // namespace graflip::sprites
