"""The things a scene is made of. Each kind draws itself inside its own rectangle
(x, y, w, h in the picture's pixels, y counted down from the top edge), so the rectangle the
document uses as an answer area is exactly the drawn object."""
import math
import random

import cairo
from common import mix, rgba

SPINES = ["#8e3b2f", "#2f5d7c", "#3f6b3a", "#b08a3c", "#5b3f6e", "#7a5230", "#26474f",
          "#a0522d", "#44506e", "#6d2b3d"]


def _wood(c, x, y, w, h, base="#8a5a33", r=4):
    c.rrect(x, y, w, h, r, c.vgrad(y, y + h, [(0, mix(base, "#ffffff", 0.12)),
                                               (1, mix(base, "#000000", 0.25))]))


WINDOW_SKIES = {
    "dawn": [(0, "#4a5a8a"), (0.6, "#e0a0a8"), (1, "#f6d39a")],
    "dusk": [(0, "#4a3f7a"), (0.6, "#e07a58"), (1, "#f4c26b")],
    "rain": [(0, "#5d6670"), (1, "#9aa2aa")],
    "fog": [(0, "#c9cdd2"), (1, "#eef0f0")],
}


def window(c, x, y, w, h, night=False, sky=None, ajar=False, sill=True, **k):
    """`sky` is what shows through it: day, night, dawn, dusk, rain or fog (by default the
    stage's day or night); an `ajar` window has its right pane swung open."""
    if ajar:
        window(c, x, y, w, h, night=night, sky=sky, sill=sill)
        c.rect(x + w / 2, y + 10, w / 2 - 10, h - 20, "#2a2420")
        c.poly([(x + w - 10, y + 4), (x + w + 14, y + 22), (x + w + 14, y + h - 22), (x + w - 10, y + h - 4)],
               "#e8e0d0", "#9a8f7a", 2)
        return
    sky = sky or ("night" if night else "day")
    night = sky == "night"
    c.shadow(x, y, w, h, 6, blur=6, alpha=0.25, dy=4)
    c.rrect(x, y, w, h, 6, "#f4efe6" if not night else "#39405a")
    inner = (x + 10, y + 10, w - 20, h - 20)
    if sky in WINDOW_SKIES:
        c.rect(*inner, c.vgrad(y, y + h, WINDOW_SKIES[sky]))
        if sky in ("dawn", "dusk"):
            c.circle(x + w * 0.3, y + h * 0.8, min(w, h) * 0.12, (1, 0.88, 0.6, 1))
        elif sky == "rain":
            rnd = random.Random(int(x * 5 + y))
            for _ in range(int(w * h / 500)):
                rx, ry = x + 12 + rnd.random() * (w - 30), y + 12 + rnd.random() * (h - 40)
                c.line(rx, ry, rx - 4, ry + 14, (1, 1, 1, 0.6), 1.5)
        c.rect(x + w / 2 - 3, y + 10, 6, h - 20, "#f4efe6")
        c.rect(x + 10, y + h / 2 - 3, w - 20, 6, "#f4efe6")
        if sill:
            c.rrect(x - 6, y + h - 6, w + 12, 12, 3, "#e2d8c6")
        return
    if night:
        sky = c.vgrad(y, y + h, [(0, "#0b1030"), (1, "#2b2f6b")])
    else:
        sky = c.vgrad(y, y + h, [(0, "#8fc3ea"), (1, "#e3f1fb")])
    c.rect(*inner, sky)
    if night:
        c.circle(x + w * 0.7, y + h * 0.3, min(w, h) * 0.09, "#f6f0c8")
        rnd = random.Random(int(x * 7 + y))
        for _ in range(8):
            c.circle(x + 12 + rnd.random() * (w - 24), y + 12 + rnd.random() * (h * 0.6), 1.2,
                     (1, 1, 1, 0.8))
    else:
        c.ellipse(x + w * 0.35, y + h * 0.35, w * 0.18, h * 0.06, (1, 1, 1, 0.85))
    # Mullions
    c.rect(x + w / 2 - 3, y + 10, 6, h - 20, "#f4efe6" if not night else "#39405a")
    c.rect(x + 10, y + h / 2 - 3, w - 20, 6, "#f4efe6" if not night else "#39405a")
    c.rrect(x - 6, y + h - 6, w + 12, 12, 3, "#e2d8c6" if not night else "#2c3248")


def curtains(c, x, y, w, h, color="#9c3d3d", **k):
    for i, side in enumerate((x, x + w - w * 0.22)):
        c.poly([(side, y), (side + w * 0.22, y), (side + w * 0.22 - (w * 0.08 if i == 0 else -w * 0.08) * 0, y + h),
                (side, y + h)], c.hgrad(side, side + w * 0.22, [(0, color), (0.5, mix(color, "#ffffff", 0.25)), (1, mix(color, "#000000", 0.3))]))
    c.rect(x - 6, y - 6, w + 12, 10, "#6b4a2b")


def painting(c, x, y, w, h, night=False, empty=False, **k):
    """An `empty` frame shows the bare wall where its canvas was."""
    c.shadow(x, y, w, h, 2, blur=6, alpha=0.3, dy=5)
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, "#d9b456"), (1, "#9c7a2a")]))
    ix, iy, iw, ih = x + 10, y + 10, w - 20, h - 20
    if empty:
        c.rect(ix, iy, iw, ih, "#3a3430")
        c.rect(ix + 6, iy + 6, iw - 12, ih - 12, "#4a423c")
        return
    c.rect(ix, iy, iw, ih, c.vgrad(iy, iy + ih, [(0, "#f3d9a4"), (1, "#e9a86b")]))
    c.circle(ix + iw * 0.72, iy + ih * 0.35, min(iw, ih) * 0.14, "#fff3c4")
    c.poly([(ix, iy + ih), (ix + iw * 0.35, iy + ih * 0.45), (ix + iw * 0.7, iy + ih)], "#6b8f5a")
    c.poly([(ix + iw * 0.3, iy + ih), (ix + iw * 0.7, iy + ih * 0.55), (ix + iw, iy + ih * 0.8),
            (ix + iw, iy + ih)], "#4f7348")


def portrait(c, x, y, w, h, glow=False, **k):
    """With `glow`, light shines red from the sitter's eyes."""
    c.shadow(x, y, w, h, 2, blur=6, alpha=0.3, dy=5)
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, "#c9a14a"), (1, "#8a6a22")]))
    ix, iy, iw, ih = x + 10, y + 10, w - 20, h - 20
    c.rect(ix, iy, iw, ih, c.vgrad(iy, iy + ih, [(0, "#5a6b7d"), (1, "#2e3946")]))
    c.circle(ix + iw / 2, iy + ih * 0.4, iw * 0.2, "#e9cfb4")
    c.ellipse(ix + iw / 2, iy + ih, iw * 0.38, ih * 0.35, "#2b2b38")
    c.ellipse(ix + iw / 2, iy + ih * 0.27, iw * 0.22, ih * 0.08, "#3a2a20")
    for ex in (-0.08, 0.08):
        ecx, ecy = ix + iw * (0.5 + ex), iy + ih * 0.4
        if glow:
            c.circle(ecx, ecy, iw * 0.07, c.rgrad(ecx, ecy, 0, iw * 0.07, [(0, (1, 0.3, 0.3, 0.9)), (1, (1, 0.2, 0.2, 0))]))
            c.circle(ecx, ecy, iw * 0.02, "#ffd0d0")
        else:
            c.circle(ecx, ecy, iw * 0.015, "#2b2b38")


def dial(c, x, y, w, h, time, face=0.84, marks=12, mark=lambda i: (0.7, 0.78, 2.5),
         hour_hand=(0.45, 4), minute_hand=(0.65, 3), hub=3.5):
    """A wooden wall clock's face showing `time`; `mark(i)` gives the i-th of `marks` marks as
    (inner, outer, width) in parts of the radius, each hand is (length, width). Gives back the
    centre, the face's radius and the hands' angles."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(cx + 3, cy + 5, r, (0, 0, 0, 0.25))
    c.circle(cx, cy, r, c.vgrad(y, y + h, [(0, "#9a6a3a"), (1, "#5e3b1c")]))
    c.circle(cx, cy, r * face, "#fbf6ea")
    for i in range(marks):
        a = i * math.pi / (marks / 2)
        inner, outer, width = mark(i)
        c.line(cx + math.sin(a) * r * inner, cy - math.cos(a) * r * inner,
               cx + math.sin(a) * r * outer, cy - math.cos(a) * r * outer, "#333333", width)
    hh, mm = time
    am = mm / 60 * 2 * math.pi
    ah = (hh % 12 + mm / 60) / 12 * 2 * math.pi
    for angle, (length, width) in ((ah, hour_hand), (am, minute_hand)):
        c.line(cx, cy, cx + math.sin(angle) * r * length, cy - math.cos(angle) * r * length,
               "#222222", width)
    c.circle(cx, cy, hub, "#b22222")
    return cx, cy, r * face, ah, am


def clock(c, x, y, w, h, time=(10, 10), cobweb=False, **k):
    """A `cobweb` strung from the hands to the rim shows the hands have not moved in years."""
    cx, cy, r, ah, am = dial(c, x, y, w, h, time)
    if cobweb:
        _cobweb(c, cx, cy, r, (ah, am))


def _cobweb(c, cx, cy, r, hands):
    # Spokes from the hands' tips out to the rim, with rings across them, over the upper face.
    web = (0.45, 0.45, 0.48, 0.8)
    spokes = [-2.4 + i * 0.6 for i in range(9)]
    for a in spokes:
        c.line(cx, cy, cx + math.sin(a) * r, cy - math.cos(a) * r, web, 1.4)
    for f in (0.35, 0.6, 0.85):
        pts = [(cx + math.sin(a) * r * f, cy - math.cos(a) * r * f) for a in spokes]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, web, 1.2)
    for a in hands:
        c.line(cx + math.sin(a) * r * 0.5, cy - math.cos(a) * r * 0.5, cx + math.sin(a) * r, cy - math.cos(a) * r, web, 1.6)


def clock_back(c, x, y, w, h, carvings=(), label=None, **k):
    """A wall clock turned over: its round wooden back with the hanging hole, `carvings` cut
    into the wood (each a stencil symbol or "feather", with its date beneath, left to right) and a maker's
    paper `label` printed with a stencil symbol."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(cx + 3, cy + 5, r, (0, 0, 0, 0.25))
    c.circle(cx, cy, r, c.vgrad(y, y + h, [(0, "#9a6a3a"), (1, "#5e3b1c")]))
    c.circle(cx, cy, r * 0.88, c.vgrad(y, y + h, [(0, "#b98a55"), (1, "#8a5f33")]), "#5e3b1c", 2)
    for i in range(-3, 4):
        c.line(cx - r * 0.8, cy + i * r * 0.22, cx + r * 0.8, cy + i * r * 0.22 + 3, (0.35, 0.22, 0.1, 0.25), 1.2)
    c.ellipse(cx, cy - r * 0.72, 6, 4, "#2a1a0c")
    cut, lit = "#3a2412", (1, 0.9, 0.7, 0.45)
    step = r * (0.9 if len(carvings) < 3 else 0.62)
    for i, (symbol, date) in enumerate(carvings):
        sx = cx + (i - (len(carvings) - 1) / 2) * step
        sy = cy - r * 0.3
        if symbol == "feather":
            _carved_feather(c, sx, sy, r * 0.2, cut, lit)
        else:
            stencil(c, sx + 1, sy + 1, r * 0.2, symbol, lit)
            stencil(c, sx, sy, r * 0.2, symbol, cut)
        c.text(sx, sy + r * 0.36, date, max(12, int(r * 0.2)), cut)
    if label:
        lw, lh = r * 0.9, r * 0.36
        lx, ly = cx - lw / 2, cy + r * 0.3
        c.rect(lx, ly, lw, lh, "#efe6cc")
        c.rrect(lx + 2, ly + 2, lw - 4, lh - 4, 1, (0, 0, 0, 0), "#8a3a2a", 1)
        stencil(c, lx + lh * 0.55, ly + lh / 2, lh * 0.32, label, "#8a3a2a")
        for j in range(2):
            c.line(lx + lh * 1.05, ly + lh * (0.38 + j * 0.26), lx + lw - 6, ly + lh * (0.38 + j * 0.26), "#8a3a2a", 2)


def grandfather_clock(c, x, y, w, h, time=(4, 0), **k):
    c.shadow(x, y, w, h, 6, blur=8, alpha=0.3)
    _wood(c, x, y + w * 0.3, w, h - w * 0.3, "#6e4325")
    c.rrect(x - 4, y + w * 0.25, w + 8, w * 0.12, 4, "#55331b")
    c.ellipse(x + w / 2, y + w * 0.3, w / 2, w * 0.3, "#6e4325")
    clock(c, x + w * 0.12, y + w * 0.3, w * 0.76, w * 0.76, time=time)
    px, py = x + w * 0.3, y + w * 1.2
    c.rrect(px, py, w * 0.4, h - w * 1.4, 6, "#3a2412")
    c.line(x + w / 2, py + 6, x + w / 2, py + (h - w * 1.4) * 0.7, "#d4b060", 3)
    c.circle(x + w / 2, py + (h - w * 1.4) * 0.72, w * 0.1, "#d4b060")


def bookshelf(c, x, y, w, h, seed=1, gap_row=None, gap=(0.35, 0.68), gap_dark=False, **k):
    """`gap_row` leaves a row with books taken out between the fractions `gap` of its width.
    With `gap_dark` nothing was taken out there: the row holds a set of volumes bound as dark as the shelf's back."""
    c.shadow(x, y, w, h, 4, blur=8, alpha=0.3)
    _wood(c, x, y, w, h, "#6b4326")
    rows = max(2, int(h // 80))
    rh = (h - 16) / rows
    rnd = random.Random(seed)
    for r in range(rows):
        sy = y + 8 + r * rh
        c.rect(x + 8, sy, w - 16, rh - 8, "#3b2414")
        bx = x + 10
        while bx < x + w - 18:
            bw = rnd.randint(9, 17)
            bh = rh - 8 - rnd.randint(4, 16)
            if bx + bw > x + w - 10:
                break
            col = SPINES[rnd.randrange(len(SPINES))]
            if r == gap_row and x + w * gap[0] < bx < x + w * gap[1]:
                if gap_dark:
                    _dark_volume(c, bx, sy + rh - 8 - bh, bw, bh)
                bx += bw + 1
                continue
            c.rect(bx, sy + rh - 8 - bh, bw, bh, c.hgrad(bx, bx + bw, [(0, mix(col, "#ffffff", 0.2)), (1, mix(col, "#000000", 0.2))]))
            c.rect(bx + 2, sy + rh - 8 - bh + 8, bw - 4, 3, (1, 1, 0.8, 0.5))
            bx += bw + rnd.choice((0, 1, 1, 2))
        c.rect(x + 4, sy + rh - 8, w - 8, 8, "#8a5a33")


def books(c, x, y, w, h, seed=3, **k):
    rnd = random.Random(seed)
    n = 3
    bh = h / n
    for i in range(n):
        col = SPINES[rnd.randrange(len(SPINES))]
        off = rnd.uniform(0, w * 0.12)
        by = y + h - (i + 1) * bh
        c.rrect(x + off, by, w - w * 0.12, bh - 1, 2, c.vgrad(by, by + bh, [(0, mix(col, "#ffffff", 0.2)), (1, col)]))
        c.rect(x + off + w * 0.08, by + bh * 0.25, w - w * 0.12 - w * 0.1, bh * 0.5, (1, 1, 1, 0.75))


def book(c, x, y, w, h, color="#8e3b2f", **k):
    c.rrect(x, y + h * 0.25, w, h * 0.75, 3, mix(color, "#000000", 0.2))
    c.poly([(x + 3, y + h * 0.25), (x + w * 0.5, y), (x + w - 3, y + h * 0.25)], "#f7f1e3")
    c.rrect(x + 2, y + h * 0.3, w - 4, h * 0.55, 2, color)


def desk(c, x, y, w, h, color="#7b4b2a", **k):
    c.shadow(x, y, w, h, 4, blur=8, alpha=0.25)
    top = max(18, h * 0.14)
    _wood(c, x, y, w, top, color, r=3)
    c.rect(x + 8, y + top, w * 0.36, h - top, mix(color, "#000000", 0.15))
    for i in range(3):
        dy = y + top + 6 + i * (h - top - 12) / 3
        c.rrect(x + 14, dy, w * 0.36 - 12, (h - top - 12) / 3 - 6, 2, mix(color, "#ffffff", 0.08))
        c.circle(x + 8 + w * 0.18, dy + (h - top - 12) / 6 - 3, 3, "#d4b060")
    c.rect(x + w - 22, y + top, 14, h - top, mix(color, "#000000", 0.2))


def table(c, x, y, w, h, cloth="#f3efe6", **k):
    c.ellipse(x + w / 2, y + h - 4, w * 0.35, 8, (0, 0, 0, 0.2))
    c.rect(x + w * 0.15, y + h * 0.2, 10, h * 0.8, "#6b4326")
    c.rect(x + w * 0.85 - 10, y + h * 0.2, 10, h * 0.8, "#6b4326")
    c.ellipse(x + w / 2, y + h * 0.16, w / 2, h * 0.16, mix(cloth, "#000000", 0.1))
    c.ellipse(x + w / 2, y + h * 0.13, w / 2, h * 0.13, cloth)
    c.poly([(x, y + h * 0.13), (x + w, y + h * 0.13), (x + w * 0.95, y + h * 0.42), (x + w * 0.05, y + h * 0.42)], cloth)
    c.line(x + w * 0.05, y + h * 0.42, x + w * 0.95, y + h * 0.42, mix(cloth, "#000000", 0.2), 2)


def lamp(c, x, y, w, h, on=True, **k):
    if on:
        c.circle(x + w / 2, y + h * 0.3, w * 0.9, c.rgrad(x + w / 2, y + h * 0.3, 0, w * 0.9, [(0, (1, 0.92, 0.6, 0.45)), (1, (1, 0.9, 0.6, 0))]))
    c.ellipse(x + w / 2, y + h - 5, w * 0.35, 5, "#3a3a3a")
    c.rect(x + w / 2 - 3, y + h * 0.35, 6, h * 0.62, "#8c7a4a")
    c.poly([(x + w * 0.18, y + h * 0.38), (x + w * 0.82, y + h * 0.38), (x + w * 0.68, y), (x + w * 0.32, y)],
           c.vgrad(y, y + h * 0.38, [(0, "#2f6b4f"), (1, "#1d4a35")]))
    if on:
        c.ellipse(x + w / 2, y + h * 0.38, w * 0.3, 4, (1, 0.95, 0.7, 0.9))


def floor_lamp(c, x, y, w, h, on=True, **k):
    if on:
        c.circle(x + w / 2, y + h * 0.15, w * 0.9, c.rgrad(x + w / 2, y + h * 0.15, 0, w * 0.9, [(0, (1, 0.92, 0.6, 0.4)), (1, (1, 0.9, 0.6, 0))]))
    c.ellipse(x + w / 2, y + h - 5, w * 0.35, 6, "#333333")
    c.rect(x + w / 2 - 3, y + h * 0.25, 6, h * 0.73, "#4a4a4a")
    c.poly([(x + w * 0.1, y + h * 0.27), (x + w * 0.9, y + h * 0.27), (x + w * 0.72, y), (x + w * 0.28, y)], "#e9dcc0")


def cup(c, x, y, w, h, steam=True, color="#ffffff", **k):
    c.ellipse(x + w / 2, y + h - 4, w / 2, 4, "#dddddd")
    c.poly([(x + w * 0.12, y + h * 0.35), (x + w * 0.78, y + h * 0.35), (x + w * 0.7, y + h - 6), (x + w * 0.2, y + h - 6)], color, "#999999", 1)
    c.cr.new_sub_path()
    c.cr.arc(x + w * 0.8, y + h * 0.55, h * 0.14, -1.6, 1.6)
    c.stroke("#999999", 3)
    c.ellipse(x + w * 0.45, y + h * 0.36, w * 0.33, 3, "#6b3b1f")
    if steam:
        for i in range(2):
            sx = x + w * (0.35 + i * 0.2)
            c.cr.move_to(sx, y + h * 0.3)
            c.cr.curve_to(sx - 6, y + h * 0.18, sx + 6, y + h * 0.1, sx, y)
            c.stroke((0.6, 0.6, 0.6, 0.6), 2)


def teapot(c, x, y, w, h, color="#e8e2d0", **k):
    c.ellipse(x + w * 0.5, y + h * 0.6, w * 0.34, h * 0.38, color, "#8a8070", 1.5)
    c.poly([(x + w * 0.8, y + h * 0.6), (x + w, y + h * 0.3), (x + w * 0.95, y + h * 0.28), (x + w * 0.78, y + h * 0.5)], color, "#8a8070", 1.5)
    c.cr.new_sub_path()
    c.cr.arc(x + w * 0.16, y + h * 0.58, h * 0.2, 1.6, 4.7)
    c.stroke("#8a8070", 4)
    c.ellipse(x + w * 0.5, y + h * 0.24, w * 0.16, h * 0.06, mix(color, "#000000", 0.1))
    c.circle(x + w * 0.5, y + h * 0.15, w * 0.05, "#8a8070")
    c.rect(x + w * 0.2, y + h * 0.6, w * 0.6, h * 0.06, "#3f6b9a")


def chair(c, x, y, w, h, color="#7a4a28", **k):
    c.ellipse(x + w / 2, y + h - 3, w * 0.5, 5, (0, 0, 0, 0.2))
    c.rect(x + w * 0.08, y, w * 0.12, h, mix(color, "#000000", 0.1))
    c.rrect(x + w * 0.08, y + h * 0.05, w * 0.12, h * 0.45, 3, color)
    for i in range(3):
        c.rect(x + w * 0.08, y + h * (0.08 + i * 0.13), w * 0.4, 6, color)
    c.rrect(x, y + h * 0.52, w, h * 0.08, 3, mix(color, "#ffffff", 0.1))
    c.rect(x + w * 0.82, y + h * 0.6, w * 0.1, h * 0.4, mix(color, "#000000", 0.2))
    c.rect(x + w * 0.08, y + h * 0.6, w * 0.1, h * 0.4, mix(color, "#000000", 0.2))


def sofa(c, x, y, w, h, color="#7d2f3a", **k):
    c.shadow(x, y, w, h, 10, blur=8, alpha=0.25)
    c.rrect(x + w * 0.05, y, w * 0.9, h * 0.6, 14, mix(color, "#000000", 0.1))
    c.rrect(x, y + h * 0.35, w, h * 0.45, 12, color)
    c.rrect(x, y + h * 0.3, w * 0.12, h * 0.55, 10, mix(color, "#ffffff", 0.1))
    c.rrect(x + w * 0.88, y + h * 0.3, w * 0.12, h * 0.55, 10, mix(color, "#ffffff", 0.1))
    c.rrect(x + w * 0.14, y + h * 0.38, w * 0.35, h * 0.18, 8, mix(color, "#ffffff", 0.15))
    c.rrect(x + w * 0.51, y + h * 0.38, w * 0.35, h * 0.18, 8, mix(color, "#ffffff", 0.15))
    c.rect(x + w * 0.06, y + h * 0.8, w * 0.06, h * 0.2, "#3a2412")
    c.rect(x + w * 0.88, y + h * 0.8, w * 0.06, h * 0.2, "#3a2412")


def rug(c, x, y, w, h, color="#8c3a3a", **k):
    c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, mix(color, "#000000", 0.15))
    c.ellipse(x + w / 2, y + h / 2, w * 0.46, h * 0.4, color)
    c.ellipse(x + w / 2, y + h / 2, w * 0.34, h * 0.27, None or mix(color, "#e8c070", 0.5))
    c.ellipse(x + w / 2, y + h / 2, w * 0.22, h * 0.15, color)


def plant(c, x, y, w, h, **k):
    pot_h = h * 0.3
    for i, (dx, ang, L) in enumerate(((0, -0.5, 0.75), (0, 0.5, 0.75), (0, 0, 0.9), (0, -1.0, 0.55), (0, 1.0, 0.55))):
        bx, by = x + w / 2, y + h - pot_h
        tx, ty = bx + math.sin(ang) * w * 0.5, by - math.cos(ang) * (h - pot_h) * L
        c.cr.move_to(bx, by)
        c.cr.curve_to(bx + (tx - bx) * 0.2 - 10, by - (by - ty) * 0.5, tx - 8, ty + 10, tx, ty)
        c.cr.curve_to(tx + 8, ty + 14, bx + (tx - bx) * 0.3 + 10, by - (by - ty) * 0.4, bx, by)
        c.fill(mix("#3f7a3a", "#9acd60", i * 0.15))
    c.poly([(x + w * 0.18, y + h - pot_h), (x + w * 0.82, y + h - pot_h), (x + w * 0.72, y + h), (x + w * 0.28, y + h)],
           c.vgrad(y + h - pot_h, y + h, [(0, "#c0643a"), (1, "#8a4124")]))
    c.rect(x + w * 0.15, y + h - pot_h - 2, w * 0.7, pot_h * 0.18, "#cf7448")


def vase(c, x, y, w, h, color="#3f6b9a", **k):
    fl = ["#e34f5f", "#f2c84b", "#f08fb0", "#ffffff"]
    for i in range(5):
        fx = x + w * (0.2 + i * 0.15)
        fy = y + h * (0.1 + (i % 2) * 0.12)
        c.line(x + w / 2, y + h * 0.5, fx, fy, "#4d7f3a", 2)
        c.circle(fx, fy, w * 0.1, fl[i % 4])
        c.circle(fx, fy, w * 0.035, "#f7d24b")
    c.cr.move_to(x + w * 0.38, y + h * 0.45)
    c.cr.curve_to(x + w * 0.1, y + h * 0.6, x + w * 0.2, y + h, x + w * 0.35, y + h)
    c.cr.line_to(x + w * 0.65, y + h)
    c.cr.curve_to(x + w * 0.8, y + h, x + w * 0.9, y + h * 0.6, x + w * 0.62, y + h * 0.45)
    c.cr.close_path()
    c.fill(c.hgrad(x, x + w, [(0, mix(color, "#ffffff", 0.25)), (1, mix(color, "#000000", 0.25))]))


def key(c, x, y, w, h, color="#d4a93c", tag=None, teeth=None, collar=False, **k):
    """`tag` hangs a paper label with that mark (a stencil symbol) from the key's bow;
    `teeth` are the heights (1-3) of the bit's teeth from the bow outwards; a `collar` is a
    ring round the shaft just past the bow."""
    r = min(h * 0.45, w * 0.22)
    cx, cy = x + r + 2, y + h / 2
    c.circle(cx, cy, r, color, mix(color, "#000000", 0.35), 2)
    c.circle(cx, cy, r * 0.45, (0, 0, 0, 0))
    c.cr.set_operator(0)
    c.circle(cx, cy, r * 0.4, (0, 0, 0, 1))
    c.cr.set_operator(2)
    c.rrect(cx + r * 0.8, cy - h * 0.09, w - r * 2 - 4, h * 0.18, 2, color)
    if collar:
        _collar(c, cx, cy, r, h, color, mix(color, "#000000", 0.35))
    if teeth:
        _teeth(c, x, cy, w, h, teeth, color)
    else:
        c.rect(x + w * 0.78, cy, w * 0.07, h * 0.3, color)
        c.rect(x + w * 0.9, cy, w * 0.07, h * 0.22, color)
    if tag:
        # The label hangs down from the bow, so it stays inside the key's own rectangle.
        tw = min(w * 0.34, h * 0.5)
        tx, ty = cx - tw / 2, y + h - tw * 1.1
        c.line(cx, cy + r * 0.6, cx, ty, "#8a6a4a", 1.5)
        c.rrect(tx, ty, tw, tw * 1.1, 2, "#f4ecd8", "#8a6a4a", 1.5)
        stencil(c, cx, ty + tw * 0.55, tw * 0.38, tag, "#3a2412")


def _teeth(c, x, cy, w, h, teeth, color):
    # Teeth side by side along the far end of the shaft, each one step of height per unit.
    tw = w * 0.38 / len(teeth)
    for i, t in enumerate(teeth):
        c.rect(x + w * 0.58 + i * tw, cy, tw - 1, h * 0.09 + h * 0.11 * t, color)


def _collar(c, cx, cy, r, h, color, edge=None):
    # A ring round the shaft just past the bow, as tall as the shaft is thick twice over.
    c.rrect(cx + r * 1.1, cy - h * 0.22, 7, h * 0.44, 2, color, edge, 1.5)


def key_mould(c, x, y, w, h, teeth=(3, 1, 2), collar=False, **k):
    """A locksmith's wax mould: a key pressed into a block of red wax, teeth and all."""
    c.shadow(x, y, w, h, 4, blur=4, alpha=0.3, dy=3)
    c.rrect(x, y, w, h, 5, c.vgrad(y, y + h, [(0, "#b8483c"), (1, "#7e2a22")]))
    ix, iy, iw, ih = x + w * 0.06, y + h * 0.1, w * 0.88, h * 0.8
    r = min(ih * 0.45, iw * 0.22)
    cx, cy = ix + r + 2, iy + ih / 2
    hollow = "#4e1612"
    c.circle(cx, cy, r, hollow)
    c.circle(cx, cy, r * 0.4, "#9a3a30")
    c.rrect(cx + r * 0.8, cy - ih * 0.09, iw - r * 2 - 4, ih * 0.18, 2, hollow)
    if collar:
        _collar(c, cx, cy, r, ih, hollow)
    _teeth(c, ix, cy, iw, ih, teeth, hollow)


def letter(c, x, y, w, h, seal="#b3262e", mark=None, **k):
    """`mark` presses a larger seal with that stamp: "feather" (the Quill's), "pen" (a quill pen,
    the same feather with a steel nib on its quill end) or a stencil symbol."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#f6efdc")
    c.poly([(x, y), (x + w / 2, y + h * 0.55), (x + w, y)], "#e9dfc4", "#c9bc9c", 1)
    if mark:
        sr = min(w, h) * 0.24
        sx, sy = x + w / 2, y + h * 0.55
        c.circle(sx, sy, sr, seal, mix(seal, "#ffffff", 0.3), 2)
        if mark == "feather":
            feather(c, sx - sr * 0.6, sy - sr * 0.6, sr * 1.2, sr * 1.2, color="#e8dcc0")
        elif mark == "pen":
            _pen_mark(c, sx - sr * 0.45, sy - sr * 0.75, sr * 1.2, sr * 1.2, "#e8dcc0", seal)
        else:
            stencil(c, sx, sy, sr * 0.55, mark, "#e8dcc0")
        return
    c.circle(x + w / 2, y + h * 0.55, min(w, h) * 0.14, seal)
    # The wax seal carries a little quill
    qx, qy, qr = x + w / 2, y + h * 0.55, min(w, h) * 0.1
    c.line(qx - qr * 0.6, qy + qr * 0.6, qx + qr * 0.6, qy - qr * 0.6, "#f3d9a4", 1.6)


def note(c, x, y, w, h, strip=False, **k):
    """A scrap of ruled paper; a `strip` is a long torn one curled like a feather, ink on its
    end, and told from one by its ruled lines and the lack of a shaft."""
    if strip:
        _vane(c, x, y, w, h)
        c.cr.save()
        c.cr.clip_preserve()
        c.fill(c.hgrad(x, x + w, [(0, "#ece6d6"), (1, "#fffdf3")]))
        for i in range(-3, 6):
            ox = x + w * 0.12 * i
            c.line(ox, y + h, ox + w * 0.7, y, "#a9b1c2", 1.1)
        _vane_tip(c, x, y, w, h)
        c.fill("#1a1a1a")
        c.cr.restore()
        # The torn end: a ragged edge where a feather has its quill.
        x0, y0 = x + w * 0.1, y + h * 0.92
        c.poly([(x0 - 3, y0 - 7), (x0 + 2, y0 - 2), (x0 - 1, y0 + 2), (x0 + 5, y0 + 3), (x0 + 3, y0 - 4)], "#fffdf3")
        return
    c.cr.save()
    c.cr.translate(x + w / 2, y + h / 2)
    c.cr.rotate(-0.08)
    c.rect(-w / 2 + 3, -h / 2 + 4, w, h, (0, 0, 0, 0.18))
    c.rect(-w / 2, -h / 2, w, h, "#fffdf3")
    for i in range(1, int(h // 12)):
        c.line(-w / 2 + 6, -h / 2 + i * 12, w / 2 - 6 - (i % 3) * 8, -h / 2 + i * 12, "#8a93a8", 1.5)
    c.cr.restore()


def _vane(c, x, y, w, h):
    # A feather's outline laid diagonally across its rectangle, as a path.
    x0, y0, x1, y1 = x + w * 0.1, y + h * 0.92, x + w * 0.92, y + h * 0.08
    c.cr.move_to(x0, y0)
    c.cr.curve_to(x + w * 0.2, y + h * 0.4, x + w * 0.55, y + h * 0.05, x1, y1)
    c.cr.curve_to(x + w * 0.85, y + h * 0.45, x + w * 0.5, y + h * 0.8, x0, y0)


def _vane_tip(c, x, y, w, h):
    # The top end of the vane, as a path.
    x1, y1 = x + w * 0.92, y + h * 0.08
    c.cr.move_to(x + w * 0.62, y + h * 0.2)
    c.cr.curve_to(x + w * 0.75, y + h * 0.1, x + w * 0.85, y + h * 0.09, x1, y1)
    c.cr.curve_to(x + w * 0.9, y + h * 0.25, x + w * 0.8, y + h * 0.35, x + w * 0.7, y + h * 0.38)
    c.cr.close_path()


def feather(c, x, y, w, h, color="#f4f1ea", tip=None, band=None, root=None, **k):
    """`tip` paints the top end of the vane in that colour (the Quill's are dipped black);
    `band` paints a bar of that colour across the vane short of its end, leaving the tip
    beyond it the feather's own colour; `root` paints the bottom end, where the bare quill
    (then drawn long and pale) comes out, and leaves the tip the feather's own colour."""
    # The thief's calling card: a quill laid diagonally across its rectangle.
    x0, y0, x1, y1 = x + w * 0.1, y + h * 0.92, x + w * 0.92, y + h * 0.08
    _vane(c, x, y, w, h)
    c.fill(c.hgrad(x, x + w, [(0, mix(color, "#000000", 0.15)), (1, color)]))
    if tip:
        _vane_tip(c, x, y, w, h)
        c.fill(tip)
    if band:
        # A wide stroke across the shaft from 56 % to 76 % of its length, clipped to the vane.
        mx, my = x0 + (x1 - x0) * 0.66, y0 + (y1 - y0) * 0.66
        dx, dy = (x1 - x0), (y1 - y0)
        c.cr.save()
        _vane(c, x, y, w, h)
        c.cr.clip()
        c.line(mx - dy, my + dx, mx + dy, my - dx, band, math.hypot(dx, dy) * 0.2)
        c.cr.restore()
    if root:
        # The tip's patch turned half a turn about the middle lands on the root end.
        c.cr.save()
        c.cr.translate(x + w / 2, y + h / 2)
        c.cr.rotate(math.pi)
        c.cr.translate(-x - w / 2, -y - h / 2)
        _vane_tip(c, x, y, w, h)
        c.cr.restore()
        c.fill(root)
    c.line(x0, y0, x1, y1, "#6b5a44", 1.5)
    if root:
        c.line(x0, y0, x0 - w * 0.16, y0 + h * 0.1, "#e6dcc4", 3)
    else:
        c.line(x0, y0, x0 - w * 0.06, y0 + h * 0.06, "#2a2a2a", 2)


def footprints(c, x, y, w, h, color="#5a4632", shape="shoe", **k):
    """A trail across the rectangle: shoe prints, or the `paw` or `bird` prints of animals."""
    if shape != "shoe":
        return _animal_prints(c, x, y, w, h, color, shape)
    n = max(3, int(max(w, h) // 45))
    for i in range(n):
        t = (i + 0.5) / n
        px = x + w * t
        py = y + h * (0.35 if i % 2 else 0.65) if w >= h else y + h * t
        if h > w:
            px = x + w * (0.35 if i % 2 else 0.65)
        rs = min(w, h) * 0.16 if w >= h else min(w, h) * 0.2
        c.ellipse(px, py, rs * 1.2 if w >= h else rs * 0.7, rs * 0.7 if w >= h else rs * 1.2, (*rgba(color)[:3], 0.75))
        off = rs * 1.6
        if w >= h:
            c.ellipse(px - off, py, rs * 0.55, rs * 0.5, (*rgba(color)[:3], 0.75))
        else:
            c.ellipse(px, py + off, rs * 0.5, rs * 0.55, (*rgba(color)[:3], 0.75))


def _animal_prints(c, x, y, w, h, color, shape):
    col = (*rgba(color)[:3], 0.85)
    along = w >= h
    n = max(3, int(max(w, h) // 34))
    for i in range(n):
        t = (i + 0.5) / n
        side = 0.3 if i % 2 else 0.7
        px, py = (x + w * t, y + h * side) if along else (x + w * side, y + h * t)
        _animal_print(c, px, py, min(w, h) * 0.13, shape, col)


def _animal_print(c, px, py, r, shape, col, heading=-math.pi / 2):
    """One `paw` or three-toed `bird` print of size `r`, its toes towards `heading` (up by
    default)."""
    c.cr.save()
    c.cr.translate(px, py)
    c.cr.rotate(heading + math.pi / 2)
    if shape == "paw":
        c.ellipse(0, r * 0.3, r * 0.7, r * 0.55, col)
        for dx in (-0.7, 0, 0.7):
            c.circle(dx * r, -r * 0.55 - (0.15 * r if dx == 0 else 0), r * 0.28, col)
    else:
        for a in (-0.5, 0, 0.5):
            c.line(0, r * 0.5, math.sin(a) * r, -math.cos(a) * r, col, 2.5)
        c.line(0, r * 0.5, 0, r * 0.95, col, 2.5)
    c.cr.restore()


def door(c, x, y, w, h, color="#6e4325", **k):
    c.rect(x - 8, y - 8, w + 16, h + 8, "#e8dcc4")
    _wood(c, x, y, w, h, color, r=2)
    for r in ((0.1, 0.06, 0.8, 0.38), (0.1, 0.52, 0.8, 0.42)):
        c.rrect(x + w * r[0], y + h * r[1], w * r[2], h * r[3], 3, mix(color, "#ffffff", 0.08), mix(color, "#000000", 0.3), 2)
    c.circle(x + w * 0.85, y + h * 0.5, w * 0.05, "#d4b060")


def phone(c, x, y, w, h, color="#1f1f24", **k):
    c.poly([(x + w * 0.1, y + h), (x + w * 0.9, y + h), (x + w * 0.8, y + h * 0.35), (x + w * 0.2, y + h * 0.35)], color)
    c.circle(x + w / 2, y + h * 0.66, h * 0.2, "#e6e0d0")
    for i in range(8):
        a = i * 0.7 + 0.5
        c.circle(x + w / 2 + math.cos(a) * h * 0.13, y + h * 0.66 + math.sin(a) * h * 0.13, h * 0.035, color)
    c.rrect(x, y + h * 0.12, w, h * 0.2, h * 0.1, color)
    c.rrect(x, y, w * 0.25, h * 0.32, 5, color)
    c.rrect(x + w * 0.75, y, w * 0.25, h * 0.32, 5, color)


def umbrella(c, x, y, w, h, color="#2d4f7c", wet=False, sleeve=False, **k):
    """`wet` beads the cloth with drops over a puddle; `wet="shaken"` is one shaken off at the
    door: the cloth shows no drops, but the water it shed still lies in a puddle at its foot.
    A `sleeve` is a clear plastic bag pulled over the cloth at the door, sealed past the tip and
    open round the handle, that keeps the water in."""
    if wet == "shaken":
        c.ellipse(x + w / 2, y + h - 3, w * 0.7, 6, (0.45, 0.6, 0.8, 0.8), "#4a6a8a", 1.5)
        c.ellipse(x + w * 0.62, y + h - 5, w * 0.2, 2, (0.85, 0.93, 1, 0.9))
    elif wet:
        _rain_drops(c, x, y, w, h)
    c.poly([(x + w * 0.5, y), (x + w * 0.85, y + h * 0.75), (x + w * 0.5, y + h * 0.8), (x + w * 0.15, y + h * 0.75)],
           c.hgrad(x, x + w, [(0, mix(color, "#ffffff", 0.2)), (1, mix(color, "#000000", 0.3))]))
    c.line(x + w * 0.5, y + h * 0.8, x + w * 0.5, y + h * 0.92, "#3a2412", 4)
    c.cr.new_sub_path()
    c.cr.arc(x + w * 0.38, y + h * 0.92, w * 0.12, 0, 3.14)
    c.stroke("#3a2412", 4)
    if sleeve:
        _umbrella_sleeve(c, x, y, w, h)


def _rain_drops(c, x, y, w, h, puddle=0.7):
    """Drops beading a thing brought in out of the rain, over the puddle at its foot."""
    c.ellipse(x + w / 2, y + h - 3, w * puddle, 5, (0.45, 0.6, 0.8, 0.6))
    for dx, dy in ((0.2, 0.5), (0.75, 0.6), (0.45, 0.35), (0.3, 0.8), (0.7, 0.85)):
        c.ellipse(x + w * dx, y + h * dy, 2.5, 4, (0.8, 0.9, 1, 0.95), "#5a7a9a", 1)


def candle(c, x, y, w, h, lit=True, length=1.0, drips=False, runs=False, dish=False, **k):
    """`length` below 1 is a candle burned down; its holder stays where it is. `runs` are
    runs of wax set down its side, `drips` spatters of wax on the table round its foot; a
    `dish` under the holder catches them inside its raised rim instead."""
    foot = y + h
    if dish:
        _candle_dish(c, x, foot, w, h)
    if length < 1:
        drop = h * 0.6 * (1 - length)
        y, h = y + drop, h - drop
        c.ellipse(x + w / 2, y + h * 0.86 - 2, w * 0.3, h * 0.03 + 2, "#f6f0e0")
    if lit:
        c.circle(x + w / 2, y + h * 0.12, w * 0.9, c.rgrad(x + w / 2, y + h * 0.12, 0, w * 0.9, [(0, (1, 0.85, 0.4, 0.5)), (1, (1, 0.8, 0.4, 0))]))
        c.ellipse(x + w / 2, y + h * 0.12, w * 0.1, h * 0.09, "#ffcf4a")
    c.rect(x + w * 0.35, y + h * 0.22, w * 0.3, h * 0.6, "#f6f0e0")
    c.ellipse(x + w / 2, y + h * 0.86, w * 0.45, h * 0.06, "#c9a14a")
    c.rect(x + w * 0.4, y + h * 0.82, w * 0.2, h * 0.12, "#b08a3c")
    c.ellipse(x + w / 2, y + h * 0.96, w * 0.35, h * 0.04, "#9c7a2a")
    wax, edge = "#f7e7b8", "#a8894a"
    if runs:
        for dx, run in ((0.33, 0.4), (0.56, 0.3), (0.45, 0.2)):
            c.rrect(x + w * dx, y + h * 0.2, w * 0.11, h * run, w * 0.05, wax, edge, 1.2)
    if drips:
        for dx, dy, r in ((0.1, -0.04, 0.13), (0.9, -0.03, 0.15), (0.28, 0.0, 0.1), (0.74, -0.1, 0.09)):
            c.ellipse(x + w * dx, foot + h * dy, w * r * 1.4, w * r * 0.9, wax, edge, 1.2)


def safe(c, x, y, w, h, **k):
    c.shadow(x, y, w, h, 6, blur=8, alpha=0.3)
    c.rrect(x, y, w, h, 6, c.vgrad(y, y + h, [(0, "#6d7480"), (1, "#3b4048")]))
    c.rrect(x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.84, 4, "#4b525c", "#2a2e34", 2)
    c.circle(x + w * 0.45, y + h * 0.5, min(w, h) * 0.18, "#c9ccd2", "#2a2e34", 2)
    c.circle(x + w * 0.45, y + h * 0.5, min(w, h) * 0.05, "#2a2e34")
    c.rect(x + w * 0.75, y + h * 0.4, w * 0.06, h * 0.2, "#c9ccd2")


def bottle(c, x, y, w, h, color="#2e5a3a", **k):
    c.rrect(x + w * 0.38, y, w * 0.24, h * 0.1, 2, "#8a2a2a")
    c.rect(x + w * 0.4, y + h * 0.08, w * 0.2, h * 0.25, color)
    c.rrect(x + w * 0.1, y + h * 0.3, w * 0.8, h * 0.7, w * 0.25, c.hgrad(x, x + w, [(0, mix(color, "#ffffff", 0.3)), (1, mix(color, "#000000", 0.3))]))
    c.rect(x + w * 0.18, y + h * 0.52, w * 0.64, h * 0.22, "#efe4c8")


def hat(c, x, y, w, h, color="#2b2b30", **k):
    c.ellipse(x + w / 2, y + h * 0.82, w / 2, h * 0.16, color)
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.8, w * 0.3, 3.14159, 0)
    c.cr.close_path()
    c.fill(c.hgrad(x, x + w, [(0, mix(color, "#ffffff", 0.15)), (1, color)]))
    c.rect(x + w * 0.2, y + h * 0.66, w * 0.6, h * 0.1, "#7a2a2a")


def coat_rack(c, x, y, w, h, coat="#5a4a3a", **k):
    c.rect(x + w / 2 - 4, y, 8, h, "#4a3020")
    c.ellipse(x + w / 2, y + h - 4, w * 0.35, 6, "#3a2412")
    c.poly([(x + w * 0.5, y + h * 0.08), (x + w * 0.9, y + h * 0.25), (x + w * 0.95, y + h * 0.75), (x + w * 0.05, y + h * 0.75),
            (x + w * 0.1, y + h * 0.25)], c.hgrad(x, x + w, [(0, mix(coat, "#ffffff", 0.15)), (1, mix(coat, "#000000", 0.25))]))
    c.line(x + w * 0.5, y + h * 0.1, x + w * 0.5, y + h * 0.74, mix(coat, "#000000", 0.4), 2)
    for i in range(3):
        c.circle(x + w * 0.56, y + h * (0.3 + i * 0.13), 3, "#d4b060")


def bag(c, x, y, w, h, color="#7a4a28", **k):
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.35, w * 0.22, 3.14159, 0)
    c.stroke(mix(color, "#000000", 0.3), 5)
    c.rrect(x, y + h * 0.3, w, h * 0.7, 10, c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.15)), (1, mix(color, "#000000", 0.2))]))
    c.rect(x + w * 0.45, y + h * 0.4, w * 0.1, h * 0.15, "#d4b060")


def crate(c, x, y, w, h, symbol=None, dusty=False, handprints=False, **k):
    """`symbol` stencils a mark on the front (anchor, fish, star or gull); a `dusty` crate has
    not been touched for a long time, unless `handprints` wiped through its dust lately."""
    c.shadow(x, y, w, h, 2, blur=5, alpha=0.25)
    c.rect(x, y, w, h, "#b5874f")
    for i in range(1, 4):
        c.line(x, y + h * i / 4, x + w, y + h * i / 4, "#8a6235", 2)
    c.rect(x, y, w, h * 0.1, "#9c6e3e")
    c.rect(x, y + h * 0.9, w, h * 0.1, "#9c6e3e")
    c.line(x + 4, y + h - 4, x + w - 4, y + 4, "#8a6235", 6)
    if symbol:
        s = min(w, h) * 0.28
        c.circle(x + w / 2, y + h / 2, s * 1.25, "#e8d6b0", "#5a3a1a", 2)
        stencil(c, x + w / 2, y + h / 2, s, symbol, "#3a2412")
    if dusty:
        c.rect(x, y, w, h, (0.85, 0.84, 0.8, 0.45))
        c.rect(x, y, w, h * 0.12, (0.92, 0.9, 0.86, 0.8))
        if handprints:
            for hx in (x + w * 0.14, x + w * 0.86):
                _handprint(c, hx, y + h * 0.3, min(w, h) * 0.15)


def _handprint(c, cx, cy, s):
    # A hand's clean print in dust: the crate's own wood showing through.
    wood = "#b5874f"
    c.ellipse(cx, cy + s * 0.35, s * 0.55, s * 0.6, wood)
    for i, a in enumerate((-0.55, -0.2, 0.12, 0.42)):
        L = s * (0.95 if i in (1, 2) else 0.8)
        c.line(cx + math.sin(a) * s * 0.3, cy, cx + math.sin(a) * L, cy - math.cos(a) * L, wood, s * 0.22)
    c.line(cx - s * 0.45, cy + s * 0.4, cx - s * 0.9, cy + s * 0.05, wood, s * 0.22)


def _star_points(cx, cy, outer, inner, points):
    """The corners of a star standing on its bottom points, its first point straight up."""
    return [(cx + math.cos(a) * r, cy + math.sin(a) * r)
            for r, a in ((outer if i % 2 == 0 else inner, -math.pi / 2 + i * math.pi / points)
                         for i in range(points * 2))]


def stencil(c, cx, cy, s, symbol, color):
    """A small painted mark: anchor, fish, star, gull, book, bell, leaf, tower or handbell."""
    if symbol == "anchor":
        c.line(cx, cy - s * 0.8, cx, cy + s * 0.7, color, 3)
        c.line(cx - s * 0.45, cy - s * 0.4, cx + s * 0.45, cy - s * 0.4, color, 3)
        c.cr.new_sub_path()
        c.cr.arc(cx, cy + s * 0.1, s * 0.65, 0.4, 2.74)
        c.stroke(color, 3)
    elif symbol == "fish":
        c.ellipse(cx - s * 0.15, cy, s * 0.6, s * 0.32, color)
        c.poly([(cx + s * 0.35, cy), (cx + s * 0.85, cy - s * 0.4), (cx + s * 0.85, cy + s * 0.4)], color)
    elif symbol == "star":
        c.poly(_star_points(cx, cy, s * 0.9, s * 0.38, 5), color)
    elif symbol == "gull":
        c.cr.move_to(cx - s * 0.9, cy)
        c.cr.curve_to(cx - s * 0.5, cy - s * 0.6, cx - s * 0.1, cy - s * 0.4, cx, cy)
        c.cr.curve_to(cx + s * 0.1, cy - s * 0.4, cx + s * 0.5, cy - s * 0.6, cx + s * 0.9, cy)
        c.stroke(color, 3.5)
    elif symbol == "book":
        c.rect(cx - s * 0.8, cy - s * 0.5, s * 0.75, s, color)
        c.rect(cx + s * 0.05, cy - s * 0.5, s * 0.75, s, color)
    elif symbol == "bell":
        c.poly([(cx - s * 0.7, cy + s * 0.5), (cx - s * 0.45, cy - s * 0.5), (cx + s * 0.45, cy - s * 0.5),
                (cx + s * 0.7, cy + s * 0.5)], color)
        c.circle(cx, cy + s * 0.65, s * 0.18, color)
    elif symbol == "leaf":
        # Broad and upright with a short stalk and veins, where a feather is long, thin and slanted.
        c.ellipse(cx, cy - s * 0.1, s * 0.55, s * 0.8, color)
        vein = mix(color, "#000000", 0.65)
        c.line(cx, cy - s * 0.75, cx, cy + s * 0.95, vein, 1.5)
        for i in range(3):
            vy = cy - s * 0.45 + i * s * 0.35
            c.line(cx, vy + s * 0.15, cx - s * 0.38, vy - s * 0.1, vein, 1.2)
            c.line(cx, vy + s * 0.15, cx + s * 0.38, vy - s * 0.1, vein, 1.2)
    elif symbol == "tower":
        c.poly([(cx - s * 0.45, cy + s * 0.85), (cx - s * 0.25, cy - s * 0.5), (cx + s * 0.25, cy - s * 0.5),
                (cx + s * 0.45, cy + s * 0.85)], color)
        c.rect(cx - s * 0.3, cy - s * 0.85, s * 0.6, s * 0.3, color)
    elif symbol == "handbell":
        # A tall hand bell, a tower at a glance, its grip standing where the lamp room would;
        # but the grip rides on a thin neck, with the board between it and the bell, where a tower's
        # cap sits right on its walls.
        c.poly([(cx - s * 0.5, cy + s * 0.85), (cx - s * 0.22, cy - s * 0.3), (cx + s * 0.22, cy - s * 0.3),
                (cx + s * 0.5, cy + s * 0.85)], color)
        c.line(cx, cy - s * 0.3, cx, cy - s * 0.66, color, 3)
        c.rect(cx - s * 0.3, cy - s * 0.96, s * 0.6, s * 0.3, color)


def mirror(c, x, y, w, h, **k):
    c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, "#c9a14a")
    c.ellipse(x + w / 2, y + h / 2, w * 0.42, h * 0.44, c.vgrad(y, y + h, [(0, "#dfe9f0"), (1, "#9fb3c2")]))
    c.line(x + w * 0.35, y + h * 0.25, x + w * 0.5, y + h * 0.15, (1, 1, 1, 0.7), 4)


def glasses(c, x, y, w, h, **k):
    r = min(w * 0.22, h * 0.45)
    c.circle(x + w * 0.27, y + h / 2, r, (0.8, 0.9, 1, 0.35), "#2a2a2a", 3)
    c.circle(x + w * 0.73, y + h / 2, r, (0.8, 0.9, 1, 0.35), "#2a2a2a", 3)
    c.line(x + w * 0.27 + r, y + h / 2 - 2, x + w * 0.73 - r, y + h / 2 - 2, "#2a2a2a", 3)


def pen(c, x, y, w, h, color="#1f2f4f", **k):
    c.cr.save()
    c.cr.translate(x + w / 2, y + h / 2)
    c.cr.rotate(math.atan2(-h, w) if w > h else -1.2)
    L = math.hypot(w, h) * 0.9
    c.rrect(-L / 2, -5, L * 0.8, 10, 5, color)
    c.poly([(L * 0.3, -5), (L / 2, 0), (L * 0.3, 5)], "#d4b060")
    c.rect(-L / 2 + L * 0.2, -5, 4, 10, "#d4b060")
    c.cr.restore()


def camera(c, x, y, w, h, **k):
    c.rrect(x + w * 0.15, y, w * 0.3, h * 0.25, 3, "#2a2a2a")
    c.rrect(x, y + h * 0.18, w, h * 0.82, 8, "#333338")
    c.rect(x, y + h * 0.35, w, h * 0.1, "#8a6a4a")
    c.circle(x + w / 2, y + h * 0.6, min(w, h) * 0.28, "#555560", "#111111", 3)
    c.circle(x + w / 2, y + h * 0.6, min(w, h) * 0.16, "#1a2a4a")
    c.circle(x + w / 2 - 4, y + h * 0.56, 3, (1, 1, 1, 0.7))


def map_(c, x, y, w, h, **k):
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#efe2bf")
    c.cr.move_to(x + w * 0.05, y + h * 0.7)
    c.cr.curve_to(x + w * 0.3, y + h * 0.4, x + w * 0.6, y + h * 0.9, x + w * 0.95, y + h * 0.3)
    c.stroke("#6f9ac2", 5)
    for i in range(1, 4):
        c.line(x + w * i / 4, y, x + w * i / 4, y + h, (0.5, 0.4, 0.3, 0.35), 1)
        c.line(x, y + h * i / 4, x + w, y + h * i / 4, (0.5, 0.4, 0.3, 0.35), 1)
    c.circle(x + w * 0.62, y + h * 0.45, 5, "#c0392b")
    c.circle(x + w / 2, y + 6, 5, "#c0392b")


def newspaper(c, x, y, w, h, **k):
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#ece8df")
    c.rect(x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.14, "#444444")
    c.rect(x + w * 0.08, y + h * 0.3, w * 0.4, h * 0.3, "#9a9a9a")
    for i in range(6):
        c.line(x + w * 0.55, y + h * (0.32 + i * 0.06), x + w * 0.92, y + h * (0.32 + i * 0.06), "#777777", 1.5)
        c.line(x + w * 0.08, y + h * (0.68 + i * 0.045), x + w * 0.92, y + h * (0.68 + i * 0.045), "#777777", 1.5)


def streetlamp(c, x, y, w, h, night=False, **k):
    if night:
        c.circle(x + w / 2, y + h * 0.1, w * 1.4, c.rgrad(x + w / 2, y + h * 0.1, 0, w * 1.4, [(0, (1, 0.9, 0.6, 0.5)), (1, (1, 0.9, 0.6, 0))]))
    c.rect(x + w / 2 - 4, y + h * 0.15, 8, h * 0.85, "#2b2f36")
    c.rrect(x + w * 0.2, y + h * 0.96, w * 0.6, h * 0.04, 3, "#2b2f36")
    c.poly([(x + w * 0.2, y + h * 0.16), (x + w * 0.8, y + h * 0.16), (x + w * 0.7, y + h * 0.02), (x + w * 0.3, y + h * 0.02)],
           "#fff2b8" if night else "#d9d4c0", "#2b2f36", 3)
    c.poly([(x + w * 0.25, y + h * 0.02), (x + w * 0.75, y + h * 0.02), (x + w * 0.5, y - 2)], "#2b2f36")


def bench(c, x, y, w, h, **k):
    for i in range(3):
        c.rrect(x, y + h * i * 0.15, w, h * 0.11, 3, "#8a5a33")
    c.rrect(x - 4, y + h * 0.5, w + 8, h * 0.12, 3, "#9c6a3e")
    c.rect(x + w * 0.08, y + h * 0.6, 8, h * 0.4, "#2b2f36")
    c.rect(x + w * 0.92 - 8, y + h * 0.6, 8, h * 0.4, "#2b2f36")


def tree(c, x, y, w, h, night=False, **k):
    c.rect(x + w * 0.44, y + h * 0.5, w * 0.12, h * 0.5, "#5a3a22")
    g = "#2f5a3a" if night else "#4f8a44"
    for cx, cy, r in ((0.5, 0.28, 0.32), (0.3, 0.42, 0.25), (0.7, 0.42, 0.25), (0.5, 0.5, 0.25)):
        c.circle(x + w * cx, y + h * cy, w * r, c.rgrad(x + w * cx - w * 0.1, y + h * cy - w * 0.1, 0, w * r * 1.2, [(0, mix(g, "#ffffff", 0.2)), (1, g)]))


def mailbox(c, x, y, w, h, plate=False, **k):
    """A red pillar box; a `plate` is the white post office sign on its front."""
    c.rect(x + w * 0.3, y + h * 0.7, w * 0.4, h * 0.3, "#3a3a3a")
    c.rrect(x, y, w, h * 0.72, w * 0.3, c.hgrad(x, x + w, [(0, "#e0433a"), (1, "#a3221c")]))
    c.rect(x + w * 0.2, y + h * 0.25, w * 0.6, h * 0.06, "#3a1010")
    if plate:
        px, py, pw = x + w * 0.25, y + h * 0.38, w * 0.5
        c.rect(px, py, pw, pw, "#f4efe6")
        mx, my = px + pw / 2, py + pw * 0.5
        c.line(mx - pw * 0.3, my - pw * 0.25, mx + pw * 0.3, my - pw * 0.25, "#c0262e", 2.5)
        c.line(mx - pw * 0.3, my - pw * 0.05, mx + pw * 0.3, my - pw * 0.05, "#c0262e", 2.5)
        c.line(mx, my - pw * 0.05, mx, my + pw * 0.32, "#c0262e", 2.5)


def car(c, x, y, w, h, color="#3f6b9a", night=False, **k):
    c.ellipse(x + w / 2, y + h - 4, w * 0.48, 6, (0, 0, 0, 0.3))
    c.rrect(x + w * 0.2, y, w * 0.55, h * 0.5, 14, mix(color, "#000000", 0.1))
    c.rrect(x + w * 0.26, y + h * 0.08, w * 0.2, h * 0.34, 6, "#bcd3e6" if not night else "#2c3a55")
    c.rrect(x + w * 0.5, y + h * 0.08, w * 0.2, h * 0.34, 6, "#bcd3e6" if not night else "#2c3a55")
    c.rrect(x, y + h * 0.38, w, h * 0.42, 12, c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.2)), (1, mix(color, "#000000", 0.2))]))
    c.circle(x + w * 0.22, y + h * 0.8, h * 0.2, "#222222")
    c.circle(x + w * 0.78, y + h * 0.8, h * 0.2, "#222222")
    c.circle(x + w * 0.22, y + h * 0.8, h * 0.08, "#aaaaaa")
    c.circle(x + w * 0.78, y + h * 0.8, h * 0.08, "#aaaaaa")
    c.circle(x + w * 0.95, y + h * 0.52, h * 0.06, "#fff2b8")


def bicycle(c, x, y, w, h, color="#b3262e", new=False, **k):
    """A `new` one still glints, like a new nameplate."""
    r = min(h * 0.38, w * 0.24)
    if new:
        for sx, sy in ((x + w * 0.55, y + h * 0.12), (x + w * 0.9, y + h * 0.4)):
            c.line(sx - 7, sy, sx + 7, sy, (1, 1, 0.8, 0.95), 2)
            c.line(sx, sy - 7, sx, sy + 7, (1, 1, 0.8, 0.95), 2)
    for cx in (x + r + 2, x + w - r - 2):
        c.circle(cx, y + h - r - 2, r, (0, 0, 0, 0), "#2a2a2a", 4)
    p = [(x + r + 2, y + h - r - 2), (x + w * 0.45, y + h - r - 2), (x + w - r - 2, y + h - r - 2),
         (x + w * 0.62, y + h * 0.35), (x + w * 0.35, y + h * 0.35)]
    for a, b in ((0, 1), (1, 3), (3, 2), (1, 4), (4, 0), (4, 3)):
        c.line(*p[a], *p[b], color, 4)
    c.line(x + w * 0.62, y + h * 0.35, x + w * 0.66, y + h * 0.15, "#2a2a2a", 4)
    c.line(x + w * 0.58, y + h * 0.15, x + w * 0.74, y + h * 0.15, "#2a2a2a", 4)
    c.rrect(x + w * 0.28, y + h * 0.22, w * 0.16, h * 0.07, 3, "#2a2a2a")


def sign(c, x, y, w, h, color="#2f5d7c", symbol="cup", night=False, **k):
    c.rect(x + w / 2 - 3, y + h * 0.5, 6, h * 0.5, "#2b2f36")
    if night:
        c.rrect(x - 6, y - 6, w + 12, h * 0.55 + 12, 14, (*rgba(color)[:3], 0.25))
    c.rrect(x, y, w, h * 0.55, 10, color, "#f4efe6" if not night else mix(color, "#ffffff", 0.6), 3)
    cx, cy, s = x + w / 2, y + h * 0.27, min(w, h * 0.55) * 0.3
    if symbol == "cup":
        cup(c, cx - s, cy - s * 0.8, s * 2, s * 1.6, steam=False)
    elif symbol == "key":
        key(c, cx - s, cy - s * 0.5, s * 2, s)
    elif symbol == "feather":
        feather(c, cx - s, cy - s * 0.8, s * 2, s * 1.6)
    elif symbol in ("anchor", "fish", "star", "gull", "book", "bell", "tower"):
        stencil(c, cx, cy, s, symbol, "#f4efe6")
    else:
        c.circle(cx, cy, s * 0.7, "#f4efe6")


def trashcan(c, x, y, w, h, **k):
    c.poly([(x + w * 0.08, y + h * 0.15), (x + w * 0.92, y + h * 0.15), (x + w * 0.82, y + h), (x + w * 0.18, y + h)],
           c.hgrad(x, x + w, [(0, "#9aa3ad"), (1, "#5d656e")]))
    c.rrect(x, y + h * 0.06, w, h * 0.12, 4, "#7d858e")
    for i in range(1, 4):
        c.line(x + w * (0.2 + i * 0.15), y + h * 0.25, x + w * (0.22 + i * 0.14), y + h * 0.92, (0, 0, 0, 0.25), 2)


def boat(c, x, y, w, h, color="#f4efe6", **k):
    c.poly([(x, y + h * 0.5), (x + w, y + h * 0.5), (x + w * 0.85, y + h), (x + w * 0.12, y + h)],
           c.vgrad(y + h * 0.5, y + h, [(0, color), (1, mix(color, "#000000", 0.3))]))
    c.rect(x, y + h * 0.5, w, h * 0.08, "#b3262e")
    c.rect(x + w * 0.3, y + h * 0.2, w * 0.3, h * 0.3, "#e8e2d0")
    c.rect(x + w * 0.36, y + h * 0.27, w * 0.07, h * 0.1, "#2c3a55")
    c.rect(x + w * 0.47, y + h * 0.27, w * 0.07, h * 0.1, "#2c3a55")
    c.rect(x + w * 0.7, y, 5, h * 0.5, "#5a3a22")


def lifebuoy(c, x, y, w, h, **k):
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    for i in range(4):
        c.cr.move_to(cx, cy)
        c.cr.arc(cx, cy, r, i * math.pi / 2, (i + 1) * math.pi / 2)
        c.cr.close_path()
        c.fill("#e0433a" if i % 2 else "#f4efe6")
    c.cr.set_operator(0)
    c.circle(cx, cy, r * 0.5, (0, 0, 0, 1))
    c.cr.set_operator(2)


def barrel(c, x, y, w, h, **k):
    c.rrect(x, y, w, h, w * 0.2, c.hgrad(x, x + w, [(0, "#7a4a28"), (0.5, "#a8703f"), (1, "#6b3f22")]))
    for t in (0.15, 0.5, 0.85):
        c.rect(x, y + h * t - 4, w, 8, "#4a4a50")
    for i in range(1, 4):
        c.line(x + w * i / 4, y + 6, x + w * i / 4, y + h - 6, (0, 0, 0, 0.2), 2)


def anchor(c, x, y, w, h, **k):
    col = "#4a5560"
    c.circle(x + w / 2, y + h * 0.1, min(w, h) * 0.08, (0, 0, 0, 0), col, 5)
    c.line(x + w / 2, y + h * 0.18, x + w / 2, y + h * 0.9, col, 8)
    c.line(x + w * 0.25, y + h * 0.3, x + w * 0.75, y + h * 0.3, col, 7)
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.6, w * 0.4, 0.3, 2.84)
    c.stroke(col, 8)


def cat(c, x, y, w, h, color="#2b2b30", **k):
    c.ellipse(x + w * 0.55, y + h * 0.7, w * 0.33, h * 0.28, color)
    c.circle(x + w * 0.28, y + h * 0.38, min(w, h) * 0.2, color)
    r = min(w, h) * 0.2
    c.poly([(x + w * 0.28 - r, y + h * 0.38 - r * 0.3), (x + w * 0.28 - r * 0.8, y + h * 0.38 - r * 1.6), (x + w * 0.28 - r * 0.1, y + h * 0.38 - r * 0.9)], color)
    c.poly([(x + w * 0.28 + r, y + h * 0.38 - r * 0.3), (x + w * 0.28 + r * 0.8, y + h * 0.38 - r * 1.6), (x + w * 0.28 + r * 0.1, y + h * 0.38 - r * 0.9)], color)
    c.circle(x + w * 0.22, y + h * 0.36, r * 0.18, "#f2d34b")
    c.circle(x + w * 0.34, y + h * 0.36, r * 0.18, "#f2d34b")
    c.cr.move_to(x + w * 0.85, y + h * 0.8)
    c.cr.curve_to(x + w, y + h * 0.7, x + w * 0.95, y + h * 0.3, x + w * 0.88, y + h * 0.25)
    c.stroke(color, 6)


def birdcage(c, x, y, w, h, **k):
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.35, w * 0.45, 3.14159, 0)
    c.cr.line_to(x + w * 0.95, y + h * 0.9)
    c.cr.line_to(x + w * 0.05, y + h * 0.9)
    c.cr.close_path()
    c.fill((1, 1, 1, 0.12))
    for i in range(7):
        bx = x + w * (0.05 + i * 0.15)
        c.line(bx, y + h * 0.35, bx, y + h * 0.9, "#c9a14a", 2)
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.35, w * 0.45, 3.14159, 0)
    c.stroke("#c9a14a", 3)
    c.rrect(x, y + h * 0.88, w, h * 0.12, 3, "#c9a14a")
    c.circle(x + w / 2, y + h * 0.02 + 4, 5, (0, 0, 0, 0), "#c9a14a", 3)
    c.ellipse(x + w * 0.5, y + h * 0.6, w * 0.12, h * 0.08, "#f2c84b")
    c.circle(x + w * 0.58, y + h * 0.53, w * 0.06, "#f2c84b")


def piano(c, x, y, w, h, **k):
    c.shadow(x, y, w, h, 4, blur=8, alpha=0.3)
    c.rrect(x, y, w, h * 0.85, 6, c.vgrad(y, y + h, [(0, "#2b2024"), (1, "#120c0e")]))
    c.rect(x + w * 0.04, y + h * 0.45, w * 0.92, h * 0.1, "#f4f1ea")
    for i in range(1, 20):
        c.line(x + w * 0.04 + i * w * 0.92 / 20, y + h * 0.45, x + w * 0.04 + i * w * 0.92 / 20, y + h * 0.55, "#999999", 1)
        if i % 7 not in (0, 3):
            c.rect(x + w * 0.04 + i * w * 0.92 / 20 - 3, y + h * 0.45, 6, h * 0.06, "#111111")
    c.rect(x + w * 0.05, y + h * 0.85, w * 0.06, h * 0.15, "#120c0e")
    c.rect(x + w * 0.89, y + h * 0.85, w * 0.06, h * 0.15, "#120c0e")
    c.rect(x + w * 0.3, y + h * 0.1, w * 0.4, h * 0.2, (1, 1, 1, 0.06))


def globe(c, x, y, w, h, **k):
    r = min(w, h * 0.8) * 0.42
    cx, cy = x + w / 2, y + r + 4
    c.circle(cx, cy, r, c.rgrad(cx - r * 0.3, cy - r * 0.3, 0, r * 1.3, [(0, "#8fc3ea"), (1, "#2f6b9a")]))
    c.ellipse(cx - r * 0.2, cy - r * 0.1, r * 0.35, r * 0.45, "#7fb069")
    c.ellipse(cx + r * 0.4, cy + r * 0.3, r * 0.25, r * 0.2, "#7fb069")
    c.cr.new_sub_path()
    c.cr.arc(cx, cy, r + 6, 0.5, 3.8)
    c.stroke("#c9a14a", 3)
    c.rect(cx - 3, cy + r, 6, h - (cy + r - y) - 8, "#6b4326")
    c.ellipse(cx, y + h - 5, w * 0.3, 5, "#6b4326")


def radio(c, x, y, w, h, **k):
    c.shadow(x, y, w, h, 10, blur=5, alpha=0.25)
    c.rrect(x, y, w, h, 12, c.vgrad(y, y + h, [(0, "#a8703f"), (1, "#6b3f22")]))
    c.rrect(x + w * 0.08, y + h * 0.15, w * 0.5, h * 0.7, 8, "#e9dcc0")
    for i in range(5):
        c.line(x + w * 0.12, y + h * (0.25 + i * 0.12), x + w * 0.54, y + h * (0.25 + i * 0.12), "#8a6a4a", 2)
    c.circle(x + w * 0.78, y + h * 0.35, h * 0.13, "#d4b060")
    c.circle(x + w * 0.78, y + h * 0.7, h * 0.13, "#d4b060")


def calendar(c, x, y, w, h, day=13, **k):
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#fbf8f0")
    c.rect(x, y, w, h * 0.22, "#b3262e")
    for r in range(4):
        for col in range(5):
            c.rect(x + w * 0.08 + col * w * 0.17, y + h * 0.3 + r * h * 0.16, w * 0.12, h * 0.1, "#d9d4c8")
    c.text(x + w / 2, y + h * 0.11, str(day), int(h * 0.16), "#ffffff")
    r = (day - 1) // 5 % 4
    col = (day - 1) % 5
    c.circle(x + w * 0.14 + col * w * 0.17, y + h * 0.35 + r * h * 0.16, w * 0.09, (0, 0, 0, 0), "#b3262e", 2)


def fireplace(c, x, y, w, h, lit=True, **k):
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, "#b9a58a"), (1, "#8f7c64")]))
    c.rect(x - 10, y, w + 20, h * 0.1, "#d8ccb6")
    c.rrect(x + w * 0.18, y + h * 0.3, w * 0.64, h * 0.7, 30, "#231a14")
    if lit:
        c.circle(x + w / 2, y + h * 0.8, w * 0.3, c.rgrad(x + w / 2, y + h * 0.8, 0, w * 0.3, [(0, (1, 0.7, 0.3, 0.8)), (1, (1, 0.5, 0.2, 0))]))
        for dx, s in ((-0.1, 0.8), (0.05, 1.0), (0.14, 0.7)):
            fx = x + w * (0.5 + dx)
            c.poly([(fx - w * 0.06, y + h * 0.95), (fx, y + h * (0.95 - 0.3 * s)), (fx + w * 0.06, y + h * 0.95)], "#f2a03a")
    c.rrect(x + w * 0.25, y + h * 0.93, w * 0.5, h * 0.06, 3, "#5a3a22")


def jar(c, x, y, w, h, color="#e9c46a", level=1.0, **k):
    """`level` is how full it is, 0 for an empty jar."""
    c.rrect(x + w * 0.15, y, w * 0.7, h * 0.15, 3, "#b08a3c")
    c.rrect(x, y + h * 0.13, w, h * 0.87, w * 0.2, (0.85, 0.92, 0.95, 0.6), "#9fb3c2", 2)
    if level > 0:
        fh = h * 0.56 * level
        c.rrect(x + w * 0.08, y + h * 0.96 - fh, w * 0.84, fh, min(w * 0.15, fh / 2), color)


def cake(c, x, y, w, h, **k):
    c.ellipse(x + w / 2, y + h * 0.92, w / 2, h * 0.08, "#e6e0d0")
    c.rect(x + w * 0.1, y + h * 0.35, w * 0.8, h * 0.55, "#f6e3c6")
    c.rect(x + w * 0.1, y + h * 0.58, w * 0.8, h * 0.07, "#e36b7a")
    c.ellipse(x + w / 2, y + h * 0.35, w * 0.4, h * 0.08, "#fff8ee")
    for i in range(3):
        c.circle(x + w * (0.3 + i * 0.2), y + h * 0.3, w * 0.06, "#d62839")


def bread(c, x, y, w, h, **k):
    c.poly([(x, y + h * 0.45), (x + w, y + h * 0.45), (x + w * 0.88, y + h), (x + w * 0.12, y + h)], "#b5874f")
    for i in range(1, 4):
        c.line(x + w * 0.05, y + h * (0.45 + i * 0.13), x + w * 0.95, y + h * (0.45 + i * 0.13), "#8a6235", 2)
    c.ellipse(x + w * 0.35, y + h * 0.4, w * 0.25, h * 0.16, "#d99a4e")
    c.ellipse(x + w * 0.65, y + h * 0.35, w * 0.22, h * 0.18, "#c8843e")
    c.ellipse(x + w * 0.5, y + h * 0.28, w * 0.2, h * 0.14, "#e0aa5e")


def flowerbed(c, x, y, w, h, dug=False, colors=None, uprooted=False, potted=False, lush=False, **k):
    """`dug` shows fresh dark soil heaped up; `colors` sets the flowers' colours left to right;
    `uprooted` flowers lie pulled up on the dug soil, roots and all; `potted` flowers stand
    upright on the soil still in their little clay pots, set out but not planted; `lush` ones
    are nursery-fresh, standing taller, closer together and in fuller bloom."""
    c.rrect(x, y + h * 0.5, w, h * 0.5, 8, "#7a5230" if not (dug or uprooted) else "#3e2614")
    if dug or uprooted:
        for i in range(int(w // 16)):
            c.circle(x + 8 + i * 16, y + h * 0.55 + (i % 3) * 3, 6, "#2e1a0c")
    rnd = random.Random(int(x + y))
    cols = colors or ["#e34f5f", "#f2c84b", "#f08fb0", "#ffffff", "#9b5de5"]
    if uprooted:
        for i in range(int(w // 26)):
            fx = x + 14 + i * 26 + rnd.uniform(-3, 3)
            fy = y + h * (0.62 + (i % 2) * 0.18)
            tilt = -1 if i % 2 else 1
            c.line(fx - 12 * tilt, fy + 2, fx + 10 * tilt, fy - 3, "#4d7f3a", 2.5)
            for r in (-3, 0, 3):
                c.line(fx - 12 * tilt, fy + 2, fx - 18 * tilt, fy + 4 + r, "#c9b08a", 1.5)
            c.circle(fx + 12 * tilt, fy - 4, 6, cols[i % len(cols)])
        return
    step, reach, bloom = (17, 0.7, 8) if lush else (18, 0.35, 6)
    for i in range(int(w // step)):
        fx = x + 10 + i * step + rnd.uniform(-4, 4)
        fy = y + h * 0.5 - rnd.uniform(h * reach * 0.5 if lush else 0, h * reach)
        c.line(fx, y + h * 0.55, fx, fy, "#4d7f3a", 3 if lush else 2)
        if lush:
            c.poly([(fx, fy + 18), (fx + 9, fy + 12), (fx + 1, fy + 22)], "#5a9a44")
        c.circle(fx, fy, bloom, cols[i % len(cols)])
        if potted:
            py = y + h * 0.55
            c.poly([(fx - 6, py - 3), (fx + 6, py - 3), (fx + 4.5, py + 7), (fx - 4.5, py + 7)], "#4e2e18")
            c.line(fx - 7, py - 3, fx + 7, py - 3, "#8a5a36", 3)


def puddle(c, x, y, w, h, night=False, **k):
    c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, (0.5, 0.6, 0.75, 0.55) if not night else (0.3, 0.4, 0.7, 0.6))
    c.ellipse(x + w * 0.4, y + h * 0.4, w * 0.2, h * 0.12, (1, 1, 1, 0.35))


def lantern(c, x, y, w, h, night=False, lit=True, torn=False, **k):
    """A `torn` one has a rip in its paper, through which its empty inside shows."""
    if lit:
        c.circle(x + w / 2, y + h * 0.55, w * 1.1, c.rgrad(x + w / 2, y + h * 0.55, 0, w * 1.1, [(0, (1, 0.8, 0.4, 0.45 if night else 0.2)), (1, (1, 0.8, 0.4, 0))]))
    c.line(x + w / 2, y, x + w / 2, y + h * 0.15, "#2a2a2a", 3)
    c.ellipse(x + w / 2, y + h * 0.55, w / 2, h * 0.38, "#e0433a" if lit else "#5a2a2a")
    for i in range(1, 4):
        c.line(x + w * 0.06, y + h * (0.3 + i * 0.13), x + w * 0.94, y + h * (0.3 + i * 0.13), (0, 0, 0, 0.2), 1.5)
    c.rect(x + w * 0.3, y + h * 0.15, w * 0.4, h * 0.05, "#2a2a2a")
    c.rect(x + w * 0.3, y + h * 0.9, w * 0.4, h * 0.05, "#2a2a2a")
    if torn:
        rip = [(0.22, 0.38), (0.42, 0.45), (0.5, 0.36), (0.66, 0.47), (0.74, 0.62), (0.58, 0.6),
               (0.52, 0.74), (0.36, 0.66), (0.24, 0.7), (0.3, 0.54)]
        c.poly([(x + w * px, y + h * py) for px, py in rip], "#120c0c", "#c9a08a", 1.5)


def suitcase(c, x, y, w, h, color="#8a4b2a", tag=None, thread="#f4efe6", tag_size=1.0, nib=False, **k):
    """`tag` hangs from the handle over the front: a "paper" luggage label, a "feather" with a
    black tip, a "white_feather", a "banded_feather" (a black bar short of a white tip) or a
    "root_feather" (black at the root end, by the bare quill, and white at the tip), tied on
    with a bow of `thread`; `tag_size` scales it. A feather with a `nib` is a quill pen: a steel
    nib is fitted to its root."""
    c.rrect(x + w * 0.35, y, w * 0.3, h * 0.18, 5, (0, 0, 0, 0), "#3a2412", 5)
    c.rrect(x, y + h * 0.15, w, h * 0.85, 8, c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.15)), (1, mix(color, "#000000", 0.25))]))
    c.rect(x + w * 0.2, y + h * 0.15, w * 0.07, h * 0.85, "#d9b456")
    c.rect(x + w * 0.73, y + h * 0.15, w * 0.07, h * 0.85, "#d9b456")
    if tag:
        # Both hang from the same string at the handle and are about the same size and colour.
        hx, hy = x + w * 0.62, y + h * 0.1
        tw, th = min(w * 0.3, 24) * tag_size, min(h * 0.42, 34) * tag_size
        c.line(hx, hy, hx + 4, hy + h * 0.14, thread, 2.5)
        for side in (-1, 1):
            c.ellipse(hx + 2 + side * 4, hy + 2, 3.5, 2.2, (0, 0, 0, 0), thread, 2)
        tx, ty = hx - tw * 0.2, hy + h * 0.14
        if tag in ("feather", "white_feather", "banded_feather", "root_feather"):
            black = {"feather": "tip", "banded_feather": "band", "root_feather": "root"}.get(tag)
            feather(c, tx - tw * 0.1, ty, tw * 1.2, th, color="#f4f1ea", **({black: "#1a1a1a"} if black else {}))
            if nib:
                _quill_nib(c, tx - tw * 0.1, ty, tw * 1.2, th)
        else:
            c.rrect(tx, ty, tw, th, 2, "#f4efe6", "#b8ae98", 1)
            c.circle(tx + tw / 2, ty + 5, 2, "#8a7a60")
            for i in range(2):
                c.line(tx + 4, ty + th * (0.5 + i * 0.2), tx + tw - 4, ty + th * (0.5 + i * 0.2), "#9a9080", 1.5)


def ticket(c, x, y, w, h, **k):
    c.cr.save()
    c.cr.translate(x + w / 2, y + h / 2)
    c.cr.rotate(0.12)
    c.rrect(-w / 2 + 2, -h / 2 + 3, w, h, 4, (0, 0, 0, 0.2))
    c.rrect(-w / 2, -h / 2, w, h, 4, "#f3d9a4")
    c.line(w * 0.2, -h / 2 + 3, w * 0.2, h / 2 - 3, "#b08a3c", 1.5)
    c.rect(-w / 2 + 6, -h * 0.25, w * 0.5, h * 0.12, "#b3262e")
    c.rect(-w / 2 + 6, h * 0.05, w * 0.4, h * 0.08, "#8a6a4a")
    c.cr.restore()


def statue(c, x, y, w, h, **k):
    c.rect(x + w * 0.15, y + h * 0.6, w * 0.7, h * 0.4, c.vgrad(y + h * 0.6, y + h, [(0, "#d8d2c4"), (1, "#a8a294")]))
    c.rect(x + w * 0.08, y + h * 0.58, w * 0.84, h * 0.05, "#e8e2d4")
    c.ellipse(x + w / 2, y + h * 0.52, w * 0.32, h * 0.1, "#c9c3b4")
    c.circle(x + w / 2, y + h * 0.28, w * 0.2, c.rgrad(x + w * 0.45, y + h * 0.22, 0, w * 0.25, [(0, "#f0ebe0"), (1, "#b8b2a4")]))
    c.rect(x + w * 0.42, y + h * 0.42, w * 0.16, h * 0.1, "#c9c3b4")


def telescope(c, x, y, w, h, **k):
    c.line(x + w * 0.5, y + h * 0.5, x + w * 0.2, y + h, "#3a2412", 4)
    c.line(x + w * 0.5, y + h * 0.5, x + w * 0.8, y + h, "#3a2412", 4)
    c.line(x + w * 0.5, y + h * 0.5, x + w * 0.5, y + h, "#3a2412", 4)
    c.cr.save()
    c.cr.translate(x + w * 0.5, y + h * 0.45)
    c.cr.rotate(-0.6)
    c.rrect(-w * 0.45, -h * 0.07, w * 0.9, h * 0.14, 4, c.vgrad(-h * 0.07, h * 0.07, [(0, "#e0c070"), (1, "#9c7a2a")]))
    c.rect(w * 0.35, -h * 0.09, w * 0.1, h * 0.18, "#6b5020")
    c.cr.restore()


def shoes(c, x, y, w, h, color="#3a2412", **k):
    for dx in (0, w * 0.52):
        c.cr.move_to(x + dx, y + h)
        c.cr.line_to(x + dx, y + h * 0.35)
        c.cr.curve_to(x + dx + w * 0.15, y + h * 0.2, x + dx + w * 0.22, y + h * 0.5, x + dx + w * 0.46, y + h * 0.7)
        c.cr.line_to(x + dx + w * 0.46, y + h)
        c.cr.close_path()
        c.fill(c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.2)), (1, color)]))


def counter(c, x, y, w, h, color="#7b4b2a", **k):
    c.shadow(x, y, w, h, 4, blur=6, alpha=0.2)
    _wood(c, x, y, w, h * 0.15, mix(color, "#ffffff", 0.1), r=3)
    c.rect(x + 6, y + h * 0.15, w - 12, h * 0.85, c.vgrad(y, y + h, [(0, color), (1, mix(color, "#000000", 0.3))]))
    for i in range(int(w // 90)):
        c.rrect(x + 16 + i * 90, y + h * 0.25, 70, h * 0.65, 4, (0, 0, 0, 0), mix(color, "#000000", 0.35), 2)


def shelf(c, x, y, w, h, seed=5, **k):
    c.rect(x, y + h - 10, w, 10, "#7a5230")
    rnd = random.Random(seed)
    n = max(2, int(w // 45))
    for i in range(n):
        jx = x + 6 + i * (w - 12) / n
        jw = (w - 12) / n - 8
        jar(c, jx, y + h * 0.1 + rnd.uniform(0, h * 0.2), jw, h * 0.9 - 10 - rnd.uniform(0, h * 0.2) + h * 0.0,
            color=["#e9c46a", "#e76f51", "#2a9d8f", "#8ab17d", "#b56576"][rnd.randrange(5)])


def poster(c, x, y, w, h, color="#2a9d8f", night=False, design="plain", **k):
    """`design` "lighthouse" is the railway's poster for the cape: a banded tower by the sea."""
    if night:
        c.rect(x - 5, y - 5, w + 10, h + 10, (*rgba(color)[:3], 0.3))
    if design == "lighthouse":
        c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, "#8fc3ea"), (0.6, "#e3f1fb"), (0.61, "#2f6b9a"), (1, "#1f4a6e")]))
        lighthouse(c, x + w * 0.35, y + h * 0.12, w * 0.3, h * 0.58, lit=False)
        c.rect(x, y + h * 0.84, w, h * 0.16, "#f4efe6")
        c.rect(x + w * 0.15, y + h * 0.89, w * 0.7, h * 0.05, "#2f5d7c")
        return
    c.rect(x, y, w, h, color)
    c.circle(x + w / 2, y + h * 0.38, min(w, h) * 0.22, "#f4efe6")
    c.rect(x + w * 0.15, y + h * 0.72, w * 0.7, h * 0.06, "#f4efe6")
    c.rect(x + w * 0.25, y + h * 0.84, w * 0.5, h * 0.04, "#f4efe6")


def fence(c, x, y, w, h, **k):
    c.rect(x, y + h * 0.3, w, 8, "#e8e2d4")
    c.rect(x, y + h * 0.7, w, 8, "#e8e2d4")
    for i in range(int(w // 28) + 1):
        px = x + i * 28
        if px + 16 > x + w:
            break
        c.poly([(px, y + h), (px, y + 10), (px + 8, y), (px + 16, y + 10), (px + 16, y + h)], "#f4efe6", "#c9c3b4", 1)


def neon(c, x, y, w, h, color="#ff4fa3", **k):
    c.rrect(x - 8, y - 8, w + 16, h + 16, 14, (*rgba(color)[:3], 0.18))
    c.rrect(x, y, w, h, 10, "#141428", color, 4)
    c.circle(x + w * 0.3, y + h / 2, min(w, h) * 0.22, (0, 0, 0, 0), color, 4)
    c.line(x + w * 0.5, y + h * 0.3, x + w * 0.85, y + h * 0.3, color, 4)
    c.line(x + w * 0.5, y + h * 0.7, x + w * 0.75, y + h * 0.7, color, 4)


def vending(c, x, y, w, h, **k):
    c.shadow(x, y, w, h, 6, blur=6, alpha=0.3)
    c.rrect(x, y, w, h, 6, c.vgrad(y, y + h, [(0, "#d9e4ee"), (1, "#9fb0c0")]))
    c.rect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.5, (0.75, 0.9, 1, 0.9))
    rnd = random.Random(int(x))
    for r in range(3):
        for col in range(4):
            c.rrect(x + w * (0.12 + col * 0.2), y + h * (0.1 + r * 0.15), w * 0.14, h * 0.11, 3,
                    ["#e63946", "#457b9d", "#f4a261", "#2a9d8f"][rnd.randrange(4)])
    c.rect(x + w * 0.15, y + h * 0.78, w * 0.7, h * 0.12, "#2b2f36")


def train(c, x, y, w, h, color="#2f6b5a", night=False, **k):
    c.rrect(x, y, w, h, 16, c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.2)), (1, mix(color, "#000000", 0.2))]))
    c.rect(x, y + h * 0.68, w, h * 0.08, "#f2c84b")
    for i in range(int(w // 110)):
        c.rrect(x + 20 + i * 110, y + h * 0.15, 80, h * 0.4, 6, "#2c3a55" if night else "#bcd3e6")
        if night:
            c.rrect(x + 20 + i * 110, y + h * 0.15, 80, h * 0.4, 6, (1, 0.9, 0.6, 0.35))


# --- things of the first series' places --------------------------------------------------

def step_stool(c, x, y, w, h, color="#9a6a3e", **k):
    c.ellipse(x + w / 2, y + h - 3, w * 0.5, 5, (0, 0, 0, 0.2))
    c.rrect(x, y, w, h * 0.16, 3, mix(color, "#ffffff", 0.1))
    c.rrect(x + w * 0.1, y + h * 0.5, w * 0.8, h * 0.12, 3, color)
    c.line(x + w * 0.12, y + h * 0.14, x + w * 0.02, y + h, mix(color, "#000000", 0.3), 6)
    c.line(x + w * 0.88, y + h * 0.14, x + w * 0.98, y + h, mix(color, "#000000", 0.3), 6)


def duster(c, x, y, w, h, **k):
    """A feather duster standing on its handle: a turned wooden grip under a full plume."""
    cx = x + w / 2
    c.rrect(cx - w * 0.06, y + h * 0.5, w * 0.12, h * 0.5, 3, "#6b4326")
    c.rect(cx - w * 0.1, y + h * 0.5, w * 0.2, h * 0.06, "#c9a14a")
    for i in range(9):
        a = -1.1 + i * 0.275
        L = h * (0.42 if i % 2 else 0.5)
        fx, fy = cx + math.sin(a) * L * 0.55, y + h * 0.5 - math.cos(a) * L
        c.cr.save()
        c.cr.translate((cx + fx) / 2, (y + h * 0.5 + fy) / 2)
        c.cr.rotate(a)
        c.cr.scale(w * 0.09, L * 0.55)
        c.cr.arc(0, 0, 1, 0, 6.28319)
        c.cr.restore()
        c.fill(["#8a7a6a", "#5a4a3e", "#b8a894"][i % 3])


def ball(c, x, y, w, h, color="#e0433a", **k):
    r = min(w, h) / 2
    c.ellipse(x + w / 2, y + h - 2, r, 4, (0, 0, 0, 0.25))
    c.circle(x + w / 2, y + h / 2, r, c.rgrad(x + w / 2 - r * 0.3, y + h / 2 - r * 0.3, 0, r * 1.3, [(0, mix(color, "#ffffff", 0.4)), (1, color)]))
    c.line(x + w / 2 - r, y + h / 2, x + w / 2 + r, y + h / 2, "#f4efe6", 3)


def box(c, x, y, w, h, color="#8e3b2f", trim="#d4a93c", bands=0, paired=False, **k):
    """A lidded keepsake box; `bands` rings its body with that many upright strips of trim.
    A `paired` band is two narrow strips with a gap of the box's colour between them: from
    afar one wide band, close up plainly two."""
    c.shadow(x, y, w, h, 3, blur=5, alpha=0.25, dy=3)
    c.rrect(x, y + h * 0.3, w, h * 0.7, 3, c.vgrad(y, y + h, [(0, color), (1, mix(color, "#000000", 0.3))]))
    c.rrect(x - 2, y + h * 0.12, w + 4, h * 0.26, 3, mix(color, "#ffffff", 0.12), trim, 2)
    for i in range(bands):
        bx = x + w * (i + 1) / (bands + 1)
        for dx in ((-8, 3) if paired else (-3,)):
            c.rect(bx + dx, y + h * 0.12, 5 if paired else 6, h * 0.88, trim)
    if not bands:
        c.rect(x + w * 0.44, y + h * 0.32, w * 0.12, h * 0.16, trim)


def timetable(c, x, y, w, h, times=("14:50", "15:20", "15:50", "16:20"), color="#1f2a3a", **k):
    """A departures board: one row per train, times only (the same in every language)."""
    c.shadow(x, y, w, h, 6, blur=6, alpha=0.3)
    c.rrect(x, y, w, h, 6, color, "#c9ccd2", 3)
    c.rect(x + 8, y + 8, w - 16, h * 0.16, "#f2c84b")
    tower = x + 24
    c.poly([(tower - 8, y + 8 + h * 0.14), (tower - 4, y + 12), (tower + 4, y + 12), (tower + 8, y + 8 + h * 0.14)], "#c0392b")
    rows = len(times)
    rh = (h * 0.8 - 10) / rows
    for i, t in enumerate(times):
        # A row is a time, or a time and the mark of where the train goes.
        t, mark = (t, None) if isinstance(t, str) else t
        ry = y + h * 0.2 + 4 + i * rh
        c.line(x + 10, ry + rh, x + w - 10, ry + rh, (1, 1, 1, 0.15), 1)
        c.text(x + w * 0.36, ry + rh / 2, t, int(min(rh * 0.62, w * 0.13)), "#ffe9a8")
        if mark:
            c.rrect(x + w * 0.68, ry + rh * 0.1, w * 0.24, rh * 0.8, 4, "#f4efe6")
            stencil(c, x + w * 0.8, ry + rh / 2, rh * 0.3, mark, "#1f2a3a")
        else:
            c.rect(x + w * 0.66, ry + rh * 0.35, w * 0.26, rh * 0.3, "#4a5a70")


def dry_patch(c, x, y, w, h, **k):
    """Dry ground where something stood while the rain fell round it."""
    c.rrect(x, y, w, h, 10, "#8a8a90")
    c.rrect(x + 6, y + 6, w - 12, h - 12, 8, "#9a9aa0")


def eyes(c, x, y, w, h, colors=("#f2d34b", "#f2d34b"), **k):
    """Two eyes shining in the dark, the rest of the animal hidden by it; `colors` are the
    left and the right eye's."""
    c.ellipse(x + w / 2, y + h * 0.6, w / 2, h * 0.4, (0.05, 0.05, 0.08, 0.85))
    for ex, col in zip((0.32, 0.68), colors):
        glow = rgba(col)[:3]
        c.circle(x + w * ex, y + h * 0.5, min(w, h) * 0.3, c.rgrad(x + w * ex, y + h * 0.5, 0, min(w, h) * 0.3,
                 [(0, (*glow, 0.6)), (1, (*glow, 0))]))
        c.ellipse(x + w * ex, y + h * 0.5, min(w, h) * 0.12, min(w, h) * 0.09, col)
        c.ellipse(x + w * ex, y + h * 0.5, min(w, h) * 0.03, min(w, h) * 0.08, "#111111")


def fishbones(c, x, y, w, h, **k):
    col = "#e8e2d4"
    c.line(x + w * 0.15, y + h / 2, x + w * 0.8, y + h / 2, col, 3)
    for i in range(5):
        bx = x + w * (0.25 + i * 0.11)
        c.line(bx, y + h * 0.2, bx + w * 0.05, y + h / 2, col, 2)
        c.line(bx, y + h * 0.8, bx + w * 0.05, y + h / 2, col, 2)
    c.circle(x + w * 0.85, y + h / 2, h * 0.2, col)
    c.poly([(x + w * 0.15, y + h / 2), (x, y + h * 0.2), (x, y + h * 0.8)], col)


def wall_mark(c, x, y, w, h, shape="oval", faint=False, **k):
    """The clean patch left on a wall where something hung for years: an `oval` (a mirror)
    or a `frame`. A `faint` one hung there for a shorter while, or was wiped over since."""
    fill, edge = ((1, 1, 1, 0.1), (1, 1, 1, 0.16)) if faint else ((1, 1, 1, 0.22), (1, 1, 1, 0.3))
    if shape == "frame":
        c.rect(x, y, w, h, fill)
        c.rrect(x, y, w, h, 2, (0, 0, 0, 0), edge, 2)
    else:
        c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, fill, edge, 2)
    c.line(x + w / 2, y - 6, x + w / 2, y + 4, "#6b5a44", 3)


def arrow_board(c, x, y, w, h, symbol="anchor", color="#2f5d7c", point="right", **k):
    """One arm of a signpost, pointing left or right, with the mark of where it leads."""
    tip = x + w if point == "right" else x
    back = x if point == "right" else x + w
    head = w * 0.22 * (1 if point == "right" else -1)
    c.poly([(back, y), (tip - head, y), (tip, y + h / 2), (tip - head, y + h), (back, y + h)], color, "#f4efe6", 3)
    stencil(c, x + w / 2 - head / 3, y + h / 2, h * 0.32, symbol, "#f4efe6")


def post(c, x, y, w, h, **k):
    c.rect(x, y, w, h, c.hgrad(x, x + w, [(0, "#5a3a22"), (0.5, "#7a5230"), (1, "#4a3020")]))
    c.ellipse(x + w / 2, y + h, w * 1.4, 6, (0, 0, 0, 0.25))


def lighthouse(c, x, y, w, h, lit=True, night=False, **k):
    """A tower with red and white bands, a lamp room and a door at its foot."""
    if lit:
        c.poly([(x + w / 2, y + h * 0.1), (x - 200, y - 40), (x - 200, y + 60)], (1, 0.95, 0.6, 0.35 if night else 0.15))
        c.circle(x + w / 2, y + h * 0.1, w * 0.6, c.rgrad(x + w / 2, y + h * 0.1, 0, w * 0.6, [(0, (1, 0.95, 0.6, 0.7)), (1, (1, 0.9, 0.5, 0))]))
    top, base = x + w * 0.3, x + w * 0.1
    body_y = y + h * 0.2
    for i in range(6):
        y0 = body_y + (h - h * 0.2) * i / 6
        y1 = body_y + (h - h * 0.2) * (i + 1) / 6
        t0, t1 = i / 6, (i + 1) / 6
        l0, l1 = top + (base - top) * t0, top + (base - top) * t1
        c.poly([(l0, y0), (x + w - (l0 - x), y0), (x + w - (l1 - x), y1), (l1, y1)], "#c0392b" if i % 2 == 0 else "#f4efe6")
    c.rect(x + w * 0.28, y + h * 0.16, w * 0.44, h * 0.05, "#2b2f36")
    c.rect(x + w * 0.32, y + h * 0.05, w * 0.36, h * 0.11, "#fff2b8" if lit else "#6d7480")
    c.poly([(x + w * 0.28, y + h * 0.05), (x + w * 0.5, y), (x + w * 0.72, y + h * 0.05)], "#2b2f36")
    c.rrect(x + w * 0.42, y + h * 0.86, w * 0.16, h * 0.14, 4, "#3a2412")


def photo(c, x, y, w, h, people=2, **k):
    """An old sepia photograph of `people` standing side by side."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#f4ecd8")
    c.rect(x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.72, "#b89a6a")
    for i in range(people):
        px = x + w * (0.5 + (i - (people - 1) / 2) * 0.26)
        c.circle(px, y + h * 0.32, min(w, h) * 0.08, "#6b5030")
        c.rrect(px - w * 0.09, y + h * 0.42, w * 0.18, h * 0.38, 4, "#5a4028")


def stairs(c, x, y, w, h, **k):
    """Stone steps going down into the dark."""
    c.rect(x, y, w, h, "#120e10")
    n = 5
    for i in range(n):
        sy = y + h * i / n
        inset = w * 0.06 * i
        c.rect(x + inset, sy, w - 2 * inset, h / n * 0.5, mix("#8a8070", "#000000", i * 0.16))


def drag_marks(c, x, y, w, h, diagonal=False, **k):
    """Scrapes left by something heavy pulled across the floor: side to side, from the top
    left corner to the bottom right when `diagonal`, or from the bottom left up to the top
    right when `diagonal` is "up"."""
    if diagonal:
        for off in (-9, 9):
            if diagonal == "up":
                c.line(x + w * 0.1 + off, y + h, x + w * 0.9 + off, y, (0.95, 0.95, 0.9, 0.8), 4)
            else:
                c.line(x + w * 0.1 + off, y, x + w * 0.9 + off, y + h, (0.95, 0.95, 0.9, 0.8), 4)
        return
    for off in (0.3, 0.7):
        c.line(x, y + h * off, x + w, y + h * off + (h * 0.1 if off > 0.5 else -h * 0.1), (0.95, 0.92, 0.85, 0.55), 4)


def _path(x, y, w, h, points):
    """The trail's corners in picture pixels, from fractions of its rectangle."""
    return [(x + w * px, y + h * py) for px, py in points]


def _smooth(c, pts):
    # A curve through every point (Catmull-Rom turned into Bézier segments).
    c.cr.move_to(*pts[0])
    for i in range(len(pts) - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c.cr.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                      p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, *p2)


def _steps(pts, spacing):
    """Evenly spaced places along the polyline, each with its direction of travel."""
    out, carry = [], 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        d = spacing - carry
        while d <= seg:
            t = d / seg
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, math.atan2(y1 - y0, x1 - x0)))
            d += spacing
        carry = seg - (d - spacing)
    return out


def _beside(pts, off):
    """The polyline moved `off` pixels to its left, each point square to the way it runs there,
    so that two of them make a pair of lines that stay the same width apart round every bend."""
    out = []
    for i, (px, py) in enumerate(pts):
        (ax, ay), (bx, by) = pts[max(i - 1, 0)], pts[min(i + 1, len(pts) - 1)]
        d = math.hypot(bx - ax, by - ay) or 1
        out.append((px + (by - ay) / d * off, py - (bx - ax) / d * off))
    return out


def trail(c, x, y, w, h, points=((0, 0.5), (1, 0.5)), style="shoe", color="#3a3026", gap=7, **k):
    """A trail along `points` (fractions of the rectangle): shoe prints, the `paw` or `bird`
    prints of an animal, or the two scrapes of something heavy dragged (`style` "scrape"),
    `gap` pixels either side of the path. Trails may cross one another."""
    pts = _path(x, y, w, h, points)
    if style == "scrape":
        for off in (-gap, gap):
            _smooth(c, _beside(pts, off))
            c.stroke((0.95, 0.95, 0.9, 0.8), 4)
        return
    col = (*rgba(color)[:3], 0.8)
    animal = style in ("paw", "bird")
    for i, (px, py, a) in enumerate(_steps(pts, 30 if animal else 26)):
        side = (6 if animal else 8) * (1 if i % 2 else -1)
        sx, sy = px - math.sin(a) * side, py + math.cos(a) * side
        if animal:
            _animal_print(c, sx, sy, 10, style, col, heading=a)
            continue
        # Toe ahead of heel, so each print shows which way its walker went.
        c.cr.save()
        c.cr.translate(sx, sy)
        c.cr.rotate(a)
        c.ellipse(4, 0, 9, 5.5, col)
        c.ellipse(-10, 0, 4.5, 4.5, col)
        c.cr.restore()


def rope(c, x, y, w, h, points=((0, 1), (1, 0)), color="#d9cfb8", **k):
    """A line strung through `points` (fractions of the rectangle), dark edged so that where
    ropes cross, the one on top shows."""
    pts = _path(x, y, w, h, points)
    _smooth(c, pts)
    c.stroke("#1a1a22", 6)
    _smooth(c, pts)
    c.stroke(color, 3)
    for px, py in (pts[0], pts[-1]):
        c.circle(px, py, 4, "#1a1a22")


def chimney(c, x, y, w, h, **k):
    c.rect(x, y + h * 0.12, w, h * 0.88, c.hgrad(x, x + w, [(0, "#8a4b3a"), (1, "#5a2e22")]))
    for i in range(1, 5):
        c.line(x, y + h * (0.12 + i * 0.17), x + w, y + h * (0.12 + i * 0.17), (0, 0, 0, 0.3), 1.5)
    c.rect(x - 4, y, w + 8, h * 0.14, "#3a2a26")


def mast(c, x, y, w, h, color="#c0392b", **k):
    """A flagpole on a roof with a pennant."""
    c.rect(x + w * 0.45, y, w * 0.1, h, "#b8b2a4")
    c.poly([(x + w * 0.55, y + 4), (x + w, y + h * 0.14), (x + w * 0.55, y + h * 0.28)], color)
    c.rect(x + w * 0.2, y + h - 6, w * 0.6, 6, "#6d6a62")


def jewel(c, x, y, w, h, color="#c0223a", **k):
    c.circle(x + w / 2, y + h / 2, min(w, h) * 0.6, c.rgrad(x + w / 2, y + h / 2, 0, min(w, h) * 0.6, [(0, (1, 0.6, 0.6, 0.5)), (1, (1, 0.5, 0.5, 0))]))
    c.poly([(x + w * 0.2, y + h * 0.35), (x + w * 0.35, y + h * 0.15), (x + w * 0.65, y + h * 0.15), (x + w * 0.8, y + h * 0.35),
            (x + w * 0.5, y + h * 0.9)], color, mix(color, "#ffffff", 0.5), 2)
    c.line(x + w * 0.2, y + h * 0.35, x + w * 0.8, y + h * 0.35, mix(color, "#ffffff", 0.5), 1.5)


def _crook(c, sx, sy, r, color, width):
    """The hooked handle a walking stick and a furled umbrella share, curling left from the top
    of a shaft at (sx, sy): alike on purpose, as a glance cannot tell the two apart."""
    c.cr.new_sub_path()
    c.cr.arc(sx - r, sy, r, math.pi, 0)
    c.stroke(color, width)


def figure(c, x, y, w, h, coat="#2b2b30", hat_color="#1f1f24", feather_in_hat=False,
           feather_color="#f4f1ea", feather_tip=None, cane=False, cane_color="#c9a14a", cane_x=0.96, **k):
    """A person seen from behind in a long coat and a hat, with a feather in its band if asked,
    and in the right hand a walking stick (`cane`, at `cane_x` across the figure, so it may be
    held against the coat)."""
    c.ellipse(x + w / 2, y + h - 3, w * 0.45, 6, (0, 0, 0, 0.3))
    c.poly([(x + w * 0.22, y + h * 0.24), (x + w * 0.78, y + h * 0.24), (x + w * 0.92, y + h * 0.92), (x + w * 0.08, y + h * 0.92)], coat)
    c.rect(x + w * 0.3, y + h * 0.92, w * 0.12, h * 0.08, "#111111")
    c.rect(x + w * 0.58, y + h * 0.92, w * 0.12, h * 0.08, "#111111")
    c.circle(x + w / 2, y + h * 0.15, w * 0.17, "#d9b99a")
    hat(c, x + w * 0.18, y, w * 0.64, h * 0.16, color=hat_color)
    if feather_in_hat:
        feather(c, x + w * 0.58, y - h * 0.1, w * 0.42, h * 0.2, color=feather_color, tip=feather_tip)
    if cane:
        sx = x + w * cane_x
        c.line(sx, y + h * 0.55, sx, y + h - 2, cane_color, 5)
        _crook(c, sx, y + h * 0.55, w * 0.07, cane_color, 5)


def signboard(c, x, y, w, h, color="#2f4a3a", **k):
    """A hanging shop sign with a quill painted on it (the agency's)."""
    c.line(x + w * 0.2, y, x + w * 0.2, y + h * 0.2, "#2b2f36", 3)
    c.line(x + w * 0.8, y, x + w * 0.8, y + h * 0.2, "#2b2f36", 3)
    c.rrect(x, y + h * 0.2, w, h * 0.8, 8, color, "#d4b060", 4)
    feather(c, x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.6, color="#f4f1ea")


def stone(c, x, y, w, h, symbol="fish", **k):
    """`symbol` is a stencil mark, "lighthouse" for a carved banded tower with its beam,
    "steeple" for the stencil's tower under a pointed roof in place of its flat cap, or
    "tower_door" for the stencil's tower with a doorway cut at its foot."""
    c.ellipse(x + w / 2, y + h * 0.9, w * 0.5, h * 0.12, (0, 0, 0, 0.25))
    c.ellipse(x + w / 2, y + h / 2, w / 2, h * 0.45, c.vgrad(y, y + h, [(0, "#b8b2a4"), (1, "#7d786c")]))
    if symbol == "steeple":
        cx, cy, s, ink = x + w / 2, y + h / 2, min(w, h) * 0.32, "#4a4640"
        c.poly([(cx - s * 0.45, cy + s * 0.85), (cx - s * 0.25, cy - s * 0.5), (cx + s * 0.25, cy - s * 0.5),
                (cx + s * 0.45, cy + s * 0.85)], ink)
        c.poly([(cx - s * 0.34, cy - s * 0.56), (cx + s * 0.34, cy - s * 0.56), (cx, cy - s * 1.25)], ink)
        return
    if symbol == "tower_door":
        return _tower_door_mark(c, x + w / 2, y + h / 2, min(w, h) * 0.32, "#4a4640", "#8f897c")
    if symbol == "lighthouse":
        cx, s, ink = x + w / 2, min(w, h) * 0.32, "#4a4640"
        top, bottom = y + h / 2 - s * 0.7, y + h / 2 + s * 0.9
        c.poly([(cx - s * 0.2, top), (cx + s * 0.2, top), (cx + s * 0.35, bottom), (cx - s * 0.35, bottom)], ink)
        for t in (0.3, 0.62):
            by = top + (bottom - top) * t
            c.rect(cx - s * 0.34, by, s * 0.68, (bottom - top) * 0.12, "#b0aa9c")
        c.rect(cx - s * 0.15, top - s * 0.3, s * 0.3, s * 0.25, ink)
        for sign in (-1, 1):
            c.line(cx + sign * s * 0.25, top - s * 0.2, cx + sign * s * 1.1, top - s * 0.45, ink, 2.5)
            c.line(cx + sign * s * 0.25, top - s * 0.15, cx + sign * s * 1.1, top + s * 0.05, ink, 2.5)
        return
    stencil(c, x + w / 2, y + h / 2, min(w, h) * 0.32, symbol, "#4a4640")


def waterline(c, x, y, w, h, **k):
    """The dark, damp wall below the highest tide, with a crust of salt along its top."""
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, (0.1, 0.14, 0.16, 0.35)), (1, (0.05, 0.08, 0.1, 0.55))]))
    for i in range(0, int(w), 14):
        c.circle(x + i + 7, y + (i % 3) * 2, 4, (0.92, 0.92, 0.88, 0.7))


def plank(c, x, y, w, h, **k):
    _wood(c, x, y, w, h, "#6b4326", r=2)
    c.rect(x + 10, y + h, 8, h * 1.6, "#4a3020")
    c.rect(x + w - 18, y + h, 8, h * 1.6, "#4a3020")


def nameplate(c, x, y, w, h, weathered=False, glint=False, flap=False, **k):
    """A brass plate by a door, kept polished, screws and all; a `weathered` one's screws have
    rusted, and the rain has run a brown streak down the wall from each. A `glint` is the sun
    caught on fresh polish. A `flap` is a letter slot's lid, made like a nameplate."""
    base = "#d9b44e"
    c.rrect(x, y, w, h, 4, c.vgrad(y, y + h, [(0, mix(base, "#ffffff", 0.3)), (1, base)]), mix(base, "#000000", 0.4), 2)
    for i in range(2):
        c.rect(x + w * 0.15, y + h * (0.3 + i * 0.3), w * (0.7 - i * 0.2), h * 0.12, mix(base, "#000000", 0.45))
    for sx in () if flap else (x + 7, x + w - 7):
        if weathered:
            c.line(sx, y + h - 2, sx + 1, y + h + 14, (0.45, 0.28, 0.12, 0.4), 3)
        c.circle(sx, y + h - 8, 3.5, "#6b3a1a" if weathered else "#e8e2d2", "#3a2a1a", 1)
    if glint:
        c.line(x + w * 0.12, y + h * 0.9, x + w * 0.42, y + h * 0.1, (1, 1, 1, 0.45), 7)
        c.line(x + w * 0.5, y + h * 0.9, x + w * 0.62, y + h * 0.1, (1, 1, 1, 0.35), 4)
        gx, gy, gr = x + w * 0.86, y + h * 0.22, 11
        c.line(gx - gr, gy, gx + gr, gy, (1, 1, 1, 0.9), 3)
        c.line(gx, gy - gr, gx, gy + gr, (1, 1, 1, 0.9), 3)
        c.circle(gx, gy, 3.5, (1, 1, 1, 0.95))
    if flap:
        _slot_flap(c, x, y, w, h, base)


# Twins: things that pass for one another at a glance, told apart by one detail a close look
# at 2x settles.

def minute_clock(c, x, y, w, h, time=(10, 10), **k):
    """A big wall clock with a bold mark for every minute (long at the hours), so that a minute
    hand standing on a mark reads to the minute when looked at closely."""
    dial(c, x, y, w, h, time, face=0.86, marks=60,
         mark=lambda i: (0.6, 0.8, 4.5) if i % 5 == 0 else (0.71, 0.8, 3),
         hour_hand=(0.42, 7), minute_hand=(0.74, 3.5), hub=5)


def barometer(c, x, y, w, h, needle=-2.2, setter=0.5, **k):
    """A wall barometer in a clock's wooden case, its two hands at the angles `needle` and
    `setter` (radians from the top). Unlike a clock's face, its marks run only round the top
    and it shows the weather instead of hours: a sun on the right, a cloud at the top and rain
    on the left, with no marks at all along the bottom."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(cx + 3, cy + 5, r, (0, 0, 0, 0.25))
    c.circle(cx, cy, r, c.vgrad(y, y + h, [(0, "#9a6a3a"), (1, "#5e3b1c")]))
    c.circle(cx, cy, r * 0.84, "#fbf6ea")
    ink = "#333333"
    for i in range(13):
        a = -2.1 + i * 4.2 / 12
        c.line(cx + math.sin(a) * r * 0.68, cy - math.cos(a) * r * 0.68,
               cx + math.sin(a) * r * 0.78, cy - math.cos(a) * r * 0.78, ink, 2.5)
    s = r * 0.13
    # The sun on the fair side, a cloud at the top, rain falling from a cloud on the wet side.
    sx, sy = cx + r * 0.42, cy - r * 0.12
    c.circle(sx, sy, s * 0.6, "#d9a21e", ink, 1.5)
    for j in range(8):
        a = j * math.pi / 4
        c.line(sx + math.cos(a) * s * 0.9, sy + math.sin(a) * s * 0.9,
               sx + math.cos(a) * s * 1.4, sy + math.sin(a) * s * 1.4, "#d9a21e", 3)
    for qx, qy in ((cx, cy - r * 0.42), (cx - r * 0.42, cy - r * 0.2)):
        for ox, oy, rr in ((-0.55, 0.1, 0.55), (0.0, -0.2, 0.7), (0.6, 0.1, 0.5)):
            c.circle(qx + ox * s, qy + oy * s, rr * s, "#8a93a8")
    rx, ry = cx - r * 0.42, cy - r * 0.2
    for ox in (-0.5, 0.1, 0.7):
        c.line(rx + ox * s, ry + s * 0.7, rx + ox * s - s * 0.3, ry + s * 1.5, "#2f5d7c", 3)
    c.line(cx, cy, cx + math.sin(setter) * r * 0.7, cy - math.cos(setter) * r * 0.7, "#b08a3c", 3)
    c.line(cx, cy, cx + math.sin(needle) * r * 0.74, cy - math.cos(needle) * r * 0.74, "#222222", 3.5)
    c.circle(cx, cy, 3.5, "#b22222")


# Look-alikes that pass for the thing itself: not the thing at all but made like it, and at
# a glance the picture-book one; each is told apart only by a part it lacks or has too many,
# drawn thick enough to be sure of at 2x.

def box_book(c, x, y, w, h, color="#1f2f5f", trim="#d4a93c", **k):
    """A closed book lying flat, spine to the front, in a keepsake box's colours and with one
    gold band round its spine, but no lid sitting on it: only the spine's rounded ends, with the
    pages showing between the boards."""
    c.shadow(x, y, w, h, 3, blur=5, alpha=0.25, dy=3)
    c.rrect(x, y + h * 0.12, w, h * 0.88, 10, c.vgrad(y, y + h, [(0, mix(color, "#ffffff", 0.18)), (0.45, color), (1, mix(color, "#000000", 0.3))]))
    for ex in (x + 4, x + w - 8):
        c.rrect(ex, y + h * 0.26, 4, h * 0.6, 2, mix(color, "#efe6cf", 0.6))
    c.rect(x + w * 0.56, y + h * 0.12, 6, h * 0.88, trim)


def key_hook(c, x, y, w, h, color="#e6bf3a", teeth=None, collar=False, **k):
    """A brass coat hook in the shape of a key, screwed flat to the wall: two brass screws,
    as gold as the key, go through the rim of its bow, so it can never come away to turn in a
    lock. Only their slots tell them from the rim."""
    key(c, x, y, w, h, color, teeth=teeth, collar=collar)
    r = min(h * 0.45, w * 0.22)
    cx, cy = x + r + 2, y + h / 2
    sr = r * 0.24
    for sx, sy in ((cx - r * 0.7, cy), (cx, cy - r * 0.7)):
        c.circle(sx, sy, sr, mix(color, "#ffffff", 0.15), mix(color, "#000000", 0.35), 1.5)
        c.line(sx - sr * 0.8, sy + sr * 0.45, sx + sr * 0.8, sy - sr * 0.45, mix(color, "#000000", 0.55), 3)


def _slim_umbrella(c, sx, top, bottom, r, cloth, handle):
    """A furled umbrella rolled as thin as a walking stick, under a walking stick's crook: its
    cloth, tapering down, is held by a strap buttoned round it that passes for a stick's collar,
    and below it a thin metal tip sticks out, where a stick is one plain rod to its rubber foot."""
    cloth_top, cloth_bottom = top + (bottom - top) * 0.12, bottom - (bottom - top) * 0.1
    c.line(sx, top, sx, cloth_top, handle, 5)
    _crook(c, sx, top, r, handle, 5)
    c.poly([(sx - 3.5, cloth_top), (sx + 3.5, cloth_top), (sx + 2, cloth_bottom), (sx - 2, cloth_bottom)], cloth)
    sy = cloth_top + (cloth_bottom - cloth_top) * 0.36
    c.line(sx - 5, sy - 3, sx + 5, sy + 3, "#2a2420", 3)
    c.circle(sx + 5, sy + 3, 2.5, "#e8e2d2", "#2a2420", 1)
    c.line(sx, cloth_bottom, sx, bottom, "#9a9ea6", 3)


# Helpers that dress an ordinary object as something else, drawn with the kind they dress.

def _umbrella_sleeve(c, x, y, w, h):
    # Clear plastic hugging the furled cloth, sealed flat just past its tip with a crimped seam
    # and open in a loose ring round the top of the handle; only its edges and a shine show.
    edge = (0.86, 0.9, 0.96, 0.38)
    top, mouth = y - 6, y + h * 0.79
    pts = [(x + w * 0.44, top), (x + w * 0.56, top), (x + w * 0.9, mouth), (x + w * 0.1, mouth)]
    c.poly(pts, (0.9, 0.95, 1, 0.05), edge, 3)
    c.line(x + w * 0.4, top, x + w * 0.6, top, edge, 3, cairo.LINE_CAP_BUTT)
    c.ellipse(x + w / 2, mouth, w * 0.4, 3, (0, 0, 0, 0), edge, 3)
    c.line(x + w * 0.58, y + h * 0.2, x + w * 0.7, y + h * 0.6, (1, 1, 1, 0.3), 3)


def _candle_dish(c, x, foot, w, h):
    # A wide brass dish laid under the holder; its raised rim stands round the wax it caught.
    c.ellipse(x + w / 2, foot - h * 0.05, w * 1.05, h * 0.11, "#b89442", "#7a5a1e", 3)
    c.ellipse(x + w / 2, foot - h * 0.055, w * 0.9, h * 0.08, "#caa653")


def _dark_volume(c, x, y, w, h):
    # One of a set bound in leather nearly as dark as a shelf's back, in the place of a book;
    # its spine shows only a rounded head and two thin dull bands.
    c.rrect(x, y, w, h, 3, "#2c1a0e", "#22140a", 1)
    for f in (0.14, 0.82):
        c.line(x + 2, y + h * f, x + w - 2, y + h * f, "#4f3c1c", 3, cairo.LINE_CAP_BUTT)


def _quill_nib(c, x, y, w, h):
    # A steel nib fitted over the quill end of the feather drawn in the same rectangle, with its
    # slit, so the feather is a pen.
    x0, y0 = x + w * 0.1, y + h * 0.92
    ux, uy = -0.7, 0.7
    px, py = -uy, ux
    tipx, tipy = x0 + ux * 11, y0 + uy * 11
    c.poly([(x0 + px * 4, y0 + py * 4), (tipx, tipy), (x0 - px * 4, y0 - py * 4)], "#9aa0a8", "#4a4e55", 2)
    c.line(x0, y0, x0 + ux * 8, y0 + uy * 8, "#2a2e35", 1.5)


def _tower_door_mark(c, cx, cy, s, ink, hollow):
    """The stencil's tower, flat cap and all, with an arched doorway cut at its foot: a tower
    anyone would give a door, but not the signpost's solid one."""
    stencil(c, cx, cy, s, "tower", ink)
    dw, top, foot = s * 0.22, cy + s * 0.45, cy + s * 0.85
    c.cr.new_sub_path()
    c.cr.arc(cx, top + dw / 2, dw / 2, math.pi, 0)
    c.cr.line_to(cx + dw / 2, foot)
    c.cr.line_to(cx - dw / 2, foot)
    c.cr.close_path()
    c.fill(hollow)


def _pen_mark(c, x, y, w, h, color, seal):
    """The seal's feather made a pen: its quill end runs on into a steel nib pressed in the same
    wax, which at a glance is only the feather's pointed quill; close up it is split down the
    middle by a slit ending in a round breather hole."""
    feather(c, x, y, w, h, color=color)
    x0, y0 = x + w * 0.1, y + h * 0.92
    ux, uy = -0.7071, 0.7071
    px, py = -uy, ux
    length, half = w * 0.4, w * 0.11
    tipx, tipy = x0 + ux * length, y0 + uy * length
    c.poly([(x0 + px * half, y0 + py * half), (tipx, tipy), (x0 - px * half, y0 - py * half)], color)
    hx, hy = x0 + ux * length * 0.25, y0 + uy * length * 0.25
    c.line(hx, hy, x0 + ux * length * 0.95, y0 + uy * length * 0.95, seal, 2)
    c.circle(hx, hy, 2.2, seal)


def _slot_flap(c, x, y, w, h, base):
    """A letter slot's brass flap, made like a nameplate: it hangs from a hinge, a rod along its
    top edge that passes for the plate's rim, its two knuckles at the corners where screws
    would sit, and nothing holds its lower edge."""
    dark = mix(base, "#000000", 0.45)
    c.rect(x + 2, y + h, w - 4, 3, (0, 0, 0, 0.35))
    c.line(x + 6, y + 7, x + w - 6, y + 7, dark, 4)
    for kx in (x + 2, x + w - 20):
        c.rrect(kx, y + 1, 18, 12, 5, mix(base, "#ffffff", 0.45), dark, 3)


def _carved_feather(c, cx, cy, s, cut, lit):
    """A feather cut into wood with a knife: a slanted shaft with its vane outlined round it."""
    for ox, col in ((1, lit), (0, cut)):
        x0, y0, x1, y1 = cx - s * 0.7 + ox, cy + s * 0.8 + ox, cx + s * 0.7 + ox, cy - s * 0.8 + ox
        c.line(x0 - s * 0.15, y0 + s * 0.2, x1, y1, col, 2.5)
        c.cr.move_to(x0 + s * 0.2, y0 - s * 0.05)
        c.cr.curve_to(x0 - s * 0.2, y0 - s * 0.9, x1 - s * 0.6, y1 + s * 0.1, x1, y1)
        c.cr.curve_to(x1 + s * 0.2, y1 + s * 0.7, x0 + s * 0.9, y0 + s * 0.2, x0 + s * 0.2, y0 - s * 0.05)
        c.stroke(col, 2.5)


def mirror_carton(c, x, y, w, h, **k):
    """A new mirror's flat carton leaning on the wall, the mirror printed big on its face: at a
    glance a standing mirror in a wooden frame, its taped top a frame's crest and its fold
    creases the frame's rails. Close up the top is two flaps folded down, meeting at a seam
    under the tape, and the box's corners are folds, not joints: cardboard, with no glass."""
    c.shadow(x, y, w, h, 2, blur=6, alpha=0.35, dy=4)
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, "#b0814f"), (1, "#8e633a")]))
    crease = "#6e4a2a"
    for fx in (x + 8, x + w - 8):
        c.line(fx, y + 24, fx, y + h - 3, crease, 3, cairo.LINE_CAP_BUTT)
    c.line(x + 3, y + 24, x + w - 3, y + 24, crease, 3, cairo.LINE_CAP_BUTT)
    c.rect(x + w * 0.4, y, w * 0.2, 34, (0.85, 0.77, 0.6, 0.55))
    c.line(x + w / 2, y, x + w / 2, y + 24, (0.23, 0.15, 0.08, 0.85), 3, cairo.LINE_CAP_BUTT)
    cx, cy, rx, ry = x + w / 2, y + h * 0.53, w * 0.36, h * 0.34
    c.ellipse(cx, cy, rx, ry, "#c9a14a")
    c.ellipse(cx, cy, rx * 0.84, ry * 0.87, c.vgrad(cy - ry, cy + ry, [(0, "#eef5fa"), (1, "#a9bfcf")]))
    c.line(cx - rx * 0.35, cy - ry * 0.5, cx - rx * 0.05, cy - ry * 0.72, (1, 1, 1, 0.85), 4)


def plan_stamp(c, x, y, w, h, color="#b08a3c", ring="#2f3a4a", points=6, **k):
    """The fire brigade's inspection mark on a plan, drawn as one more round badge: a white
    badge in its ring with a star in it, the Star's crate at a glance; but the brigade's star
    has `points` points, where the Star's sign has five."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(cx, cy, r - 2, "#fbf7ea", ring, 4)
    s = r * 0.55
    c.poly(_star_points(cx, cy, s * 0.9, s * 0.4, points), color)


def plan_tape(c, x, y, w, h, color="#f4ecd8", teeth=4, **k):
    """A strip of paper tape laid across a plan to mend a tear: the plan's own cream, so at a
    glance one more street; close up both ends torn in a zigzag, where a street ends square."""
    d = h / teeth
    left = [(x + (6 if i % 2 else 0), y + i * d / 2) for i in range(2 * teeth + 1)]
    right = [(x + w - (6 if i % 2 else 0), y + h - i * d / 2) for i in range(2 * teeth + 1)]
    c.poly(left + right, color)


def hygrometer(c, x, y, w, h, needle=38, **k):
    """A wall hygrometer in a clock's wooden case with a clock's twelve marks, at a glance a
    clock whose hands lie one over the other: but it has one needle only (set like a minute
    hand at `needle`), and a bold "%" and a water drop on its face."""
    cx, cy, r, _, _ = dial(c, x, y, w, h, (0, needle), hour_hand=(0, 1), minute_hand=(0.7, 3.5))
    c.text(cx, cy + r * 0.45, "%", int(r * 0.32), "#2a4a6a", bold=1)
    dy = cy - r * 0.5
    c.poly([(cx, dy - r * 0.16), (cx + r * 0.09, dy), (cx - r * 0.09, dy)], "#3a78b0")
    c.circle(cx, dy + r * 0.02, r * 0.09, "#3a78b0")


def furled_umbrella(c, x, y, w, h, color="#7a5230", handle="#3a2412", wet=False, **k):
    """An umbrella rolled as thin as a walking stick, standing on its tip."""
    if wet:
        _rain_drops(c, x + w * 0.25, y + h * 0.1, w * 0.5, h * 0.9, puddle=1.2)
    _slim_umbrella(c, x + w * 0.62, y + h * 0.12, y + h - 3, w * 0.22, color, handle)


def walking_stick(c, x, y, w, h, color="#3a2412", wet=False, **k):
    """A walking stick with an umbrella's crook, leaning where umbrellas do and drawn to a furled
    umbrella's measure: a rod tapering down to a thin metal ferrule, ringed by a brass collar
    where an umbrella's strap sits, but one piece of wood from the crook to the foot, with no
    cloth wound on it."""
    if wet:
        _rain_drops(c, x + w * 0.25, y + h * 0.1, w * 0.5, h * 0.9, puddle=1.2)
    sx, top, bottom = x + w * 0.62, y + h * 0.12, y + h - 3
    foot = bottom - (bottom - top) * 0.1
    _crook(c, sx, top, w * 0.22, color, 5)
    c.poly([(sx - 3, top), (sx + 3, top), (sx + 2, foot), (sx - 2, foot)], color)
    cy = top + (bottom - top) * 0.4
    c.rect(sx - 4.5, cy - 2, 9, 4, "#c9a14a")
    c.line(sx, foot, sx, bottom, "#9a9ea6", 3)


def window_picture(c, x, y, w, h, **k):
    """A picture of a window swung open at dawn, framed like a window and hung flat on the
    wall with no cord in sight: its open pane is painted inside the frame, where a real one
    swings out past it, and it has no sill."""
    fy = y + h * 0.16
    fh = h - (fy - y) - 4
    window(c, x, fy, w, fh, sky="dawn", sill=False)
    ix, iy, iw, ih = x + 10, fy + 10, w - 20, fh - 20
    c.rect(ix + iw / 2, iy, iw / 2, ih, "#2a2420")
    c.poly([(ix + iw / 2, iy), (ix + iw * 0.86, iy + ih * 0.12), (ix + iw * 0.86, iy + ih * 0.88),
            (ix + iw / 2, iy + ih)], "#e8e0d0", "#9a8f7a", 2)
    c.rect(ix + iw / 2 - 3, iy, 6, ih, "#f4efe6")


def hook_post(c, x, y, w, h, color="#c9a14a", **k):
    """A brass hook for hanging a lantern, a rod under a walking stick's crook, set upright in
    a railing: beside a figure it is the stick in that figure's hand, its two straps the
    stick's collar bands, until a close look finds them wrapped round the rails and bolted."""
    sx = x + w - 6
    c.line(sx, y + 4, sx, y + h, color, 5)
    _crook(c, sx, y + 4, w * 0.3, color, 5)
    ink = mix(color, "#000000", 0.45)
    for ry in (0.46, 0.8):
        by = y + h * ry
        c.line(sx - 10, by, sx + 4, by, ink, 4, cairo.LINE_CAP_BUTT)
        c.circle(sx - 8, by, 2, mix(color, "#ffffff", 0.4))


# Diagrams: plans, routes, gear trains and other things to work out
# A plan is a paper sheet with its streets, walls and places laid on it as objects of their own,
# so each place a question may name keeps its own rectangle.

def plan_sheet(c, x, y, w, h, ground="#4a4650", paper="#efe6cf", **k):
    """A pinned sheet of paper; inside its margin the `ground` (houses, or a floor) on which the
    streets and walls are drawn."""
    c.shadow(x, y, w, h, 4, blur=8, alpha=0.4, dy=5)
    c.rrect(x, y, w, h, 4, paper, "#b8aa88", 2)
    c.rect(x + 14, y + 14, w - 28, h - 28, ground)
    for px, py in ((x + 8, y + 8), (x + w - 8, y + 8)):
        c.circle(px, py, 5, "#b3262e", "#5a1015", 1.5)


def plan_street(c, x, y, w, h, color="#f4ecd8", **k):
    """A street, alley or walkway: one plain strip, so strips that meet merge into one way."""
    c.rect(x, y, w, h, color)


def plan_block(c, x, y, w, h, style="crates", **k):
    """Something that blocks the view on a plan: a stack of `crates`, a stone `pillar` or a `wall`."""
    if style == "pillar":
        c.rect(x, y, w, h, "#55504a")
        c.rect(x + 4, y + 4, w - 8, h - 8, "#6e675e")
        return
    if style == "wall":
        c.rect(x, y, w, h, "#2e2a28")
        return
    if style == "house":
        c.rect(x, y, w, h, "#b8a58a")
        c.rrect(x, y, w, h, 0, (0, 0, 0, 0), "#6b5a44", 3)
        c.line(x + 10, y + h / 2, x + w - 10, y + h / 2, "#8a7860", 3)
        return
    c.rect(x, y, w, h, "#8a6238")
    step = 30
    for i in range(1, int(w // step) + 1):
        if x + i * step < x + w - 6:
            c.line(x + i * step, y, x + i * step, y + h, "#5e4024", 2)
    for j in range(1, int(h // step) + 1):
        if y + j * step < y + h - 6:
            c.line(x, y + j * step, x + w, y + j * step, "#5e4024", 2)
    c.rrect(x, y, w, h, 0, (0, 0, 0, 0), "#4a3019", 3)


def _plan_symbol(c, cx, cy, s, symbol, color):
    if symbol == "door":
        c.rect(cx - s * 0.45, cy - s * 0.8, s * 0.9, s * 1.6, color)
        c.circle(cx + s * 0.22, cy, s * 0.1, "#f4ecd8")
    elif symbol == "chair":
        # The watchman's seat, drawn from the side: back, seat and legs.
        c.line(cx - s * 0.45, cy - s * 0.85, cx - s * 0.45, cy + s * 0.85, color, 5)
        c.line(cx - s * 0.45, cy + s * 0.1, cx + s * 0.55, cy + s * 0.1, color, 6)
        c.line(cx + s * 0.5, cy + s * 0.1, cx + s * 0.5, cy + s * 0.85, color, 5)
    elif symbol == "car":
        # A parked car seen from above: body, windscreen and four wheels.
        for wx in (-0.75, 0.55):
            for wy in (-0.62, 0.42):
                c.rect(cx + s * wx, cy + s * wy, s * 0.2, s * 0.2, "#222222")
        c.rrect(cx - s * 0.6, cy - s * 0.9, s * 1.2, s * 1.8, s * 0.3, color)
        c.rect(cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.35, "#cfe3f0")
    elif symbol == "cart":
        # A handcart seen from above: a car's rounded body at a glance, but with one pair of
        # wheels at its middle, no windscreen, and a handle bar at its back.
        for wx in (-0.8, 0.6):
            c.rect(cx + s * wx, cy - s * 0.3, s * 0.2, s * 0.45, "#222222")
        c.rrect(cx - s * 0.6, cy - s * 0.9, s * 1.2, s * 1.45, s * 0.3, color)
        c.cr.move_to(cx - s * 0.4, cy + s * 0.5)
        c.cr.line_to(cx - s * 0.4, cy + s * 0.95)
        c.cr.line_to(cx + s * 0.4, cy + s * 0.95)
        c.cr.line_to(cx + s * 0.4, cy + s * 0.5)
        c.stroke("#222222", 3)
    elif symbol == "lantern":
        c.rect(cx - s * 0.35, cy - s * 0.55, s * 0.7, s * 1.1, color)
        c.rect(cx - s * 0.2, cy - s * 0.8, s * 0.4, s * 0.25, mix(color, "#000000", 0.4))
        c.circle(cx, cy, s * 0.2, "#fff3b0")
    elif symbol == "bollard":
        # A mooring post, built like the lantern's sign, cap and all; where the lantern has its
        # round light, a pale rope is made fast round the post, its band running right across
        # and its loose end, darker with tar, hanging out at the side.
        c.rect(cx - s * 0.35, cy - s * 0.55, s * 0.7, s * 1.1, color)
        c.rect(cx - s * 0.2, cy - s * 0.8, s * 0.4, s * 0.25, mix(color, "#000000", 0.4))
        c.rect(cx - s * 0.35, cy - s * 0.12, s * 0.7, s * 0.24, "#fff3b0")
        c.line(cx + s * 0.3, cy + s * 0.05, cx + s * 0.62, cy + s * 0.55, "#b08a3c", 3)
    else:
        stencil(c, cx, cy, s, symbol, color)


def plan_mark(c, x, y, w, h, symbol="star", color="#2f3a4a", ring="#2f3a4a", **k):
    """A place on a plan: a round badge with its sign, filling its rectangle."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(cx, cy, r - 2, "#fbf7ea", ring, 4)
    _plan_symbol(c, cx, cy, r * 0.55, symbol, color)


def gear(c, x, y, w, h, teeth=12, color="#9a7a3a", turn=None, handle=False, drum=0, pulley=0, **k):
    """A toothed wheel filling its square (a plain wheel with `teeth` 0); two gears mesh when
    their teeth overlap by half their depth. `turn` (cw or ccw) draws an arrow for the way it is
    turned and `handle` a crank knob on it; on its axle it may carry a rope `drum` or a belt
    `pulley` of the given radius."""
    cx, cy = x + w / 2, y + h / 2
    r_out, r_in = w / 2, w / 2 - 12
    dark = mix(color, "#000000", 0.45)
    if teeth:
        pts = []
        for i in range(teeth * 4):
            a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
            r = r_out if i % 4 in (1, 2) else r_in
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        c.poly(pts, c.rgrad(cx, cy, 0, r_out, [(0, mix(color, "#ffffff", 0.3)), (1, color)]), dark, 2)
        c.circle(cx, cy, r_in - 8, (0, 0, 0, 0), mix(color, "#000000", 0.3), 3)
    else:
        c.circle(cx, cy, r_out - 2, c.rgrad(cx, cy, 0, r_out, [(0, mix(color, "#ffffff", 0.3)), (1, color)]), dark, 3)
    if pulley:
        c.circle(cx, cy, pulley, "#4a4440", "#2a2420", 3)
        c.circle(cx, cy, pulley - 7, mix(color, "#000000", 0.2))
    if drum:
        c.circle(cx, cy, drum, "#c8b48a", "#6b5a3a", 3)
        for i in range(1, 3):
            c.circle(cx, cy, drum * i / 3, (0, 0, 0, 0), "#8a7650", 1.5)
    c.circle(cx, cy, 6, "#2a2a2a")
    if handle:
        hx, hy = cx - r_in * 0.55, cy + r_in * 0.55
        c.line(cx, cy, hx, hy, "#3a3a3a", 8)
        c.circle(hx, hy, 11, "#7a2a22", "#3a1510", 2)
    if turn:
        rr = r_out + 14
        a0, a1 = (-2.4, -0.7) if turn == "cw" else (-0.7, -2.4)
        c.cr.new_sub_path()
        if turn == "cw":
            c.cr.arc(cx, cy, rr, a0, a1)
        else:
            c.cr.arc_negative(cx, cy, rr, a0, a1)
        c.stroke("#c0392b", 6)
        ex, ey = cx + math.cos(a1) * rr, cy + math.sin(a1) * rr
        d = 1 if turn == "cw" else -1
        tx, ty = -math.sin(a1) * d, math.cos(a1) * d
        nx, ny = math.cos(a1), math.sin(a1)
        c.poly([(ex + tx * 18, ey + ty * 18), (ex + nx * 12, ey + ny * 12), (ex - nx * 12, ey - ny * 12)],
               "#c0392b")


def belt(c, x, y, w, h, a=(0, 0, 10), b=(100, 0, 10), crossed=False, color="#d19250", **k):
    """A belt round two pulleys `a` and `b` (centre x, centre y, radius in the picture), open or
    `crossed` between them; its rectangle only bounds it."""
    (ax, ay, r), (bx, by, _) = a, b
    d = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / d, (by - ay) / d
    if crossed:
        # Both strands pass through the midpoint; each touches the pulleys at opposite sides.
        mx, my = (ax + bx) / 2, (ay + by) / 2
        alpha = math.acos(r / (d / 2))
        theta = math.atan2(my - ay, mx - ax)
        for sgn in (1, -1):
            tx, ty = ax + r * math.cos(theta + sgn * alpha), ay + r * math.sin(theta + sgn * alpha)
            _strap(c, tx, ty, 2 * mx - tx, 2 * my - ty, color)
    else:
        for sgn in (1, -1):
            ox, oy = -uy * r * sgn, ux * r * sgn
            _strap(c, ax + ox, ay + oy, bx + ox, by + oy, color)
    for px, py in ((ax, ay), (bx, by)):
        c.circle(px, py, r, (0, 0, 0, 0), color, 6)


def _strap(c, x0, y0, x1, y1, color):
    c.line(x0, y0, x1, y1, mix(color, "#000000", 0.55), 9)
    c.line(x0, y0, x1, y1, color, 5)


def hoist_rope(c, x, y, w, h, color="#d9c79a", **k):
    """A rope hanging straight down the middle of its rectangle."""
    c.line(x + w / 2, y, x + w / 2, y + h, mix(color, "#000000", 0.4), 7, cap=0)
    c.line(x + w / 2, y, x + w / 2, y + h, color, 4, cap=0)


def pressed_mould(c, x, y, w, h, teeth=(3, 1, 2), collar=False, **k):
    """The wax mould as the key left it when pressed in face down: the locksmith's mould seen
    in a mirror, its bow on the right and `teeth` (from the bow outwards) running leftwards."""
    c.cr.save()
    c.cr.translate(2 * x + w, 0)
    c.cr.scale(-1, 1)
    key_mould(c, x, y, w, h, teeth=teeth, collar=collar)
    c.cr.restore()


# Every public function above draws one kind of object (`map_` goes by `map`, sparing the builtin).
KINDS = {name: fn for name, fn in globals().items() if callable(fn) and not name.startswith("_")
         and name not in ("mix", "rgba", "stencil")}
KINDS["map"] = map_
