#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/ShapeGeometry.h"
#include "app/ShapeRaster.h"

namespace {

using desktop::ShapeMesh;
using engine::ui::Affine;
using engine::ui::Rect;
using engine::ui::Vec2;
namespace Geometry = desktop::ShapeGeometry;

constexpr float kPi = std::numbers::pi_v<float>;

float RoundedRectArea(const Rect& r, float radius) {
    const float rr = std::min(radius, std::min(r.width, r.height) * 0.5f);
    return r.width * r.height - (4.0f - kPi) * rr * rr;
}

// The triangles of a mesh neither overlap nor leave gaps exactly when their areas add up to the
// shape's area, so comparing the two catches both kinds of triangulation mistakes.
struct ShapeCase {
    std::string name;
    Rect rect;
    float radius;
    float pixelsPerUnit;
};

const ShapeCase kShapes[] = {
    {"square cell", {0, 0, 80, 80}, 18, 0.5f},
    {"plain rectangle", {-50, -20, 100, 40}, 0, 1.0f},
    {"wide capsule", {-200, -30, 400, 60}, 30, 0.5f},
    {"tall capsule", {-20, -150, 40, 300}, 20, 1.0f},
    {"circle", {-60, -60, 120, 120}, 60, 2.0f},
    {"long panel", {0, 0, 1000, 300}, 44, 0.5f},
    {"radius beyond half the short side", {0, 0, 100, 30}, 90, 1.0f},
};

TEST(AppShapes, RoundedRectMeshCoversTheShapeExactlyAtAnyRotation) {
    for (const ShapeCase& shape : kShapes) {
        for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, -60.0f}) {
            ShapeMesh mesh = Geometry::RoundedRect(shape.rect, shape.radius, shape.pixelsPerUnit);
            Geometry::Transform(mesh, Affine::Translation({300, 200}) * Affine::Rotation(degrees));
            const float expected = RoundedRectArea(shape.rect, shape.radius);
            // Arcs are cut into chords within a quarter pixel: a little area is lost.
            EXPECT_NEAR(mesh.Area(), expected, expected * 0.01f) << shape.name << " at " << degrees;
            EXPECT_GE(mesh.Area(), expected * 0.98f) << shape.name << " at " << degrees;
        }
    }
}

TEST(AppShapes, NoTriangleOfALongCapsuleSpansItsLength) {
    // Software rasterisers pay for each triangle's bounding box: a diagonal highlight must not be
    // a fan of long slivers from its centre.
    const Rect capsule{-300, -30, 600, 60};
    const float pixelsPerUnit = 0.5f;
    ShapeMesh mesh = Geometry::RoundedRect(capsule, 30, pixelsPerUnit);
    float longest = 0.0f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Vec2 a = mesh.positions[static_cast<size_t>(mesh.indices[i + k])];
            const Vec2 b = mesh.positions[static_cast<size_t>(mesh.indices[i + (k + 1) % 3])];
            longest = std::max(longest, Vec2::Distance(a, b));
        }
    }
    // Edges stay within the thickness plus the 24-pixel cut of the straight sides.
    EXPECT_LT(longest, 60.0f + 24.0f / pixelsPerUnit);
}

TEST(AppShapes, AShapeFarLargerThanAnyScreenKeepsABoundedMeshThatStillCoversIt) {
    // A runaway scale must not turn one element into millions of vertices.
    for (float side : {1e6f, 1e7f}) {
        const Rect huge{-side * 0.5f, -side * 0.5f, side, side};
        const ShapeMesh mesh = Geometry::RoundedRect(huge, 40, 1.0f);
        EXPECT_LT(mesh.positions.size(), 20000u) << side;
        EXPECT_NEAR(mesh.Area(), RoundedRectArea(huge, 40), side * side * 0.01f) << side;
    }
}

TEST(AppShapes, OutlineRunsClockwiseOnScreenWithoutRepeatedPoints) {
    for (const ShapeCase& shape : kShapes) {
        const auto outline =
            Geometry::RoundedRectOutline(shape.rect, shape.radius, shape.pixelsPerUnit, 0.0f);
        ASSERT_GE(outline.size(), 4u) << shape.name;
        float signedArea = 0.0f;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i];
            const Vec2 b = outline[(i + 1) % outline.size()];
            signedArea += a.x * b.y - b.x * a.y;
            EXPECT_GT(Vec2::Distance(a, b), 1e-4f) << shape.name << " point " << i;
            EXPECT_TRUE(a.x >= shape.rect.Left() - 1e-3f && a.x <= shape.rect.Right() + 1e-3f &&
                        a.y >= shape.rect.Top() - 1e-3f && a.y <= shape.rect.Bottom() + 1e-3f)
                << shape.name << " point " << i << " leaves the rectangle";
        }
        // With y pointing down, clockwise on screen is a positive shoelace sum.
        EXPECT_GT(signedArea, 0.0f) << shape.name;
    }
}

TEST(AppShapes, RadialSectorSweepsTheAskedShare) {
    // A square from its centre: quarter turns sweep exact quarters whatever the start.
    const Rect square{-50, -50, 100, 100};
    struct Sweep {
        float start;
        float sweep;
        float share;
    } sweeps[] = {{-90, 90, 0.25f}, {-90, 180, 0.5f}, {0, -270, 0.75f},
                  {180, 360, 1.0f}, {90, 0, 0.0f},    {45, 90, 0.25f}};
    for (const Sweep& s : sweeps) {
        const ShapeMesh mesh = Geometry::RadialSector(square, 0.0f, 1.0f, s.start, s.sweep);
        EXPECT_NEAR(mesh.Area(), 10000.0f * s.share, 1.0f)
            << "start " << s.start << " sweep " << s.sweep;
    }
}

TEST(AppShapes, RadialSectorStartsAtTheOriginAndTurnsTheRightWay) {
    const Rect square{-50, -50, 100, 100};
    // From 12 o'clock, a clockwise quarter covers the top-right quarter of the square.
    const ShapeMesh clockwise = Geometry::RadialSector(square, 0.0f, 1.0f, -90.0f, 90.0f);
    const ShapeMesh counter = Geometry::RadialSector(square, 0.0f, 1.0f, -90.0f, -90.0f);
    auto centroid = [](const ShapeMesh& mesh) {
        Vec2 sum;
        for (const Vec2& p : mesh.positions) sum += p;
        return sum / static_cast<float>(mesh.positions.size());
    };
    EXPECT_GT(centroid(clockwise).x, 0.0f);
    EXPECT_LT(centroid(clockwise).y, 0.0f);
    EXPECT_LT(centroid(counter).x, 0.0f);
    EXPECT_LT(centroid(counter).y, 0.0f);
}

TEST(AppShapes, ClippedRectKeepsOnlyTheFilledPart) {
    const Rect bar{0, 0, 400, 40};
    struct Clip {
        Rect clip;
        float area;
    } clips[] = {
        {{0, 0, 200, 40}, RoundedRectArea(bar, 20) / 2},  // half, from the left
        {{300, 0, 100, 40}, 0.0f},                        // the right quarter (checked below)
        {{0, 0, 0, 40}, 0.0f},                            // nothing
        {{-10, -10, 420, 60}, RoundedRectArea(bar, 20)},  // everything
    };
    for (const Clip& c : clips) {
        const ShapeMesh mesh = Geometry::ClippedRoundedRect(bar, 20, 1.0f, c.clip);
        if (c.clip.x == 300) {
            // 80 units of full height plus the right cap: 100 x 40 minus the cap's corners.
            EXPECT_NEAR(mesh.Area(), 100 * 40 - (1 - kPi / 4) * 2 * 400, 38.0f);
        } else {
            EXPECT_NEAR(mesh.Area(), c.area, c.area * 0.01f + 1e-3f)
                << c.clip.x << "," << c.clip.width;
        }
        for (const Vec2& p : mesh.positions) {
            EXPECT_GE(p.x, c.clip.Left() - 1e-3f);
            EXPECT_LE(p.x, c.clip.Right() + 1e-3f);
        }
    }
}

TEST(AppShapes, FringeStraddlesTheEdge) {
    // A 20 x 10 rectangle in pixels with a 1-pixel rim: solid inside 19 x 9, fading out to 21 x 11.
    ShapeMesh mesh = Geometry::RoundedRect({0, 0, 20, 10}, 0.0f, 1.0f);
    Geometry::AddFringe(mesh, 1.0f);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float solidArea = 0.0f;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        minX = std::min(minX, mesh.positions[i].x);
        maxX = std::max(maxX, mesh.positions[i].x);
        minY = std::min(minY, mesh.positions[i].y);
        maxY = std::max(maxY, mesh.positions[i].y);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto a = static_cast<size_t>(mesh.indices[i]);
        const auto b = static_cast<size_t>(mesh.indices[i + 1]);
        const auto c = static_cast<size_t>(mesh.indices[i + 2]);
        if (mesh.coverage[a] == 1.0f && mesh.coverage[b] == 1.0f && mesh.coverage[c] == 1.0f) {
            const Vec2 p = mesh.positions[a], q = mesh.positions[b], r = mesh.positions[c];
            solidArea += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
    }
    EXPECT_NEAR(minX, -0.5f, 1e-3f);
    EXPECT_NEAR(maxX, 20.5f, 1e-3f);
    EXPECT_NEAR(minY, -0.5f, 1e-3f);
    EXPECT_NEAR(maxY, 10.5f, 1e-3f);
    EXPECT_NEAR(solidArea, 19.0f * 9.0f, 1e-2f);
    EXPECT_NEAR(mesh.Area(), 21.0f * 11.0f, 1e-2f);
}

TEST(AppShapes, RayExitFindsTheNearestEdge) {
    const std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    struct Ray {
        Vec2 origin;
        Vec2 direction;
        Vec2 exit;
    } rays[] = {{{0, 0}, {1, 0}, {1, 0}},
                {{0, 0}, {0, -1}, {0, -1}},
                {{0, 0}, {1, 1}, {1, 1}},
                {{0.5f, 0}, {-1, 0}, {-1, 0}},
                {{0, 0}, {2, 1}, {1, 0.5f}}};
    for (const Ray& ray : rays) {
        const Vec2 exit = Geometry::RayExit(square, ray.origin, ray.direction);
        EXPECT_NEAR(exit.x, ray.exit.x, 1e-4f);
        EXPECT_NEAR(exit.y, ray.exit.y, 1e-4f);
    }
}

TEST(AppShapes, RasterCoverageMatchesTheShape) {
    struct Raster {
        int width;
        int height;
        float radius;
    } rasters[] = {{40, 40, 8}, {120, 30, 15}, {16, 16, 0}, {9, 31, 4.5f}, {64, 64, 32}};
    for (const Raster& r : rasters) {
        const auto pixels = desktop::ShapeRaster::RoundedRect(r.width, r.height, r.radius,
                                                              {1.0f, 0.5f, 0.25f, 1.0f});
        ASSERT_EQ(pixels.size(), static_cast<size_t>(r.width * r.height));
        double alphaSum = 0.0;
        for (uint32_t p : pixels) alphaSum += static_cast<double>(p >> 24) / 255.0;
        const float area = RoundedRectArea(
            {0, 0, static_cast<float>(r.width), static_cast<float>(r.height)}, r.radius);
        EXPECT_NEAR(alphaSum, area, area * 0.01 + 1.0) << r.width << "x" << r.height;
        // Colour everywhere, solid in the middle, and a rounded corner leaves its pixel empty.
        EXPECT_EQ(pixels[static_cast<size_t>(r.height / 2 * r.width + r.width / 2)], 0xFFFF8040u);
        if (r.radius >= 4.0f) {
            EXPECT_EQ(pixels[0] >> 24, 0u) << r.width << "x" << r.height;
        }
        // The image is symmetric left to right and top to bottom.
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                const auto at = [&](int px, int py) {
                    return pixels[static_cast<size_t>(py * r.width + px)] >> 24;
                };
                ASSERT_EQ(at(x, y), at(r.width - 1 - x, y)) << x << "," << y;
                ASSERT_EQ(at(x, y), at(x, r.height - 1 - y)) << x << "," << y;
            }
        }
    }
}

}  // namespace
