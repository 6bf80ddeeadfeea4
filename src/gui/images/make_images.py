#!/usr/bin/env python3
"""Draws the program's images as small SVG files.

Run it from anywhere: python3 src/gui/images/make_images.py
Every picture here is our own drawing; the files it writes are committed, so the build
does not need Python. The build renders them into the PNG files the program shows
(src/gui/ImageDrawings.h says at which sizes).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


def poly(points, fill):
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"/>\n'


# --- Seven-segment digits, 28 x 33 -------------------------------------------------------

def hseg(cx, cy, length, t):
    l2, t2 = length / 2, t / 2
    return [(cx - l2, cy), (cx - l2 + t2, cy - t2), (cx + l2 - t2, cy - t2),
            (cx + l2, cy), (cx + l2 - t2, cy + t2), (cx - l2 + t2, cy + t2)]


def vseg(cx, cy, length, t):
    l2, t2 = length / 2, t / 2
    return [(cx, cy - l2), (cx + t2, cy - l2 + t2), (cx + t2, cy + l2 - t2),
            (cx, cy + l2), (cx - t2, cy + l2 - t2), (cx - t2, cy - l2 + t2)]


T = 3.2
LEFT, RIGHT, TOP, MID, BOTTOM = 8.0, 20.0, 5.5, 16.5, 27.5
SEGMENTS = {
    "a": hseg(14, TOP, 11, T),
    "b": vseg(RIGHT, (TOP + MID) / 2, 10, T),
    "c": vseg(RIGHT, (MID + BOTTOM) / 2, 10, T),
    "d": hseg(14, BOTTOM, 11, T),
    "e": vseg(LEFT, (MID + BOTTOM) / 2, 10, T),
    "f": vseg(LEFT, (TOP + MID) / 2, 10, T),
    "g": hseg(14, MID, 11, T),
}
LIT = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd",
       6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg", None: ""}


def digit(value):
    body = ('<rect x="0.5" y="0.5" width="27" height="32" rx="3" fill="#0f1d16" '
            'stroke="#3b5a48"/>\n')
    for name, points in SEGMENTS.items():
        on = name in LIT[value]
        body += poly(points, "#4fe274" if on else "#1d3526")
    return svg(28, 33, body)


# --- Toolbar strip: eight 32 x 32 images in a 256 x 32 strip -----------------------------

def page(x=7, y=3, w=18, h=26, fold=6, fill="#ffffff"):
    return (f'<path d="M{x},{y} h{w - fold} l{fold},{fold} v{h - fold} h{-w} z" fill="{fill}" '
            f'stroke="#44546a" stroke-width="1.2" stroke-linejoin="round"/>\n'
            f'<path d="M{x + w - fold},{y} v{fold} h{fold}" fill="#dfe6ee" stroke="#44546a" '
            f'stroke-width="1.2" stroke-linejoin="round"/>\n')


TOOLBAR = [
    # New: a blank page with a spark.
    page() + poly([(7, 2), (9, 7), (14, 8), (9, 10), (7, 15), (5, 10), (0.5, 8), (5, 7)],
                  "#f6c21c"),
    # Open: an opened folder.
    '<path d="M3,8 h9 l2,3 h13 v16 h-24 z" fill="#d9a323" stroke="#7a5a10" stroke-width="1.2"/>\n'
    '<path d="M3,27 l5,-12 h23 l-5,12 z" fill="#f5cf57" stroke="#7a5a10" stroke-width="1.2" '
    'stroke-linejoin="round"/>\n',
    # Save: a floppy disk.
    '<rect x="4" y="4" width="24" height="24" rx="2" fill="#2f64b3" stroke="#173a70" '
    'stroke-width="1.2"/>\n<rect x="9" y="4.6" width="14" height="9" fill="#e9eef5"/>\n'
    '<rect x="18" y="6" width="3" height="6" fill="#2f64b3"/>\n'
    '<rect x="8" y="18" width="16" height="10" fill="#ffffff"/>\n',
    # Print: a printer with a sheet.
    '<rect x="9" y="3" width="14" height="10" fill="#ffffff" stroke="#44546a" stroke-width="1.2"/>\n'
    '<rect x="3" y="12" width="26" height="11" rx="2" fill="#8a96a6" stroke="#404b59" '
    'stroke-width="1.2"/>\n<rect x="8" y="20" width="16" height="9" fill="#ffffff" '
    'stroke="#44546a" stroke-width="1.2"/>\n<circle cx="25" cy="15.5" r="1.3" fill="#58d26b"/>\n',
    # Exam: a clipboard with ticked lines.
    '<rect x="5" y="4" width="22" height="26" rx="2" fill="#a7773d" stroke="#5e3f17" '
    'stroke-width="1.2"/>\n<rect x="8" y="7" width="16" height="20" fill="#ffffff"/>\n'
    '<rect x="12" y="2" width="8" height="5" rx="1.5" fill="#9aa4b0" stroke="#4c5561"/>\n'
    '<path d="M10,12 l2,2 l3,-4 M10,19 l2,2 l3,-4" fill="none" stroke="#1f9d3a" '
    'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>\n'
    '<path d="M17,12.5 h5 M17,19.5 h5 M10,24.5 h12" stroke="#7d8794" stroke-width="1.4"/>\n',
    # Jump: a page and a curved arrow leaping over it.
    page(x=12, y=10, w=16, h=20, fold=5) +
    '<path d="M4,24 C4,10 14,4 22,7" fill="none" stroke="#1f6fd1" stroke-width="3" '
    'stroke-linecap="round"/>\n' + poly([(19, 2.5), (27, 7.5), (19.5, 12)], "#1f6fd1"),
    # The End: a chequered flag.
    '<rect x="5" y="3" width="2.4" height="27" fill="#4c5561"/>\n'
    '<rect x="7.4" y="4" width="20" height="14" fill="#ffffff" stroke="#222" stroke-width="1"/>\n'
    + "".join(f'<rect x="{7.4 + 4 * c:g}" y="{4 + 3.5 * r:g}" width="4" height="3.5" fill="#222"/>\n'
              for r in range(4) for c in range(5) if (r + c) % 2 == 0),
    # Mistakes: a page with a red cross.
    page() + '<path d="M10,13 l12,12 M22,13 l-12,12" stroke="#d7262e" stroke-width="3.2" '
    'stroke-linecap="round"/>\n',
]


def toolbar():
    body = ""
    for i, image in enumerate(TOOLBAR):
        body += f'<g transform="translate({32 * i},0)">\n{image}</g>\n'
    return svg(256, 32, body)


# --- Question-state icons of the Jump dialog (32 x 32, also shown at 16 x 16) -------------

CHECK = ('<path d="M7,16.5 l6,6 l12,-13" fill="none" stroke="#1f9d3a" stroke-width="4" '
         'stroke-linecap="round" stroke-linejoin="round"/>\n')
FLAG = ('<rect x="19" y="14" width="2.2" height="16" fill="#4c5561"/>\n'
        + poly([(21.2, 14), (31, 18), (21.2, 22)], "#e8701a"))
DISC = '<circle cx="16" cy="16" r="13" fill="{}" stroke="{}" stroke-width="2"/>\n'

ICONS = {
    # Neither answered nor remembered: an empty ring.
    "icon_indefinite": DISC.format("#ffffff", "#8a96a6")
    + '<circle cx="16" cy="16" r="3" fill="#b9c2cc"/>\n',
    # Remembered and answered: tick and flag.
    "icon_remembered_answered": DISC.format("#e6f6ea", "#1f9d3a") + CHECK + FLAG,
    # Answered: tick.
    "icon_answered": DISC.format("#e6f6ea", "#1f9d3a") + CHECK,
    # Remembered, not answered: flag on an empty ring.
    "icon_remembered": DISC.format("#ffffff", "#8a96a6")
    + '<rect x="12" y="6" width="2.6" height="21" fill="#4c5561"/>\n'
    + poly([(14.6, 6), (26, 11), (14.6, 16)], "#e8701a"),
}

# --- Other pictures ----------------------------------------------------------------------

PASSWORD = svg(48, 48, (
    # A padlock with a key in front of it.
    '<path d="M14,22 v-7 a10,10 0 0 1 20,0 v7" fill="none" stroke="#8a96a6" stroke-width="4"/>\n'
    '<rect x="9" y="21" width="30" height="22" rx="3" fill="#e3a719" stroke="#7a5a10" '
    'stroke-width="1.5"/>\n<circle cx="24" cy="30" r="3" fill="#5e3f17"/>\n'
    '<rect x="22.7" y="31" width="2.6" height="7" fill="#5e3f17"/>\n'
    '<circle cx="11" cy="39" r="6" fill="none" stroke="#5b6b80" stroke-width="3"/>\n'
    '<path d="M16,36 l14,-8 M25,31 l2,3 M28,29 l2,3" stroke="#5b6b80" stroke-width="3" '
    'stroke-linecap="round"/>\n'))

NUMBER_DECORATION = svg(84, 20, (
    # A ribbon above the three digits of the question number.
    '<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#5a8fd8"/><stop offset="1" stop-color="#23528f"/>'
    '</linearGradient></defs>\n'
    + poly([(0, 3), (8, 3), (5, 10), (8, 17), (0, 17)], "#1b3f70")
    + poly([(84, 3), (76, 3), (79, 10), (76, 17), (84, 17)], "#1b3f70")
    + '<rect x="6" y="1" width="72" height="16" rx="2" fill="url(#r)"/>\n'
    + "".join(f'<circle cx="{30 + 12 * i}" cy="9" r="2.4" fill="#ffffff"/>\n' for i in range(3))))

FRAME = '<rect x="1" y="1" width="30" height="18" rx="1.5" fill="{}" stroke="{}" stroke-width="1.4"{}/>\n'
NO_PICTURE = svg(32, 20, (
    FRAME.format("#f4f6f8", "#8a96a6", ' stroke-dasharray="3,2"')
    + '<path d="M16,5 v10 M11,10 h10" stroke="#8a96a6" stroke-width="2" stroke-linecap="round"/>\n'))
HAS_PICTURE = svg(32, 20, (
    FRAME.format("#9fd0f5", "#44546a", "")
    + '<circle cx="24" cy="6.5" r="2.6" fill="#ffd23f"/>\n'
    + '<path d="M1.7,18.3 L10,9 L16,15 L20,11 L30.3,18.3 z" fill="#3f9b4a"/>\n'))

APP_ICON = svg(64, 64, (
    # A sheet with three answer boxes, one ticked, on a blue tile.
    '<rect x="2" y="2" width="60" height="60" rx="12" fill="#2458a6"/>\n'
    '<rect x="14" y="8" width="36" height="48" rx="3" fill="#ffffff"/>\n'
    + "".join(f'<rect x="19" y="{15 + 13 * i}" width="8" height="8" rx="1.5" fill="none" '
              f'stroke="#44546a" stroke-width="2"/>\n<path d="M31,{19 + 13 * i} h14" '
              f'stroke="#9aa4b0" stroke-width="3" stroke-linecap="round"/>\n' for i in range(3))
    + '<path d="M18,30 l4,4 l8,-10" fill="none" stroke="#1f9d3a" stroke-width="3.5" '
    'stroke-linecap="round" stroke-linejoin="round"/>\n'))


def main():
    files = {}
    for value in range(10):
        files[f"digit{value}.svg"] = digit(value)
    files["digit_blank.svg"] = digit(None)
    files["toolbar.svg"] = toolbar()
    for name, body in ICONS.items():
        files[name + ".svg"] = svg(32, 32, body)
    files["password.svg"] = PASSWORD
    files["number_decoration.svg"] = NUMBER_DECORATION
    files["no_picture.svg"] = NO_PICTURE
    files["has_picture.svg"] = HAS_PICTURE
    files["app_icon.svg"] = APP_ICON
    for name, text in files.items():
        with open(os.path.join(HERE, name), "w", encoding="ascii") as f:
            f.write(text)


if __name__ == "__main__":
    main()
