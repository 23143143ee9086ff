#pragma once

#include <vector>

#include "engine/ui/Types.h"

namespace desktop {

// A 2D triangle mesh with a coverage value per vertex: 1 inside the shape, 0 on the outer edge of
// an anti-aliasing fringe. `outline` lists, in order around the shape, the vertices on its edge.
struct ShapeMesh {
    std::vector<engine::ui::Vec2> positions;
    std::vector<float> coverage;
    std::vector<int> indices;
    std::vector<int> outline;

    int AddVertex(engine::ui::Vec2 position, float cover = 1.0f);
    void AddTriangle(int a, int b, int c);
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Sum of the triangles' areas.
    float Area() const;
};

// Meshes for the shapes of the element tree. Each shape is one indexed mesh so a renderer draws it
// with a single call and shared vertices leave no seams. Sizes are in the units of `rect`;
// `pixelsPerUnit` says how large a unit will be on screen, which sets how finely arcs are cut
// (chords stay within a quarter pixel of the true curve) and how long the longest edge may be.
namespace ShapeGeometry {

// The outline of a rectangle with rounded corners (radius clamped to half the short side), going
// clockwise on screen from the left end of the top edge; straight edges are cut into pieces at
// most `maxEdge` long. A radius of 0 gives the four corners.
std::vector<engine::ui::Vec2> RoundedRectOutline(const engine::ui::Rect& rect, float radius,
                                                 float pixelsPerUnit, float maxEdge);

// The whole rounded rectangle (a capsule when the radius is half the short side). Triangles fan
// out from the spine, the segment between the centres of the two end caps, rather than from one
// centre point: a long thin highlight then has no triangle that spans its length, which keeps
// software rasterisers (that work per triangle bounding box) fast at any rotation.
ShapeMesh RoundedRect(const engine::ui::Rect& rect, float radius, float pixelsPerUnit);

// The part of the rounded rectangle swept by a hand turning about its centre: from
// `startDegrees` (screen angle: 0 = 3 o'clock, 90 = 6 o'clock) through `sweepDegrees` (positive =
// clockwise on screen). A sweep of 360 or more gives the whole shape, 0 an empty mesh.
ShapeMesh RadialSector(const engine::ui::Rect& rect, float radius, float pixelsPerUnit,
                       float startDegrees, float sweepDegrees);

// The rounded rectangle cut to an axis-aligned clip rectangle (horizontal and vertical fills).
ShapeMesh ClippedRoundedRect(const engine::ui::Rect& rect, float radius, float pixelsPerUnit,
                             const engine::ui::Rect& clip);

// Where a ray from `origin` (inside the convex polygon) along `direction` leaves the polygon.
engine::ui::Vec2 RayExit(const std::vector<engine::ui::Vec2>& convexPolygon,
                         engine::ui::Vec2 origin, engine::ui::Vec2 direction);

// Maps every position through the transform.
void Transform(ShapeMesh& mesh, const engine::ui::Affine& transform);

// Anti-aliasing: moves the outline vertices inwards by half of `width` and adds a ring of
// zero-coverage vertices half of `width` outside, joined to the outline by a strip of triangles.
// Call it after Transform, with the width in screen pixels.
void AddFringe(ShapeMesh& mesh, float width);

}  // namespace ShapeGeometry
}  // namespace desktop
