// --keep=RRGGBB,...: the colours graflip-import and graflip-sprites keep
// exact, each in a palette entry of its own that no other colour takes (a
// black outline, the colour a game draws see-through). Each is given as
// --border and --key are, and held in 6 bits as graflip keeps a picture's
// colours (the top 6 of each component); two that are one in 6 bits are
// one colour. --keep given again adds its colours.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "dialogue/command_line.h"
#include "format/fault.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"

namespace graflip {

// The rule for --keep, into `kept`.
OptionRule keep_rule(std::vector<Dac>& kept);

// A usage Fault unless the kept colours are fewer than the screen's, so
// that one entry at least is left for the other colours.
void check_kept_count(std::span<const Dac> kept, const ScreenMode& mode);

// A Fault of `subject` where a palette that is given or chosen whole
// (`palette_name`: "BG.plt", "the VGA's palette") holds a kept colour in
// no entry.
void check_kept_in(std::span<const Dac> kept, std::span<const Dac> palette, const std::string& palette_name,
                   Subject subject);

// Where the palette keeps them, for the report: "kept exact: 0,0,0 of 63
// in entry 1, 63,0,63 in entry 2" (each colour's own entry,
// format/kept_entry.h); empty when none is kept.
std::string kept_entries_text(std::span<const Dac> kept, std::span<const Dac> palette);

}  // namespace graflip
