#include "dialogue/mode_choice.h"

#include "dialogue/mode_texts.h"
#include "format/failure.h"

namespace graflip {

ModeChoice choose_mode(const ScreenMode* asked, const std::vector<Dac>& given, const std::string& palette_file,
                       const std::function<size_t(size_t)>& count_colours, std::string_view has)
{
    if (asked) {
        if (!given.empty() && given.size() != static_cast<size_t>(asked->colours))
            fail(palette_file + " has " + std::to_string(given.size()) + " colours; " + screen_option_text(*asked) +
                 " needs " + std::to_string(asked->colours));
        return {*asked, {}};
    }
    if (!given.empty()) {
        const ScreenMode* mode = mode_for_colours(given.size());
        if (!mode)
            fail(palette_file + " has " + std::to_string(given.size()) + " colours, for SCREEN 2 or 11: give "
                 "--screen=2 or --screen=11");
        return {*mode, screen_option_text(*mode) + " taken: " + palette_file + " has " + std::to_string(given.size()) +
                           " colours"};
    }
    const bool few = count_colours(16) <= 16;
    const ScreenMode& mode = few ? screen_12 : screen_13;
    return {mode, screen_option_text(mode) + " taken: " + std::string(has) +
                      (few ? " at most 16 colours" : " more than 16 colours")};
}

}  // namespace graflip
