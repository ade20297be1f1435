/*
 * Turns a RunResult into one JSON object by appending to a string, its keys in a fixed order.
 * Three switches give the enums their names, and every piece of text passes through quoted, which
 * escapes it. Lists are written even when empty, while a missing fault or a note about nothing in
 * particular becomes null. The names are what a reader of the JSON compares against, so changing
 * one changes the format.
 */
#include "dialogue/result_json.h"

#include "format/errors.h"
#include "format/hex.h"

namespace graflip {

std::string_view subject_name(Subject subject)
{
    // There is no default label, so a compiler that warns about switches can point out a subject
    // added without a name. The return below serves a value outside the enum.
    switch (subject) {
    case Subject::arguments: return "arguments";
    case Subject::input: return "input";
    case Subject::sheet: return "sheet";
    case Subject::palette: return "palette";
    case Subject::cell: return "cell";
    case Subject::key: return "key";
    case Subject::output_name: return "output_name";
    case Subject::output_file: return "output_file";
    case Subject::disk: return "disk";
    case Subject::standard_output: return "standard_output";
    case Subject::memory: return "memory";
    case Subject::program: return "program";
    }
    return "program";
}

std::string_view kind_name(Kind kind)
{
    switch (kind) {
    case Kind::missing: return "missing";
    case Kind::unreadable: return "unreadable";
    case Kind::read_failed: return "read_failed";
    case Kind::not_pcx: return "not_pcx";
    case Kind::wrong_layout: return "wrong_layout";
    case Kind::too_wide: return "too_wide";
    case Kind::too_tall: return "too_tall";
    case Kind::damaged: return "damaged";
    case Kind::refused: return "refused";
    case Kind::too_costly: return "too_costly";
    case Kind::not_created: return "not_created";
    case Kind::not_written: return "not_written";
    case Kind::bad_name: return "bad_name";
    case Kind::usage: return "usage";
    }
    // A value outside the enum gets the most general kind, so the field still holds a name a
    // reader knows.
    return "refused";
}

std::string_view role_name(FileRole role)
{
    switch (role) {
    case FileRole::none: return "none";
    case FileRole::image: return "image";
    case FileRole::palette: return "palette";
    case FileRole::program: return "program";
    case FileRole::picture: return "picture";
    }
    return "none";
}

namespace {

// A JSON string of UTF-8 text.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // char may be signed, and the bytes of a UTF-8 letter would then be negative and pass the
        // test for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u" + hex_digits(c, 4);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// graflip's message, its line ends left out.
std::string message_without_line_ends(std::string_view message)
{
    // Takes off every line end at the back, not just one; those within the text stay, for quoted
    // to escape.
    std::string m(message);
    while (!m.empty() && m.back() == '\n') m.pop_back();
    return m;
}

}  // namespace

std::string result_json(const RunResult& result, bool graflip_message)
{
    std::string j = "{\"status\":" + std::to_string(result.status) + ",\"fault\":";
    if (const std::optional<Fault>& f = result.fault) {
        // No code means an empty "message": either the caller did not ask for graflip's text, or
        // graflip_error has none for this fault.
        const std::optional<Error> code = graflip_message ? graflip_error(*f) : std::nullopt;
        j += "{\"subject\":" + quoted(subject_name(f->subject)) + ",\"kind\":" + quoted(kind_name(f->kind)) +
             ",\"file\":" + quoted(f->file) + ",\"role\":" + quoted(role_name(f->role)) + ",\"line\":" +
             quoted(f->line()) + ",\"message\":" + quoted(code ? message_without_line_ends(message(*code)) : "") + "}";
    } else {
        j += "null";
    }
    j += ",\"notes\":[";
    for (size_t i = 0; i < result.notes.size(); ++i) {
        const Note& n = result.notes[i];
        // The comma goes before each item but the first, so none trails. std::string is needed
        // because two plain literals cannot be joined with +.
        j += std::string(i ? "," : "") + "{\"text\":" + quoted(n.text) +
             ",\"about\":" + (n.about ? quoted(subject_name(*n.about)) : std::string("null")) + "}";
    }
    j += "],\"report\":" + quoted(result.report) + ",\"next\":" + quoted(result.next) + ",\"files\":[";
    for (size_t i = 0; i < result.files.size(); ++i)
        j += std::string(i ? "," : "") + "{\"path\":" + quoted(result.files[i].path) +
             ",\"role\":" + quoted(role_name(result.files[i].role)) + "}";
    j += "],\"leftBehind\":[";
    for (size_t i = 0; i < result.left_behind.size(); ++i) j += std::string(i ? "," : "") + quoted(result.left_behind[i]);
    j += "],\"needsPaletteLoader\":" + std::string(result.needs_palette_loader ? "true" : "false") + "}";
    return j;
}

}  // namespace graflip
