// The web page's way into the programs: each one's run, given an argument
// vector exactly as a user's command line, on Emscripten's in-memory files.
// The page's worker writes the pictures into those files, calls these, and
// reads back what the runs wrote.
//
// Every call answers the run's result as data (dialogue/result_json.h:
// status, fault, notes, report, files, next), with what the program put on
// standard output and standard error (out, err), and the command line as a
// shell takes it (command). The preview adds the screen it would have
// written as a PNG, and the sprites the cells as cut, or an animation's
// frames with their offsets and delays, all as RGBA pixels for a canvas. Nothing is thrown to the page: a fault no run expects is
// status 70 with its text on err, its fault the program's own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/refusals.h"
#include "dialogue/result_json.h"
#include "format/palette_file.h"
#include "format/pcx_header.h"
#include "format/screen_mode.h"
#include "graflip/run.h"
#include "import/import.h"
#include "io/names.h"
#include "picture/gif_blocks.h"
#include "picture/picture.h"
#include "preview/preview.h"
#include "sprites/sprites.h"
#include "web/page_console.h"

using emscripten::val;

namespace graflip::web {

namespace {

// The status of a run that ended by a fault no program expects.
constexpr int internal_fault = 70;

// A result as the page reads it, with the program's text and command line.
val result_of(const std::string& program, const std::vector<std::string>& args, const RunResult& run,
              const std::string& out, const std::string& err)
{
    val r = val::global("JSON").call<val>("parse", result_json(run, program == "graflip"));
    std::string command = program;
    for (const std::string& arg : args) command += " " + shell_quoted(arg);
    r.set("program", program);
    r.set("command", command);
    r.set("out", out);
    r.set("err", err);
    return r;
}

// A copy of the bytes, for the page to keep.
val byte_array(const std::vector<uint8_t>& bytes)
{
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

std::vector<std::string> strings(const val& args)
{
    return emscripten::vecFromJSArray<std::string>(args);
}

// Runs one program's run on the arguments; an exception that escapes it
// becomes status 70, so that the page can say so.
template <class Run>
val guarded(const std::string& program, const std::vector<std::string>& args, Run run)
{
    try {
        return run();
    } catch (const std::exception& e) {
        RunResult failed;
        failed.status = internal_fault;
        failed.fault = Fault(Subject::program, Kind::refused, {}, std::string("internal fault: ") + e.what());
        return result_of(program, args, failed, "", program + ": internal fault: " + e.what() + "\n");
    } catch (...) {
        RunResult failed;
        failed.status = internal_fault;
        failed.fault = Fault(Subject::program, Kind::refused, {}, "internal fault");
        return result_of(program, args, failed, "", program + ": internal fault\n");
    }
}

// args as run() takes them: the program's name, then the arguments.
std::vector<std::string_view> views(const std::string& program, const std::vector<std::string>& args,
                                    std::vector<std::string>& keep)
{
    keep = {program};
    keep.insert(keep.end(), args.begin(), args.end());
    return {keep.begin(), keep.end()};
}

template <class StreamRun>
val stream_run(const std::string& program, const val& js_args, StreamRun run)
{
    const std::vector<std::string> args = strings(js_args);
    return guarded(program, args, [&] {
        std::vector<std::string> keep;
        const std::vector<std::string_view> argv = views(program, args, keep);
        std::ostringstream out, err;
        const RunResult ran = run(argv, out, err);
        return result_of(program, args, ran, out.str(), err.str());
    });
}

// graflip IN OUT, its question answered by the page's checkbox.
val run_graflip(const val& js_args, bool example)
{
    const std::vector<std::string> args = strings(js_args);
    return guarded("graflip", args, [&] {
        std::vector<std::string> keep;
        PageConsole con(example);
        const RunResult ran = run(views("graflip", args, keep), con);
        return result_of("graflip", args, ran, con.text, con.errors);
    });
}

val run_import(const val& args)
{
    return stream_run("graflip-import", args, import::import_run);
}

// graflip-preview OUTPUT PNG, the screen kept for the canvas (as `screen`:
// its SCREEN number, width, height and RGBA pixels) instead of the PNG.
val run_preview(const val& args)
{
    val shown = val::null();
    val r = stream_run("graflip-preview", args, [&](auto argv, std::ostream& out, std::ostream& err) {
        return preview::preview_run_showing(
            argv, out, err,
            [&](const std::string&, const ScreenMode& mode, const preview::Screen& screen,
                const std::vector<preview::Rgb>& colours, Telling&) {
                std::vector<uint8_t> rgba;
                rgba.reserve(screen.colour.size() * 4);
                for (const uint8_t c : screen.colour) {
                    const preview::Rgb& rgb = colours.at(c);
                    rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
                }
                shown = val::object();
                shown.set("screen", mode.screen);
                shown.set("width", screen.width);
                shown.set("height", screen.height);
                shown.set("rgba", byte_array(rgba));
            });
    });
    r.set("screen", shown);
    return r;
}

// A sprite's or a frame's pixels in their colours, row by row, as RGBA;
// transparent pixels have alpha 0.
void append_rgba(const picture::Picture& sprite, const std::vector<uint8_t>& entries, const std::vector<Dac>& palette,
                 std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const Dac& d = palette.at(entries[i]);
        const bool clear = picture::transparent(&sprite.rgba[i * 4]);
        rgba.insert(rgba.end(), {expand_level(d[0]), expand_level(d[1]), expand_level(d[2]),
                                 static_cast<uint8_t>(clear ? 0 : 255)});
    }
}

// graflip-sprites, the sprites as cut kept for the page (as `sprites`:
// their width, height, count, and the RGBA pixels of one after the other),
// or an animation's frames to play (as `frames`: the frame's width and
// height, and in `list` each frame's box: its offset x, y, its width,
// height and RGBA pixels, and its delay in ms).
val run_sprites(const val& args)
{
    val shown = val::null();
    val played = val::null();
    val r = stream_run("graflip-sprites", args, [&](auto argv, std::ostream& out, std::ostream& err) {
        return sprites::sprites_run_showing(
            argv, out, err,
            [&](const sprites::Cells& cells, const sprites::SpriteColours& colours, const ScreenMode& mode) {
                std::vector<uint8_t> rgba;
                for (size_t s = 0; s < cells.sprites.size(); ++s)
                    append_rgba(cells.sprites[s], colours.entries[s], colours.palette, rgba);
                shown = val::object();
                shown.set("screen", mode.screen);
                shown.set("width", cells.width);
                shown.set("height", cells.height);
                shown.set("count", static_cast<int>(cells.sprites.size()));
                shown.set("rgba", byte_array(rgba));
            },
            [&](const sprites::Cells& boxes, std::span<const sprites::FramePlace> places,
                const sprites::SpriteColours& colours, const ScreenMode& mode) {
                val list = val::array();
                for (size_t f = 0; f < boxes.sprites.size(); ++f) {
                    const picture::Picture& box = boxes.sprites[f];
                    std::vector<uint8_t> rgba;
                    append_rgba(box, colours.entries[f], colours.palette, rgba);
                    val frame = val::object();
                    frame.set("x", places[f].x);
                    frame.set("y", places[f].y);
                    frame.set("width", box.width);
                    frame.set("height", box.height);
                    frame.set("ms", places[f].ms);
                    frame.set("rgba", byte_array(rgba));
                    list.call<void>("push", frame);
                }
                played = val::object();
                played.set("screen", mode.screen);
                played.set("width", boxes.width);
                played.set("height", boxes.height);
                played.set("list", list);
            });
    });
    r.set("sprites", shown);
    r.set("frames", played);
    return r;
}

// The frames of a GIF file (a Uint8Array of it), as its blocks count them;
// 0 for bytes that are no GIF.
size_t gif_frame_count(const val& bytes)
{
    const std::vector<uint8_t> file = emscripten::convertJSArrayToNumberVector<uint8_t>(bytes);
    if (!picture::is_gif(file)) return 0;
    picture::GifBlocks blocks;
    picture::walk_gif(file, blocks, 0);
    return blocks.frame_count;
}

// An output name as graflip takes it: { base, fault }, the base it cuts
// from the name and what graflip would refuse in it (empty when nothing).
val check_output(const std::string& name)
{
    const Names names = form_names("", name);
    val r = val::object();
    r.set("base", names.output_base);
    r.set("fault", output_name_fault(names.output_base));
    return r;
}

// A name cut as graflip cuts it (at its first '.' and after 8 bytes).
std::string cut(const std::string& name)
{
    return cut_name(name);
}

// The output name offered for a picture's file: { name, cut }, a name DOS
// and QBasic take made of the file's name up to its first '.', and whether
// anything of that was left out to make it.
val output_name_for(const std::string& file_name)
{
    const std::string stem = file_name.substr(0, file_name.find('.'));
    const std::string name = dos_name_like(stem);
    val r = val::object();
    r.set("name", name);
    r.set("cut", name != stem);
    return r;
}

// The screens graflip converts a PCX for as it is, by its header's tests
// (given a Uint8Array of the file's first 128 bytes): { screens, taken },
// the numbers of those screens and the one it goes to without --screen (0
// for none); no screens for bytes that are no PCX header.
val pcx_screens(const val& first_bytes)
{
    {
        const std::vector<uint8_t> header = emscripten::convertJSArrayToNumberVector<uint8_t>(first_bytes);
        val r = val::object();
        val screens = val::array();
        int taken = 0;
        if (header.size() == pcx_header_size) {
            std::array<uint8_t, pcx_header_size> bytes{};
            std::copy(header.begin(), header.end(), bytes.begin());
            const PcxHeader h = parse_pcx_header(bytes);
            for (const ScreenMode* mode : all_screens)
                if (!test_pcx_header(h, mode).error) screens.call<void>("push", mode->screen);
            if (const HeaderVerdict v = test_pcx_header(h); !v.error && v.mode) taken = v.mode->screen;
        }
        r.set("screens", screens);
        r.set("taken", taken);
        return r;
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(graflip_web)
{
    emscripten::function("graflip", &run_graflip);
    emscripten::function("graflipImport", &run_import);
    emscripten::function("graflipPreview", &run_preview);
    emscripten::function("graflipSprites", &run_sprites);
    emscripten::function("checkOutputName", &check_output);
    emscripten::function("cutName", &cut);
    emscripten::function("outputNameFor", &output_name_for);
    emscripten::function("pcxScreens", &pcx_screens);
    emscripten::function("gifFrameCount", &gif_frame_count);
}

}  // namespace graflip::web
