"""Things drawn only in the second series' places; same contract as objects.py (each kind
draws itself inside its own rectangle, x, y, w, h with y counted down from the top edge).
BACKDROPS are the harbour city's own skies and rooms: every outdoor one takes `sky` (night,
dawn, dusk or rain) so a picture shows the hour the story states."""
import math
import random

import objects
from common import mix, rgba

W, H = 600, 800

SKIES = {
    "night": [(0, "#050820"), (0.7, "#161a44"), (1, "#2c2456")],
    "dawn": [(0, "#1d2350"), (0.55, "#7a5a8c"), (0.85, "#f0a070"), (1, "#ffd9a0")],
    "dusk": [(0, "#2a2458"), (0.6, "#b0607a"), (1, "#f4a860")],
    "rain": [(0, "#1a1e2a"), (1, "#3a4050")],
}


def _sky(c, sky, bottom, seed, moon=True):
    c.rect(0, 0, W, bottom, c.vgrad(0, bottom, SKIES[sky]))
    rnd = random.Random(seed)
    if sky == "night":
        for _ in range(45):
            c.circle(rnd.random() * W, rnd.random() * bottom * 0.55, rnd.choice((0.8, 1.2, 1.6)),
                     (1, 1, 1, 0.75))
        if moon:
            c.circle(470, 90, 30, "#f6f0c8")
            c.circle(482, 82, 27, "#0a0e2c")
    elif sky == "dawn":
        for _ in range(10):
            c.circle(rnd.random() * W, rnd.random() * bottom * 0.3, 1, (1, 1, 1, 0.45))
    elif sky == "rain":
        for cx, cy in ((100, 70), (330, 40), (520, 90)):
            c.ellipse(cx, cy, 150, 45, (0.25, 0.27, 0.33, 0.9))


def _rain(c, seed):
    rnd = random.Random(seed * 5 + 2)
    for _ in range(160):
        x, y = rnd.random() * W, rnd.random() * H
        c.line(x, y, x - 7, y + 24, (0.8, 0.85, 0.95, 0.35), 1.4)


def _skyline(c, seed, base, top_min, top_max, lit, colors):
    rnd = random.Random(seed * 3 + 1)
    x = -20
    while x < W:
        bw, bh = rnd.randint(80, 150), rnd.randint(top_min, top_max)
        c.rect(x, base - bh, bw, bh, colors[rnd.randrange(len(colors))])
        for wy in range(base - bh + 18, base - 30, 40):
            for wx in range(x + 12, x + bw - 22, 30):
                if rnd.random() < lit:
                    c.rect(wx, wy, 16, 20, (1, 0.85, 0.5, 0.85))
                else:
                    c.rect(wx, wy, 16, 20, (0.08, 0.08, 0.16, 0.55))
        x += bw + rnd.randint(0, 14)


def _lit_share(sky):
    return {"night": 0.45, "rain": 0.4, "dawn": 0.15, "dusk": 0.3}.get(sky, 0.0)


def s1_city(c, seed, night, sky=None, downpour=False, ground_y=560, lit=None):
    sky = sky or ("night" if night else "dawn")
    _sky(c, sky, ground_y, seed)
    dark = ("#2a2e52", "#332c55", "#232848") if sky != "dawn" else ("#4a4268", "#56486e", "#3e3a60")
    _skyline(c, seed, ground_y, 180, 380, _lit_share(sky) if lit is None else lit, dark)
    c.rect(0, ground_y, W, 60, "#3a3850")
    c.rect(0, ground_y + 56, W, 6, "#2b2a3c")
    road = c.vgrad(ground_y + 60, H, [(0, "#1b1b2a"), (1, "#2a2a40")])
    c.rect(0, ground_y + 60, W, H - ground_y - 60, road)
    for x in range(20, W, 120):
        c.rect(x, ground_y + 150, 60, 8, "#8a88a0")
    if downpour:
        # Wet tarmac mirrors the windows above it.
        for x in range(0, W, 37):
            c.rect(x, ground_y + 70, 8, 120, (1, 0.85, 0.5, 0.08))
        _rain(c, seed)


def s1_crossing(c, seed, night, sky=None, downpour=False):
    """A crossroads seen from a corner: two roads and zebra stripes."""
    s1_city(c, seed, night, sky=sky, downpour=False, ground_y=470)
    c.rect(0, 530, W, H - 530, "#23233a")
    for i in range(8):
        c.poly([(40 + i * 70, 560), (80 + i * 70, 560), (70 + i * 72, 620), (28 + i * 72, 620)],
               (0.85, 0.85, 0.9, 0.75))
    c.rect(0, 700, W, 8, (0.85, 0.85, 0.9, 0.6))
    if downpour:
        _rain(c, seed)


def s1_harbour(c, seed, night, sky=None, sea_y=430, pier_y=580):
    sky = sky or ("night" if night else "dawn")
    _sky(c, sky, sea_y, seed, moon=sky == "night")
    if sky == "dawn":
        c.circle(300, sea_y, 46, (1, 0.85, 0.55, 0.95))
    sea = {"night": ("#141a44", "#0c1030"), "dawn": ("#5a6a9a", "#2f4a6e"),
           "dusk": ("#4a3f78", "#25254e"), "rain": ("#2a3040", "#1a2030")}[sky]
    c.rect(0, sea_y, W, pier_y - sea_y, c.vgrad(sea_y, pier_y, [(0, sea[0]), (1, sea[1])]))
    for i in range(14):
        y = sea_y + 10 + i * 10
        c.line(30 + (i * 53) % 400, y, 90 + (i * 53) % 400, y, (1, 1, 1, 0.22), 2)
    c.rect(0, pier_y, W, H - pier_y, "#4a3a38" if sky != "dawn" else "#7a5e48")
    for y in range(pier_y + 24, H, 34):
        c.line(0, y, W, y, "#2a2028", 2)
    c.rect(0, pier_y - 6, W, 8, "#241c22")


def s1_rooftop(c, seed, night, sky=None):
    sky = sky or ("night" if night else "dawn")
    _sky(c, sky, 520, seed)
    _skyline(c, seed, 470, 60, 200, _lit_share(sky), ("#1e2244", "#262a4e", "#1a1d3a"))
    # The harbour glints beyond the roofs.
    c.rect(0, 470, W, 50, c.vgrad(470, 520, [(0, "#1a2050"), (1, "#0e1230")]))
    c.rect(0, 520, W, H - 520, c.vgrad(520, H, [(0, "#5a5a66"), (1, "#3a3a46")]))
    for x in range(0, W, 60):
        c.line(x, 520, x - 30, H, (0, 0, 0, 0.15), 2)
    c.rect(0, 500, W, 24, "#6a6a78")
    for x in range(10, W, 48):
        c.rect(x, 440, 8, 62, "#8a8a98")
    c.rect(0, 436, W, 8, "#9a9aa8")


def s1_room(c, seed, night, wall="#3a3550", floor="#3a2c26", floor_y=540, panel=True,
            stripes=False):
    """A room in the colours a scene gives; lamplight softens it at night."""
    c.rect(0, 0, W, floor_y, c.vgrad(0, floor_y, [(0, mix(wall, "#ffffff", 0.08)),
                                                  (1, mix(wall, "#000000", 0.15))]))
    if stripes:
        for i in range(0, W, 40):
            c.rect(i, 0, 14, floor_y, (1, 1, 1, 0.04))
    if panel:
        c.rect(0, floor_y - 110, W, 110, mix(wall, "#000000", 0.18))
        c.rect(0, floor_y - 114, W, 6, mix(wall, "#ffffff", 0.15))
    c.rect(0, floor_y, W, H - floor_y, c.vgrad(floor_y, H, [(0, mix(floor, "#000000", 0.1)),
                                                           (1, mix(floor, "#ffffff", 0.06))]))
    for i, y in enumerate(range(floor_y + 30, H, 46)):
        c.line(0, y, W, y, mix(floor, "#000000", 0.25), 2)
        for x in range((i * 97) % 150, W, 150):
            c.line(x, max(y - 46, floor_y), x, y, mix(floor, "#000000", 0.2), 1.5)
    c.rect(0, floor_y - 8, W, 12, mix(floor, "#000000", 0.35))
    if night:
        c.rect(0, 0, W, H, c.rgrad(W / 2, 320, 120, 700, [(0, (0, 0, 0, 0)),
                                                          (1, (0, 0, 0.05, 0.3))]))


def s1_warehouse(c, seed, night, lamp=True):
    c.rect(0, 0, W, 560, "#3a3f48")
    for x in range(0, W, 24):
        c.rect(x, 0, 12, 560, (1, 1, 1, 0.04))
    for y in (90, 100):
        c.rect(0, y, W, 6, "#2a2e36")
    c.rect(0, 560, W, H - 560, c.vgrad(560, H, [(0, "#55565c"), (1, "#6a6b70")]))
    for y in range(590, H, 50):
        c.line(0, y, W, y, (0, 0, 0, 0.15), 2)
    if lamp:
        c.poly([(280, 40), (320, 40), (520, 800), (80, 800)], (1, 0.9, 0.6, 0.08))
        c.rect(270, 20, 60, 22, "#2a2a2a")
        c.ellipse(300, 44, 30, 8, "#fff2b8")


BACKDROPS = {"s1_city": s1_city, "s1_crossing": s1_crossing, "s1_harbour": s1_harbour,
             "s1_rooftop": s1_rooftop, "s1_room": s1_room, "s1_warehouse": s1_warehouse}


# --- things ---------------------------------------------------------------------------------

def plate(c, x, y, w, h, text="", color="#2b2f36", ink="#f4efe6", size=None, glow=False, **k):
    """A sign, tag or number plate with words on it."""
    if glow:
        c.rrect(x - 6, y - 6, w + 12, h + 12, 10, (*rgba(ink)[:3], 0.2))
    c.rrect(x, y, w, h, min(8, h / 4), color, mix(color, "#000000", 0.4), 2)
    if text:
        c.text(x + w / 2, y + h / 2, text, size or int(min(h * 0.55, w / max(1, len(text)) * 1.1)),
               ink)


def banded_lighthouse(c, x, y, w, h, lit=True, beam=False, **k):
    top = y + h * 0.22
    if beam and lit:
        c.poly([(x + w / 2, y + h * 0.12), (0, y - h * 0.1), (0, y + h * 0.25)],
               (1, 0.95, 0.6, 0.25))
        c.poly([(x + w / 2, y + h * 0.12), (W, y - h * 0.05), (W, y + h * 0.3)],
               (1, 0.95, 0.6, 0.2))
    # The tower narrows upwards, in red and white bands.
    bands = 5
    for i in range(bands):
        t0, t1 = i / bands, (i + 1) / bands
        y0, y1 = top + (h - (top - y)) * t0, top + (h - (top - y)) * t1
        inset0, inset1 = w * 0.25 * (1 - t0), w * 0.25 * (1 - t1)
        c.poly([(x + inset0, y0), (x + w - inset0, y0), (x + w - inset1, y1), (x + inset1, y1)],
               "#e8e2d4" if i % 2 else "#b3262e")
    c.rect(x + w * 0.2, y + h * 0.18, w * 0.6, h * 0.05, "#2b2f36")
    c.rect(x + w * 0.3, y + h * 0.07, w * 0.4, h * 0.11, "#fff2b8" if lit else "#3a3f55")
    if lit:
        c.circle(x + w / 2, y + h * 0.12, w * 0.35, c.rgrad(x + w / 2, y + h * 0.12, 0, w * 0.35, [
            (0, (1, 0.95, 0.6, 0.6)), (1, (1, 0.95, 0.6, 0))]))
    c.poly([(x + w * 0.25, y + h * 0.07), (x + w * 0.75, y + h * 0.07), (x + w / 2, y)], "#2b2f36")
    c.rrect(x + w * 0.42, y + h * 0.82, w * 0.16, h * 0.18, 4, "#3a2412")


def traffic_light(c, x, y, w, h, signal="red", hoods=False, **k):
    """A light for cars on its pole, red over yellow over green; `hoods` puts a rain hood
    over each lamp, a thick curved peak standing out of the box."""
    c.rect(x + w / 2 - 4, y + h * 0.4, 8, h * 0.6, "#2b2f36")
    _signal_lamps(c, x, y, w, h * 0.42, signal)
    if hoods:
        _signal_hoods(c, x, y, w, h * 0.42, 4)


def _signal_lamps(c, x, y, w, h, signal):
    """The box of a light for cars, h tall, with its three lamps and the lit one glowing."""
    c.rrect(x, y, w, h, 8, "#1f2228")
    colors = (("red", "#ff3b30"), ("yellow", "#ffcc00"), ("green", "#34c759"))
    for i, (name, col) in enumerate(colors):
        cy = y + h * (0.07 + i * 0.13) / 0.42
        if name == signal:
            c.circle(x + w / 2, cy, w * 0.55, c.rgrad(x + w / 2, cy, 0, w * 0.55, [
                (0, (*rgba(col)[:3], 0.5)), (1, (*rgba(col)[:3], 0))]))
        c.circle(x + w / 2, cy, w * 0.3, col if name == signal else mix(col, "#000000", 0.75))


def _signal_hoods(c, x, y, w, h, width):
    """A rain hood over each lamp of the box drawn by `_signal_lamps` in the same place."""
    for i in range(3):
        cy = y + h * (0.07 + i * 0.13) / 0.42
        c.cr.new_sub_path()
        c.cr.arc(x + w / 2, cy, w * 0.36, math.pi * 1.05, math.pi * 1.95)
        c.stroke("#0a0b0d", width)


def walk_signal(c, x, y, w, h, walk=True, **k):
    """A crossing light for people on foot: a red standing figure over a green walking one,
    the lit one glowing. It tells walkers, not cars, when to go."""
    c.rect(x + w / 2 - 4, y + h * 0.36, 8, h * 0.64, "#2b2f36")
    c.rrect(x, y, w, h * 0.38, 6, "#1f2228")
    for i, (col, lit) in enumerate((("#ff3b30", not walk), ("#34c759", walk))):
        bx, by, bw, bh = x + w * 0.14, y + h * (0.025 + i * 0.18), w * 0.72, h * 0.155
        c.rect(bx, by, bw, bh, "#0c0d10")
        ink = col if lit else mix(col, "#000000", 0.75)
        if lit:
            c.circle(bx + bw / 2, by + bh / 2, bw * 0.8, c.rgrad(bx + bw / 2, by + bh / 2, 0, bw * 0.8, [
                (0, (*rgba(col)[:3], 0.45)), (1, (*rgba(col)[:3], 0))]))
        fx, fy, s_ = bx + bw / 2, by + bh * 0.2, bh * 0.7
        c.circle(fx, fy, s_ * 0.12, ink)
        c.line(fx, fy + s_ * 0.15, fx, fy + s_ * 0.5, ink, 3)
        if i == 0:
            c.line(fx, fy + s_ * 0.5, fx - s_ * 0.12, fy + s_ * 0.8, ink, 3)
            c.line(fx, fy + s_ * 0.5, fx + s_ * 0.12, fy + s_ * 0.8, ink, 3)
            c.line(fx, fy + s_ * 0.2, fx - s_ * 0.15, fy + s_ * 0.45, ink, 2.5)
            c.line(fx, fy + s_ * 0.2, fx + s_ * 0.15, fy + s_ * 0.45, ink, 2.5)
        else:
            c.line(fx, fy + s_ * 0.5, fx - s_ * 0.25, fy + s_ * 0.8, ink, 3)
            c.line(fx, fy + s_ * 0.5, fx + s_ * 0.22, fy + s_ * 0.78, ink, 3)
            c.line(fx, fy + s_ * 0.22, fx - s_ * 0.25, fy + s_ * 0.38, ink, 2.5)
            c.line(fx, fy + s_ * 0.22, fx + s_ * 0.22, fy + s_ * 0.42, ink, 2.5)


def eyed_cat(c, x, y, w, h, color="#2b2b30", eye="#f2d34b", **k):
    """A cat whose eyes are the given colour (the plain cat's are golden)."""
    objects.cat(c, x, y, w, h, color=color)
    r = min(w, h) * 0.2
    for ex in (0.22, 0.34):
        c.circle(x + w * ex, y + h * 0.36, r * 0.2, eye)
        c.ellipse(x + w * ex, y + h * 0.36, r * 0.05, r * 0.15, "#111111")


def torn_tag(c, x, y, w, h, text="", color="#f07a2a", ink="#3a2412", **k):
    """A plastic key tag whose top half has been torn away along a jagged edge; only the
    `text` on its lower half is left."""
    n = 7
    edge = [(x + w * i / n, y + (h * 0.25 if i % 2 else 0)) for i in range(n + 1)]
    c.poly(edge + [(x + w, y + h), (x, y + h)], color, mix(color, "#000000", 0.4), 2)
    c.text(x + w / 2, y + h * 0.62, text, int(h * 0.5), ink)


def keepsake_box(c, x, y, w, h, hollow="key", ticket="", ticket_at=None, string=None, knot=0.5,
                 **k):
    """A small open box seen from above, its lid propped behind it with a pawn ticket on a
    string; the velvet inside still holds the hollow of what lay in it: `key`, `ring` or
    `book`. A `ticket_at` [x, y] (picture pixels, the ticket's centre) hangs the ticket there
    on a loose string knotted at `knot` of the width of the box's front edge; it may hang in
    front of another box. `string` [x, y] is a point the string bends towards on its way."""
    lid_h = h * 0.34
    c.rrect(x + w * 0.05, y, w * 0.9, lid_h, 3, "#5a3a22", "#2a1a10", 1.5)
    c.rrect(x + w * 0.12, y + lid_h * 0.18, w * 0.76, lid_h * 0.7, 2, "#7a1e2e")
    c.rrect(x, y + lid_h, w, h - lid_h, 3, "#6b4326", "#2a1a10", 2)
    ix, iy, iw, ih = x + w * 0.08, y + lid_h + (h - lid_h) * 0.12, w * 0.84, (h - lid_h) * 0.76
    c.rect(ix, iy, iw, ih, "#8a2236")
    dark = "#3a0a14"
    cx, cy = ix + iw / 2, iy + ih / 2
    if hollow == "key":
        r = ih * 0.26
        c.circle(ix + iw * 0.2, cy, r, dark)
        c.rect(ix + iw * 0.2, cy - ih * 0.08, iw * 0.7, ih * 0.16, dark)
        c.rect(ix + iw * 0.72, cy, iw * 0.07, ih * 0.26, dark)
        c.rect(ix + iw * 0.82, cy, iw * 0.07, ih * 0.18, dark)
        c.circle(ix + iw * 0.2, cy, r * 0.4, "#8a2236")
    elif hollow == "ring":
        c.ellipse(cx, cy + ih * 0.08, iw * 0.2, ih * 0.26, (0, 0, 0, 0), dark, 4)
        c.circle(cx, cy - ih * 0.22, ih * 0.14, dark)
    else:
        c.rect(ix + iw * 0.15, iy + ih * 0.15, iw * 0.7, ih * 0.7, dark)
    if ticket and ticket_at:
        tw, th = w * 0.7, h * 0.28
        tx, ty = ticket_at[0] - tw / 2, ticket_at[1] - th / 2
        knot = (x + w * knot, y + h - 2)
        c.line(x + w * 0.2, y + h - 2, x + w * 0.8, y + h - 2, "#e8dcc0", 3)
        end = (ticket_at[0], ty + 2)
        c.cr.move_to(*knot)
        bend = string or ((knot[0] + end[0]) / 2, max(knot[1], end[1]) + 6)
        c.cr.curve_to(*bend, *bend, *end)
        c.stroke("#e8dcc0", 3)
        c.rrect(tx, ty, tw, th, 2, "#f3e7c8", "#8a6a4a", 1.5)
        c.circle(end[0], ty + 4, 2.5, "#8a6a4a")
        c.text(tx + tw / 2, ty + th / 2 + 1, ticket, int(min(th * 0.7, tw * 0.26)), "#3a2412")
    elif ticket:
        # The ticket is tied round the box's front edge.
        tw, th = w * 0.7, h * 0.28
        tx, ty = x + w * 0.15, y + h - th * 0.55
        c.rrect(tx, ty, tw, th, 2, "#f3e7c8", "#8a6a4a", 1.5)
        c.text(tx + tw / 2, ty + th / 2, ticket, int(min(th * 0.7, tw * 0.26)), "#3a2412")


def stall(c, x, y, w, h, awning="#b3262e", label="", lit=True, **k):
    """A night-market stall: striped awning, a name board and a counter."""
    if lit:
        c.rect(x, y + h * 0.25, w, h * 0.5, (1, 0.85, 0.5, 0.25))
    c.rect(x + w * 0.04, y + h * 0.2, 6, h * 0.8, "#5a3a22")
    c.rect(x + w * 0.96 - 6, y + h * 0.2, 6, h * 0.8, "#5a3a22")
    n = 6
    for i in range(n):
        c.poly([(x + w * i / n, y), (x + w * (i + 1) / n, y), (x + w * (i + 1) / n, y + h * 0.2),
                (x + w * (i + 0.5) / n, y + h * 0.25), (x + w * i / n, y + h * 0.2)],
               awning if i % 2 == 0 else "#f4efe6")
    if label:
        c.rrect(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.16, 4, "#f4efe6", "#3a2412", 2)
        c.text(x + w / 2, y + h * 0.38, label, int(min(h * 0.11, w * 0.7 / max(1, len(label)))),
               "#3a2412")
    c.rect(x, y + h * 0.62, w, h * 0.38, c.vgrad(y + h * 0.62, y + h, [(0, "#8a5a33"),
                                                                        (1, "#5a3a22")]))
    c.rect(x - 4, y + h * 0.6, w + 8, h * 0.05, "#a0703e")


def shutter(c, x, y, w, h, label="", color="#8a8f98", **k):
    c.rect(x, y, w, h, mix(color, "#000000", 0.1))
    for i in range(int(h // 14)):
        c.line(x, y + 8 + i * 14, x + w, y + 8 + i * 14, mix(color, "#000000", 0.35), 2)
    c.rect(x, y + h - 10, w, 10, mix(color, "#000000", 0.4))
    if label:
        c.rect(x - 6, y - 50, w + 12, 44, "#3a2412")
        c.text(x + w / 2, y - 28, label, 26, "#f3d9a4")


def board(c, x, y, w, h, rows=(), title="", **k):
    """A departures board or a timetable: lines of amber text on black."""
    c.rrect(x, y, w, h, 6, "#111318", "#3a3f48", 3)
    n = len(rows) + (1 if title else 0)
    step = (h - 16) / max(1, n)
    size = int(min(step * 0.6, 30))
    line = 0
    if title:
        c.text(x + w / 2, y + 8 + step / 2, title, size, "#ffffff")
        line = 1
    for row in rows:
        c.text(x + w / 2, y + 8 + step * (line + 0.5), row, size, "#ffb340")
        line += 1


def ship(c, x, y, w, h, color="#1f2228", lit=True, cargo=False, mark=None, crew=(), ink=2.2, **k):
    """A ship seen side on; `cargo` stacks crates on its fore deck, stencilled with `mark` in
    lines `ink` wide, and `crew` stands at the rail aft: one look per person (see `_person`)."""
    c.poly([(x, y + h * 0.55), (x + w, y + h * 0.55), (x + w * 0.9, y + h), (x + w * 0.08, y + h)],
           color)
    c.rect(x + w * 0.45, y + h * 0.25, w * 0.35, h * 0.3, mix(color, "#ffffff", 0.25))
    for i in range(3):
        wx = x + w * (0.5 + i * 0.09)
        c.rect(wx, y + h * 0.33, w * 0.05, h * 0.1, "#ffd27a" if lit else "#2c3a55")
    c.rect(x + w * 0.6, y, w * 0.04, h * 0.25, "#2b2f36")
    if cargo:
        for i in range(3):
            bx, by, bw, bh = x + w * (0.06 + i * 0.125), y + h * 0.25, w * 0.115, h * 0.3
            c.rrect(bx, by, bw, bh, 1, "#b5874f", "#6a4a25", 1.5)
            if mark:
                _stencil(c, bx, by, bw, bh, mark, ink)
    for i, look in enumerate(crew):
        _person(c, x + w * (0.86 - i * 0.08), y + h * 0.55, h * 0.32, look)


def _person(c, cx, base, size, look):
    """A tiny figure seen from afar, standing on `base`: `hat` a man in a brimmed hat, `cap`
    a sailor in a cap and short jacket, `hair` a woman with long hair in a long coat."""
    hr = size * 0.17
    hy = base - size + hr
    coat = {"hat": "#4a4038", "cap": "#2f4a6e", "hair": "#3a2a2a"}[look]
    c.rrect(cx - hr * 1.3, hy + hr, hr * 2.6, base - hy - hr, hr * 0.6, coat)
    c.circle(cx, hy, hr, "#e9cfb4")
    if look == "hat":
        c.rect(cx - hr * 0.8, hy - hr * 1.5, hr * 1.6, hr * 0.9, "#1f1f24")
        c.rect(cx - hr * 1.4, hy - hr * 0.7, hr * 2.8, hr * 0.35, "#1f1f24")
    elif look == "cap":
        c.rect(cx - hr, hy - hr * 1.1, hr * 2, hr * 0.7, "#f4f1ea")
    else:
        c.poly([(cx - hr * 1.1, hy - hr * 0.2), (cx - hr * 0.4, hy - hr * 1.1), (cx + hr * 0.9, hy - hr * 0.9),
                (cx + hr * 1.2, hy + hr * 2.4), (cx + hr * 0.6, hy + hr * 2.4), (cx + hr * 0.5, hy),
                (cx - hr * 0.6, hy + hr * 0.1), (cx - hr * 1.0, hy + hr * 2.2), (cx - hr * 1.3, hy + hr * 2.2)],
               "#15151c")


def crewed_boat(c, x, y, w, h, color="#f4efe6", crew=(), **k):
    """A small boat with its people standing in it, seen from afar."""
    for i, look in enumerate(crew):
        _person(c, x + w * (0.14, 0.86, 0.24)[i], y + h * 0.62, h * 0.75, look)
    objects.boat(c, x, y, w, h, color=color)


def railing(c, x, y, w, h, **k):
    c.rect(x, y, w, 8, "#9a9aa8")
    for px in range(int(x) + 6, int(x + w), 30):
        c.rect(px, y, 6, h, "#8a8a98")


def water_tank(c, x, y, w, h, **k):
    c.rect(x + w * 0.15, y + h * 0.7, 8, h * 0.3, "#5a5a66")
    c.rect(x + w * 0.85 - 8, y + h * 0.7, 8, h * 0.3, "#5a5a66")
    c.rrect(x, y, w, h * 0.72, 10, c.hgrad(x, x + w, [(0, "#b8bcc6"), (1, "#6a6e78")]))
    for i in range(1, 4):
        c.line(x, y + h * 0.18 * i, x + w, y + h * 0.18 * i, (0, 0, 0, 0.2), 2)


def locker(c, x, y, w, h, numbers=(), open_door=None, keyed=(), tagless=(), **k):
    """A bank of coin lockers, one door per number; `open_door` stands ajar. A free locker
    (`keyed`) has its key standing in the lock, its bow covering the slot and its orange tag
    hanging below unless the tag has come off (`tagless`); one in use has an empty keyhole."""
    cols = max(1, len(numbers))
    c.rect(x, y, w, h, "#8fa0b0")
    dw = w / cols
    for i, number in enumerate(numbers):
        dx = x + i * dw
        c.rrect(dx + 3, y + 3, dw - 6, h - 6, 2, "#c9d3dc" if number != open_door else "#1f2228",
                "#5a6a7a", 2)
        if number == open_door:
            c.poly([(dx + 3, y + 3), (dx - dw * 0.35, y + 12), (dx - dw * 0.35, y + h - 12),
                    (dx + 3, y + h - 3)], "#b0bcc8", "#5a6a7a", 2)
        else:
            c.text(dx + dw / 2, y + h * 0.25, str(number), int(min(dw * 0.4, 22)), "#2b2f36")
            # The lock sits in the middle of its own door, under the number.
            sw, sh = dw * 0.12, h * 0.12
            lx, ly = dx + (dw - sw) / 2, y + h * 0.5
            c.rect(lx, ly, sw, sh, "#5a6a7a")
            if number in keyed:
                # The key's bow stands over the lock and hides the whole slot.
                kx, ky = lx + sw / 2, ly + sh / 2
                c.rrect(kx - 8, ky - 9, 16, 18, 5, "#d4a93c", "#8a6a1c", 2)
                c.circle(kx, ky - 3, 2.5, "#8a6a1c")
                if number in tagless:
                    continue
                c.line(kx, ky + 9, kx, ly + sh + 8, "#3a2412", 1.5)
                c.rrect(kx - 7, ly + sh + 8, 14, 18, 2, "#f07a2a", "#8a3a10", 1.5)


def spotlight(c, x, y, w, h, color="#fff2b2", alpha=0.18, **k):
    """A cone of light falling from the top of its rectangle: whatever lies in it looks lit,
    though its own lamps may be off."""
    c.poly([(x + w / 2 - 6, y), (x + w / 2 + 6, y), (x + w, y + h), (x, y + h)],
           (*rgba(color)[:3], alpha))


def gem(c, x, y, w, h, color="#4fa3ff", fake=False, empty=False, **k):
    """One stone on its velvet cushion; a real one carries the showcase light, a fake none."""
    c.rrect(x, y + h * 0.55, w, h * 0.45, 6, "#5a1e2e", "#3a0e1e", 2)
    if empty:
        c.ellipse(x + w / 2, y + h * 0.62, w * 0.3, h * 0.08, (0, 0, 0, 0.35))
        return
    cx, cy, r = x + w / 2, y + h * 0.42, min(w, h) * 0.32
    pts = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in
           [i * math.pi / 3 + math.pi / 6 for i in range(6)]]
    c.poly(pts, c.vgrad(cy - r, cy + r, [(0, mix(color, "#ffffff", 0.35)),
                                         (1, mix(color, "#000000", 0.3))]),
           mix(color, "#000000", 0.4), 2)
    c.poly([(cx, cy - r), (cx + r * 0.87, cy), (cx, cy + r), (cx - r * 0.87, cy)],
           (1, 1, 1, 0.12))
    if not fake:
        for dx, dy, s in ((-0.35, -0.4, 1.0), (0.3, -0.15, 0.6)):
            sx, sy, sr = cx + r * dx, cy + r * dy, r * 0.35 * s
            _glint(c, sx, sy, sr)


def _glint(c, sx, sy, sr):
    """A white four-pointed star of light, sr from its middle to each point."""
    c.poly([(sx, sy - sr), (sx + sr * 0.25, sy - sr * 0.25), (sx + sr, sy),
            (sx + sr * 0.25, sy + sr * 0.25), (sx, sy + sr), (sx - sr * 0.25, sy + sr * 0.25),
            (sx - sr, sy), (sx - sr * 0.25, sy - sr * 0.25)], "#ffffff")


def tilted(c, x, y, w, h, kind="painting", angle=0.0, **k):
    """Any object of objects.py, turned by `angle` radians about its centre."""
    c.cr.save()
    c.cr.translate(x + w / 2, y + h / 2)
    c.cr.rotate(angle)
    objects.KINDS[kind](c, -w / 2, -h / 2, w, h, **k)
    c.cr.restore()


def key_board(c, x, y, w, h, labels=(), empty=(), odd=(), **k):
    """Room keys on numbered hooks; the hooks in `empty` hang bare, the keys in `odd` are
    steel among the brass."""
    c.shadow(x, y, w, h, 4, blur=6, alpha=0.3)
    c.rrect(x, y, w, h, 6, c.vgrad(y, y + h, [(0, "#8a5a33"), (1, "#5a3a22")]))
    cols = 3
    rows = max(1, math.ceil(len(labels) / cols))
    cw, rh = (w - 20) / cols, (h - 20) / rows
    for i, label in enumerate(labels):
        cx = x + 10 + cw * (i % cols + 0.5)
        top = y + 10 + rh * (i // cols)
        c.rrect(cx - cw * 0.4, top + 4, cw * 0.8, rh * 0.28, 3, "#f3e7c8")
        c.text(cx, top + 4 + rh * 0.14, str(label), int(rh * 0.2), "#3a2412")
        c.circle(cx, top + rh * 0.42, 4, "#c9ccd2")
        if label not in empty:
            metal = "#c9ccd2" if label in odd else "#d4a93c"
            c.line(cx, top + rh * 0.42, cx, top + rh * 0.55, "#c9ccd2", 2)
            c.circle(cx, top + rh * 0.6, rh * 0.07, metal)
            c.rect(cx - 3, top + rh * 0.64, 6, rh * 0.25, metal)


def _page_block(c, x, y, w, h):
    """The pale block of a book's pages, a cover laid over it leaving its edges in view."""
    c.rrect(x, y, w, h, 1, "#efe9d8", "#a89f88", 1)
    c.rrect(x + 2, y + 2, w - 4, h - 4, 1, (0, 0, 0, 0), "#cfc6ae", 1)


def _ledger_cover(c, x, y, w, h, color, snake):
    c.rrect(x, y, w, h, 3, color, mix(color, "#000000", 0.4), 2)
    c.rect(x + w * 0.08, y, w * 0.06, h, mix(color, "#000000", 0.3))
    c.line(x + w * 0.17, y + 2, x + w * 0.17, y + h - 2, mix(color, "#ffffff", 0.2), 2)
    if snake:
        _snake_mark(c, x, y, w, h)


def ledger(c, x, y, w, h, color="#2e4a3a", snake=True, pages=False, **k):
    """A bound ledger lying shut, its spine a dark band down the left with the hinge of the
    cover beside it; with `pages` the edges of its pages show on the three open sides, never
    outside the spine."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.25))
    if pages:
        _page_block(c, x + 8, y, w - 8, h)
        x, y, w, h = x, y + 4, w - 4, h - 8
    _ledger_cover(c, x, y, w, h, color, snake)


def _snake_mark(c, x, y, w, h):
    c.cr.move_to(x + w * 0.35, y + h * 0.25)
    c.cr.curve_to(x + w * 0.9, y + h * 0.25, x + w * 0.2, y + h * 0.55, x + w * 0.55, y + h * 0.55)
    c.cr.curve_to(x + w * 0.9, y + h * 0.55, x + w * 0.7, y + h * 0.8, x + w * 0.4, y + h * 0.78)
    c.stroke("#d4b060", 3)
    c.circle(x + w * 0.35, y + h * 0.25, 3, "#d4b060")


def vending_lit(c, x, y, w, h, lit=True, colors=("#e63946", "#457b9d", "#f4a261", "#2a9d8f"),
                prices=(), sales=(), sold_out=(), shone=None, printed=(), sticker="window",
                can_w=0.6, shone_window=False, shone_text="801", halo=True, **k):
    """A drinks machine with one can per column and its price under it; `sales` are
    [column, text] discount stickers, on the can's window or, with `sticker="price"`, stuck
    across the bottom edge of the price lamp from outside; `printed` are [column, text] marks
    printed round the sample can itself, inside its outline, the can's rims running over and
    under them. `sold_out` columns show the red sold-out lamp. A dark machine `shone` on by a
    light outside has its casing washed in that light's colour, while its cans and price
    lamps stay dark; with `shone_window` the light floods its glass too, so that it glows
    round its edges and its cans show in colour like a lit machine's, but its price lamps show
    only the light's own sign, `shone_text`, mirrored in their glass. Without `halo` a lit
    machine throws no glow round its casing."""
    sale_of = {col: text for col, text in sales}
    print_of = {col: text for col, text in printed}
    flooded = bool(shone and not lit and shone_window)
    if lit and halo:
        c.rrect(x - 10, y - 10, w + 20, h + 20, 12, (0.75, 0.9, 1, 0.18))
    if flooded:
        c.rrect(x - 14, y - 14, w + 28, h + 28, 14, (*rgba(shone)[:3], 0.25))
    top, bottom = ("#d9e4ee", "#9fb0c0") if lit else ("#5a6270", "#3a404a")
    if shone and not lit:
        top, bottom = mix(shone, "#ffffff", 0.2), mix(shone, "#5a6270", 0.35)
    c.rrect(x, y, w, h, 6, c.vgrad(y, y + h, [(0, top), (1, bottom)]))
    if flooded:
        c.rect(x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.52, mix(shone, "#ffffff", 0.6))
    else:
        c.rect(x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.52, (0.8, 0.93, 1, 0.95) if lit else
               (0.12, 0.14, 0.2, 0.95))
    n = len(colors)
    for i, col in enumerate(colors):
        cx = x + w * 0.06 + w * 0.88 * (i + 0.5) / n
        cw = w * 0.88 / n * can_w
        pw = w * 0.88 / n * 0.6
        can = col if lit else mix(col, shone, 0.2) if flooded else mix(col, "#000000", 0.7)
        c.rrect(cx - cw / 2, y + h * 0.14, cw, h * 0.22, 4, can)
        if flooded:
            # The dark price lamp's glass only mirrors the sign that lights it: its figures
            # turned round, the same in every lamp.
            c.rect(cx - pw * 0.75, y + h * 0.42, pw * 1.5, h * 0.1, "#111318")
            _tube_digits(c, cx - pw * 0.66, y + h * 0.433, pw * 1.32, h * 0.074, shone_text,
                         mix(shone, "#ff6a3d", 0.5), 3, mirrored=True)
        if lit:
            # The can is round: it darkens towards both sides and a gloss runs down it, over
            # whatever is printed on it.
            c.rrect(cx - cw / 2, y + h * 0.14, cw, h * 0.22, 4,
                    c.hgrad(cx - cw / 2, cx + cw / 2, [(0, (0, 0, 0, 0.4)), (0.3, (0, 0, 0, 0)),
                                                       (0.7, (0, 0, 0, 0)), (1, (0, 0, 0, 0.4))]))
        if i in print_of and lit:
            # Printed round the can: a yellow band from side to side, bowed like a ring round
            # a can seen from a little above, shaded with the can, and the can's own dark
            # bands printed over its top and bottom edges.
            left, right, bow = cx - cw / 2 + 1, cx + cw / 2 - 1, h * 0.014

            def ring(ry):
                return [(left + (right - left) * t / 12, ry + bow * (1 - (t / 6 - 1) ** 2))
                        for t in range(13)]

            c.poly(ring(y + h * 0.19) + ring(y + h * 0.305)[::-1], "#ffe14a")
            c.text(cx, y + h * 0.25 + bow * 0.7, print_of[i], int(min(h * 0.06, cw * 0.45)),
                   "#b3262e")
            c.rrect(left, y + h * 0.19, right - left, h * 0.13, 3,
                    c.hgrad(left, right, [(0, (0, 0, 0, 0.4)), (0.3, (0, 0, 0, 0)),
                                          (0.7, (0, 0, 0, 0)), (1, (0, 0, 0, 0.4))]))
            for ry in (0.19, 0.305):
                pts = ring(y + h * ry)
                for a, b in zip(pts, pts[1:]):
                    c.line(*a, *b, mix(col, "#000000", 0.45), 4)
        if lit:
            c.line(cx - cw * 0.22, y + h * 0.14 + 5, cx - cw * 0.22, y + h * 0.36 - 5,
                   (1, 1, 1, 0.45), 3)
        if prices and lit:
            c.rect(cx - pw * 0.75, y + h * 0.42, pw * 1.5, h * 0.1, "#111318")
            c.text(cx, y + h * 0.47, str(prices[i]), int(min(h * 0.07, pw * 0.65)), "#ff6a3d")
            if i in sale_of and sticker == "price":
                # The shop's sticker, stuck on from outside across the price lamp's edge: it
                # throws a shadow on the casing and its lower right corner has peeled up.
                sx, sy, sw, sh = cx - pw * 0.6, y + h * 0.505, pw * 1.2, h * 0.065
                f = sh * 0.5
                c.rrect(sx + 3, sy + 3, sw, sh, 3, (0, 0, 0, 0.5))
                c.poly([(sx + 3, sy), (sx + sw, sy), (sx + sw, sy + sh - f),
                        (sx + sw - f, sy + sh), (sx, sy + sh), (sx, sy + 3)], "#ffe14a",
                       "#b38f00", 2)
                c.text(cx - f * 0.3, sy + sh / 2, sale_of[i], int(min(h * 0.05, pw * 0.5)),
                       "#b3262e")
                c.poly([(sx + sw, sy + sh - f), (sx + sw - f, sy + sh - f - 2),
                        (sx + sw - f, sy + sh)], "#f4efe6", "#8a8070", 2)
            elif i in sale_of:
                # A discount sticker slapped on the can's window.
                c.rrect(cx - pw * 0.7, y + h * 0.24, pw * 1.4, h * 0.09, 4, "#ffe14a", "#b38f00", 2)
                c.text(cx, y + h * 0.285, sale_of[i], int(min(h * 0.06, pw * 0.6)), "#b3262e")
            if i in sold_out:
                c.rrect(cx - pw * 0.8, y + h * 0.535, pw * 1.6, h * 0.07, 3, "#ff3b30")
                c.text(cx, y + h * 0.57, "SOLD OUT", int(min(h * 0.04, pw * 0.32)), "#ffffff")
    c.rect(x + w * 0.15, y + h * 0.78, w * 0.7, h * 0.12, "#2b2f36")


def clipping(c, x, y, w, h, picture="lighthouse", aged=False, **k):
    """A newspaper page whose photograph tells what the article is about; an `aged` one has
    gone yellow and brown at the edges over the years."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    if aged:
        c.rect(x, y, w, h, "#c9b27a")
        c.rect(x + 5, y + 5, w - 10, h - 10, "#dcc894")
    else:
        c.rect(x, y, w, h, "#f7f6f2")
    c.rect(x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.1, "#444444")
    px, py, pw, ph = x + w * 0.08, y + h * 0.24, w * 0.5, h * 0.42
    c.rect(px, py, pw, ph, "#b8b8b8")
    if picture == "lighthouse":
        c.poly([(px + pw * 0.4, py + ph), (px + pw * 0.45, py + ph * 0.25),
                (px + pw * 0.55, py + ph * 0.25), (px + pw * 0.6, py + ph)], "#444444")
        c.rect(px + pw * 0.42, py + ph * 0.12, pw * 0.16, ph * 0.13, "#f6f0c8")
        c.poly([(px + pw * 0.5, py + ph * 0.18), (px + pw, py), (px + pw, py + ph * 0.35)],
               (1, 1, 1, 0.6))
    elif picture == "chimney":
        # A factory chimney standing where a lighthouse would, its smoke fanning off to the
        # right like a beam: no lamp room, only an open top with a thick rim, and the smoke's
        # edge in round puffs.
        c.poly([(px + pw * 0.38, py + ph), (px + pw * 0.44, py + ph * 0.16),
                (px + pw * 0.56, py + ph * 0.16), (px + pw * 0.62, py + ph)], "#444444")
        c.poly([(px + pw * 0.54, py + ph * 0.12), (px + pw, py - ph * 0.02),
                (px + pw, py + ph * 0.3)], (1, 1, 1, 0.6))
        for i in range(4):
            c.circle(px + pw * (0.62 + i * 0.11), py + ph * (0.2 - i * 0.015), ph * (0.05 + i * 0.012),
                     (1, 1, 1, 0.6))
        c.line(px + pw * 0.42, py + ph * 0.15, px + pw * 0.58, py + ph * 0.15, "#1a1a1a", 3)
    elif picture == "ship":
        c.poly([(px + pw * 0.1, py + ph * 0.6), (px + pw * 0.9, py + ph * 0.6),
                (px + pw * 0.75, py + ph * 0.85), (px + pw * 0.2, py + ph * 0.85)], "#444444")
        c.rect(px + pw * 0.4, py + ph * 0.35, pw * 0.25, ph * 0.25, "#666666")
    elif picture == "car":
        c.rrect(px + pw * 0.15, py + ph * 0.45, pw * 0.7, ph * 0.25, 6, "#444444")
        c.circle(px + pw * 0.3, py + ph * 0.72, ph * 0.09, "#222222")
        c.circle(px + pw * 0.7, py + ph * 0.72, ph * 0.09, "#222222")
    else:
        c.rect(px + pw * 0.2, py + ph * 0.3, pw * 0.25, ph * 0.7, "#555555")
        c.rect(px + pw * 0.55, py + ph * 0.15, pw * 0.25, ph * 0.85, "#666666")
    for i in range(6):
        c.line(x + w * 0.64, y + h * (0.27 + i * 0.07), x + w * 0.92, y + h * (0.27 + i * 0.07),
               "#777777", 1.5)
        c.line(x + w * 0.08, y + h * (0.74 + i * 0.04), x + w * 0.92, y + h * (0.74 + i * 0.04),
               "#777777", 1.5)


def lighthouse_photo(c, x, y, w, h, tie="#3f8a3a", second="man", **k):
    """An old snapshot at the lighthouse: the keeper and someone else; the snake tie is green
    zigzags, the girl hugs a black kitten with golden eyes."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.25))
    c.rect(x, y, w, h, "#f4efe6")
    ix, iy, iw, ih = x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.76
    c.rect(ix, iy, iw, ih, c.vgrad(iy, iy + ih, [(0, "#8a8070"), (1, "#5a5040")]))
    c.poly([(ix + iw * 0.42, iy + ih * 0.6), (ix + iw * 0.46, iy + ih * 0.05),
            (ix + iw * 0.54, iy + ih * 0.05), (ix + iw * 0.58, iy + ih * 0.6)], "#d8d0c0")
    for fx, who in ((0.22, "keeper"), (0.78, second)):
        cx = ix + iw * fx
        small = who == "girl"
        hr = ih * (0.08 if small else 0.1)
        top = iy + ih * (0.45 if small else 0.3)
        c.circle(cx, top, hr, "#e9cfb4")
        c.rrect(cx - hr * 1.4, top + hr, hr * 2.8, iy + ih - top - hr, 6,
                "#3a3a48" if who != "girl" else "#b56576")
        if who == "keeper":
            c.rect(cx - hr * 1.1, top - hr * 1.1, hr * 2.2, hr * 0.6, "#2b2f36")
        if who == "man":
            # The tie: a green snake winding down the shirt front.
            c.rect(cx - hr * 0.5, top + hr, hr, hr * 3.2, "#e8e2d4")
            pts = [(cx + (hr * 0.35 if i % 2 else -hr * 0.35), top + hr * (1.2 + i * 0.4))
                   for i in range(8)]
            for a, b in zip(pts, pts[1:]):
                c.line(*a, *b, tie, 4)
        if who == "girl":
            # She hugs a black kitten whose golden eyes catch the flash.
            kx, ky, kr = cx, top + hr * 2.6, hr * 0.85
            c.ellipse(kx, ky + kr * 0.9, kr * 1.4, kr * 0.9, "#15151c")
            c.circle(kx, ky, kr, "#15151c")
            for sx in (-1, 1):
                c.poly([(kx + sx * kr * 0.95, ky - kr * 0.2), (kx + sx * kr * 0.8, ky - kr * 1.5),
                        (kx + sx * kr * 0.15, ky - kr * 0.85)], "#15151c")
                c.circle(kx + sx * kr * 0.4, ky - kr * 0.05, kr * 0.26, "#f2d34b")
                c.ellipse(kx + sx * kr * 0.4, ky - kr * 0.05, kr * 0.07, kr * 0.2, "#111111")
    c.text(x + w * 0.8, y + h * 0.9, k.get("stamp", ""), int(h * 0.07), "#c0392b")


def _stencil(c, x, y, w, h, mark, lw, ink="#2a1a10"):
    """A merchant's mark stencilled across a crate's face: snake, crane or turtle."""
    cx, cy = x + w / 2, y + h * 0.5
    if mark in ("snake", "crane_s"):
        c.cr.move_to(cx - w * 0.25, cy - h * 0.2)
        c.cr.curve_to(cx + w * 0.3, cy - h * 0.25, cx - w * 0.3, cy + h * 0.05, cx + w * 0.2, cy + h * 0.05)
        c.cr.curve_to(cx + w * 0.4, cy + h * 0.05, cx + w * 0.2, cy + h * 0.3, cx - w * 0.15, cy + h * 0.25)
        c.stroke(ink, lw)
        c.circle(cx - w * 0.25, cy - h * 0.2, lw, ink)
        if mark == "crane_s":
            # The crane with its neck curled: the snake's S and round head, but with a beak
            # jutting from the head and two legs standing under the body.
            c.line(cx - w * 0.25, cy - h * 0.2, cx - w * 0.48, cy - h * 0.13, ink, lw)
            c.line(cx - w * 0.02, cy + h * 0.26, cx - w * 0.1, cy + h * 0.47, ink, lw)
            c.line(cx + w * 0.1, cy + h * 0.22, cx + w * 0.14, cy + h * 0.47, ink, lw)
    elif mark == "crane":
        c.line(cx - w * 0.25, cy, cx + w * 0.25, cy - h * 0.15, ink, lw)
        c.line(cx, cy - h * 0.08, cx - w * 0.05, cy + h * 0.25, ink, lw * 0.8)
        c.line(cx + w * 0.25, cy - h * 0.15, cx + w * 0.3, cy - h * 0.25, ink, lw * 0.8)
    elif mark == "turtle":
        c.ellipse(cx, cy, w * 0.22, h * 0.15, (0, 0, 0, 0), ink, lw)
        c.circle(cx + w * 0.27, cy, lw * 1.2, ink)


def crate_marked(c, x, y, w, h, mark="snake", opened=False, dusty=False, plank=False, **k):
    """A shipping crate with its owner's stencil; an opened one has its lid slid aside, and
    its pulled nails on the floor unless it was opened long ago (`dusty`: a web across the
    gap instead). A `plank` is a loose board lying askew on a lid still nailed down, its
    shadow where a gap would be and a crowbar leant against the crate: the row of nail heads
    along the lid is all that tells it from an opened one."""
    objects.crate(c, x, y, w, h, dusty=dusty)
    _stencil(c, x, y, w, h, mark, 5)
    if plank:
        c.rect(x + 4, y, w - 8, h * 0.08, (0.16, 0.1, 0.06, 0.9))
        for i in range(5):
            c.circle(x + w * (0.12 + i * 0.17), y + h * 0.04, 3, "#7a7c84", "#1a1a1e", 1.5)
        c.line(x + w + 8, y + h, x + w - 2, y + h * 0.15, "#3a3a44", 6)
        c.line(x + w - 2, y + h * 0.15, x + w - 12, y + h * 0.08, "#3a3a44", 6)
    if opened or plank:
        c.cr.save()
        c.cr.translate(x + w * 0.55, y - h * 0.06)
        c.cr.rotate(0.18)
        c.rect(-w / 2, -h * 0.06, w, h * 0.12, "#9c6e3e")
        c.cr.restore()
    if opened:
        c.rect(x + 4, y, w - 8, h * 0.08, "#2a1a10")
        if dusty:
            old_cobweb(c, x + 4, y - h * 0.1, w * 0.5, h * 0.4)
        else:
            for i in range(3):
                c.line(x + w * (0.1 + i * 0.25), y + h + 6, x + w * (0.16 + i * 0.25), y + h + 2, "#c9ccd2", 2)


def ladder(c, x, y, w, h, **k):
    c.line(x + w * 0.15, y, x + w * 0.1, y + h, "#8a6a4a", 6)
    c.line(x + w * 0.85, y, x + w * 0.9, y + h, "#8a6a4a", 6)
    for i in range(1, int(h // 40) + 1):
        c.line(x + w * 0.12, y + i * 40, x + w * 0.88, y + i * 40, "#8a6a4a", 5)


def high_window(c, x, y, w, h, open_=False, **k):
    c.rect(x - 6, y - 6, w + 12, h + 12, "#2a2e36")
    c.rect(x, y, w, h, c.vgrad(y, y + h, SKIES["night"][:2]))
    if open_:
        c.poly([(x, y), (x + w, y), (x + w * 1.1, y - h * 0.5), (x - w * 0.1, y - h * 0.5)],
               (0.6, 0.7, 0.8, 0.5), "#2a2e36", 3)
    else:
        c.line(x + w / 2, y, x + w / 2, y + h, "#2a2e36", 4)


def barred_door(c, x, y, w, h, **k):
    c.rect(x, y, w, h, "#5a606a")
    for i in range(1, 6):
        c.line(x, y + h * i / 6, x + w, y + h * i / 6, "#3a3f48", 2)
    c.rect(x - 10, y + h * 0.45, w + 20, 16, "#8a5a33")
    c.rect(x + w * 0.1, y + h * 0.42, 10, 24, "#2a2a2a")
    c.rect(x + w * 0.9 - 10, y + h * 0.42, 10, 24, "#2a2a2a")


def route_map(c, x, y, w, h, marks=((0.72, 0.26),), places=(), **k):
    """A chart of the harbour: the lighthouse and the reach of its beam, the ship's course, red
    crosses at `marks` ([fx, fy], or [fx, fy, "ring"] for a red ring) and labelled dots at
    `places` ([fx, fy, label]), all in fractions of the chart."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.25))
    c.rect(x, y, w, h, "#efe2bf")
    c.rect(x, y + h * 0.72, w, h * 0.28, "#d9c08a")
    lx, ly = x + w * 0.18, y + h * 0.68
    c.poly([(lx - 6, ly + 10), (lx - 3, ly - 14), (lx + 3, ly - 14), (lx + 6, ly + 10)], "#b3262e")
    c.cr.new_sub_path()
    c.cr.arc(lx, ly - 10, w * 0.38, -1.4, -0.2)
    c.cr.line_to(lx, ly - 10)
    c.cr.close_path()
    c.fill((1, 0.85, 0.3, 0.35))
    c.cr.set_dash([8, 6])
    c.cr.move_to(x + w * 0.1, y + h * 0.8)
    c.cr.curve_to(x + w * 0.4, y + h * 0.5, x + w * 0.6, y + h * 0.3, x + w * 0.95, y + h * 0.15)
    c.stroke("#2f5d7c", 3)
    c.cr.set_dash([])
    for fx, fy, label in places:
        px, py = x + w * fx, y + h * fy
        c.rect(px - 6, py - 5, 12, 10, "#5a4a3a")
        c.text(px, py + 13, label, 10, "#3a2412")
    for fx, fy, *shape in marks:
        mx, my = x + w * fx, y + h * fy
        if shape == ["ring"]:
            c.circle(mx, my, 10, (0, 0, 0, 0), "#c0392b", 4)
        else:
            c.line(mx - 8, my - 8, mx + 8, my + 8, "#c0392b", 4)
            c.line(mx - 8, my + 8, mx + 8, my - 8, "#c0392b", 4)
    for i in range(1, 4):
        c.line(x + w * i / 4, y, x + w * i / 4, y + h, (0.5, 0.4, 0.3, 0.25), 1)


def pawn_item(c, x, y, w, h, kind="glasses", ticket="", **k):
    """Something on the pawnshop shelf with its numbered ticket hanging from it."""
    ih = h * 0.62
    objects.KINDS[kind](c, x + w * 0.1, y, w * 0.8, ih)
    c.line(x + w / 2, y + ih, x + w / 2, y + ih + h * 0.08, "#8a6a4a", 2)
    c.rrect(x + w * 0.08, y + ih + h * 0.08, w * 0.84, h * 0.28, 3, "#f3e7c8", "#8a6a4a", 2)
    c.text(x + w / 2, y + ih + h * 0.22, ticket, int(min(h * 0.18, w * 0.2)), "#3a2412")


def distant_figure(c, x, y, w, h, coat="#2b2b30", hat=False, wet=False, wave=False, **k):
    """A person seen from afar, for windows and piers; a wet one drips on the floor, a waving
    one has an arm raised to the upper right corner of its rectangle."""
    hr = w * 0.22
    if wave:
        c.line(x + w * 0.72, y + hr * 2.6, x + w * 0.98, y + hr * 0.2, coat, w * 0.14)
        c.circle(x + w * 0.98, y + hr * 0.2, w * 0.08, "#e9cfb4")
    c.circle(x + w / 2, y + hr, hr, "#e9cfb4")
    c.rrect(x + w * 0.15, y + hr * 2, w * 0.7, h - hr * 2, w * 0.2, coat)
    if hat:
        c.rect(x + w * 0.2, y - hr * 0.2, w * 0.6, hr * 0.6, "#2b2b30")
        c.rect(x + w * 0.05, y + hr * 0.35, w * 0.9, hr * 0.2, "#2b2b30")
    if wet:
        for i in range(7):
            dx = x + w * (0.2 + (i * 0.37) % 0.6)
            dy = y + hr * 2 + (h - hr * 2) * ((i * 0.29) % 0.9)
            c.ellipse(dx, dy, 2.5, 4, (0.75, 0.85, 1, 0.9))


def waving_figure(c, x, y, w, h, coat="#2b2b30", hat=False, feather="#f4f1ea", tip=None, inked=None,
                  **k):
    """A person seen from afar waving a feather: the figure stands in the lower left of the
    rectangle and the feather, held up in its raised hand, reaches the upper right corner,
    so the whole of it is one object. An `inked` one is a quill pen held the wrong way up,
    tip in the hand: its quill end, up top with the shaft sticking out, dipped in that colour."""
    fw, fh = w * 0.62, h * 0.73
    distant_figure(c, x, y + h - fh, fw, fh, coat=coat, hat=hat, wave=True)
    hx, hy = x + fw * 0.98, y + h - fh + fw * 0.22 * 0.2
    fx, fy, fw2, fh2 = hx - (x + w - hx) * 0.2, y, (x + w - hx) * 1.2, hy - y + 6
    if inked:
        _inked_quill(c, fx, fy, fw2, fh2, feather, inked)
    else:
        objects.feather(c, fx, fy, fw2, fh2, color=feather, tip=tip)
    c.circle(hx, hy, fw * 0.08, "#e9cfb4")


def _inked_quill(c, x, y, w, h, color, ink):
    # The feather turned half round in its rectangle, so its quill points up and right; the
    # quill end of the vane is dipped in ink and the bare shaft juts out beyond it.
    c.cr.save()
    c.cr.translate(x + w / 2, y + h / 2)
    c.cr.rotate(math.pi)
    c.cr.translate(-x - w / 2, -y - h / 2)
    objects.feather(c, x, y, w, h, color=color)
    x0, y0, x1, y1 = x + w * 0.1, y + h * 0.92, x + w * 0.92, y + h * 0.08
    c.cr.save()
    objects._vane(c, x, y, w, h)
    c.cr.clip()
    c.circle(x0, y0, math.hypot(x1 - x0, y1 - y0) * 0.3, ink)
    c.cr.restore()
    c.line(x0 + (x1 - x0) * 0.05, y0 + (y1 - y0) * 0.05, x0 - w * 0.12, y0 + h * 0.12, ink, 3)
    c.cr.restore()


def car_boot(c, x, y, w, h, color="#3f6b9a", night=False, **k):
    """A car facing right whose boot, at the back on the left, stands a little open."""
    objects.car(c, x, y, w, h, color=color, night=night)
    c.rect(x + w * 0.03, y + h * 0.36, w * 0.16, h * 0.06, "#0e0e14")
    c.poly([(x + w * 0.19, y + h * 0.38), (x + w * 0.02, y + h * 0.2), (x - w * 0.01, y + h * 0.26),
            (x + w * 0.17, y + h * 0.42)], mix(color, "#ffffff", 0.15), mix(color, "#000000", 0.4), 2)


def darkness(c, x, y, w, h, alpha=0.55, **k):
    """The lights going out: a veil over everything drawn before it."""
    c.rect(x, y, w, h, (0, 0, 0.04, alpha))


def rainy_window(c, x, y, w, h, latched=None, **k):
    """A window on a wet night: no moon, no stars, rain running down the glass. With
    `latched` given, a brass latch sits on the middle bar: turned across both sashes when
    fastened, turned up along the bar and the sashes parted a finger's width when not."""
    objects.window(c, x, y, w, h, night=True)
    c.rect(x + 10, y + 10, w - 20, h - 20, c.vgrad(y, y + h, SKIES["rain"]))
    rnd = random.Random(int(x * 3 + y))
    for _ in range(int(w * h / 900)):
        sx, sy = x + 12 + rnd.random() * (w - 24), y + 12 + rnd.random() * (h - 40)
        c.line(sx, sy, sx - 2, sy + 14, (0.8, 0.85, 0.95, 0.55), 1.5)
    c.rect(x + w / 2 - 3, y + 10, 6, h - 20, "#39405a")
    c.rect(x + 10, y + h / 2 - 3, w - 20, 6, "#39405a")
    if latched is None:
        return
    lx, ly = x + w / 2, y + h / 2
    if latched:
        c.rrect(lx - 16, ly - 5, 32, 10, 3, "#d4a93c", "#8a6a1c", 1.5)
    else:
        c.rect(lx - 1, y + 10, 4, h - 20, "#0e1018")
        c.rrect(lx - 8, ly - 20, 10, 30, 3, "#d4a93c", "#8a6a1c", 1.5)
    c.circle(lx - 3 if not latched else lx, ly, 4, "#8a6a1c")


def hut(c, x, y, w, h, wall="#8a7a68", roof="#5a3a2a", **k):
    """A small building seen from the front; its door is an object of its own."""
    c.rect(x, y + h * 0.3, w, h * 0.7, wall)
    c.poly([(x - w * 0.08, y + h * 0.32), (x + w / 2, y), (x + w * 1.08, y + h * 0.32)], roof)


def torn_umbrella(c, x, y, w, h, color="#2d4f7c", torn=True, **k):
    """An umbrella; a torn one has a rib bent out and a rip down its cover."""
    objects.umbrella(c, x, y, w, h, color=color)
    if torn:
        c.poly([(x + w * 0.5, y + h * 0.12), (x + w * 0.62, y + h * 0.35), (x + w * 0.5, y + h * 0.42),
                (x + w * 0.66, y + h * 0.6), (x + w * 0.55, y + h * 0.78), (x + w * 0.45, y + h * 0.5),
                (x + w * 0.55, y + h * 0.38)], "#f4efe6")
        c.line(x + w * 0.8, y + h * 0.7, x + w * 1.0, y + h * 0.55, "#c9ccd2", 3)
        c.line(x + w * 1.0, y + h * 0.55, x + w * 1.05, y + h * 0.62, "#c9ccd2", 3)


def spilled_plant(c, x, y, w, h, **k):
    """A potted plant knocked onto its side, its soil strewn across the floor."""
    for i in range(9):
        c.ellipse(x + w * (0.45 + i * 0.06), y + h * (0.8 + (i % 3) * 0.05), w * 0.05, h * 0.04,
                  "#4a3020")
    c.cr.save()
    c.cr.translate(x + w * 0.35, y + h * 0.7)
    c.cr.rotate(-1.35)
    objects.plant(c, -w * 0.2, -h * 0.45, w * 0.45, h * 0.9)
    c.cr.restore()


def escape_route(c, x, y, w, h, open_=True, **k):
    """A ladder up the wall to the high window it reaches, drawn as one way out."""
    high_window(c, x, y + 6, w, 80, open_=open_)
    ladder(c, x + w * 0.05, y + 96, w * 0.9, h - 96)


def burning_candle(c, x, y, w, h, length=1.0, wick=False, **k):
    """A lit candle burnt down to `length` of its height; the holder stays at the bottom. A
    `wick` is drawn as a black thread standing out of the wax into the flame's root."""
    top = y + h * (1 - length) * 0.7
    ch = y + h - top
    objects.candle(c, x, top, w, ch)
    if wick:
        # The same proportions as the candle's own flame and wax top.
        c.line(x + w / 2, top + ch * 0.23, x + w / 2, top + ch * 0.15, "#1a1208", 3)


def month_calendar(c, x, y, w, h, crossed_to=0, circled=0, days=31, **k):
    """A month on the wall: the days gone by crossed off, one day ringed in red."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#fbf8f0")
    c.rect(x, y, w, h * 0.12, "#b3262e")
    cols, rows = 7, 5
    cw, rh = (w - 8) / cols, (h * 0.86 - 6) / rows
    size = int(min(cw * 0.55, rh * 0.55))
    for d in range(1, days + 1):
        col, row = (d - 1) % cols, (d - 1) // cols
        cx, cy = x + 4 + cw * (col + 0.5), y + h * 0.13 + 3 + rh * (row + 0.5)
        c.text(cx, cy, str(d), size, "#3a3a3a")
        if d <= crossed_to:
            c.line(cx - cw * 0.4, cy - rh * 0.4, cx + cw * 0.4, cy + rh * 0.4, "#2b2f36", 2)
            c.line(cx - cw * 0.4, cy + rh * 0.4, cx + cw * 0.4, cy - rh * 0.4, "#2b2f36", 2)
        if d == circled:
            c.circle(cx, cy, min(cw, rh) * 0.5, (0, 0, 0, 0), "#d6204a", 3)


def fine_clock(c, x, y, w, h, time=(10, 10), **k):
    """A wall clock with a mark for every minute, so it reads to the minute: long marks at
    the hours, short ones between, a short thick hour hand and a long thin minute hand."""
    objects.dial(c, x, y, w, h, time, face=0.86, marks=60,
                 mark=lambda i: (0.64, 0.8, 3.5) if i % 5 == 0 else (0.74, 0.8, 1.6),
                 hour_hand=(0.42, 6), minute_hand=(0.78, 2.5), hub=4)


def fine_grandfather(c, x, y, w, h, time=(4, 0), **k):
    """A grandfather clock whose face reads to the minute."""
    objects.grandfather_clock(c, x, y, w, h, time=time)
    fine_clock(c, x + w * 0.12, y + w * 0.3, w * 0.76, w * 0.76, time=time)


def mirror_clock(c, x, y, w, h, time=(9, 10), **k):
    """A wall mirror showing a clock that hangs across the room: its face is turned left for
    right, so the hands seem to stand where they would at the mirrored time."""
    c.shadow(x, y, w, h, 6, blur=6, alpha=0.3)
    c.rrect(x, y, w, h, 8, "#8a6a3a", "#5e4420", 3)
    c.rect(x + 8, y + 8, w - 16, h - 16, c.vgrad(y, y + h, [(0, "#c7d4dc"), (1, "#8fa3b0")]))
    r = min(w, h) * 0.4
    cx, cy = x + w / 2, y + h / 2
    c.cr.save()
    c.cr.translate(cx, 0)
    c.cr.scale(-1, 1)
    fine_clock(c, -r, cy - r, r * 2, r * 2, time=time)
    c.cr.restore()
    c.line(x + 16, y + 22, x + 34, y + 12, (1, 1, 1, 0.7), 3)
    c.line(x + w - 30, y + h - 14, x + w - 14, y + h - 24, (1, 1, 1, 0.5), 3)


def cord(c, x, y, w, h, flip=False, sag=0.3, color="#d9c08a", **k):
    """A string running corner to corner across its rectangle (top left to bottom right, or
    bottom left to top right when flipped), sagging a little below the straight line."""
    x0, y0, x1, y1 = (x, y + h, x + w, y) if flip else (x, y, x + w, y + h)
    drop = max(w, h) * sag
    c.cr.move_to(x0, y0)
    c.cr.curve_to(x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3 + drop,
                  x0 + (x1 - x0) * 2 / 3, y0 + (y1 - y0) * 2 / 3 + drop, x1, y1)
    c.stroke(color, 3)


def old_cobweb(c, x, y, w, h, **k):
    """A spider's web strung across a corner, grey with dust: nothing has moved there for long."""
    col = (0.85, 0.85, 0.88, 0.8)
    for i in range(6):
        a = i * math.pi / 10
        c.line(x, y, x + w * math.cos(a), y + h * math.sin(a), col, 1.5)
    for ring in (0.3, 0.55, 0.8, 1.0):
        pts = [(x + w * ring * math.cos(i * math.pi / 10), y + h * ring * math.sin(i * math.pi / 10))
               for i in range(6)]
        for a, b in zip(pts, pts[1:]):
            c.line(*a, *b, col, 1.2)


def strings(c, x, y, w, h, lines=(), color="#d9c08a", width=3, **k):
    """Strings, wires or cables, each [x0, y0, x1, y1, sag] in picture pixels, sagging `sag`
    pixels below the straight line, or a list of [x, y] points it runs smoothly through; all
    drawn alike, so only following one tells its end."""
    for line in lines:
        if isinstance(line[0], (list, tuple)):
            _smooth_path(c, line)
        else:
            x0, y0, x1, y1, sag = line
            c.cr.move_to(x0, y0)
            c.cr.curve_to(x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3 + sag,
                          x0 + (x1 - x0) * 2 / 3, y0 + (y1 - y0) * 2 / 3 + sag, x1, y1)
        c.stroke(color, width)


def _smooth_path(c, points):
    # A curve through every point, leaving each in the direction from the point before it to
    # the point after it (a Catmull-Rom spline drawn as Bezier pieces).
    pts = [points[0]] + list(points) + [points[-1]]
    c.cr.move_to(*points[0])
    for i in range(1, len(pts) - 2):
        (ax, ay), (bx, by), (cx, cy), (dx, dy) = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c.cr.curve_to(bx + (cx - ax) / 6, by + (cy - ay) / 6, cx - (dx - bx) / 6, cy - (dy - by) / 6, cx, cy)


def print_path(c, x, y, w, h, points=(), color="#d9c08a", step=22, boot=False, **k):
    """A walk of shoe prints along a line of points in picture pixels, left and right feet
    by turns, each print turned the way the walker went. A shoe leaves a small round heel;
    a `boot` a longer sole and a square heel."""
    side = 1
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        ang = math.atan2(y1 - y0, x1 - x0)
        n = max(1, int(seg // step))
        for i in range(n):
            t = (i + 0.5) / n
            px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            px += -math.sin(ang) * 5 * side
            py += math.cos(ang) * 5 * side
            c.cr.save()
            c.cr.translate(px, py)
            c.cr.rotate(ang)
            ink = (*rgba(color)[:3], 0.9)
            if boot:
                c.ellipse(3, 0, 7, 4.5, ink)
                c.rect(-13, -4.5, 9, 9, ink)
            else:
                c.ellipse(2, 0, 6, 3.5, ink)
                c.ellipse(-7, 0, 3, 3, ink)
            c.cr.restore()
            side = -side


def _key_outline(c, x, y, w, h, teeth, color, bow_left=True):
    """A flat key seen from the side: a round bow and a blade whose teeth hang below it, one
    step of depth (0 to 3) per tooth, read from the bow towards the tip."""
    r = h * 0.42
    bx = x + r if bow_left else x + w - r
    cy = y + h * 0.42
    c.circle(bx, cy, r, color, mix(color, "#000000", 0.35), 2)
    c.circle(bx, cy, r * 0.4, "#2a2420")
    blade_x0, blade_x1 = (x + r * 1.7, x + w) if bow_left else (x, x + w - r * 1.7)
    top = cy - h * 0.1
    c.rect(blade_x0, top, blade_x1 - blade_x0, h * 0.2, color)
    n = len(teeth)
    tw = (blade_x1 - blade_x0) / (n + 0.5)
    for i, depth in enumerate(teeth):
        j = i if bow_left else n - 1 - i
        tx = blade_x0 + tw * (j + 0.25) if bow_left else blade_x0 + tw * (j + 0.25)
        c.rect(tx, top + h * 0.2, tw * 0.8, h * 0.12 * depth, color)


def toothed_key(c, x, y, w, h, teeth=(1, 2, 3), tag="", color="#d4a93c", **k):
    """A big room key with its teeth plainly cut and its room tag on a ring beside the bow."""
    c.rrect(x, y + h * 0.05, w * 0.22, h * 0.4, 3, "#f3e7c8", "#8a6a4a", 1.5)
    c.text(x + w * 0.11, y + h * 0.25, tag, int(h * 0.24), "#3a2412")
    _key_outline(c, x + w * 0.24, y, w * 0.76, h, teeth, color)


def soap_print(c, x, y, w, h, teeth=(1, 2, 3), **k):
    """A cake of soap with a key pressed into it: the key laid face down, so its print is the
    key turned over, bow on the right and blade pointing left."""
    c.rrect(x, y, w, h, h * 0.3, "#e6efe0", "#a8b8a0", 2)
    _key_outline(c, x + w * 0.08, y + h * 0.12, w * 0.84, h * 0.76, teeth, "#9fb096", bow_left=False)


def quill_pen(c, x, y, w, h, color="#15151c", **k):
    """A writing quill: a feather whose quill end is cut into a gold nib."""
    objects.feather(c, x + w * 0.12, y, w * 0.88, h * 0.88, color=color)
    c.poly([(x + w * 0.2, y + h * 0.8), (x + w * 0.02, y + h), (x + w * 0.12, y + h * 0.76)], "#d4a93c",
           "#8a6a1c", 1.5)


def pouch(c, x, y, w, h, color="#7a4a28", **k):
    """A small cloth pouch hanging from a hook by its drawstring."""
    c.line(x + w / 2, y, x + w / 2, y + h * 0.3, "#2a2a2a", 2)
    c.circle(x + w / 2, y + 3, 4, (0, 0, 0, 0), "#2a2a2a", 2)
    c.poly([(x + w * 0.35, y + h * 0.3), (x + w * 0.65, y + h * 0.3), (x + w * 0.95, y + h * 0.9),
            (x + w * 0.05, y + h * 0.9)], color, mix(color, "#000000", 0.4), 2)
    c.line(x + w * 0.3, y + h * 0.36, x + w * 0.7, y + h * 0.36, mix(color, "#000000", 0.4), 3)


def lamp_room(c, x, y, w, h, **k):
    """The top of the lighthouse from inside: a ring of windows on the night sea, an iron
    floor."""
    c.rect(x, y, w, h, "#2a2c36")
    for i in range(4):
        wx = x + 20 + i * (w - 40) / 4
        c.rect(wx + 6, y + 60, (w - 40) / 4 - 12, 240, c.vgrad(y + 60, y + 300, [(0, "#0b1030"), (1, "#1c2a5a")]))
        c.rect(wx + 6, y + 250, (w - 40) / 4 - 12, 50, "#141a44")
    c.rect(x, y + 300, w, 16, "#4a4c58")
    c.rect(x, y + 540, w, h - 540, c.vgrad(y + 540, y + h, [(0, "#3a3c46"), (1, "#55575f")]))
    for gx in range(int(x), int(x + w), 40):
        c.line(gx, y + 540, gx - 20, y + h, (0, 0, 0, 0.25), 2)


def barred_feather(c, x, y, w, h, color="#15151c", bars=(), shaft=None, **k):
    """A feather crossed by pale bars at the given places along its shaft (0 at the quill,
    1 at the tip): a pattern that tells one feather from the next. `shaft` draws the shaft
    that wide, over the bars, so it can be told at a look."""
    objects.feather(c, x, y, w, h, color=color)
    x0, y0, x1, y1 = x + w * 0.1, y + h * 0.92, x + w * 0.92, y + h * 0.08
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    for t in bars:
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        half = min(w, h) * 0.16
        c.line(px - nx * half, py - ny * half, px + nx * half, py + ny * half, "#e6e2d8", 4)
    if shaft:
        c.line(x0 - w * 0.05, y0 + h * 0.05, x1, y1, "#6b5a44", shaft)


def evidence_card(c, x, y, w, h, bars=(), **k):
    """A police photo of a feather from an earlier theft, on a white card with a red label."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.3))
    c.rect(x, y, w, h, "#f4f1ea")
    c.rect(x + 6, y + 6, w - 12, h * 0.72, "#b8bcc4")
    barred_feather(c, x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.64, bars=bars)
    c.rect(x + w * 0.2, y + h * 0.82, w * 0.6, h * 0.1, "#c0392b")


def _tripod_tube(c, x, y, w, h, aim, light, dark):
    """A brass tube on a tripod, turned so that its line runs straight at `aim`, a point in the
    picture; returns the picture point of the tube's back end and the turn, for what is fitted
    there."""
    px, py = x + w * 0.5, y + h * 0.45
    for fx in (0.2, 0.5, 0.8):
        c.line(px, py + h * 0.05, x + w * fx, y + h, "#3a2412", 4)
    turn = math.atan2(aim[1] - py, aim[0] - px)
    c.cr.save()
    c.cr.translate(px, py)
    c.cr.rotate(turn)
    c.rrect(-w * 0.3, -h * 0.06, w * 0.75, h * 0.12, 4, c.vgrad(-h * 0.06, h * 0.06, [(0, light), (1, dark)]))
    c.rect(w * 0.37, -h * 0.08, w * 0.08, h * 0.16, "#6b5020")
    c.cr.restore()
    return (px - math.cos(turn) * w * 0.3, py - math.sin(turn) * w * 0.3), turn


def aimed_telescope(c, x, y, w, h, aim=(600, 0), **k):
    """A telescope on its tripod whose tube points straight at `aim`, a point in the picture,
    so the line of the tube can be followed to what it watches; the eyepiece sticks out of
    its back end."""
    (bx, by), turn = _tripod_tube(c, x, y, w, h, aim, "#e0c070", "#9c7a2a")
    c.cr.save()
    c.cr.translate(bx, by)
    c.cr.rotate(turn)
    c.rect(-w * 0.09, -h * 0.035, w * 0.1, h * 0.07, "#4a3814")
    c.cr.restore()


def aged_letter(c, x, y, w, h, seal="#b3262e", **k):
    """A letter that has waited weeks on a counter: gone yellow, a film of dust on it."""
    objects.letter(c, x, y, w, h, seal=seal)
    c.rect(x, y, w, h, (0.62, 0.5, 0.25, 0.35))
    rnd = random.Random(int(x * 7 + y))
    for _ in range(14):
        c.circle(x + rnd.random() * w, y + rnd.random() * h, 1.2, (0.45, 0.4, 0.32, 0.7))


def car_window_down(c, x, y, w, h, color="#3f6b9a", night=False, window="front", child=False,
                    taxi=False, **k):
    """A car facing right with one window wound down and a face in it: the `front` window is
    the driver's, the `rear` one a passenger's. A `child` is a small face low in the window;
    a `taxi` carries its lit sign on the roof."""
    objects.car(c, x, y, w, h, color=color, night=night)
    if taxi:
        c.rrect(x + w * 0.4, y - h * 0.14, w * 0.18, h * 0.15, 3, "#ffe08a", "#8a6a1c", 1.5)
        c.text(x + w * 0.49, y - h * 0.065, "TAXI", int(h * 0.1), "#3a2412")
    wx = x + w * (0.5 if window == "front" else 0.26)
    wy, ww, wh = y + h * 0.08, w * 0.2, h * 0.34
    c.rrect(wx, wy, ww, wh, 6, "#1a1a22")
    r = wh * (0.24 if child else 0.32)
    fy = wy + wh * (0.66 if child else 0.5)
    c.circle(wx + ww * 0.5, fy, r, "#e9cfb4")
    c.rect(wx + ww * 0.5 - r * 0.9, fy - r * 1.05, r * 1.8, r * 0.55, "#5a3a22" if child else "#2b2b30")


def wake_boat(c, x, y, w, h, color="#f4efe6", heading="right", crew=(), moored=False, **k):
    """A motor boat under way, seen side on: its bow points `heading`, a white wake fans out
    behind its stern, and its `crew` (see `_person`) stands in the bow. A `moored` boat lies
    still with no wake, tied at the bow to a red buoy in the rectangle's lower corner; moored
    `tide` it lies in a running tide, which streams past it in a wake of its own, and its
    line runs taut from the bow tip, forward and down, to a ball float bobbing in rings of
    ripples on the water ahead of the boat, its anchor rope going on down below it; the boat
    keeps the part of the rectangle behind that float."""
    sgn = 1 if heading == "right" else -1
    if moored == "tide":
        ahead = w * 0.16
        fx, fy = (x + w - ahead * 0.45) if sgn > 0 else (x + ahead * 0.45), y + h * 0.86
        w -= ahead
        x += 0 if sgn > 0 else ahead
    bow, stern = (x + w, x + w * 0.28) if sgn > 0 else (x, x + w * 0.72)
    wl = y + h * 0.72
    for i, look in enumerate(crew):
        _person(c, stern + sgn * w * (0.48 + i * 0.12), y + h * 0.5, h * 0.55, look)
    if moored == "tide":
        c.line(fx, fy, fx + sgn * 4, y + h * 1.15, (0.23, 0.16, 0.1, 0.45), 3)
        for r in (11, 16):
            c.line(fx - r, fy + 2 + r * 0.1, fx + r, fy + 2 + r * 0.1, (1, 1, 1, 0.6), 2)
        c.line(bow, y + h * 0.38, fx, fy - 5, "#3a2a1a", 3)
        c.circle(fx, fy, 6, "#e8e2d0", "#22262c", 3)
    elif moored:
        bx, by = bow - sgn * w * 0.1, y + h * 0.9
        c.line(bow - sgn * w * 0.04, y + h * 0.42, bx, by, "#3a2a1a", 3)
        c.circle(bx, by, 7, "#c0392b", "#f4f1ea", 3)
    for i in range(0 if moored is True else 3):
        reach = w * (0.26 - i * 0.04)
        c.line(stern, wl + 2, stern - sgn * reach, wl - h * (0.06 + i * 0.07), (1, 1, 1, 0.7), 2.5)
        c.line(stern, wl + 2, stern - sgn * reach, wl + h * (0.12 + i * 0.07), (1, 1, 1, 0.7), 2.5)
    c.poly([(stern, y + h * 0.45), (bow, y + h * 0.38), (bow - sgn * w * 0.14, wl), (stern, wl)],
           c.vgrad(y + h * 0.4, wl, [(0, color), (1, mix(color, "#000000", 0.3))]))
    c.line(stern, y + h * 0.47, bow, y + h * 0.4, "#b3262e", 3)
    cab = stern + sgn * w * 0.12
    c.rect(min(cab, cab + sgn * w * 0.26), y + h * 0.12, w * 0.26, h * 0.33, "#e8e2d0")
    c.rect(min(cab, cab + sgn * w * 0.26) + w * 0.04, y + h * 0.2, w * 0.07, h * 0.12, "#2c3a55")
    c.rect(min(cab, cab + sgn * w * 0.26) + w * 0.15, y + h * 0.2, w * 0.07, h * 0.12, "#2c3a55")


# Twins: things that pass for one another at a glance, told apart by one detail a close look
# at 2x settles.

def banded_cup(c, x, y, w, h, color="#e8e2d0", band="#b3262e", **k):
    """A cup with a red band printed evenly round its rim: at a glance red at the rim, like a
    lipstick mark, but straight-edged and the same depth from side to side."""
    objects.cup(c, x, y, w, h, steam=False, color=color)
    top, depth = y + h * 0.35, h * 0.14
    taper = (w * 0.08) * depth / (h * 0.65 - 6)
    c.poly([(x + w * 0.12, top + 1), (x + w * 0.78, top + 1), (x + w * 0.78 - taper, top + depth),
            (x + w * 0.12 + taper, top + depth)], band)


def lip_cup(c, x, y, w, h, color="#ffffff", **k):
    """A cup a woman drank from: the print of two lips, upper and lower, where the rim
    touched her mouth, on one side only."""
    objects.cup(c, x, y, w, h, steam=False, color=color)
    lx, ly = x + w * 0.24, y + h * 0.35 + 3
    c.ellipse(lx - 3.5, ly, 4.5, 3, "#d6204a")
    c.ellipse(lx + 3.5, ly, 4.5, 3, "#d6204a")
    c.ellipse(lx, ly + 6, 7, 3.2, "#d6204a")
    c.line(lx - 7, ly + 3, lx + 7, ly + 3, "#8a1030", 1.5)


def strapped_umbrella(c, x, y, w, h, color="#b3262e", gore="#f4efe6", **k):
    """A whole umbrella in two colours: one white gore from tip to edge, straight-sided, and a
    thin silver strap buckled round the folded cover, its loose end standing out to the right,
    bent like a rib. At a glance the white reads as a rip and the strap's end as a broken rib;
    followed back, the end runs into the band round the outside of the cover, where no rib
    comes from."""
    objects.umbrella(c, x, y, w, h, color=color)
    c.poly([(x + w * 0.5, y), (x + w * 0.5, y + h * 0.8), (x + w * 0.68, y + h * 0.77)], gore)
    c.line(x + w * 0.5, y, x + w * 0.5, y + h * 0.8, mix(color, "#000000", 0.4), 2)
    c.line(x + w * 0.5, y, x + w * 0.68, y + h * 0.77, mix(color, "#000000", 0.4), 2)
    # The band round the cover, at the height where the cover is this wide.
    by = y + h * 0.56
    half = w * 0.35 * 0.56 / 0.75
    c.poly([(x + w * 0.5 - half - 1, by - 2), (x + w * 0.5 + half + 1, by - 3),
            (x + w * 0.5 + half + 1, by + 2), (x + w * 0.5 - half - 1, by + 3)],
           "#c9ccd2", "#5a5e66", 1)
    end = x + w * 0.5 + half + 1
    c.line(end, by, x + w * 1.0, y + h * 0.47, "#c9ccd2", 3)
    c.line(x + w * 1.0, y + h * 0.47, x + w * 1.05, y + h * 0.54, "#c9ccd2", 3)


def reflected_lamp(c, x, y, w, h, **k):
    """The streetlamp across the road seen in a shop window: its glare a big white
    four-pointed star on the glass over whatever is behind it. At a glance the brightest glint
    of the stone it covers; closer, two of its points run on past the stone's edge, where no
    light inside a stone can reach."""
    sx, sy, sr = x + w / 2, y + h / 2, min(w, h) / 2
    c.circle(sx, sy, sr * 1.2, c.rgrad(sx, sy, 0, sr * 1.2, [
        (0, (1, 0.97, 0.82, 0.45)), (1, (1, 0.97, 0.82, 0))]))
    _glint(c, sx, sy, sr)


def bag_studs(c, x, y, w, h, color="#e8c050", **k):
    """The two round brass studs of a bag's clasp catching a little light in the dark, at the
    rectangle's left and right ends: from afar a pair of shining eyes, close up two plain
    discs joined by the clasp's brass bar, with no pupils."""
    cy, r = y + h / 2, min(w, h) * 0.26
    glow = rgba(color)[:3]
    for sx in (x + w * 0.16, x + w * 0.84):
        c.circle(sx, cy, r * 2.4, c.rgrad(sx, cy, 0, r * 2.4, [(0, (*glow, 0.55)), (1, (*glow, 0))]))
    c.line(x + w * 0.16, cy, x + w * 0.84, cy, mix(color, "#000000", 0.35), 3)
    for sx in (x + w * 0.16, x + w * 0.84):
        c.circle(sx, cy, r, color, mix(color, "#000000", 0.4), 1.5)
        c.circle(sx - r * 0.3, cy - r * 0.3, r * 0.28, "#fff6d8")


# Look-alikes that pass for the thing itself: not the thing at all but made like it, and at
# a glance the picture-book one; each is told apart only by a part it lacks or has too many,
# drawn thick enough to be sure of at 2x.

def candle_lamp(c, x, y, w, h, cord="plug", lit=True, **k):
    """A tall electric lamp made like a new white candle in its brass holder, in the left half
    of the rectangle: from afar the whole candle with the brightest flame, close up the flame
    is a glass bulb on a ridged brass screw cap, and a black cord runs from the holder's foot
    to a plug lying on the table in the right half. With `cord="behind"` the cord drops
    straight down behind the holder out of sight, and the bulb is shaped like a flame, so only
    the cap at the flame's root tells it from a candle. Not `lit`, the bulb is pale glass and
    throws no glow."""
    cw = w / 2
    objects.candle(c, x, y, cw, h * 0.9, lit=False)
    fx, fy = x + cw / 2, y + h * 0.1
    if lit:
        c.circle(fx, fy, cw * 1.1, c.rgrad(fx, fy, 0, cw * 1.1, [(0, (1, 0.9, 0.55, 0.6)),
                                                                (1, (1, 0.85, 0.45, 0))]))
    if cord == "behind":
        c.cr.move_to(fx, fy - h * 0.1)
        c.cr.curve_to(fx + cw * 0.2, fy - h * 0.02, fx + cw * 0.16, fy + h * 0.08, fx, fy + h * 0.08)
        c.cr.curve_to(fx - cw * 0.16, fy + h * 0.08, fx - cw * 0.2, fy - h * 0.02, fx, fy - h * 0.1)
        c.fill("#ffd25a" if lit else "#e4ddc8")
        c.ellipse(fx, fy + h * 0.03, cw * 0.08, h * 0.04, "#fff6d0" if lit else "#c9c0a8")
    else:
        c.poly([(fx, fy - h * 0.1), (fx + cw * 0.17, fy), (fx + cw * 0.1, fy + h * 0.08),
                (fx - cw * 0.1, fy + h * 0.08), (fx - cw * 0.17, fy)], "#fff3c0", "#a08a5a", 2)
        c.line(fx - cw * 0.07, fy + h * 0.03, fx, fy - h * 0.03, "#d07a1a", 2)
        c.line(fx, fy - h * 0.03, fx + cw * 0.07, fy + h * 0.03, "#d07a1a", 2)
    cap_top, cap_h = fy + h * 0.08, h * 0.1
    c.rect(fx - cw * 0.16, cap_top, cw * 0.32, cap_h, "#c9a14a")
    for i in range(4):
        ry = cap_top + cap_h * (i + 0.5) / 4
        c.line(fx - cw * 0.16, ry, fx + cw * 0.16, ry, "#6a4e18", 3)
    if cord == "behind":
        return
    foot = y + h * 0.9 * 0.96
    c.cr.move_to(fx + cw * 0.3, foot)
    c.cr.curve_to(x + cw * 1.1, foot + h * 0.03, x + cw * 1.2, y + h * 0.97, x + cw * 1.5, y + h * 0.95)
    c.stroke("#111111", 4)
    c.rrect(x + cw * 1.45, y + h * 0.9, cw * 0.3, h * 0.09, 3, "#2a2a2a", "#000000", 1.5)
    for dy in (0.925, 0.965):
        c.line(x + cw * 1.75, y + h * dy, x + cw * 1.95, y + h * dy, "#c0c0c0", 3)


def logo_cup(c, x, y, w, h, color="#ffffff", lips="#d6204a", **k):
    """A hotel cup with a gilt rim and its emblem printed on the front: a big pair of red lips
    across the rim, where a woman's mouth would leave them. Close up the gilt line runs on
    unbroken over the red, fired on top of the print: lipstick left on a rim would hide the
    gold under it."""
    objects.cup(c, x, y, w, h, steam=False, color=color)
    rim = y + h * 0.35
    lx, ly = x + w * 0.4, rim + 4
    c.ellipse(lx - 5.5, ly - 1.5, 6.5, 4, lips)
    c.ellipse(lx + 5.5, ly - 1.5, 6.5, 4, lips)
    c.ellipse(lx, ly + 5, 10, 4.5, lips)
    c.line(lx - 10, ly + 2, lx + 10, ly + 2, "#8a1030", 1.5)
    c.line(x + w * 0.12, rim + 2, x + w * 0.78, rim + 2, "#d4ad3e", 3.5)


def cat_cushion(c, x, y, w, h, color="#18181c", seam="#3a3a42", eye="#f2c13b", holes=False, **k):
    """A sitting black cat sewn of cloth, a cushion or a doorstop: two brass buttons for eyes,
    each held on by a cross of dark thread, and a stitched seam running round its outline.
    `seam: null` leaves the seam out; `holes` gives each button its four thread holes instead
    of the cross, a dark blot at a look, like a pupil, and four holes close up; `holes: 2` two
    tall holes one above the other, all but touching, with the thread drawn through them: a
    cat's slit pupil at a look and even at a quick close one, and two holes with a strand of
    brown thread between them once the slit is followed from end to end."""
    cx = x + w / 2
    hx, hy, hr = cx, y + h * 0.36, min(w, h) * 0.27
    bx, by, brx, bry = cx, y + h * 0.74, w * 0.36, h * 0.25

    def outline():
        c.cr.new_sub_path()
        c.cr.arc(hx, hy, hr, 0, 6.28319)
        c.cr.save()
        c.cr.translate(bx, by)
        c.cr.scale(brx, bry)
        c.cr.new_sub_path()
        c.cr.arc(0, 0, 1, 0, 6.28319)
        c.cr.restore()

    for side in (-1, 1):
        c.poly([(hx + side * hr * 0.95, hy - hr * 0.2), (hx + side * hr * 0.8, hy - hr * 1.55),
                (hx + side * hr * 0.15, hy - hr * 0.9)], color)
    c.cr.move_to(bx + brx * 0.8, by + bry * 0.6)
    c.cr.curve_to(x + w, by + bry * 0.3, x + w * 0.98, by - bry * 0.8, x + w * 0.86, by - bry * 1.1)
    c.stroke(color, 8)
    outline()
    c.fill(color)
    if seam:
        _seam(c, hx, hy, hr, bx, by, brx, bry, seam)
    glow = rgba(eye)[:3]
    r = hr * (0.36 if holes else 0.3)
    for ex in (hx - hr * 0.42, hx + hr * 0.42):
        ey = hy - hr * 0.05
        c.circle(ex, ey, r * 2.4, c.rgrad(ex, ey, 0, r * 2.4, [(0, (*glow, 0.5)), (1, (*glow, 0))]))
        c.circle(ex, ey, r, eye, mix(eye, "#000000", 0.4), 1.5)
        d = r * (0.26 if holes else 0.42)
        if holes == 2:
            for sy in (-1, 1):
                c.ellipse(ex, ey + sy * r * 0.3, r * 0.15, r * 0.32, "#100c08")
            c.line(ex, ey - r * 0.12, ex, ey + r * 0.12, "#8a6a36", 3)
        elif holes:
            for sx in (-1, 1):
                for sy in (-1, 1):
                    c.circle(ex + sx * d, ey + sy * d, r * 0.16, mix(eye, "#000000", 0.6))
        else:
            c.line(ex - d, ey - d, ex + d, ey + d, "#2a2016", 3)
            c.line(ex - d, ey + d, ex + d, ey - d, "#2a2016", 3)


def _seam(c, hx, hy, hr, bx, by, brx, bry, seam):
    # The seam: a dashed thread just inside the head and body.
    c.cr.set_dash([6, 5])
    c.cr.new_sub_path()
    c.cr.arc(hx, hy, hr - 5, 0, 6.28319)
    c.stroke(seam, 3)
    c.cr.save()
    c.cr.translate(bx, by)
    c.cr.scale(brx - 5, bry - 5)
    c.cr.new_sub_path()
    c.cr.arc(0, 0, 1, 0, 6.28319)
    c.cr.restore()
    c.stroke(seam, 3)
    c.cr.set_dash([])


def torn_pennant(c, x, y, w, h, color="#15151c", bars=(0.3, 0.45), fray=None, hem=None, **k):
    """A strip torn from a black pennant, pale stripes and all, lying curled like a barred
    feather: frayed threads stand out along both edges like barbs, but no shaft runs down it
    and no quill sticks out of its torn end, which is cut ragged instead. `fray` colours the
    threads, and `fray: false` leaves them out, the strip then a feather's clean vane; `hem`
    sews a seam down the middle in that colour, unbroken like a shaft even close up, but it
    stops in the ragged torn end, where a feather's shaft would jut out bare as its quill."""
    x0, y0, x1, y1 = x + w * 0.1, y + h * 0.92, x + w * 0.92, y + h * 0.08
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy, ux
    # Frayed threads first, so the cloth covers their roots.
    for i in range(16 if fray is not False else 0):
        t = 0.12 + i * 0.05
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        half = min(w, h) * 0.2 * math.sin(math.pi * min(1.0, t * 1.1)) + 4
        for side in (-1, 1):
            sx, sy = px + side * nx * half * 0.6, py + side * ny * half * 0.6
            c.line(sx, sy, sx + side * nx * half * 0.75 + ux * 5, sy + side * ny * half * 0.75 + uy * 5,
                   fray or mix(color, "#ffffff", 0.3), 2)
    objects._vane(c, x, y, w, h)
    c.fill(c.hgrad(x, x + w, [(0, mix(color, "#000000", 0.15)), (1, color)]))
    for t in bars:
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        half = min(w, h) * 0.16
        c.line(px - nx * half, py - ny * half, px + nx * half, py + ny * half, "#e6e2d8", 4)
    if hem:
        c.line(x0 + ux * 4, y0 + uy * 4, x1 - ux * 3, y1 - uy * 3, hem, 3)
    # The torn end: a ragged edge where a quill would be.
    c.poly([(x0 - ux * 2 + nx * 7, y0 - uy * 2 + ny * 7), (x0 + ux * 6 + nx * 3, y0 + uy * 6 + ny * 3),
            (x0 - ux * 1, y0 - uy * 1), (x0 + ux * 7 - nx * 3, y0 + uy * 7 - ny * 3),
            (x0 - ux * 2 - nx * 7, y0 - uy * 2 - ny * 7)], mix(color, "#000000", 0.1))


def painted_bench(c, x, y, w, h, grooves=(), **k):
    """A bench painted on a shop's shutter, life size: the shutter's `grooves` (the heights
    of its slats' seams, in picture pixels) run on across the paint, and its legs stop on
    the shutter's bottom rail, casting no shadow."""
    objects.bench(c, x, y, w, h)
    c.cr.save()
    c.cr.rectangle(x - 4, y, w + 8, h)
    c.cr.clip()
    for gy in grooves:
        c.line(x - 4, gy, x + w + 4, gy, (0, 0, 0, 0.24), 3)
    c.cr.restore()


def tube_floodlight(c, x, y, w, h, aim=(0, 0), **k):
    """A garden floodlight made like a brass telescope on its tripod, bigger and brighter than
    one: its back end is a rounded cap with no eyepiece, and a dark cord runs from the cap
    down beside a leg to the floor."""
    (bx, by), turn = _tripod_tube(c, x, y, w, h, aim, "#f4d884", "#b08a34")
    c.cr.save()
    c.cr.translate(bx, by)
    c.cr.rotate(turn)
    c.ellipse(0, 0, w * 0.035, h * 0.06, "#8a6a28", "#5a4416", 2)
    c.cr.restore()
    foot = (x + w * 0.8 + 7, y + h)
    c.line(bx, by, *foot, "#2a1a10", 3)
    c.line(*foot, foot[0] + w * 0.1, foot[1], "#2a1a10", 3)


def ledger_flyer(c, x, y, w, h, color="#2e5a40", **k):
    """A trading house's handbill printed with a ledger's cover, spine and snake, lying flat and
    soaked on the road. Its white margin passes for the edges of the pages, but it runs round
    all four sides, down the left outside the printed spine too, where a ledger shows none."""
    _page_block(c, x, y, w, h)
    _ledger_cover(c, x + 5, y + 4, w - 9, h - 8, color, True)


def signal_poster(c, x, y, w, h, signal="green", **k):
    """A road-safety hoarding printed with a light for cars as big as the board, green lit,
    hoods and all, the board dark as the night around it and standing on two thin legs close
    together. From afar, and close up too, a great signal on its pole; only the legs tell a
    board on a stand from a light on one pole."""
    bh = h * 0.6
    leg = "#2b2f36"
    for lx in (x + w / 2 - 8, x + w / 2 + 4):
        c.rect(lx, y + bh - 2, 4, h - bh + 2, leg)
    c.rrect(x, y, w, bh, 2, "#1a1c26", "#2c2f3a", 3)
    bw = w * 0.7
    lx0, ly0, lh = x + (w - bw) / 2, y + bh * 0.06, bh * 0.88
    _signal_lamps(c, lx0, ly0, bw, lh, signal)
    _signal_hoods(c, lx0, ly0, bw, lh, 5)


def beam_tag(c, x, y, w, h, **k):
    """A rusty key tag on a short string, painted with a pale lighthouse whose beam runs off to
    the left from its lamp room: from afar a big pale 7, the beam its bar and the tower its
    stem. Close up the corner is a lamp room with a pointed roof and a window over a gallery
    rail, and the stem is a tower in faint red and white bands with a door at its foot."""
    ring_y = y + h * 0.08
    c.line(x + w * 0.7, y, x + w * 0.7, ring_y, "#6a5a4a", 3)
    bx, by, bw, bh = x, ring_y, w, h - (ring_y - y)
    c.rrect(bx, by, bw, bh, 5, "#7a4a2a", "#3a2210", 2)
    c.circle(x + w * 0.7, by + bh * 0.06, 3, "#2a1a10")
    rnd = random.Random(int(x * 7 + y))
    for _ in range(14):
        c.circle(bx + bw * (0.08 + rnd.random() * 0.84), by + bh * (0.1 + rnd.random() * 0.85),
                 1.8, (0.42, 0.22, 0.1, 0.8))
    pale, ink = "#efe6c8", "#a88a62"
    lx0, lx1 = bx + bw * 0.56, bx + bw * 0.9
    ly0, ly1 = by + bh * 0.15, by + bh * 0.32
    lcx = (lx0 + lx1) / 2
    # The beam, running off to the left from the lamp, as thick as the lamp room is tall.
    c.rect(bx + bw * 0.08, ly0, lx0 - bx - bw * 0.08, ly1 - ly0, pale)
    # The lamp room: a framed lit window under a pointed roof, on a gallery rail.
    c.rrect(lx0, ly0, lx1 - lx0, ly1 - ly0, 1, pale, ink, 3)
    c.line(lcx, ly0, lcx, ly1, ink, 3)
    c.poly([(lx0, ly0), (lx1, ly0), (lcx, ly0 - bh * 0.04)], pale, ink, 3)
    c.line(lx0 - bw * 0.03, ly1 + 2, lx1 + bw * 0.03, ly1 + 2, ink, 3)
    # The tower, widening downwards in faded bands.
    top, foot = ly1 + 4, by + bh * 0.92
    half0, half1 = (lx1 - lx0) * 0.46, (lx1 - lx0) * 0.58
    bands = 5
    for i in range(bands):
        t0, t1 = i / bands, (i + 1) / bands
        y0, y1 = top + (foot - top) * t0, top + (foot - top) * t1
        h0, h1 = half0 + (half1 - half0) * t0, half0 + (half1 - half0) * t1
        c.poly([(lcx - h0, y0), (lcx + h0, y0), (lcx + h1, y1), (lcx - h1, y1)],
               mix("#b3262e", pale, 0.84) if i % 2 == 0 else pale)
        if i:
            c.line(lcx - h0, y0, lcx + h0, y0, ink, 3)
    c.rect(lcx - half1 * 0.35, foot - bh * 0.08, half1 * 0.7, bh * 0.08, ink)


def _tube_digits(c, x, y, w, h, text, color, lw, mirrored=False):
    """Figures bent from neon tube, each in its own cell of the box; `mirrored` draws them
    as a dark glass shows them, turned round, the last figure first."""
    cells = [(ch, True) for ch in reversed(text)] if mirrored else [(ch, False) for ch in text]
    dw = w / len(cells)
    for i, (ch, turned) in enumerate(cells):
        dx = x + dw * i

        def px(t):
            return dx + dw * (1 - t if turned else t)

        if ch == "0":
            c.ellipse(dx + dw / 2, y + h / 2, dw * 0.32, h * 0.44, (0, 0, 0, 0), color, lw)
        elif ch == "8":
            c.ellipse(dx + dw / 2, y + h * 0.26, dw * 0.27, h * 0.2, (0, 0, 0, 0), color, lw)
            c.ellipse(dx + dw / 2, y + h * 0.71, dw * 0.32, h * 0.24, (0, 0, 0, 0), color, lw)
        elif ch == "1":
            # The flag at the top of a 1 leans back to the left.
            c.line(px(0.58), y + h * 0.06, px(0.58), y + h * 0.94, color, lw)
            c.line(px(0.58), y + h * 0.06, px(0.22), y + h * 0.3, color, lw)


def digit_neon(c, x, y, w, h, text="801", color="#ff4fa3", **k):
    """A bar's neon sign: its number bent from tube in a dark box."""
    c.rrect(x - 8, y - 8, w + 16, h + 16, 14, (*rgba(color)[:3], 0.18))
    c.rrect(x, y, w, h, 10, "#141428", color, 4)
    _tube_digits(c, x + w * 0.14, y + h * 0.2, w * 0.72, h * 0.6, text, color, 4)


# Diagrams: plans, routes, gear trains and other things to work out
# Every coordinate in their arguments is in picture pixels, like the scene's rectangles, so a
# riddle's answer can be checked against the drawing by eye.

def plan(c, x, y, w, h, paper="#efe6cf", ink="#3a3026", title="", streets=(), street_w=28,
         street_color="#fbf7ec", walls=(), mirrors=(), posts=(), blocks=(), labels=(), eye=None,
         arrow=None, water=None, **k):
    """A plan seen from above: pale `streets` [x0, y0, x1, y1] over the paper (the built-up
    ground), dark `walls` and pale blue `mirrors` [x0, y0, x1, y1], round `posts` [cx, cy, r],
    `blocks` [x, y, w, h] (shelves, counters), `labels` [x, y, text], an `eye` [cx, cy] for a
    watcher's place, a red `arrow` [x0, y0, x1, y1] for a door one goes out of, and `water`
    [y] below which the sea lies."""
    c.rect(x + 4, y + 5, w, h, (0, 0, 0, 0.3))
    c.rect(x, y, w, h, paper)
    if water is not None:
        c.rect(x, water, w, y + h - water, "#9cc0d8")
        for i in range(int(x) + 20, int(x + w) - 20, 60):
            c.line(i, water + 24, i + 24, water + 24, "#6f9ac2", 3)
    for x0, y0, x1, y1 in streets:
        c.line(x0, y0, x1, y1, mix(paper, ink, 0.35), street_w + 4, cap=0)
    for x0, y0, x1, y1 in streets:
        c.line(x0, y0, x1, y1, street_color, street_w, cap=0)
    for bx, by, bw, bh in blocks:
        c.rect(bx, by, bw, bh, "#9a7a56")
        c.rect(bx, by, bw, bh * 0.3, "#b8966c")
    for x0, y0, x1, y1 in walls:
        c.line(x0, y0, x1, y1, ink, 8, cap=0)
    for x0, y0, x1, y1 in mirrors:
        c.line(x0, y0, x1, y1, "#8fd0f0", 10, cap=0)
        c.line(x0, y0, x1, y1, "#e8f8ff", 3, cap=0)
    for lx, ly, text in labels:
        c.text(lx, ly, text, 13, ink, bold=1)
    for cx, cy, r in posts:
        c.circle(cx, cy, r, "#6a6a72", ink, 3)
    if eye is not None:
        ex, ey = eye
        c.ellipse(ex, ey, 20, 11, "#ffffff", ink, 3)
        c.circle(ex, ey, 6, ink)
    if arrow is not None:
        x0, y0, x1, y1 = arrow
        ang = math.atan2(y1 - y0, x1 - x0)
        c.line(x0, y0, x1 - 10 * math.cos(ang), y1 - 10 * math.sin(ang), "#c0392b", 6)
        c.poly([(x1, y1), (x1 - 16 * math.cos(ang - 0.5), y1 - 16 * math.sin(ang - 0.5)),
                (x1 - 16 * math.cos(ang + 0.5), y1 - 16 * math.sin(ang + 0.5))], "#c0392b")
    if title:
        c.text(x + w / 2, y + 24, title, 20, ink, bold=1)


def plan_place(c, x, y, w, h, label="", color="#d9a25c", ink="#2a1e14", size=11, **k):
    """A building or room on a plan, filling its rectangle, with its name on it."""
    c.rrect(x, y, w, h, 3, color, ink, 3)
    if label:
        c.text(x + w / 2, y + h / 2, label, size, ink, bold=1)


def plan_person(c, x, y, w, h, coat="#3a4a6a", **k):
    """Somebody seen from straight above: shoulders and the top of the head."""
    cx, cy = x + w / 2, y + h / 2
    c.ellipse(cx, cy + h * 0.06, w * 0.48, h * 0.3, coat, "#1a1a20", 3)
    c.circle(cx, cy, min(w, h) * 0.22, "#3a2a1e", "#1a1a20", 2)


def _belt(c, a, b, crossed, color="#6b4a2a", lw=5):
    """A belt round two pulleys a and b, each (cx, cy, r): open, or crossed into an X."""
    (x0, y0, r0), (x1, y1, r1) = a, b
    d = math.hypot(x1 - x0, y1 - y0)
    base = math.atan2(y1 - y0, x1 - x0)
    if crossed:
        off = math.acos((r0 + r1) / d)
        ends = [(base + off, base + off + math.pi), (base - off, base - off + math.pi)]
    else:
        off = math.acos((r0 - r1) / d)
        ends = [(base + off, base + off), (base - off, base - off)]
    for t0, t1 in ends:
        c.line(x0 + r0 * math.cos(t0), y0 + r0 * math.sin(t0),
               x1 + r1 * math.cos(t1), y1 + r1 * math.sin(t1), color, lw)
    for cx, cy, r in (a, b):
        c.circle(cx, cy, r + lw / 2 - 1, (0, 0, 0, 0), color, lw)


def _turn_arrow(c, cx, cy, r, way, color="#f4c430"):
    """A curved arrow round (cx, cy): `way` "cw" turns the way a clock's hands do."""
    sgn = 1 if way == "cw" else -1
    a0, a1 = 0.55, 2.6
    c.cr.new_sub_path()
    if sgn > 0:
        c.cr.arc(cx, cy, r, a0, a1)
    else:
        c.cr.arc_negative(cx, cy, r, a1, a0)
    c.stroke(color, 5)
    tip = a1 if sgn > 0 else a0
    tx, ty = cx + r * math.cos(tip), cy + r * math.sin(tip)
    # the head points along the circle, the way it turns
    dx, dy = -math.sin(tip) * sgn, math.cos(tip) * sgn
    nx, ny = math.cos(tip), math.sin(tip)
    c.poly([(tx + dx * 14, ty + dy * 14), (tx + nx * 9, ty + ny * 9), (tx - nx * 9, ty - ny * 9)],
           color)


def gear_train(c, x, y, w, h, gears=(), pulleys=(), belts=(), arrows=(), crank=None,
               color="#b08a3c", **k):
    """Toothed `gears` [cx, cy, r] that turn each other where their teeth meet, `pulleys`
    [cx, cy, r] (a pulley drawn on a gear's centre is fixed to the same axle), `belts`
    [i, j, crossed] between pulleys by their place in the list, turning `arrows`
    [cx, cy, r, "cw"|"ccw"] and a `crank` handle [cx, cy] on the first gear."""
    for cx, cy, r in gears:
        teeth = max(10, int(r / 4))
        pts = []
        for i in range(teeth * 4):
            a = i * math.pi * 2 / (teeth * 4)
            rr = r if (i // 2) % 2 == 0 else r - 8
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.poly(pts, color, mix(color, "#000000", 0.5), 2)
        c.circle(cx, cy, r - 16, mix(color, "#000000", 0.2))
        for i in range(4):
            a = i * math.pi / 2 + 0.4
            c.line(cx, cy, cx + (r - 16) * math.cos(a), cy + (r - 16) * math.sin(a), color, 6)
        c.circle(cx, cy, 7, "#2a2a30")
    for i, j, crossed in belts:
        _belt(c, pulleys[i], pulleys[j], crossed)
    for cx, cy, r in pulleys:
        c.circle(cx, cy, r, "#7a7f8a", "#2a2a30", 3)
        c.circle(cx, cy, r * 0.55, "#9aa0aa", "#2a2a30", 2)
        c.circle(cx, cy, 6, "#2a2a30")
    if crank is not None:
        gx, gy, gr = gears[0]
        hx, hy = crank
        c.line(gx, gy, hx, hy, "#3a2a1e", 10)
        c.circle(hx, hy, 12, "#7a3a1e", "#2a1a10", 3)
    for cx, cy, r, way in arrows:
        _turn_arrow(c, cx, cy, r, way)


def latch_box(c, x, y, w, h, **k):
    """An iron box by the wall, its lid held by a latch wheel on its front."""
    c.shadow(x, y, w, h, 4, blur=5, alpha=0.3)
    c.rrect(x, y, w, h, 6, c.vgrad(y, y + h, [(0, "#5a5f6a"), (1, "#3a3e48")]), "#1e2026", 3)
    c.line(x + 6, y + h * 0.22, x + w - 6, y + h * 0.22, "#23262e", 4)
    for fx in (0.12, 0.88):
        c.circle(x + w * fx, y + h * 0.85, 4, "#8a8f98")


def notched_seal_letter(c, x, y, w, h, turn=0.0, mirrored=False, **k):
    """An envelope with a big wax seal whose feather crest has a notch cut into one edge of
    its vane: the print of a ring carved with the feather tip right, notch up, shown as the
    ring made it (`mirrored`) or not, and turned `turn` degrees clockwise."""
    c.rect(x + 3, y + 4, w, h, (0, 0, 0, 0.2))
    c.rect(x, y, w, h, "#f6efdc")
    c.poly([(x, y), (x + w / 2, y + h * 0.5), (x + w, y)], "#e9dfc4", "#c9bc9c", 2)
    cx, cy, r = x + w / 2, y + h * 0.56, min(w, h) * 0.36
    c.circle(cx, cy, r + 4, "#8e1c24")
    c.circle(cx, cy, r, "#a3232c", "#6e141a", 3)
    cr = c.cr
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.radians(turn))
    if mirrored:
        cr.scale(-1, 1)
    # The ring's crest: quill at the left, tip at the right, a notch bitten out of the upper
    # edge of the vane.
    ink = "#f3c0c4"
    cr.move_to(-r * 0.82, 0)
    cr.line_to(r * 0.85, 0)
    c.stroke(ink, 4)
    cr.move_to(-r * 0.35, 0)
    cr.curve_to(-r * 0.1, -r * 0.56, r * 0.5, -r * 0.42, r * 0.85, 0)
    cr.curve_to(r * 0.5, r * 0.42, -r * 0.1, r * 0.56, -r * 0.35, 0)
    c.fill(ink)
    # Halfway along the vane, well clear of the quill, so that its side is plain at 2x.
    cr.move_to(r * 0.14, -r * 0.6)
    cr.line_to(r * 0.36, -r * 0.05)
    cr.line_to(r * 0.62, -r * 0.6)
    cr.close_path()
    c.fill("#a3232c")
    cr.restore()


def beam_scale(c, x, y, w, h, tilt=0, left=(), right=(), **k):
    """A beam balance on its post with numbered crates on its two pans; `tilt` -1 lets the
    left pan down, 1 the right, 0 hangs level."""
    px = x + w / 2
    c.rect(px - 7, y + h * 0.18, 14, h * 0.78, "#4a3a2a")
    c.rect(x + w * 0.3, y + h - 12, w * 0.4, 12, "#3a2a1e")
    drop = h * 0.16 * tilt
    lx, ly = x + w * 0.12, y + h * 0.2 - drop
    rx, ry = x + w * 0.88, y + h * 0.2 + drop
    c.line(lx, ly, rx, ry, "#2a2a30", 8)
    c.circle(px, y + h * 0.2, 9, "#c9a14a", "#2a2a30", 2)
    for (sx, sy), crates in (((lx, ly), left), ((rx, ry), right)):
        pan_y = sy + h * 0.42
        c.line(sx, sy, sx - w * 0.1, pan_y, "#2a2a30", 3)
        c.line(sx, sy, sx + w * 0.1, pan_y, "#2a2a30", 3)
        c.rect(sx - w * 0.14, pan_y, w * 0.28, 8, "#5a5f6a")
        bw = w * 0.13
        for i, label in enumerate(crates):
            bx = sx - bw * len(crates) / 2 + i * bw
            c.rrect(bx + 1, pan_y - bw, bw - 2, bw, 1, "#b5874f", "#5a3a1a", 2)
            c.text(bx + bw / 2, pan_y - bw / 2, str(label), int(bw * 0.6), "#2a1a0a", bold=1)


def _kinds():
    return {name: fn for name, fn in globals().items()
            if callable(fn) and not name.startswith("_") and name not in ("mix", "rgba")
            and name not in BACKDROPS}


KINDS = _kinds()
