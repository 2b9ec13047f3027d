"""Stage pictures: a backdrop plus the objects a stage lists, drawn in the 600 x 800 picture
space. The answer area of a tap question is the rectangle of the object it names."""
import random

import objects
import objects_series1
from common import Canvas, mix

W, H = 600, 800

# Backdrops: a few shared layouts; colours vary per stage so no two rooms look alike.
PALETTES = {
    "day": [("#efe4cf", "#a9784c"), ("#e3ead9", "#8f6a45"), ("#ece0d6", "#7d5a3c"),
            ("#dfe6ea", "#9a7352"), ("#f1e7d2", "#86603d"), ("#e8dccb", "#6f5038")],
    "night": [("#2a3150", "#3b2f2a"), ("#252a44", "#2f2a33"), ("#2f2946", "#33291f"),
              ("#1f2b40", "#2a2730"), ("#2c2442", "#30282a"), ("#23304a", "#2b2a35")],
}


SKIES = {
    "day": [(0, "#8fc3ea"), (1, "#f2ead8")],
    "dawn": [(0, "#3b4a7a"), (0.55, "#d99aa6"), (1, "#f6cf9a")],
    "dusk": [(0, "#46407a"), (0.5, "#d9775a"), (1, "#f4c26b")],
    "night": [(0, "#070b22"), (0.7, "#1c1f4a"), (1, "#3a2a5a")],
    "rain": [(0, "#5d6670"), (1, "#a7aeb5")],
    "fog": [(0, "#c9cdd2"), (1, "#eef0f0")],
}


def sky(c, seed, mode, bottom, sun=(470, 110)):
    """The sky down to `bottom`, with what the time of day puts in it: the sun by day, a low
    sun at dawn and dusk, the moon and stars at night, clouds in the rain."""
    c.rect(0, 0, W, bottom, c.vgrad(0, bottom, SKIES[mode]))
    rnd = random.Random(seed)
    if mode == "day":
        c.circle(*sun, 38, (1, 0.96, 0.72, 1))
        for cx, cy in ((120, 90), (330, 60)):
            c.ellipse(cx, cy, 70, 20, (1, 1, 1, 0.8))
    elif mode in ("dawn", "dusk"):
        c.circle(sun[0], bottom - 10, 46, (1, 0.85, 0.55, 0.95))
    elif mode == "night":
        for _ in range(40):
            c.circle(rnd.random() * W, rnd.random() * bottom * 0.6, rnd.choice((0.8, 1.2, 1.6)), (1, 1, 1, 0.7))
        c.circle(*sun, 30, "#f6f0c8")
    elif mode == "rain":
        for cx, cy in ((100, 70), (300, 40), (500, 80)):
            c.ellipse(cx, cy, 130, 40, (0.35, 0.38, 0.42, 0.6))


def rain(c, seed, top=0, bottom=H):
    """Streaks of rain over everything drawn so far."""
    rnd = random.Random(seed * 7 + 3)
    for _ in range(160):
        x, y = rnd.random() * (W + 80), top + rnd.random() * (bottom - top)
        c.line(x, y, x - 8, y + 26, (0.85, 0.9, 1, 0.45), 1.5)


def room(c, seed, night, floor_y=540, stripes=True, wall=None, floor=None, bricks=False):
    wall_p, floor_p = PALETTES["night" if night else "day"][seed % 6]
    wall, floor = wall or wall_p, floor or floor_p
    c.rect(0, 0, W, floor_y, c.vgrad(0, floor_y, [(0, mix(wall, "#ffffff", 0.08)), (1, mix(wall, "#000000", 0.12))]))
    if stripes:
        for i in range(0, W, 40):
            c.rect(i, 0, 14, floor_y, (1, 1, 1, 0.05) if not night else (1, 1, 1, 0.03))
    if bricks:
        for i, by in enumerate(range(0, floor_y, 36)):
            c.line(0, by, W, by, mix(wall, "#000000", 0.3), 2)
            for bx in range((i % 2) * 45, W, 90):
                c.line(bx, by, bx, by + 36, mix(wall, "#000000", 0.3), 2)
    c.rect(0, floor_y - 90, W, 90, mix(wall, "#000000", 0.1))
    c.rect(0, floor_y - 94, W, 6, mix(wall, "#ffffff", 0.15))
    c.rect(0, floor_y, H, H - floor_y, c.vgrad(floor_y, H, [(0, mix(floor, "#000000", 0.1)), (1, mix(floor, "#ffffff", 0.06))]))
    for i, y in enumerate(range(floor_y + 30, H, 46)):
        c.line(0, y, W, y, mix(floor, "#000000", 0.25), 2)
        for x in range((i * 97) % 150, W, 150):
            c.line(x, y - 46 if y - 46 > floor_y else floor_y, x, y, mix(floor, "#000000", 0.2), 1.5)
    c.rect(0, floor_y - 8, W, 12, mix(floor, "#000000", 0.35))
    if night:
        c.rect(0, 0, W, H, c.rgrad(W / 2, 300, 100, 700, [(0, (0, 0, 0, 0)), (1, (0, 0, 0.05, 0.35))]))


def street(c, seed, night, ground_y=560, sky_mode=None, wet=False, roof=False):
    """A row of buildings over a road; with `roof`, the town seen from a tiled roof terrace."""
    if sky_mode:
        sky(c, seed, sky_mode, ground_y)
    elif night:
        c.rect(0, 0, W, ground_y, c.vgrad(0, ground_y, SKIES["night"]))
        rnd = random.Random(seed)
        for _ in range(40):
            c.circle(rnd.random() * W, rnd.random() * 250, rnd.choice((0.8, 1.2, 1.6)), (1, 1, 1, 0.7))
    else:
        c.rect(0, 0, W, ground_y, c.vgrad(0, ground_y, SKIES["day"]))
        for cx, cy in ((120, 90), (420, 60)):
            c.ellipse(cx, cy, 70, 20, (1, 1, 1, 0.8))
    rnd = random.Random(seed * 3 + 1)
    x = -20
    while x < W:
        bw, bh = rnd.randint(90, 150), rnd.randint(180, 380)
        col = ("#2a2e52", "#332c55", "#232848")[rnd.randrange(3)] if night else ("#c9b79c", "#b8a58a", "#d6c6ad", "#a99a86")[rnd.randrange(4)]
        c.rect(x, ground_y - bh, bw, bh, col)
        for wy in range(ground_y - bh + 20, ground_y - 40, 44):
            for wx in range(x + 14, x + bw - 24, 34):
                lit = rnd.random() < (0.45 if night else 0.0)
                c.rect(wx, wy, 18, 24, (1, 0.85, 0.5, 0.85) if lit else ((0.1, 0.1, 0.2, 0.6) if night else (0.6, 0.75, 0.85, 0.7)))
        x += bw + rnd.randint(0, 12)
    c.rect(0, ground_y, W, 60, "#b8b0a2" if not night else "#3a3850")
    c.rect(0, ground_y + 60, W, H - ground_y - 60, c.vgrad(ground_y + 60, H, [(0, "#55555c" if not night else "#1b1b2a"), (1, "#6a6a72" if not night else "#25253a")]))
    for x in range(20, W, 120):
        c.rect(x, ground_y + 150, 60, 8, "#e8e2d4" if not night else "#8a88a0")
    c.rect(0, ground_y + 56, W, 6, "#8f887c" if not night else "#2b2a3c")
    if roof:
        c.rect(0, ground_y, W, H - ground_y, c.vgrad(ground_y, H, [(0, "#5a3a34"), (1, "#7a4a3a")]))
        for i, ty in enumerate(range(ground_y + 10, H, 28)):
            c.line(0, ty, W, ty, (0, 0, 0, 0.3), 2)
            for tx in range((i % 2) * 24, W, 48):
                c.line(tx, ty, tx, ty + 28, (0, 0, 0, 0.2), 1.5)
    if wet:
        c.rect(0, ground_y, W, H - ground_y, (0.2, 0.25, 0.35, 0.35))
        for x in range(0, W, 60):
            c.line(x + 10, ground_y + 90, x + 40, ground_y + 90, (1, 1, 1, 0.18), 3)


def park(c, seed, night, ground_y=500, sky_mode=None):
    if sky_mode:
        sky(c, seed, sky_mode, ground_y)
    elif night:
        c.rect(0, 0, W, ground_y, c.vgrad(0, ground_y, [(0, "#0a0f2c"), (1, "#2b3366")]))
        c.circle(470, 110, 36, "#f6f0c8")
        c.circle(482, 100, 32, "#0f1536")
    else:
        c.rect(0, 0, W, ground_y, c.vgrad(0, ground_y, [(0, "#7fb8e6"), (1, "#e6f2f0")]))
        c.circle(480, 110, 40, (1, 0.95, 0.7, 1))
    rnd = random.Random(seed)
    for i in range(9):
        cx = i * 75 + rnd.randint(-20, 20)
        c.circle(cx, ground_y - 20, rnd.randint(45, 70), "#3d6b45" if not night else "#1d3328")
    c.rect(0, ground_y, W, H - ground_y, c.vgrad(ground_y, H, [(0, "#7fb069" if not night else "#22402e"), (1, "#5f9150" if not night else "#16301f")]))
    c.poly([(250, ground_y), (350, ground_y), (520, H), (80, H)], "#d9c6a0" if not night else "#4a4458")


def harbour(c, seed, night, sea_y=430, pier_y=560, sky_mode=None, sun_x=120):
    if sky_mode:
        sky(c, seed, sky_mode, sea_y, sun=(sun_x, 100))
    elif night:
        c.rect(0, 0, W, sea_y, c.vgrad(0, sea_y, [(0, "#060a24"), (1, "#2b2460")]))
        rnd = random.Random(seed)
        for _ in range(30):
            c.circle(rnd.random() * W, rnd.random() * 220, 1.2, (1, 1, 1, 0.7))
        c.circle(120, 100, 30, "#f6f0c8")
    else:
        c.rect(0, 0, W, sea_y, c.vgrad(0, sea_y, [(0, "#9ccbe8"), (1, "#f4e6c8")]))
    c.rect(0, sea_y, W, pier_y - sea_y, c.vgrad(sea_y, pier_y, [(0, "#2f6b9a" if not night else "#141a44"), (1, "#1f4a6e" if not night else "#0c1030")]))
    for i in range(14):
        y = sea_y + 10 + i * 9
        c.line(30 + (i * 53) % 400, y, 90 + (i * 53) % 400, y, (1, 1, 1, 0.25), 2)
    c.rect(0, pier_y, W, H - pier_y, "#8a6a48" if not night else "#3a2f38")
    for y in range(pier_y + 24, H, 34):
        c.line(0, y, W, y, "#6b4f34" if not night else "#2a2028", 2)
    c.rect(0, pier_y - 6, W, 8, "#5a4030" if not night else "#241c22")


def station(c, seed, night, platform_y=560):
    base = "#d9d2c2" if not night else "#2a2e48"
    c.rect(0, 0, W, platform_y, c.vgrad(0, platform_y, [(0, mix(base, "#000000", 0.1)), (1, base)]))
    for y in range(0, platform_y, 30):
        c.line(0, y, W, y, (0, 0, 0, 0.06), 1)
    for x in range(0, W, 30):
        c.line(x, 0, x, platform_y, (0, 0, 0, 0.06), 1)
    c.rect(0, 60, W, 24, "#2f6b5a" if not night else "#ff4fa3")
    c.rect(0, platform_y, W, H - platform_y, c.vgrad(platform_y, H, [(0, "#9a958c" if not night else "#34344a"), (1, "#7a766e" if not night else "#24243a")]))
    c.rect(0, platform_y + 6, W, 14, "#f2c84b")
    for x in range(0, W, 24):
        c.rect(x + 4, platform_y + 8, 10, 10, "#e0b63a")


def cliff(c, seed, night, sea_y=470, sky_mode=None):
    """A headland over the sea: sky, water, and a grassy cliff top with a path."""
    sky(c, seed, sky_mode or ("night" if night else "day"), sea_y, sun=(110, 110))
    dark = night or sky_mode == "night"
    c.rect(0, sea_y, W, H - sea_y, c.vgrad(sea_y, H, [(0, "#2f6b9a" if not dark else "#141a44"), (1, "#1f4a6e" if not dark else "#0c1030")]))
    for i in range(10):
        y = sea_y + 12 + i * 10
        c.line(20 + (i * 71) % 300, y, 70 + (i * 71) % 300, y, (1, 1, 1, 0.25), 2)
    c.poly([(180, H), (240, 540), (330, 500), (W, 490), (W, H)], "#6f9a55" if not dark else "#2a3f2e")
    c.poly([(180, H), (240, 540), (250, 560), (205, H)], "#8a7a62" if not dark else "#3a3440")
    c.poly([(330, H), (400, 520), (430, 520), (420, H)], "#d9c6a0" if not dark else "#4a4458")


def _merged_kinds():
    # One table for both series: a name drawn by both would silently take the second series'
    # drawing everywhere, the first series' scenes included.
    shared = sorted(set(objects.KINDS) & set(objects_series1.KINDS))
    if shared:
        raise ValueError(f"object kinds defined in both objects.py and objects_series1.py: {shared}")
    return {**objects.KINDS, **objects_series1.KINDS}


KINDS = _merged_kinds()

BACKDROPS = {"room": room, "street": street, "park": park, "harbour": harbour,
             "station": station, "cliff": cliff}
BACKDROPS.update(getattr(objects_series1, "BACKDROPS", {}))
# The second series' station and park are the same drawings; the asset check shows any change
# to them in both series' pictures.
BACKDROPS.update({"s1_station": station, "s1_park": park})


def render(stage, layout, night, highlight=None):
    """Draws one stage picture from `layout` (the stage's objects, or a section's own);
    `highlight` is a rectangle to ring in red (answer pictures)."""
    c = Canvas(W, H)
    args = dict(stage.get("backdrop_args", {}))
    raining = args.pop("rain", False)
    BACKDROPS[stage["backdrop"]](c, stage["seed"], night, **args)
    for obj in layout:
        kind = obj["kind"]
        x, y, w, h = obj["rect"]
        KINDS[kind](c, x, y, w, h, night=night, **obj.get("args", {}))
    if raining:
        rain(c, stage["seed"])
    if highlight is not None:
        x, y, w, h = highlight
        pad = 14
        cr = c.cr
        cr.rectangle(0, 0, W, H)
        cr.save()
        cr.translate(x + w / 2, y + h / 2)
        cr.scale(w / 2 + pad, h / 2 + pad)
        cr.new_sub_path()
        cr.arc_negative(0, 0, 1, 0, -6.28319)
        cr.restore()
        cr.set_fill_rule(1)
        c.fill((0, 0, 0, 0.35))
        cr.set_fill_rule(0)
        for lw, a in ((18, 0.25), (10, 0.5), (6, 1.0)):
            c.ellipse(x + w / 2, y + h / 2, w / 2 + pad, h / 2 + pad, (0, 0, 0, 0), (0.9, 0.1, 0.15, a), lw)
    return c.image()


def hint_overlay(rect, label, night):
    """A transparent sheet the size of the picture that rings the area worth a closer look."""
    c = Canvas(W, H)
    x, y, w, h = rect
    cx, cy = x + w / 2, y + h / 2
    rx, ry = max(w, 90) / 2 + 40, max(h, 90) / 2 + 40
    # A faint wash only: the colours inside the ring may be what the player must compare.
    c.ellipse(cx, cy, rx, ry, (1, 0.9, 0.3, 0.06), (0.1, 0.1, 0.15, 0.8), 12)
    c.cr.set_dash([18, 10])
    c.ellipse(cx, cy, rx, ry, (0, 0, 0, 0), (1, 0.85, 0.2, 1), 7)
    c.cr.set_dash([])
    # The label sits above the ring, or below it when the ring touches the top edge.
    ly = cy - ry - 40 if cy - ry - 40 > 40 else cy + ry + 40
    lx = min(max(cx, 130), W - 130)
    tw = max(160, len(label) * 30 + 40)
    c.rrect(lx - tw / 2, ly - 28, tw, 56, 28, (0.1, 0.1, 0.15, 0.85), (1, 0.85, 0.2, 1), 3)
    c.text(lx, ly, label, 28, "#ffe680")
    return c.image()
