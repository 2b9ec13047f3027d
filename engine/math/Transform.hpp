// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"

namespace qm {

struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform identity() { return {}; }
    static constexpr Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Transform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    // (*this) applied after `o`: result(p) = this(o(p)).
    constexpr Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // False for a transform that squashes the plane (a zero scale): no point maps back.
    constexpr bool isInvertible() const { return a * d - b * c != 0; }
    Transform inverse() const;
    // Axis-aligned bounds of `r` after the transform.
    Rect apply(const Rect& r) const;
};

}  // namespace qm
