// The quality and speed of graflip-import's colour step.
//
// Quality: on each picture of a folder (import_quality_pictures.sh makes
// it), 16 and 256 colours chosen by our quantiser, by libimagequant (when
// the benchmark was built with it; with its default settings, and told to
// posterize to 6 bits as for a VGA) and by netpbm's pnmquant (when it is
// installed), all undithered. Every result is measured as the VGA would
// show it: each palette component cut to 6 bits as graflip cuts it, then
// widened again. The error is the mean over pixels, against the original
// 8-bit picture, of CIELAB delta E 1976 (D65), the figure the goal is set
// in; then of delta E 1994, which none of the methods optimises, and of the
// RGB distance in 6-bit levels.
//
// Speed: Google Benchmark times the whole colour step with Floyd-Steinberg
// on a 320 x 200 and a 640 x 480 photo, and the step of one palette for
// such a photo and four sprites (chosen, then each mapped to it).
//
//   graflip_import_quality [--pictures=FOLDER] [--no-quality] [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "picture/colour/colour_picture.h"
#include "picture/colour/shared_palette.h"

#ifdef GRAFLIP_HAVE_LIBIMAGEQUANT
#include <libimagequant.h>
#endif

namespace {

namespace fs = std::filesystem;
using graflip::dac_level;
using graflip::expand_level;

// Rows follow one another without padding; an image from read_ppm holds exactly pixels() * 3
// bytes.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel
    size_t pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

// A binary PPM of maxval 255 (as import_quality_pictures.sh and pnmquant write them).
std::optional<Image> read_ppm(const fs::path& path)
{
    // Gives nothing for a file that cannot be opened, has another format or ends too soon; callers
    // then skip the picture or count the method as failed.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    Image image;
    in >> magic;
    // Passes over white space and any number of comment lines, which may stand before each number
    // of the header.
    const auto skip_comments = [&] {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string line;
            std::getline(in, line);
            in >> std::ws;
        }
    };
    skip_comments();
    in >> image.width;
    skip_comments();
    in >> image.height;
    skip_comments();
    in >> maxval;
    // Exactly one byte separates maxval from the pixels. Skipping white space here instead would
    // swallow first pixels whose values happen to be blanks or line ends.
    in.get();
    // Checked before the resize, so that a zero or negative size never reaches the allocation.
    if (!in || magic != "P6" || maxval != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
    image.rgb.resize(image.pixels() * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    // A short read sets the stream's fail state, so a truncated file is refused; bytes after the
    // last pixel are ignored.
    if (!in) return std::nullopt;
    return image;
}

// The measure, in doubles and on its own, apart from the quantiser's code.
struct LabD {
    double l, a, b;
};

// Turns an sRGB component into linear light from 0 to 1. The curve is a straight line near black
// and a power above it: 10 / 255 = 0.039 takes the line and gives about 0.0030, while 11 / 255 =
// 0.043 takes the power.
double linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

LabD lab(const uint8_t* rgb)
{
    // Built at the first call and kept, so that the power is worked out 256 times in all and not
    // three times a pixel.
    static const std::vector<double> table = [] {
        std::vector<double> t(256);
        for (int i = 0; i < 256; ++i) t[i] = linear(i);
        return t;
    }();
    const double r = table[rgb[0]], g = table[rgb[1]], b = table[rgb[2]];
    // The divisors are the sums of their rows' factors, the D65 white point. White therefore gives
    // x = y = z = 1, hence L = 100 and a = b = 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root is replaced by a line for small values. Both give 24 / 116 = 0.207 at the
    // threshold, so there is no jump; at t = 0 the line gives 16 / 116, which makes L exactly 0
    // for black.
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Mean errors per pixel.
struct Error {
    double e76 = 0;   // CIELAB delta E 1976: the plain distance
    double e94 = 0;   // CIELAB delta E 1994 (graphic arts), chroma and hue weighed by chroma
    double rgb6 = 0;  // RGB distance in 6-bit levels
};

constexpr const char* measure_name[] = {"CIELAB delta E 1976", "CIELAB delta E 1994",
                                        "RGB distance in 6-bit levels"};
// The kinds 0, 1 and 2 must stay in the order of measure_name, since quality uses the same number
// for the heading and for the value.
double measure(const Error& e, int kind) { return kind == 0 ? e.e76 : kind == 1 ? e.e94 : e.rgb6; }

// `shown`: the colours the VGA shows, 3 bytes a pixel.
Error error_of(const Image& original, const std::vector<uint8_t>& shown)
{
    Error e;
    for (size_t i = 0; i < original.pixels(); ++i) {
        const uint8_t* o = &original.rgb[3 * i];
        const uint8_t* s = &shown[3 * i];
        const LabD p = lab(o), q = lab(s);
        const double dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
        e.e76 += std::sqrt(dl * dl + da * da + db * db);
        // The weights below come from the original's chroma alone, so the 1994 figure changes if
        // the two pictures are swapped.
        const double c1 = std::hypot(p.a, p.b), dc = c1 - std::hypot(q.a, q.b);
        // The squared hue difference is what remains of the a, b distance once the chroma
        // difference is taken out. For (30, 40) against (50, 0) both chromas are 50, so dc = 0 and
        // dh2 = 400 + 1600 = 2000; with sh = 1.75 and equal lightness the error is 25.6, where the
        // 1976 figure is 44.7. Rounding could leave a tiny negative value, whose root would not be
        // a number, hence the max.
        const double dh2 = std::max(0.0, da * da + db * db - dc * dc);
        const double sc = 1 + 0.045 * c1, sh = 1 + 0.015 * c1;
        e.e94 += std::sqrt(dl * dl + dc * dc / (sc * sc) + dh2 / (sh * sh));
        double squares = 0;
        for (int c = 0; c < 3; ++c) {
            // Scales the 8-bit difference to 6-bit steps: 255 becomes 63, and 4 becomes about 1.
            const double d = (o[c] - s[c]) * 63.0 / 255.0;
            squares += d * d;
        }
        e.rgb6 += std::sqrt(squares);
    }
    // read_ppm refuses empty pictures, so the images measured here have at least one pixel to
    // divide by.
    const double n = static_cast<double>(original.pixels());
    return {e.e76 / n, e.e94 / n, e.rgb6 / n};
}

// An 8-bit component as the VGA shows it once graflip has kept its top 6 bits.
uint8_t as_vga(uint8_t c) { return expand_level(dac_level(c)); }

// Widens 3 bytes a pixel to the 4 that Picture holds, with alpha 255 so that each pixel is opaque.
graflip::picture::Picture picture_of(const Image& image)
{
    graflip::picture::Picture p{image.width, image.height, std::vector<uint8_t>(image.pixels() * 4)};
    for (size_t i = 0; i < image.pixels(); ++i) {
        std::copy_n(&image.rgb[3 * i], 3, &p.rgba[4 * i]);
        p.rgba[4 * i + 3] = 255;
    }
    return p;
}

// The dither field keeps its default here, whereas colour_step sets it. The palette already holds
// DAC levels, so they are only widened, without the cut that as_vga makes for the other methods.
// The result is always filled; it is optional to fit Method::run.
std::optional<std::vector<uint8_t>> ours(const Image& image, int colours)
{
    graflip::picture::ColourRequest request;
    request.colours = colours;
    const auto out = graflip::picture::colour_picture(picture_of(image), request);
    std::vector<uint8_t> shown(image.pixels() * 3);
    for (size_t i = 0; i < image.pixels(); ++i)
        for (int c = 0; c < 3; ++c) shown[3 * i + c] = expand_level(out.palette[out.pixels[i]][c]);
    return shown;
}

#ifdef GRAFLIP_HAVE_LIBIMAGEQUANT
// posterize is the number of low bits the library may ignore in a component: 0 for full precision,
// 2 for the 6 bits of a VGA. Gives nothing when the image cannot be made or quantised.
std::optional<std::vector<uint8_t>> libimagequant(const Image& image, int colours, int posterize)
{
    const graflip::picture::Picture p = picture_of(image);
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, colours);
    liq_set_min_posterization(attr, posterize);
    // The library reads the pixels from p's own buffer, so p must stay alive and unchanged until
    // the image is destroyed.
    liq_image* img = liq_image_create_rgba(attr, p.rgba.data(), image.width, image.height, 0);
    liq_result* result = nullptr;
    std::optional<std::vector<uint8_t>> shown;
    if (img && liq_image_quantize(img, attr, &result) == LIQ_OK) {
        // Has to be set before the remapping, which is the step that would dither.
        liq_set_dithering_level(result, 0);
        std::vector<uint8_t> index(image.pixels());
        liq_write_remapped_image(result, img, index.data(), index.size());
        // Fetched after the remapping, which may still refine the colours. The palette belongs to
        // result, so it is read before result is destroyed.
        const liq_palette* palette = liq_get_palette(result);
        shown.emplace(image.pixels() * 3);
        for (size_t i = 0; i < image.pixels(); ++i) {
            const liq_color c = palette->entries[index[i]];
            (*shown)[3 * i] = as_vga(c.r), (*shown)[3 * i + 1] = as_vga(c.g), (*shown)[3 * i + 2] = as_vga(c.b);
        }
        liq_result_destroy(result);
    }
    if (img) liq_image_destroy(img);
    liq_attr_destroy(attr);
    return shown;
}
#endif

// The shell's own lookup: status 0 when the program is on the PATH, with its output thrown away.
bool have_pnmquant() { return std::system("command -v pnmquant >/dev/null 2>&1") == 0; }

std::optional<std::vector<uint8_t>> pnmquant(const fs::path& input, int colours, const fs::path& scratch)
{
    const fs::path output = scratch / "pnmquant-out.ppm";
    // -nofs turns off Floyd-Steinberg dithering, as the other methods are undithered too.
    const std::string command = "pnmquant -nofs " + std::to_string(colours) + " '" + input.string() + "' > '" +
                                output.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::optional<Image> out = read_ppm(output);
    if (!out) return std::nullopt;
    // pnmquant chooses 8-bit colours, so the cut to 6 bits is made on its finished picture.
    for (uint8_t& c : out->rgb) c = as_vga(c);
    return out->rgb;
}

// run gets both the path and the decoded image, since pnmquant reads the file itself while the
// methods in-process take the pixels; an empty answer means failure. seconds adds up over all
// pictures and both counts.
struct Method {
    std::string name;
    std::function<std::optional<std::vector<uint8_t>>(const fs::path&, const Image&, int)> run;
    double seconds = 0;
};

std::string fixed(double v, int places = 2)
{
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(places);
    s << v;
    return s.str();
}

// Right-aligns in a column; text that is already too wide is returned uncut.
std::string pad(const std::string& s, size_t width)
{
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Runs each method on each picture at both counts first, keeping all errors, and then prints one
// table per measure from them, so that no method runs more than once for a case.
void quality(const fs::path& folder, const fs::path& scratch)
{
    std::vector<fs::path> pictures;
    // Pictures whose names begin with speed- are left to the timings.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ppm" && entry.path().filename().string().rfind("speed-", 0) != 0)
            pictures.push_back(entry.path());
    // A directory is listed in no fixed order; sorting keeps the rows the same from run to run.
    std::sort(pictures.begin(), pictures.end());

    std::vector<Method> methods;
    // Must stay the first method: the ratios under each table divide method 0 by the others.
    methods.push_back({"ours", [](const fs::path&, const Image& i, int n) { return ours(i, n); }});
#ifdef GRAFLIP_HAVE_LIBIMAGEQUANT
    methods.push_back({"liq", [](const fs::path&, const Image& i, int n) { return libimagequant(i, n, 0); }});
    methods.push_back({"liq-6bit", [](const fs::path&, const Image& i, int n) { return libimagequant(i, n, 2); }});
#else
    std::cout << "(built without libimagequant)\n";
#endif
    // The lambda holds scratch by reference, which is fine as methods does not outlive this call.
    if (have_pnmquant())
        methods.push_back(
            {"pnmquant", [&](const fs::path& p, const Image&, int n) { return pnmquant(p, n, scratch); }});
    else
        std::cout << "(pnmquant not found)\n";

    const std::vector<int> counts = {16, 256};
    // errors[picture][count][method]
    std::vector<std::vector<std::vector<Error>>> errors;
    std::vector<std::string> names, sizes;
    for (const fs::path& path : pictures) {
        const std::optional<Image> image = read_ppm(path);
        if (!image) {
            std::cout << path.filename().string() << ": not a binary PPM of maxval 255, skipped\n";
            continue;
        }
        // names, sizes and errors grow together, and only for pictures that could be read, so one
        // index p fits all three.
        names.push_back(path.stem().string());
        sizes.push_back(std::to_string(image->width) + "x" + std::to_string(image->height) + " " +
                        std::to_string(graflip::picture::count_colours(picture_of(*image), 1u << 20)));
        auto& row = errors.emplace_back();
        for (const int n : counts) {
            auto& cell = row.emplace_back();
            for (Method& m : methods) {
                // The clock covers the method alone, not error_of. For pnmquant that takes in
                // starting the process and its file input and output; for the others, the
                // conversion by picture_of.
                const auto start = std::chrono::steady_clock::now();
                const auto shown = m.run(path, *image, n);
                m.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                // A true error is never negative, so -1 can mark a failed method in all three
                // measures.
                cell.push_back(shown ? error_of(*image, *shown) : Error{-1, -1, -1});
            }
        }
    }

    for (const int kind : {0, 1, 2}) {
        std::cout << "\nMean error per pixel, " << measure_name[kind]
                  << ", palettes cut to 6 bits, undithered\n";
        std::cout << pad("picture", 20) << pad("size colours", 18);
        for (const int n : counts)
            for (const Method& m : methods) std::cout << pad(m.name + "/" + std::to_string(n), 13);
        std::cout << '\n';
        // One flat row, by count and then by method, in the order of the columns. With three
        // methods, the third at 256 colours is at 1 * 3 + 2 = 5.
        std::vector<double> sums(counts.size() * methods.size(), 0);
        for (size_t p = 0; p < names.size(); ++p) {
            std::cout << pad(names[p], 20) << pad(sizes[p], 18);
            for (size_t c = 0; c < counts.size(); ++c)
                for (size_t m = 0; m < methods.size(); ++m) {
                    const Error e = errors[p][c][m];
                    const double v = measure(e, kind);
                    sums[c * methods.size() + m] += v;
                    std::cout << pad(v < 0 ? "failed" : fixed(v, 3), 13);
                }
            std::cout << '\n';
        }
        // 38 is the width of the two leading columns, 20 + 18, so the means stand under their
        // methods.
        std::cout << pad("mean", 38);
        for (const double s : sums) std::cout << pad(fixed(s / static_cast<double>(names.size()), 3), 13);
        std::cout << '\n';
        // Starts at 1, as ours against itself says nothing. Below 1 our error is the smaller:
        // means of 2.0 and 2.5 give 0.800.
        for (size_t c = 0; c < counts.size(); ++c)
            for (size_t m = 1; m < methods.size(); ++m)
                std::cout << "  " << counts[c] << " colours: ours / " << methods[m].name << " = "
                          << fixed(sums[c * methods.size()] / sums[c * methods.size() + m], 3) << '\n';
    }
    std::cout << "\nTime for all pictures at both counts:";
    for (const Method& m : methods) std::cout << "  " << m.name << " " << fixed(m.seconds, 2) << " s";
    std::cout << "\n\n";
}

// The picture is converted once outside the loop, so only the quantising and dithering are timed.
void colour_step(benchmark::State& state, const Image& image, int colours)
{
    const graflip::picture::Picture picture = picture_of(image);
    graflip::picture::ColourRequest request;
    request.colours = colours;
    request.dither = graflip::picture::Dither::floyd_steinberg;
    for (auto _ : state) benchmark::DoNotOptimize(graflip::picture::colour_picture(picture, request));
    // Items are pixels, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(image.pixels()));
}

// One palette for a photo and four sprites of 16 x 16 cut from it, black
// kept, then each mapped to it: the whole colour step of graflip-import
// given five pictures.
void shared_colour_step(benchmark::State& state, const Image& image, int colours)
{
    std::vector<graflip::picture::Picture> pictures{picture_of(image)};
    // The sprites' top left corners are at (0, 0), (40, 30), (80, 60) and (120, 90), so the photo
    // must be at least 136 x 106.
    for (int s = 0; s < 4; ++s) {
        graflip::picture::Picture sprite{16, 16, {}};
        for (int y = 0; y < 16; ++y) {
            const uint8_t* row = pictures[0].pixel(s * 40, s * 30 + y);
            // Copies one sprite row: 16 pixels of 4 bytes.
            sprite.rgba.insert(sprite.rgba.end(), row, row + 4 * 16);
        }
        pictures.push_back(std::move(sprite));
    }
    graflip::picture::ColourRequest request;
    request.colours = colours;
    request.kept = {{0, 0, 0}};
    for (auto _ : state) {
        // The chosen palette goes into the same request, so that the calls below map to it instead
        // of choosing their own.
        request.fixed_palette = graflip::picture::shared_palette(pictures, request).palette;
        for (const graflip::picture::Picture& p : pictures)
            benchmark::DoNotOptimize(graflip::picture::colour_picture(p, request));
        // Without this, the next pass would start with the last palette already fixed, and would
        // not repeat the same choice.
        request.fixed_palette.clear();
    }
    // The sprites' 4 * 256 pixels count too: 64,000 + 1,024 = 65,024 a pass for the 320 x 200
    // photo.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(image.pixels() + 4 * 256));
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path folder = GRAFLIP_IMPORT_PICTURES;
    bool show_quality = true;
    std::vector<char*> rest;
    // Takes out the two options of this program and leaves the rest, the program's name at index 0
    // included, for Google Benchmark.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--pictures=", 0) == 0) {
            // 11 is the length of "--pictures=".
            folder = arg.substr(11);
        } else if (arg == "--no-quality") {
            show_quality = false;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());

    // The script runs only when the folder is missing; a folder that exists is used as it stands,
    // whatever it holds.
    if (!fs::exists(folder)) {
        const std::string command = "bash '" GRAFLIP_IMPORT_PICTURE_SCRIPT "' '" + folder.string() + "'";
        std::cout << "Making the pictures: " << command << '\n';
        if (std::system(command.c_str()) != 0) {
            std::cerr << "cannot make the pictures\n";
            return 1;
        }
    }
    // The first call, as graflip-import makes it: on memory the process has never used.
    if (const auto cold = read_ppm(folder / "speed-320x200.ppm")) {
        // Has to come before the quality tables and the benchmarks, which would leave the
        // allocator with memory already touched. The picture is converted before the clock starts.
        graflip::picture::ColourRequest request;
        request.colours = 256;
        request.dither = graflip::picture::Dither::floyd_steinberg;
        const graflip::picture::Picture picture = picture_of(*cold);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(graflip::picture::colour_picture(picture, request));
        std::cout << "First call (fresh memory), 320x200, 256 colours, Floyd-Steinberg: "
                  << fixed(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count())
                  << " ms\n";
    }
    // Holds pnmquant's output, and is removed again before the benchmarks run.
    const fs::path scratch = fs::temp_directory_path() / "graflip-import-quality";
    fs::create_directories(scratch);
    if (show_quality) quality(folder, scratch);
    fs::remove_all(scratch);

    // The registered benchmarks keep references to these images, so the vector must live until
    // they have run and must be complete before the first reference is taken: a later push_back
    // could move the images.
    static std::vector<Image> speed;
    // A speed picture that cannot be read is left out, and no benchmark is registered for it.
    for (const char* name : {"speed-320x200.ppm", "speed-640x480.ppm"})
        if (auto image = read_ppm(folder / name)) speed.push_back(std::move(*image));
    for (const Image& image : speed)
        for (const int colours : {16, 256}) {
            const std::string name = "colour_step_floyd_steinberg/" + std::to_string(image.width) + "x" +
                                     std::to_string(image.height) + "/" + std::to_string(colours);
            // Registered at run time because the names and the images depend on the files read;
            // this must happen before RunSpecifiedBenchmarks, which applies the filter from the
            // command line.
            benchmark::RegisterBenchmark(name.c_str(), colour_step, std::cref(image), colours)
                ->Unit(benchmark::kMillisecond);
            const std::string shared = "shared_colour_step/" + std::to_string(image.width) + "x" +
                                       std::to_string(image.height) + "+4x16x16/" + std::to_string(colours);
            benchmark::RegisterBenchmark(shared.c_str(), shared_colour_step, std::cref(image), colours)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
