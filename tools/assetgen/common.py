"""Shared paths, fonts and drawing helpers of the asset generator."""
import os

import cairo
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE = os.path.join(os.path.dirname(__file__), "source")
# The check regenerates into a scratch folder and compares it with what is committed.
OUT = os.environ.get("ASSETGEN_OUT", ROOT)
ASSETS = os.path.join(OUT, "assets")
ENDPOINT = os.path.join(OUT, "endpoint", "mirune")
FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

LANGS = ("ja", "en")
IMAGE_DIR = {"ja": "image", "en": "image_en"}

_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_PATH, size)
    return _fonts[size]


def load_yaml(name):
    import yaml
    with open(os.path.join(SOURCE, name), encoding="utf-8") as f:
        return yaml.safe_load(f)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def hexrgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def mix(c1, c2, t):
    a, b = hexrgb(c1) if isinstance(c1, str) else c1, hexrgb(c2) if isinstance(c2, str) else c2
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(4))


def rgba(c):
    return hexrgb(c) if isinstance(c, str) else c


class Canvas:
    """A cairo surface for shapes; text goes on afterwards through Pillow."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.cr = cairo.Context(self.surface)
        self.texts = []

    # --- shapes ---------------------------------------------------------------------------
    def rrect_path(self, x, y, w, h, r):
        cr = self.cr
        r = max(0, min(r, w / 2, h / 2))
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -1.5708, 0)
        cr.arc(x + w - r, y + h - r, r, 0, 1.5708)
        cr.arc(x + r, y + h - r, r, 1.5708, 3.14159)
        cr.arc(x + r, y + r, r, 3.14159, 4.71239)
        cr.close_path()

    def fill(self, paint):
        cr = self.cr
        if isinstance(paint, cairo.Pattern):
            cr.set_source(paint)
        else:
            cr.set_source_rgba(*rgba(paint))
        cr.fill()

    def vgrad(self, y0, y1, stops):
        g = cairo.LinearGradient(0, y0, 0, y1)
        for t, c in stops:
            g.add_color_stop_rgba(t, *rgba(c))
        return g

    def hgrad(self, x0, x1, stops):
        g = cairo.LinearGradient(x0, 0, x1, 0)
        for t, c in stops:
            g.add_color_stop_rgba(t, *rgba(c))
        return g

    def rgrad(self, cx, cy, r0, r1, stops):
        g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
        for t, c in stops:
            g.add_color_stop_rgba(t, *rgba(c))
        return g

    def rect(self, x, y, w, h, paint):
        self.cr.rectangle(x, y, w, h)
        self.fill(paint)

    def rrect(self, x, y, w, h, r, paint, stroke=None, lw=2):
        self.rrect_path(x, y, w, h, r)
        if stroke:
            self.fill_preserve(paint)
            self.stroke(stroke, lw)
        else:
            self.fill(paint)

    def fill_preserve(self, paint):
        cr = self.cr
        if isinstance(paint, cairo.Pattern):
            cr.set_source(paint)
        else:
            cr.set_source_rgba(*rgba(paint))
        cr.fill_preserve()

    def stroke(self, color, lw=2):
        self.cr.set_source_rgba(*rgba(color))
        self.cr.set_line_width(lw)
        self.cr.stroke()

    def shadow(self, x, y, w, h, r, blur=10, alpha=0.35, dy=6):
        # A soft drop shadow made of stacked translucent rounded rectangles.
        steps = 8
        for i in range(steps):
            grow = blur * (1 - i / steps)
            self.rrect_path(x - grow, y - grow + dy, w + 2 * grow, h + 2 * grow, r + grow)
            self.fill((0, 0, 0, alpha / steps))

    def circle(self, cx, cy, r, paint, stroke=None, lw=2):
        self.cr.new_sub_path()
        self.cr.arc(cx, cy, r, 0, 6.28319)
        if stroke:
            self.fill_preserve(paint)
            self.stroke(stroke, lw)
        else:
            self.fill(paint)

    def ellipse(self, cx, cy, rx, ry, paint, stroke=None, lw=2):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.scale(max(rx, 0.01), max(ry, 0.01))
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 6.28319)
        cr.restore()
        if stroke:
            self.fill_preserve(paint)
            self.stroke(stroke, lw)
        else:
            self.fill(paint)

    def poly(self, pts, paint, stroke=None, lw=2):
        cr = self.cr
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.close_path()
        if stroke:
            self.fill_preserve(paint)
            self.stroke(stroke, lw)
        else:
            self.fill(paint)

    def line(self, x0, y0, x1, y1, color, lw=2, cap=cairo.LINE_CAP_ROUND):
        cr = self.cr
        cr.move_to(x0, y0)
        cr.line_to(x1, y1)
        cr.set_line_cap(cap)
        self.stroke(color, lw)

    # --- text (drawn with Pillow after the shapes) ----------------------------------------
    def text(self, x, y, s, size, color="#ffffff", anchor="mm", bold=0, outline=None,
             spacing=6, align="center"):
        self.texts.append((x, y, s, size, color, anchor, bold, outline, spacing, align))

    def image(self):
        self.surface.flush()
        img = Image.frombuffer("RGBA", (self.w, self.h), bytes(self.surface.get_data()), "raw",
                               "BGRa", self.surface.get_stride(), 1).copy()
        if self.texts:
            d = ImageDraw.Draw(img)
            for x, y, s, size, color, anchor, bold, outline, spacing, align in self.texts:
                f = font(size)
                col = tuple(int(round(v * 255)) for v in rgba(color))
                if outline:
                    ocol = tuple(int(round(v * 255)) for v in rgba(outline[0]))
                    d.multiline_text((x, y), s, font=f, fill=col, anchor=anchor,
                                     spacing=spacing, align=align, stroke_width=outline[1],
                                     stroke_fill=ocol)
                if bold:
                    _bold_text(img, x, y, s, size, col, anchor, bold, spacing, align)
                else:
                    d.multiline_text((x, y), s, font=f, fill=col, anchor=anchor,
                                     spacing=spacing, align=align)
        return img

    def save(self, path):
        save_png(self.image(), path)


def _bold_text(img, x, y, s, size, col, anchor, bold, spacing, align):
    # The font has no bold face. A whole-pixel stroke fills the gaps of dense kanji such as
    # 霧 or 簿 and makes them look doubled, so the stroke is drawn at twice the size and
    # scaled down: `bold` 1 thickens a line by half a pixel per side, 2 by one and a half.
    k = 2
    stroke = 2 * bold - 1
    left, top, right, bottom = ImageDraw.Draw(img).multiline_textbbox(
        (x, y), s, font=font(size), anchor=anchor, spacing=spacing, align=align,
        stroke_width=bold)
    pad = 4 + bold
    x0, y0 = max(0, int(left) - pad), max(0, int(top) - pad)
    x1, y1 = min(img.width, int(right) + pad), min(img.height, int(bottom) + pad)
    if x1 <= x0 or y1 <= y0:
        return
    w, h = x1 - x0, y1 - y0
    layer = Image.new("RGBA", (w * k, h * k), col[:3] + (0,))
    ImageDraw.Draw(layer).multiline_text(((x - x0) * k, (y - y0) * k), s, font=font(size * k),
                                         fill=col, anchor=anchor, spacing=spacing * k,
                                         align=align, stroke_width=stroke, stroke_fill=col)
    img.alpha_composite(layer.resize((w, h), Image.LANCZOS), (x0, y0))


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def text_width(s, size):
    return font(size).getlength(s)
