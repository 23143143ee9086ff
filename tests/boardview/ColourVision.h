/*
 * Measures how far apart two sRGB colours look under a given kind of colour vision. SeenDifference
 * sends each colour through Simulate, which decodes it to linear light, applies the vision's
 * matrix and encodes it again; ToLab and DeltaE76 then turn the two results into one distance. The
 * functions keep no changing state, and alpha is not read, so translucent colours must be blended
 * before they are passed in.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/Types.h"

namespace WordSearch::testing {

// How a colour looks to a viewer with a colour-vision deficiency, after Machado, Oliveira and
// Fernandes (2009, "A physiologically-based model for simulation of color vision deficiency"),
// at severity 1 (dichromacy). Their matrices act on linear RGB.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
// Lets callers loop over the kinds of vision; a new enumerator has to be added here by hand.
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Normal:
            return "normal vision";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Rows give the output channels and columns the input ones. Each row sums to 1 within rounding, so
// greys and white come through unchanged. The tables are static, so the returned reference stays
// valid.
inline const Matrix& MachadoMatrix(Vision v) {
    static constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                            {0.114503, 0.786281, 0.099216},
                                            {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                              {0.280085, 0.672501, 0.047413},
                                              {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                            {-0.078411, 0.930809, 0.147602},
                                            {0.004733, 0.691367, 0.303900}}};
    switch (v) {
        case Vision::Protanopia:
            return kProtanopia;
        case Vision::Deuteranopia:
            return kDeuteranopia;
        case Vision::Tritanopia:
            return kTritanopia;
        case Vision::Normal:
            break;
    }
    return kIdentity;
}

// The two branches meet at 0.04045 / 12.92, about 0.0031308, which is the threshold ToSrgb uses
// for the way back.
inline double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double ToSrgb(double c) {
    // A matrix can push a channel out of range: pure red under protanopia gives a linear blue of
    // -0.003882, which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Channels are sRGB encoded, not linear, which is why ToLab decodes them again.
struct Rgb {
    double r, g, b;
};
struct Lab {
    double L, a, b;
};

inline Rgb Simulate(const engine::ui::Color& c, Vision v) {
    const Matrix& m = MachadoMatrix(v);
    const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = m[static_cast<size_t>(i)][0] * in[0] + m[static_cast<size_t>(i)][1] * in[1] +
                 m[static_cast<size_t>(i)][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2])};
}

// CIE L*a*b* of an sRGB colour (D65 white).
inline Lab ToLab(const Rgb& c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing by the white point's X and Z makes white come out near 1 on all three axes, so L is
    // 100 and a and b are close to 0. The Y row already sums to 1.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        // The straight piece avoids the cube root's steep slope near zero. Black gives f = 4/29,
        // and 116 * 4/29 - 16 = 0.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 colour difference: the distance in L*a*b*.
inline double DeltaE76(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

inline double SeenDifference(const engine::ui::Color& p, const engine::ui::Color& q, Vision v) {
    return DeltaE76(ToLab(Simulate(p, v)), ToLab(Simulate(q, v)));
}

}  // namespace WordSearch::testing
