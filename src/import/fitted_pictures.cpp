#include "import/fitted_pictures.h"

#include <optional>

#include "console/text.h"
#include "dialogue/mode_choice.h"
#include "format/fault.h"
#include "import/scale.h"
#include "picture/colour/colour_tally.h"
#include "picture/read_picture.h"

namespace graflip::import {

namespace {

using picture::Picture;

// What the note says has the colours: "the picture has", "the pictures
// and the colours kept have".
std::string having(size_t pictures, bool kept)
{
    if (pictures == 1 && !kept) return "the picture has";
    return std::string(pictures == 1 ? "the picture" : "the pictures") + (kept ? " and the colours kept" : "") +
           " have";
}

// The picture scaled to fit the screen, or refused with --no-scale.
Picture fitted(Picture picture, const std::string& name, const ScreenMode& mode, const Options& options)
{
    const Size original{picture.width, picture.height};
    const Size size = fitted_size(original, mode, options.square_pixels);
    if (size == original) return picture;
    if (options.no_scale)
        fail(Subject::input, Kind::too_wide, name,
             name + ": " + size_text(original.width, original.height) + " is larger than SCREEN " +
                 std::to_string(mode.screen) + "'s " + size_text(mode.width, mode.rows) + " (--no-scale)");
    return scale_picture(picture, size);
}

}  // namespace

FittedPictures fit_pictures(std::span<const std::string_view> inputs, const Options& options,
                            const std::vector<Dac>& given, const std::function<void(std::string)>& note)
{
    const std::string has = having(inputs.size(), !options.kept.empty());
    picture::ColourTally tally;
    for (const Dac& k : options.kept) tally.add(k);
    const auto choose = [&] {
        return choose_mode(options.mode, given, options.palette_file, [&](size_t) { return tally.count(); }, has);
    };
    // The default screen of most colours: once the colours choose it, more cannot change that.
    const ScreenMode* widest = nullptr;
    for (const ScreenMode* s : default_screens())
        if (!widest || s->colours > widest->colours) widest = s;

    std::optional<ModeChoice> choice;
    FittedPictures out;
    size_t fitted_so_far = 0;
    // Once the screen is known: why, and the pictures read so far fitted to it.
    const auto settle = [&](const ModeChoice& now) {
        choice.emplace(now);
        if (!choice->note.empty()) note(choice->note);
    };
    const auto fit_those_read = [&] {
        for (; fitted_so_far < out.pictures.size(); ++fitted_so_far)
            out.pictures[fitted_so_far] = fitted(std::move(out.pictures[fitted_so_far]),
                                                 std::string(inputs[fitted_so_far]), choice->mode, options);
    };
    for (const std::string_view input : inputs) {
        out.pictures.push_back(picture::read_picture(std::string(input)));
        out.original.push_back({out.pictures.back().width, out.pictures.back().height});
        if (!choice && (options.mode || !given.empty())) settle(choose());
        if (!choice) {
            tally.add(out.pictures.back());
            if (const ModeChoice now = choose(); &now.mode == widest) settle(now);
        }
        if (choice) fit_those_read();
    }
    if (!choice) settle(choose());
    fit_those_read();
    out.mode = &choice->mode;
    return out;
}

}  // namespace graflip::import
