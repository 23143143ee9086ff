/*
 * Helpers shared by the UI tests: comparisons of points and rectangles within a tolerance that
 * print both values on failure, and a function that creates an element at a given rectangle.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Types.h"

namespace engine::ui::testing {

// The tolerance applies to each axis on its own and includes its limit. A NaN coordinate fails,
// since comparisons with NaN are false.
inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance << " of ("
        << expected.x << ", " << expected.y << ")";
    return ::testing::AssertionFailure() << out.str();
}

inline ::testing::AssertionResult Near(const Rect& actual, const Rect& expected,
                                       float tolerance = 1e-3f) {
    if (Near(actual.Min(), expected.Min(), tolerance) &&
        Near(actual.Size(), expected.Size(), tolerance))
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    // Prints the whole rectangles, because the message of the inner point comparison is dropped.
    out << "rect {" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
        << "} is not {" << expected.x << ", " << expected.y << ", " << expected.width << ", "
        << expected.height << "}";
    return ::testing::AssertionFailure() << out.str();
}

// An image at a canvas rectangle (top-left pivot, so numbers read as screen coordinates).
template <typename T = Image>
T* Place(Element* parent, std::string name, Rect r) {
    T* e = parent->Create<T>(std::move(name));
    // With anchor and pivot both at (0, 0), the position is the top-left corner: {0, 200, 100,
    // 100} covers y from 200 to 300.
    e->SetAnchor({0, 0});
    e->SetPivot({0, 0});
    e->SetAnchoredPosition({r.x, r.y});
    e->SetSize({r.width, r.height});
    return e;
}

}  // namespace engine::ui::testing
