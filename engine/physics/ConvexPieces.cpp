/*
 * Splits a polygon into convex pieces and turns them into Box2D shapes. `convex_pieces` fixes the
 * winding, cuts triangles off by ear clipping and then joins neighbours while the result stays
 * convex and within the vertex limit. The pieces are index lists into one shared point array until
 * the end, which lets shared edges be matched by exact index. `add_polygon` then drops pieces and
 * points too small for Box2D.
 */
#include "engine/physics/ConvexPieces.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle, positive for a left turn at `a`: (0,0), (1,0), (0,1)
// gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order; a unit square listed that way gives 1.
float signed_area(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects a counter-clockwise triangle; points on its edges count as inside.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool is_ear(const std::vector<Vec2>& p, const std::vector<int>& ring, std::size_t i) {
    std::size_t n = ring.size();
    Vec2 a = p[ring[(i + n - 1) % n]], b = p[ring[i]], c = p[ring[(i + 1) % n]];
    // A reflex or straight corner cannot be cut off as an ear.
    if (cross(a, b, c) <= 0) return false;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        Vec2 q = p[ring[j]];
        // A point visited twice by the outline equals a corner and would count as inside, blocking
        // a valid ear.
        if (q == a || q == b || q == c) continue;
        if (inside_triangle(q, a, b, c)) return false;
    }
    return true;
}

// Ear clipping of a counter-clockwise polygon into triangles of vertex indices.
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& p) {
    std::vector<int> ring(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> out;
    // Each round removes one vertex, so a five-sided ring yields two ears here and its last
    // triangle below.
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (!is_ear(p, ring, i)) continue;
            std::size_t n = ring.size();
            out.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            // The erase has shifted the indices, so the search starts over.
            break;
        }
        if (!clipped) break;  // self-intersecting or collinear rest: keep what was found
    }
    // A ring that got stuck with more than three vertices, or a flat last triangle, adds nothing.
    if (ring.size() == 3 && cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) out.push_back(ring);
    return out;
}

// The small negative tolerance lets straight corners through despite rounding.
bool convex(const std::vector<Vec2>& p, const std::vector<int>& piece) {
    std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < -1e-7f) return false;
    return true;
}

// Joins two pieces along a shared edge (u, v) of `a` that `b` runs as (v, u).
bool try_merge(const std::vector<Vec2>& p, std::vector<int>& a, const std::vector<int>& b,
               int max_vertices) {
    // The two vertices of the shared edge appear in both pieces: two triangles make 3 + 3 - 2 = 4.
    if (static_cast<int>(a.size() + b.size()) - 2 > max_vertices) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // Takes `a` up to u, then b's vertices other than v and u, then the rest of `a`. With
            // a = {0, 1, 2} and b = {0, 2, 3} the edge is (2, 0), and the result is {0, 1, 2, 3}.
            std::vector<int> merged(a.begin(), a.begin() + static_cast<long>(i) + 1);
            for (std::size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            merged.insert(merged.end(), a.begin() + static_cast<long>(i) + 1, a.end());
            if (!convex(p, merged)) return false;
            a = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<Vec2>> convex_pieces(std::vector<Vec2> polygon, int max_vertices) {
    if (polygon.size() < 3 || max_vertices < 3) return {};
    // The ear test accepts only left turns, so a clockwise outline, such as a mirrored one, is
    // reversed first.
    if (signed_area(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    std::vector<std::vector<int>> pieces = triangulate(polygon);
    // Starts again after each merge because the list has changed; it ends because every merge
    // leaves one piece fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j)
                if (try_merge(polygon, pieces[i], pieces[j], max_vertices)) {
                    // `j` is greater than `i`, so erasing it leaves the merged piece in place.
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    std::vector<std::vector<Vec2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vec2> pts;
        for (int i : piece) pts.push_back(polygon[i]);
        out.push_back(std::move(pts));
    }
    return out;
}

void add_polygon(ShapeList& out, const std::vector<Vec2>& polygon) {
    // Box2D welds points closer than half the linear slop and rejects pieces left flat.
    const float min_area = b2_linearSlop * b2_linearSlop;
    for (const auto& piece : convex_pieces(polygon, b2_maxPolygonVertices)) {
        if (signed_area(piece) < min_area) continue;
        std::vector<b2Vec2> pts;
        for (Vec2 v : piece) {
            bool close = false;
            // Compares with the points already kept, so the first of a close group stays; the
            // squared limit equals half the slop squared.
            for (const b2Vec2& q : pts)
                if (b2DistanceSquared(q, {v.x, v.y}) < 0.25f * b2_linearSlop * b2_linearSlop)
                    close = true;
            if (!close) pts.push_back({v.x, v.y});
        }
        // Dropping close points can leave fewer than the three that `Set` requires.
        if (pts.size() < 3) continue;
        b2PolygonShape shape;
        shape.Set(pts.data(), static_cast<int>(pts.size()));
        out.polygons.push_back(shape);
    }
}

}  // namespace engine
