#!/usr/bin/env python3
"""Draws the picture of every theme into content/ui/themes/ and writes the theme catalogue,
content/themes.json, from one table, so the pictures and the colours that go with them never
drift apart.

Each picture is a portrait SVG of the canvas's size (1080 x 1920): a pale gradient and a few
large, soft shapes. The board and the word list sit on opaque panels above it, and the menu's
labels are dark ink, so every picture stays light and low in contrast.

Standard library only, a fixed seed per theme: the same files on every run.

    python3 scripts/make_themes.py [CONTENT_DIR]
"""

import json
import math
import os
import random
import sys

WIDTH = 1080
HEIGHT = 1920


def fmt(value):
    return ("%.1f" % value).rstrip("0").rstrip(".")


def gradient(top, bottom):
    return (
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
        "</linearGradient></defs>"
        '<rect width="%d" height="%d" fill="url(#sky)"/>' % (top, bottom, WIDTH, HEIGHT)
    )


def band(rng, base_y, amplitude, waves, color, opacity):
    """A filled band from a wavy top edge down to the bottom of the picture."""
    phase = rng.uniform(0, math.tau)
    points = []
    steps = 24
    for i in range(steps + 1):
        x = WIDTH * i / steps
        y = base_y + amplitude * math.sin(phase + waves * math.tau * i / steps)
        points.append((x, y))
    d = "M0 %d L%s L%d %d Z" % (
        HEIGHT,
        " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points),
        WIDTH,
        HEIGHT,
    )
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (d, color, fmt(opacity))


def circle(x, y, r, color, opacity):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (
        fmt(x), fmt(y), fmt(r), color, fmt(opacity))


def ellipse(x, y, rx, ry, angle, color, opacity):
    return (
        '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="%s" fill-opacity="%s" '
        'transform="translate(%s %s) rotate(%s)"/>'
        % (fmt(rx), fmt(ry), color, fmt(opacity), fmt(x), fmt(y), fmt(angle))
    )


def polygon(points, color, opacity):
    return '<polygon points="%s" fill="%s" fill-opacity="%s"/>' % (
        " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points), color, fmt(opacity))


# ----- Motifs -------------------------------------------------------------------------------


def hills(rng, colors):
    parts = [circle(820, 330, 150, "#FFF59D", 0.55)]
    for i, color in enumerate(colors):
        parts.append(band(rng, 1050 + i * 260, 70 - i * 10, 1.2 + i * 0.4, color, 0.45 + i * 0.1))
    return parts


def dunes(rng, colors):
    parts = [circle(260, 300, 130, "#FFFDE7", 0.8)]
    for i, color in enumerate(colors):
        parts.append(band(rng, 900 + i * 300, 110, 0.8 + i * 0.3, color, 0.4 + i * 0.1))
    return parts


def water(rng, colors):
    parts = []
    for i, color in enumerate(colors):
        parts.append(band(rng, 700 + i * 330, 40, 3 + i, color, 0.35 + i * 0.08))
    for _ in range(14):
        parts.append(circle(rng.uniform(60, 1020), rng.uniform(120, 1800), rng.uniform(14, 46),
                            "#FFFFFF", 0.45))
    return parts


def petals(rng, colors):
    parts = []
    for _ in range(16):
        x, y = rng.uniform(40, 1040), rng.uniform(60, 1860)
        size = rng.uniform(36, 80)
        color = rng.choice(colors)
        turn = rng.uniform(0, 72)
        for k in range(5):
            angle = turn + k * 72
            dx = math.cos(math.radians(angle)) * size * 0.8
            dy = math.sin(math.radians(angle)) * size * 0.8
            parts.append(ellipse(x + dx, y + dy, size * 0.75, size * 0.42, angle, color, 0.28))
        parts.append(circle(x, y, size * 0.28, "#FFF8E1", 0.55))
    return parts


def mountains(rng, colors):
    parts = []
    for i, color in enumerate(colors):
        base = 1250 + i * 250
        x = -200 + rng.uniform(0, 120)
        while x < WIDTH + 100:
            w = rng.uniform(380, 620)
            h = rng.uniform(320, 560) - i * 60
            parts.append(polygon([(x, HEIGHT), (x, base), (x + w / 2, base - h), (x + w, base),
                                  (x + w, HEIGHT)], color, 0.4 + i * 0.12))
            x += w * 0.7
    for _ in range(24):
        parts.append(circle(rng.uniform(20, 1060), rng.uniform(40, 1100), rng.uniform(4, 10),
                            "#FFFFFF", 0.8))
    return parts


def trees(rng, colors):
    parts = [band(rng, 1500, 30, 1, colors[-1], 0.35)]
    for row in range(3):
        y = 520 + row * 460
        for col in range(3):
            x = 180 + col * 360 + (180 if row % 2 else 0) - 90
            parts.append('<rect x="%s" y="%s" width="24" height="150" rx="10" fill="#A1887F" '
                         'fill-opacity="0.35"/>' % (fmt(x - 12), fmt(y)))
            parts.append(circle(x, y, rng.uniform(95, 125), rng.choice(colors[:-1]), 0.33))
            for _ in range(3):
                parts.append(circle(x + rng.uniform(-60, 60), y + rng.uniform(-60, 40), 14,
                                    "#EF9A9A", 0.45))
    return parts


def fields(rng, colors):
    parts = []
    for i, color in enumerate(colors):
        parts.append(band(rng, 1100 + i * 200, 50, 0.6 + i * 0.2, color, 0.35 + i * 0.08))
    for _ in range(30):
        parts.append(circle(rng.uniform(20, 1060), rng.uniform(40, 1000), rng.uniform(3, 8),
                            "#FFFFFF", 0.85))
    parts.append(circle(780, 380, 110, "#FFFFFF", 0.45))
    return parts


def ribbons(rng, colors):
    parts = []
    for i, color in enumerate(colors):
        y0 = 300 + i * 380
        d = "M-40 %s C 300 %s, 700 %s, 1120 %s L1120 %s C 700 %s, 300 %s, -40 %s Z" % (
            fmt(y0), fmt(y0 - 260), fmt(y0 + 260), fmt(y0 - 80), fmt(y0 + 90),
            fmt(y0 + 380), fmt(y0 - 120), fmt(y0 + 150))
        parts.append('<path d="%s" fill="%s" fill-opacity="0.3"/>' % (d, color))
    for _ in range(18):
        parts.append(circle(rng.uniform(20, 1060), rng.uniform(40, 1880), rng.uniform(5, 12),
                            "#FFFFFF", 0.7))
    return parts


# ----- The catalogue --------------------------------------------------------------------------
#
# Per theme: its id (also its profile item), its name key, the picture's gradient and motif, the
# colour of the line through a found word, the colour of hinted letters, and the theme roles it
# gives the screens. Button faces carry white labels: they stay dark enough for AA contrast
# (a test checks every face against the label colour). The starting theme, "0", keeps the game's
# own colours and only brings its picture and board colours.

THEMES = [
    dict(id="0", name="Theme.Name.Meadow", top="#F1F8E9", bottom="#DCEDC8", motif=hills,
         shapes=["#AED581", "#9CCC65", "#7CB342"], line="#2E7D32", hint="#1565C0",
         # The starting theme keeps the game's own colours.
         roles={}),
    dict(id="Dunes", name="Theme.Name.Dunes", top="#FFF8E7", bottom="#FFE3B8", motif=dunes,
         shapes=["#FFCC80", "#FFB74D", "#F6A44C"], line="#A0522D", hint="#6A1B9A",
         roles={"accent": "#A3470F", "menuContinue": "#8D4E1A", "menuEvent": "#7A3E00",
                "menuLevels": "#5D4037", "screenBackground": "#FFF3DF", "focusRing": "#BF360C",
                "bubble": "#FFF8E1"}),
    dict(id="Lagoon", name="Theme.Name.Lagoon", top="#E8FAFB", bottom="#BDEFF3", motif=water,
         shapes=["#80DEEA", "#4DD0E1", "#26C6DA"], line="#00838F", hint="#C62828",
         roles={"accent": "#00727D", "menuContinue": "#006064", "menuEvent": "#01579B",
                "menuLevels": "#37474F", "screenBackground": "#E2F6F8", "focusRing": "#006064",
                "bubble": "#FFFFFF"}),
    dict(id="Blossom", name="Theme.Name.Blossom", top="#FFF0F5", bottom="#FAD3E1", motif=petals,
         shapes=["#F48FB1", "#F8BBD0", "#CE93D8"], line="#AD1457", hint="#00695C",
         roles={"accent": "#AD1457", "menuContinue": "#880E4F", "menuEvent": "#6A1B9A",
                "menuLevels": "#5D4037", "screenBackground": "#FDEDF3", "focusRing": "#880E4F",
                "bubble": "#FFFFFF"}),
    dict(id="Glacier", name="Theme.Name.Glacier", top="#F3F8FF", bottom="#CFE3FA", motif=mountains,
         shapes=["#BBDEFB", "#90CAF9", "#64B5F6"], line="#1565C0", hint="#D84315",
         roles={"accent": "#1958A8", "menuContinue": "#0D47A1", "menuEvent": "#283593",
                "menuLevels": "#37474F", "screenBackground": "#EAF2FC", "focusRing": "#0D47A1",
                "bubble": "#FFFFFF"}),
    dict(id="Orchard", name="Theme.Name.Orchard", top="#FFFBEA", bottom="#FFEFC2", motif=trees,
         shapes=["#A5D6A7", "#C5E1A5", "#81C784", "#C8B88A"], line="#558B2F", hint="#AD1457",
         roles={"accent": "#8A5A00", "menuContinue": "#33691E", "menuEvent": "#9E3D00",
                "menuLevels": "#4E342E", "screenBackground": "#FFF7DE", "focusRing": "#8A5A00",
                "bubble": "#FFFDE7"}),
    dict(id="Lavender", name="Theme.Name.Lavender", top="#F5F1FB", bottom="#DCD0F0",
         motif=fields, shapes=["#D1C4E9", "#B39DDB", "#9575CD"], line="#5E35B1", hint="#2E7D32",
         roles={"accent": "#5E35B1", "menuContinue": "#4527A0", "menuEvent": "#6A1B9A",
                "menuLevels": "#37474F", "screenBackground": "#F1ECF9", "focusRing": "#4527A0",
                "bubble": "#FFFFFF"}),
    dict(id="Aurora", name="Theme.Name.Aurora", top="#F0FBF7", bottom="#E6ECFB", motif=ribbons,
         shapes=["#A7F3D0", "#C4B5FD", "#99F6E4", "#FBCFE8"], line="#0F766E", hint="#B91C1C",
         roles={"accent": "#0F6E66", "menuContinue": "#1E4E8C", "menuEvent": "#6D28D9",
                "menuLevels": "#334155", "screenBackground": "#EDF6F6", "focusRing": "#0F766E",
                "bubble": "#FFFFFF"}),
]


def picture_name(theme):
    return "Theme" + ("Meadow" if theme["id"] == "0" else theme["id"])


def svg(theme, seed):
    rng = random.Random(seed)
    parts = [gradient(theme["top"], theme["bottom"])] + theme["motif"](rng, theme["shapes"])
    # A white veil over it all: the shapes stay a texture, and labels drawn straight on the
    # picture keep their contrast.
    parts.append('<rect width="%d" height="%d" fill="#FFFFFF" fill-opacity="0.35"/>'
                 % (WIDTH, HEIGHT))
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" '
        'viewBox="0 0 %d %d">\n'
        "<!-- Made by scripts/make_themes.py: do not edit by hand. -->\n%s\n</svg>\n"
        % (WIDTH, HEIGHT, WIDTH, HEIGHT, "\n".join(parts))
    )


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    folder = os.path.join(content, "ui", "themes")
    os.makedirs(folder, exist_ok=True)
    catalogue = []
    for index, theme in enumerate(THEMES):
        name = picture_name(theme)
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg(theme, 7000 + index))
        catalogue.append({
            "id": theme["id"],
            "name": theme["name"],
            "image": "ui/themes/" + name,
            "wordFoundLine": theme["line"],
            "hintHighlight": theme["hint"],
            "roles": {"name": name, "colors": theme["roles"]},
        })
    with open(os.path.join(content, "themes.json"), "w", encoding="utf-8") as out:
        json.dump({"themes": catalogue}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
