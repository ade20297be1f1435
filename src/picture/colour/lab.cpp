// sRGB to CIELAB, through linear light and XYZ under D65, a and b at the
// weight lab.h gives them.
#include "picture/colour/lab.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace graflip::picture {

namespace {

float linear(float component)
{
    const float c = component / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Linear light of each 6-bit level as the VGA shows it.
const std::array<float, 64>& dac_linear()
{
    static const std::array<float, 64> table = [] {
        std::array<float, 64> t{};
        for (int v = 0; v < 64; ++v) t[v] = linear(expand_level(static_cast<uint8_t>(v)));
        return t;
    }();
    return table;
}

// The same bits as another type of their size: std::bit_cast, which the
// C++ library of Emscripten 3.1 (the web build's) does not have yet.
template <class To, class From>
To same_bits(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The cube root of t (0.008 to 1.1 here) to within a few parts in 10^7:
// an estimate from the float's bits, then two of Halley's steps. Three times
// as fast as std::cbrt, which the dithering step calls for each new colour.
float cube_root(float t)
{
    float y = same_bits<float>(same_bits<uint32_t>(t) / 3 + 709921077u);
    for (int step = 0; step < 2; ++step) {
        const float y3 = y * y * y;
        y *= (y3 + 2 * t) / (2 * y3 + t);
    }
    return y;
}

float lab_f(float t)
{
    constexpr float e = 216.0f / 24389.0f, k = 24389.0f / 27.0f;
    return t > e ? cube_root(t) : (k * t + 16.0f) / 116.0f;
}

Lab lab_of_linear(float r, float g, float b)
{
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    const float fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
    return {116.0f * fy - 16.0f, chroma_weight * 500.0f * (fx - fy), chroma_weight * 200.0f * (fy - fz)};
}

}  // namespace

Lab lab_of_rgb(float r, float g, float b) { return lab_of_linear(linear(r), linear(g), linear(b)); }

Lab lab_of_dac(const Dac& dac)
{
    const auto& t = dac_linear();
    return lab_of_linear(t[dac[0] & 63], t[dac[1] & 63], t[dac[2] & 63]);
}

}  // namespace graflip::picture
