#!/usr/bin/env python3
"""Draw Serevane's own pictures: the background, the five wizard steps and the icon.

Everything is computed here from gradients, lines and blurred shapes, so the output
depends only on this script and Pillow. The pictures are kept dark: light grey and
white text must stay legible anywhere on them, because controls cover most of the
window.

Usage: make_pictures.py [output folder]   (default: resources/images next to tools/)
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")

# Deep navy at the top fading to near black; the brightest drawn detail stays below
# about a quarter of full brightness.
TOP = (12, 22, 38)
BOTTOM = (3, 6, 12)
GRID = (30, 52, 72)
GLOW = (20, 70, 90)
ACCENT = (40, 110, 130)


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def base(width, height):
    """Vertical gradient with a soft vignette toward the corners."""
    img = Image.new("RGB", (width, height))
    cx, cy = width / 2, height / 2
    reach = math.hypot(cx, cy)
    pixels = []
    for y in range(height):
        row = lerp(TOP, BOTTOM, y / (height - 1))
        for x in range(width):
            d = math.hypot(x - cx, y - cy) / reach
            shade = 1.0 - 0.45 * d * d
            pixels.append(tuple(round(c * shade) for c in row))
    img.putdata(pixels)
    return img


def glow(img, centre, radius, colour, strength):
    """Add a blurred disc of light, screened onto the picture."""
    layer = Image.new("RGB", img.size, (0, 0, 0))
    draw = ImageDraw.Draw(layer)
    x, y = centre
    draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=colour)
    layer = layer.filter(ImageFilter.GaussianBlur(radius * 0.6))
    return Image.blend(img, ImageChops.add(img, layer), strength)


def grid(img, step, colour, alpha):
    """A faint square grid, a little stronger every fourth line."""
    overlay = img.copy()
    draw = ImageDraw.Draw(overlay)
    w, h = img.size
    for i, x in enumerate(range(0, w, step)):
        draw.line((x, 0, x, h), fill=colour if i % 4 else lerp(colour, ACCENT, 0.4))
    for i, y in enumerate(range(0, h, step)):
        draw.line((0, y, w, y), fill=colour if i % 4 else lerp(colour, ACCENT, 0.4))
    return Image.blend(img, overlay, alpha)


def scanlines(img, every, darken):
    """Console-like horizontal scan lines."""
    overlay = img.copy()
    draw = ImageDraw.Draw(overlay)
    w, h = img.size
    for y in range(0, h, every):
        draw.line((0, y, w, y), fill=(0, 0, 0))
    return Image.blend(img, overlay, darken)


def rings(img, centre, radii, colour, alpha):
    """Concentric rings, like a radar sweep, very dim."""
    overlay = img.copy()
    draw = ImageDraw.Draw(overlay)
    x, y = centre
    for r in radii:
        draw.ellipse((x - r, y - r, x + r, y + r), outline=colour)
    w, h = img.size
    draw.line((x, 0, x, h), fill=colour)
    draw.line((0, y, w, y), fill=colour)
    return Image.blend(img, overlay, alpha)


def mono(size):
    return ImageFont.truetype(str(FONT_DIR / "DejaVuSansMono.ttf"), size)


def sans_bold(size):
    return ImageFont.truetype(str(FONT_DIR / "DejaVuSans-Bold.ttf"), size)


def faint_text(img, xy, text, font, colour, alpha):
    overlay = img.copy()
    ImageDraw.Draw(overlay).text(xy, text, font=font, fill=colour)
    return Image.blend(img, overlay, alpha)


def family(width, height, glow_centre):
    img = base(width, height)
    img = glow(img, glow_centre, min(width, height) // 3, GLOW, 0.55)
    img = grid(img, 20, GRID, 0.35)
    img = rings(img, glow_centre, range(60, 700, 60), ACCENT, 0.10)
    img = scanlines(img, 3, 0.18)
    return img


def background():
    img = family(800, 600, (640, 470))
    # A dim console prompt in the far corner, well under the text brightness.
    img = faint_text(img, (16, 572), "> init_", mono(14), ACCENT, 0.35)
    return img


def wizard(step):
    # The glow wanders along the bottom from step to step.
    gx = 120 + (step - 1) * 100
    img = family(637, 540, (gx, 470))
    # The step's mark: a large dim numeral on the right and a row of five dots in the
    # lower middle with the current one lit.
    img = faint_text(img, (520, 180), str(step), sans_bold(150), ACCENT, 0.22)
    overlay = img.copy()
    draw = ImageDraw.Draw(overlay)
    for i in range(5):
        cx, cy = 278 + i * 20, 524
        lit = i + 1 == step
        colour = (70, 170, 190) if lit else (35, 60, 75)
        r = 4 if lit else 3
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour)
    return Image.blend(img, overlay, 0.8)


def icon():
    """A 32 x 32 emblem: a teal console bracket on a dark rounded tile."""
    size, scale = 32, 8
    big = size * scale
    img = Image.new("RGB", (big, big), (0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, big - 1, big - 1), radius=6 * scale, fill=(14, 34, 56),
                           outline=(60, 150, 170), width=2 * scale)
    # ">" chevron
    w = 4 * scale
    draw.line([(7 * scale, 9 * scale), (15 * scale, 16 * scale), (7 * scale, 23 * scale)],
              fill=(110, 220, 235), width=w, joint="curve")
    # "_" cursor bar
    draw.rectangle((17 * scale, 21 * scale, 26 * scale, 24 * scale), fill=(230, 240, 245))
    return img.resize((size, size), Image.LANCZOS)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "images"
    out.mkdir(parents=True, exist_ok=True)
    background().save(out / "background.jpg", quality=90, optimize=True)
    for step in range(1, 6):
        wizard(step).save(out / f"wizard{step}.jpg", quality=90, optimize=True)
    icon().save(out / "icon.png", optimize=True)


if __name__ == "__main__":
    main()
