/*
 * Picks the screen by the strongest hint there is: the one asked for, else the palette's number of
 * colours, else a count of the picture's own colours. Each case returns or fails before the next
 * is tried, and the picture is counted only in the last. The answer refers to a mode held
 * elsewhere, so `asked` must point to one that outlives it.
 */
#include "dialogue/mode_choice.h"

#include <algorithm>

#include "dialogue/mode_texts.h"
#include "format/fault.h"

namespace graflip {

ModeChoice choose_mode(const ScreenMode* asked, const std::vector<Dac>& given, const std::string& palette_file,
                       const std::function<size_t(size_t)>& count_colours, std::string_view has)
{
    if (asked) {
        // An empty `given` means no palette file, which suits every screen.
        if (!given.empty() && given.size() != static_cast<size_t>(asked->colours))
            fail(Subject::palette, Kind::refused, palette_file,
                 palette_file + " has " + std::to_string(given.size()) + " colours; " + screen_option_text(*asked) +
                     " needs " + std::to_string(asked->colours));
        return {*asked, {}};
    }
    if (!given.empty()) {
        const ScreenMode* mode = mode_for_colours(given.size());
        if (!mode) {
            // The screens of so many colours, for the user to choose from.
            std::vector<const ScreenMode*> screens;
            std::string options;
            for (const ScreenMode* s : all_screens)
                if (static_cast<size_t>(s->colours) == given.size()) {
                    // `screens` is still empty at the first match, so " or " goes only between
                    // options: two matches give "--screen=2 or --screen=11".
                    options += (screens.empty() ? "" : " or ") + screen_option_text(*s);
                    screens.push_back(s);
                }
            // The code below relies on fail not returning, since `mode` is null here.
            fail(Subject::palette, Kind::refused, palette_file,
                 palette_file + " has " + std::to_string(given.size()) + " colours" +
                     (screens.empty() ? ", which no screen shows"
                                      : ", for SCREEN " + screen_numbers(screens) + ": give " + options));
        }
        return {*mode, screen_option_text(*mode) + " taken: " + palette_file + " has " + std::to_string(given.size()) +
                           " colours"};
    }
    // The screen taken by default of fewest colours that has them all.
    const std::vector<const ScreenMode*> screens = default_screens();
    // Both iterators are dereferenced, so there must be at least one default screen.
    const auto [fewest, most] = std::minmax_element(
        screens.begin(), screens.end(), [](const ScreenMode* a, const ScreenMode* b) { return a->colours < b->colours; });
    const auto fewest_colours = static_cast<size_t>((*fewest)->colours);
    // The limit passed lets the count stop early: for 16, a result of 17 already settles it. 16
    // colours still take the smaller screen, and anything above takes the largest, even a picture
    // with more colours than that screen has.
    const bool few = count_colours(fewest_colours) <= fewest_colours;
    const ScreenMode& mode = few ? **fewest : **most;
    return {mode, screen_option_text(mode) + " taken: " + std::string(has) + (few ? " at most " : " more than ") +
                      std::to_string(fewest_colours) + " colours"};
}

}  // namespace graflip
