"""A player's pinch-zoom for the playtest packets: the view the game shows at its deepest zoom.

  zoom.py PICTURE X Y OUT.png

The game shows a question picture in a 600 x 800 viewport and lets the player zoom to 2x, so
the closest view is a 300 x 400 part of the picture filling the viewport. This writes that view,
centred on X,Y (picture pixels, 0,0 top left) as far as the picture's edges allow, and prints
where the part lies so that a point seen in the view can be turned back into picture pixels."""
import sys

from PIL import Image

MAX_ZOOM = 2


def zoomed_view(picture, cx, cy):
    w, h = picture.size
    vw, vh = w // MAX_ZOOM, h // MAX_ZOOM
    left = min(max(int(cx) - vw // 2, 0), w - vw)
    top = min(max(int(cy) - vh // 2, 0), h - vh)
    part = picture.crop((left, top, left + vw, top + vh))
    return part.resize((w, h), Image.NEAREST), left, top


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    view, left, top = zoomed_view(Image.open(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]))
    view.save(sys.argv[4])
    print(f"{sys.argv[4]}: picture x {left}-{left + view.width // MAX_ZOOM}, "
          f"y {top}-{top + view.height // MAX_ZOOM}, at 2x; "
          f"a point (vx, vy) in this view is ({left} + vx/2, {top} + vy/2) in the picture")


if __name__ == "__main__":
    main()
