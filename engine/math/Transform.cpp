// Inverse and rectangle mapping for 2-D affine transforms.
#include "engine/math/Transform.hpp"

#include <algorithm>

namespace qm {

// Inverts transforms and finds the bounds of transformed rectangles. A transform with a zero
// determinant has no inverse and yields all zeros, which sends every point to (0, 0).
Transform Transform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return Transform{0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Transform::apply(const Rect& r) const {
    // All four corners are mapped because a negative scale or a rotation changes which one is
    // lowest.
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace qm
