#include "dialogue/mode_texts.h"

namespace graflip {

namespace {

constexpr ModeTexts rows[] = {
    {&screen_12, "-16"},
    {&screen_13, "-256"},
};

}  // namespace

const ModeTexts& mode_texts(const ScreenMode& mode)
{
    for (const ModeTexts& row : rows)
        if (row.mode->screen == mode.screen) return row;
    return rows[0];
}

const ScreenMode* mode_for_option(std::string_view option)
{
    for (const ModeTexts& row : rows)
        if (row.option == option) return row.mode;
    return nullptr;
}

}  // namespace graflip
