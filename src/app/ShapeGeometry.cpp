/*
 * Builds triangle meshes for rounded rectangles, for sectors of them and for their clipped
 * remains. A closed outline is made first, then filled with triangles, and its vertex indices are
 * kept in mesh.outline. AddFringe later walks that list to soften the edge, so a builder must
 * leave it in order around the shape. Transform moves whatever vertices exist, so a fringe whose
 * width is meant in screen pixels has to be added after it.
 */
#include "app/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

using engine::ui::Affine;
using engine::ui::Rect;
using engine::ui::Vec2;

// positions and coverage grow together, so one index serves both.
int ShapeMesh::AddVertex(Vec2 position, float cover) {
    positions.push_back(position);
    coverage.push_back(cover);
    return static_cast<int>(positions.size()) - 1;
}

void ShapeMesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// Each triangle counts with its absolute area, so winding does not matter, but overlapping
// triangles are counted twice.
float ShapeMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = positions[static_cast<size_t>(indices[i])];
        const Vec2 b = positions[static_cast<size_t>(indices[i + 1])];
        const Vec2 c = positions[static_cast<size_t>(indices[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

namespace ShapeGeometry {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Longest straight edge, in screen pixels, before it is cut.
constexpr float kMaxEdgePixels = 24.0f;
// 24 pixels times this is longer than the edge of any screen.
constexpr int kMaxEdgePieces = 1024;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

float ClampRadius(const Rect& rect, float radius) {
    // Half the shorter side is the limit: a 100 by 40 rectangle with radius 30 gets 20. Negative
    // radii become 0.
    const float half = std::max(0.0f, std::min(rect.width, rect.height) * 0.5f);
    return std::clamp(radius, 0.0f, half);
}

// Chords of a quarter circle that stay within a quarter pixel of the arc.
int QuarterSegments(float radiusPixels) {
    if (radiusPixels <= 0.5f) return 1;
    // A chord spanning this angle bulges from the arc by a quarter pixel. For a radius of 10,
    // acos(0.975) is about 0.224, the step 0.448, and 1.571 / 0.448 = 3.5 rounds up to 4 chords.
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.25f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil((kPi * 0.5f) / step)), 2, 32);
}

void AddPoint(std::vector<Vec2>& points, Vec2 p) {
    // Lets neighbouring edges and arcs both emit their shared end point. Only the previous point
    // is compared, so callers drop a repeat between the last and the first themselves.
    if (!points.empty() && Vec2::Distance(points.back(), p) < 1e-4f) return;
    points.push_back(p);
}

void AddEdge(std::vector<Vec2>& points, Vec2 from, Vec2 to, float maxEdge) {
    const float length = Vec2::Distance(from, to);
    // Pieces only help rasterisers along edges a screen can show; a shape far larger than the
    // screen keeps a bounded mesh.
    const float wanted = maxEdge > 0.0f ? std::ceil(length / maxEdge) : 1.0f;
    // A length of 100 with maxEdge 24 gives 5 pieces; a maxEdge of 0 turns cutting off. The cap is
    // applied while still a float, so a huge length cannot overflow the int.
    const int pieces =
        wanted > 1.0f ? static_cast<int>(std::min(wanted, static_cast<float>(kMaxEdgePieces))) : 1;
    for (int i = 0; i <= pieces; ++i) {
        AddPoint(points, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(pieces)));
    }
}

void AddArc(std::vector<Vec2>& points, Vec2 center, float radius, float fromDegrees, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a =
            Radians(fromDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(segments));
        AddPoint(points, {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
}

// The shoelace formula. With y pointing down it is positive for a clockwise outline on screen, the
// order RoundedRectOutline produces.
float SignedArea(const std::vector<Vec2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// A fan from one inner point over a closed convex outline.
ShapeMesh CenterFan(const std::vector<Vec2>& outline, Vec2 center) {
    ShapeMesh mesh;
    if (outline.size() < 3) return mesh;
    const int c = mesh.AddVertex(center);
    for (const Vec2& p : outline) mesh.outline.push_back(mesh.AddVertex(p));
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) mesh.AddTriangle(c, mesh.outline[i], mesh.outline[(i + 1) % n]);
    return mesh;
}

// The mean of the corners, not the centre of area. For a convex polygon it lies inside, which is
// what CenterFan needs.
Vec2 Centroid(const std::vector<Vec2>& polygon) {
    Vec2 sum;
    for (const Vec2& p : polygon) sum += p;
    return polygon.empty() ? sum : sum / static_cast<float>(polygon.size());
}

// One Sutherland-Hodgman pass: keeps the part where inside(p) holds.
template <typename Inside, typename Cross>
std::vector<Vec2> ClipPolygon(const std::vector<Vec2>& polygon, Inside inside, Cross cross) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const bool ina = inside(a);
        const bool inb = inside(b);
        if (ina) AddPoint(out, a);
        // cross runs only when the two ends lie on different sides of the line, so their
        // coordinates differ and the callers' division is never by zero.
        if (ina != inb) AddPoint(out, cross(a, b));
    }
    if (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < 1e-4f) out.pop_back();
    return out;
}

}  // namespace

// Runs clockwise on screen from the left end of the top edge. The polygon is closed implicitly:
// the first point is not repeated at the end.
std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, float pixelsPerUnit,
                                     float maxEdge) {
    std::vector<Vec2> points;
    if (rect.Empty()) return points;
    const float r = ClampRadius(rect, radius);
    const int segments = QuarterSegments(r * pixelsPerUnit);
    const float l = rect.Left(), t = rect.Top(), rr = rect.Right(), b = rect.Bottom();
    if (r <= 0.0f) {
        AddEdge(points, {l, t}, {rr, t}, maxEdge);
        AddEdge(points, {rr, t}, {rr, b}, maxEdge);
        AddEdge(points, {rr, b}, {l, b}, maxEdge);
        AddEdge(points, {l, b}, {l, t}, maxEdge);
    } else {
        // When r is half a side, the edge between two corners has no length and AddPoint merges
        // its ends into one point.
        AddEdge(points, {l + r, t}, {rr - r, t}, maxEdge);
        AddArc(points, {rr - r, t + r}, r, -90.0f, segments);
        AddEdge(points, {rr, t + r}, {rr, b - r}, maxEdge);
        AddArc(points, {rr - r, b - r}, r, 0.0f, segments);
        AddEdge(points, {rr - r, b}, {l + r, b}, maxEdge);
        AddArc(points, {l + r, b - r}, r, 90.0f, segments);
        AddEdge(points, {l, b - r}, {l, t + r}, maxEdge);
        AddArc(points, {l + r, t + r}, r, 180.0f, segments);
    }
    if (points.size() > 1 && Vec2::Distance(points.front(), points.back()) < 1e-4f)
        points.pop_back();
    return points;
}

ShapeMesh RoundedRect(const Rect& rect, float radius, float pixelsPerUnit) {
    ShapeMesh mesh;
    if (rect.Empty()) return mesh;
    // Converts the limit from screen pixels to local units: at 2 pixels per unit, 24 pixels are 12
    // units. The lower bound avoids a division by zero.
    const float maxEdge = kMaxEdgePixels / std::max(pixelsPerUnit, 1e-6f);
    const std::vector<Vec2> outline = RoundedRectOutline(rect, radius, pixelsPerUnit, maxEdge);
    if (outline.size() < 3) return mesh;

    // The spine runs along the long axis between the centres of the end caps.
    const bool wide = rect.width >= rect.height;
    const Vec2 center = rect.Center();
    const Vec2 axis = wide ? Vec2{1.0f, 0.0f} : Vec2{0.0f, 1.0f};
    // A 200 by 100 rectangle has a spine from -50 to 50 around its centre. For a square it shrinks
    // to one point and the mesh becomes a plain fan.
    const float halfSpine = std::fabs(rect.width - rect.height) * 0.5f;
    auto project = [&](Vec2 p) {
        const Vec2 d = p - center;
        return std::clamp(d.x * axis.x + d.y * axis.y, -halfSpine, halfSpine);
    };

    // Spine vertices at every distinct projection of an outline vertex, in order along the axis.
    std::vector<float> stops;
    for (const Vec2& p : outline) stops.push_back(project(p));
    stops.push_back(-halfSpine);
    stops.push_back(halfSpine);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end(),
                            [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
                stops.end());
    std::vector<int> spine;
    for (float s : stops) spine.push_back(mesh.AddVertex(center + axis * s));
    auto spineIndex = [&](float s) {
        // Searches from slightly below s with the tolerance used for merging, so a projection that
        // was merged away still finds the stop that replaced it.
        const auto it = std::lower_bound(stops.begin(), stops.end(), s - 1e-3f);
        return static_cast<int>(
            std::min<size_t>(static_cast<size_t>(it - stops.begin()), stops.size() - 1));
    };

    for (const Vec2& p : outline) mesh.outline.push_back(mesh.AddVertex(p));
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int sa = spineIndex(project(outline[static_cast<size_t>(i)]));
        const int sb = spineIndex(project(outline[static_cast<size_t>(j)]));
        mesh.AddTriangle(spine[static_cast<size_t>(sa)], mesh.outline[static_cast<size_t>(i)],
                         mesh.outline[static_cast<size_t>(j)]);
        // Consecutive outline vertices may project onto different spine stops: fill the quad
        // between them (and any stop in between) with triangles on the second vertex.
        const int step = sb > sa ? 1 : -1;
        // Does nothing where both vertices share a stop, as around the end caps. The stops rise
        // along one long side and fall along the other, hence the signed step.
        for (int k = sa; k != sb; k += step) {
            mesh.AddTriangle(spine[static_cast<size_t>(k)], mesh.outline[static_cast<size_t>(j)],
                             spine[static_cast<size_t>(k + step)]);
        }
    }
    return mesh;
}

// Solves origin + t * direction = p + u * e for each edge and keeps the smallest t that is not
// negative. Without a hit it returns the origin.
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 origin, Vec2 direction) {
    float best = -1.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        const Vec2 e = polygon[(i + 1) % polygon.size()] - p;
        const float denom = direction.x * e.y - direction.y * e.x;
        if (std::fabs(denom) < 1e-9f) continue;
        const Vec2 w = p - origin;
        const float t = (w.x * e.y - w.y * e.x) / denom;
        const float u = (w.x * direction.y - w.y * direction.x) / denom;
        // The small margin on u keeps a ray through a corner from slipping between the two edges
        // that meet there.
        if (t >= 0.0f && u >= -1e-4f && u <= 1.0f + 1e-4f && (best < 0.0f || t < best)) best = t;
    }
    return best < 0.0f ? origin : origin + direction * best;
}

ShapeMesh RadialSector(const Rect& rect, float radius, float pixelsPerUnit, float startDegrees,
                       float sweepDegrees) {
    if (rect.Empty() || std::fabs(sweepDegrees) < 1e-3f) return {};
    if (std::fabs(sweepDegrees) >= 360.0f) return RoundedRect(rect, radius, pixelsPerUnit);
    // Straight edges stay uncut, as the fan needs only the corners and the two points where the
    // hands meet the outline.
    const std::vector<Vec2> outline = RoundedRectOutline(rect, radius, pixelsPerUnit, 0.0f);
    const Vec2 center = rect.Center();
    const float sign = sweepDegrees > 0.0f ? 1.0f : -1.0f;
    const float sweep = std::fabs(sweepDegrees);

    // Outline vertices inside the sweep, ordered by how far the hand has to turn to reach them.
    std::vector<std::pair<float, Vec2>> inside;
    for (const Vec2& p : outline) {
        const Vec2 d = p - center;
        const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        // Turns are measured in the sweep's own direction. With start -90 and sweep -180, a point
        // at 180 degrees gives -270, which becomes 90: a quarter turn away.
        float turn = std::fmod((angle - startDegrees) * sign, 360.0f);
        if (turn < 0.0f) turn += 360.0f;
        // Points on either hand are left out, because the exact hand points are added separately
        // and would double them.
        if (turn > 1e-3f && turn < sweep - 1e-3f) inside.emplace_back(turn, p);
    }
    std::sort(inside.begin(), inside.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    auto hand = [&](float degrees) {
        const float a = Radians(degrees);
        return RayExit(outline, center, {std::cos(a), std::sin(a)});
    };
    ShapeMesh mesh;
    const int c = mesh.AddVertex(center);
    // The centre belongs to the outline too, so the two straight sides of the sector also get a
    // fringe.
    mesh.outline.push_back(c);
    mesh.outline.push_back(mesh.AddVertex(hand(startDegrees)));
    for (const auto& entry : inside) mesh.outline.push_back(mesh.AddVertex(entry.second));
    mesh.outline.push_back(mesh.AddVertex(hand(startDegrees + sign * sweep)));
    for (size_t i = 1; i + 1 < mesh.outline.size(); ++i) {
        mesh.AddTriangle(c, mesh.outline[i], mesh.outline[i + 1]);
    }
    return mesh;
}

ShapeMesh ClippedRoundedRect(const Rect& rect, float radius, float pixelsPerUnit,
                             const Rect& clip) {
    std::vector<Vec2> polygon = RoundedRectOutline(rect, radius, pixelsPerUnit, 0.0f);
    auto lerpAt = [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); };
    // Each pass cuts along one side of the clip and feeds the next. The rounded rectangle is
    // convex and stays so, which allows the simple fan at the end.
    polygon = ClipPolygon(
        polygon, [&](Vec2 p) { return p.x >= clip.Left(); },
        [&](Vec2 a, Vec2 b) { return lerpAt(a, b, (clip.Left() - a.x) / (b.x - a.x)); });
    polygon = ClipPolygon(
        polygon, [&](Vec2 p) { return p.x <= clip.Right(); },
        [&](Vec2 a, Vec2 b) { return lerpAt(a, b, (clip.Right() - a.x) / (b.x - a.x)); });
    polygon = ClipPolygon(
        polygon, [&](Vec2 p) { return p.y >= clip.Top(); },
        [&](Vec2 a, Vec2 b) { return lerpAt(a, b, (clip.Top() - a.y) / (b.y - a.y)); });
    polygon = ClipPolygon(
        polygon, [&](Vec2 p) { return p.y <= clip.Bottom(); },
        [&](Vec2 a, Vec2 b) { return lerpAt(a, b, (clip.Bottom() - a.y) / (b.y - a.y)); });
    // A shape outside the clip, or one that only touches it, leaves no area and yields an empty
    // mesh.
    if (polygon.size() < 3 || std::fabs(SignedArea(polygon)) < 1e-6f) return {};
    return CenterFan(polygon, Centroid(polygon));
}

void Transform(ShapeMesh& mesh, const Affine& transform) {
    for (Vec2& p : mesh.positions) p = transform.TransformPoint(p);
}

// Replaces the hard edge by a band centred on it: outline vertices move inwards by half the width,
// and new ones with zero coverage go out by the same amount. Meshes without an outline stay
// unchanged.
void AddFringe(ShapeMesh& mesh, float width) {
    const size_t n = mesh.outline.size();
    if (n < 3 || width <= 0.0f) return;
    std::vector<Vec2> ring;
    ring.reserve(n);
    for (int index : mesh.outline) ring.push_back(mesh.positions[static_cast<size_t>(index)]);
    // A mirroring transform reverses the outline's direction; this sign keeps the normals pointing
    // outwards all the same.
    const float orientation = SignedArea(ring) >= 0.0f ? 1.0f : -1.0f;

    auto outward = [&](Vec2 a, Vec2 b) -> Vec2 {
        const Vec2 e = b - a;
        const float length = e.Length();
        if (length < 1e-6f) return {};
        return Vec2{e.y, -e.x} * (orientation / length);
    };
    std::vector<Vec2> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = ring[(i + n - 1) % n];
        const Vec2 here = ring[i];
        const Vec2 next = ring[(i + 1) % n];
        const Vec2 n0 = outward(prev, here);
        const Vec2 n1 = outward(here, next);
        Vec2 sum = n0 + n1;
        const float length = sum.Length();
        // The two normals cancel where the outline doubles back, or are both zero at repeated
        // points. One of them is used as it is, to avoid dividing by zero.
        if (length < 1e-6f) {
            sum = n0.Length() > 0.0f ? n0 : n1;
        } else {
            sum = sum / length;
            // Keep the fringe's width along both edges (a mitre), bounded at sharp corners.
            const float cosine = std::max(0.5f, sum.x * n1.x + sum.y * n1.y);
            sum = sum / cosine;
        }
        offsets[i] = sum * (width * 0.5f);
    }
    std::vector<int> outer(n);
    for (size_t i = 0; i < n; ++i) {
        const auto inner = static_cast<size_t>(mesh.outline[i]);
        outer[i] = mesh.AddVertex(ring[i] + offsets[i], 0.0f);
        // The vertex is moved, not copied, so the fill triangles shrink with it. Offsets come from
        // ring, which still holds the positions from before any move.
        mesh.positions[inner] = ring[i] - offsets[i];
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Two triangles per outline edge; the wrap in j closes the band between the last vertex
        // and the first.
        mesh.AddTriangle(mesh.outline[i], outer[i], outer[j]);
        mesh.AddTriangle(mesh.outline[i], outer[j], mesh.outline[j]);
    }
}

}  // namespace ShapeGeometry
}  // namespace desktop
