/*
 * Collects the colours given with --keep, tests them against the screen and the palette, and words
 * the report on where they ended up. keep_rule fills the caller's list while the arguments are
 * read; the two checks and kept_entries_text then work on that finished list. Colours are compared
 * as 6-bit values throughout, so a palette entry must match exactly.
 */
#include "dialogue/kept_colours.h"

#include <algorithm>

#include "format/kept_entry.h"

namespace graflip {

namespace {

// A colour as the messages give it: "63,0,63".
std::string levels(const Dac& d)
{
    return std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]);
}

}  // namespace

OptionRule keep_rule(std::vector<Dac>& kept)
{
    // The handler holds `kept` by reference, so the list must outlive the rule. Takes::value is
    // what lets it read *v without a test.
    return {"--keep", Takes::value, Subject::arguments, [&kept](std::optional<std::string_view> v) -> std::string {
                std::string_view list = *v;
                while (true) {
                    const size_t comma = list.find(',');
                    // With no comma left, `comma` is npos and substr takes the whole rest.
                    const std::optional<Rgb> rgb = parse_rgb(list.substr(0, comma));
                    if (!rgb)
                        return "--keep takes colours as RRGGBB in hexadecimal, a comma between them, not '" +
                               std::string(*v) + "'";
                    const Dac colour = dac_of_rgb(rgb->data());
                    // FF0000 and FC0000 both become 63,0,0, so the second adds nothing and does
                    // not count towards the limit.
                    if (std::find(kept.begin(), kept.end(), colour) == kept.end()) kept.push_back(colour);
                    if (comma == std::string_view::npos) return {};
                    // A comma at the very end leaves an empty rest, which is still parsed as one
                    // more colour.
                    list.remove_prefix(comma + 1);
                }
            }};
}

void check_kept_count(std::span<const Dac> kept, const ScreenMode& mode)
{
    // For 16 colours, 15 kept ones pass and 16 do not.
    if (kept.size() < static_cast<size_t>(mode.colours)) return;
    usage_fault("--keep gives " + std::to_string(kept.size()) + " colours to keep; SCREEN " +
                std::to_string(mode.screen) + " shows " + std::to_string(mode.colours) +
                ", and one at least is left for the other colours");
}

void check_kept_in(std::span<const Dac> kept, std::span<const Dac> palette, const std::string& palette_name,
                   Subject subject)
{
    // The first colour not found ends the check. The fault names the palette as its file only when
    // the palette is its subject.
    for (const Dac& k : kept)
        if (std::find(palette.begin(), palette.end(), k) == palette.end())
            fail(subject, Kind::refused, subject == Subject::palette ? palette_name : std::string(),
                 palette_name + ": no entry holds " + levels(k) + " of 63, which --keep keeps",
                 "keep only colours the palette holds, or leave the palette to be chosen");
}

std::string kept_entries_text(std::span<const Dac> kept, std::span<const Dac> palette)
{
    std::string text;
    for (const Dac& k : kept) {
        const std::optional<size_t> at = kept_entry(palette, k);
        if (!at) continue;
        // The right side is built before `text` changes, so both tests see the same state: only
        // the first colour gets the heading and " of 63".
        text += (text.empty() ? "kept exact: " : ", ") + levels(k) + (text.empty() ? " of 63" : "") + " in entry " +
                std::to_string(*at);
    }
    return text;
}

}  // namespace graflip
