#include "dialogue/report.h"

namespace graflip {

namespace {

struct ModeTexts {
    std::string_view building;
    // The output base for each "%s". The reports name the mode's whole
    // screen (640 X 480, 320 X 200) whatever the picture's size: that is
    // the screen the files fill.
    std::string_view report;
    std::string_view size;  // the declared size of an image file for "%u"
};

const ModeTexts& texts_for(const ScreenMode& mode)
{
    static constexpr ModeTexts screen_12_texts{
        "\nBuilding BSAVE files\n",
        "\nCreated 640 X 480 image with 16 colors.\n"
        " Files titled %s.SV1, %s.SV2, %s.SV3 & %s.SV4\n"
        "Palette info in %s.PLT.\n\n"
        "Load in SCREEN 12 mode. All four files need to be BLOADed.\n\n",
        "%u Bytes written to each image file.\n"};
    static constexpr ModeTexts screen_13_texts{
        "\nBuilding BSAVE file\n",
        "\nCreated 320 X 200 image with 256 colors. File titled %s.BSV\n"
        "Palette info in %s.PLT\nLoad in SCREEN 13 mode.\n\n",
        "%u Bytes written to image file.\n"};
    return mode.screen == screen_12.screen ? screen_12_texts : screen_13_texts;
}

}  // namespace

std::string_view building_message(const ScreenMode& mode)
{
    return texts_for(mode).building;
}

void report_conversion(Console& con, const ScreenMode& mode, const Names& names, const BsaveLayout& layout)
{
    const std::string_view base = names.output_base;
    const ModeTexts& texts = texts_for(mode);
    con.print(fill(texts.report, {base, base, base, base, base}));
    con.print(fill(texts.size, {decimal(layout.file_size())}));
}

bool ask_for_example(Console& con, const Names& names)
{
    const std::string_view base = names.output_base;
    // The question names a .BSV for both kinds, SCREEN 12's plane files
    // included: it has always read so.
    con.print("\nWould you like to create a source code example file called \"GRAFLIP.BAS\"\n");
    con.print(fill("to illustrate how to use %s.BSV & %s.PLT?\n\n", {base, base}));
    return ask_yes_no(con);
}

bool ask_yes_no(Console& con)
{
    for (;;) {
        const int key = con.read_key();
        if (key == 'y' || key == 'Y') return true;
        if (key == 'n' || key == 'N' || key == Console::end_of_input) return false;
    }
}

}  // namespace graflip
