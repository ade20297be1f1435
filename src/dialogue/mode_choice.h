// The screen graflip-import and graflip-sprites make a picture for:
//
//   a screen asked for  that one (-16, -256 or --screen=N); a palette given
//                       with it (--palette=FILE) must have its number of
//                       colours
//   a palette given     the screen of the palette's number of colours (16:
//                       SCREEN 12, 256: 13, 4: 1; 2 colours are SCREEN 2's
//                       or 11's, and need --screen)
//   neither             -16 for a picture of at most 16 colours, else -256
//
// A choice the user did not make comes with a note that says why
// ("-16 taken: the picture has at most 16 colours").
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

struct ModeChoice {
    const ScreenMode& mode;
    std::string note;  // empty when the mode was asked for
};

// asked: the mode asked for, or nullptr; given: the palette's 16 or 256
// entries, or none, from the file palette_file; count_colours(most): the
// picture's colours, counted no further than most + 1; has: "the picture
// has" or "the sprites have", for the note. Throws a Fault of the palette
// when the palette does not fit the mode asked for.
ModeChoice choose_mode(const ScreenMode* asked, const std::vector<Dac>& given, const std::string& palette_file,
                       const std::function<size_t(size_t)>& count_colours, std::string_view has);

}  // namespace graflip
