#!/usr/bin/env python3
"""Writes the leaderboard's pictures into content/ui/: a flag for each interface language (keyed
by its language code), the subscriber badge and the leaderboard button's podium. Plain shapes
only, so every file stays small and readable; run it again after changing a colour here."""

import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
        'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n')
W, H = 240, 160


def stripes(colours, vertical):
    parts = []
    n = len(colours)
    for i, colour in enumerate(colours):
        if vertical:
            parts.append(f'<rect x="{W * i // n}" y="0" width="{W // n + 1}" height="{H}" fill="{colour}"/>')
        else:
            parts.append(f'<rect x="0" y="{H * i // n}" width="{W}" height="{H // n + 1}" fill="{colour}"/>')
    return parts


def flag(code, note, body):
    # A rounded clip keeps every flag the same soft card shape, with a thin rim to stand out
    # on white rows.
    text = HEAD.format(w=W, h=H, note=note)
    text += f'  <clipPath id="c"><rect x="0" y="0" width="{W}" height="{H}" rx="18"/></clipPath>\n'
    text += '  <g clip-path="url(#c)">\n'
    for part in body:
        text += "    " + part + "\n"
    text += "  </g>\n"
    text += f'  <rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="17" fill="none" stroke="#000000" stroke-opacity="0.2" stroke-width="4"/>\n'
    text += "</svg>\n"
    with open(os.path.join(OUT, f"Flag_{code}.svg"), "w") as f:
        f.write(text)


def main():
    flag("bg", "Three bands: white, green, red.", stripes(["#FFFFFF", "#00966E", "#D62612"], False))
    flag("de", "Three bands: black, red, gold.", stripes(["#000000", "#DD0000", "#FFCE00"], False))
    flag("ru", "Three bands: white, blue, red.", stripes(["#FFFFFF", "#0039A6", "#D52B1E"], False))
    flag("fr", "Three upright bands: blue, white, red.", stripes(["#0055A4", "#FFFFFF", "#EF4135"], True))
    flag("it", "Three upright bands: green, white, red.", stripes(["#009246", "#FFFFFF", "#CE2B37"], True))
    flag("es", "Red, a wide yellow band, red.", [
        f'<rect x="0" y="0" width="{W}" height="{H}" fill="#AA151B"/>',
        f'<rect x="0" y="{H // 4}" width="{W}" height="{H // 2}" fill="#F1BF00"/>',
    ])
    flag("pt", "Green and red upright fields with a yellow ring on the seam.", [
        f'<rect x="0" y="0" width="{W * 2 // 5}" height="{H}" fill="#006600"/>',
        f'<rect x="{W * 2 // 5}" y="0" width="{W - W * 2 // 5}" height="{H}" fill="#FF0000"/>',
        f'<circle cx="{W * 2 // 5}" cy="{H // 2}" r="34" fill="none" stroke="#FFE900" stroke-width="12"/>',
        f'<circle cx="{W * 2 // 5}" cy="{H // 2}" r="18" fill="#FFFFFF"/>',
    ])
    flag("en", "Blue field, white and red diagonals under a white and red cross.", [
        f'<rect x="0" y="0" width="{W}" height="{H}" fill="#012169"/>',
        f'<path d="M0 0 L{W} {H} M{W} 0 L0 {H}" stroke="#FFFFFF" stroke-width="32"/>',
        f'<path d="M0 0 L{W} {H} M{W} 0 L0 {H}" stroke="#C8102E" stroke-width="11"/>',
        f'<path d="M{W // 2} 0 V{H} M0 {H // 2} H{W}" stroke="#FFFFFF" stroke-width="48"/>',
        f'<path d="M{W // 2} 0 V{H} M0 {H // 2} H{W}" stroke="#C8102E" stroke-width="28"/>',
    ])

    with open(os.path.join(OUT, "BoardBadge.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="The subscriber badge: a gold crown on a purple disc."))
        f.write('  <circle cx="128" cy="128" r="118" fill="#7B4FD6" stroke="#5A34A8" stroke-width="10"/>\n')
        f.write('  <path d="M56 172 L44 88 L96 124 L128 64 L160 124 L212 88 L200 172 Z" fill="#FFC83D" '
                'stroke="#E09A12" stroke-width="8" stroke-linejoin="round"/>\n')
        f.write('  <rect x="56" y="178" width="144" height="22" rx="8" fill="#FFC83D" stroke="#E09A12" stroke-width="6"/>\n')
        f.write("</svg>\n")

    with open(os.path.join(OUT, "MenuLeaderboard.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="A podium of three steps with a star over the highest."))
        f.write('  <rect x="96" y="100" width="64" height="130" rx="8" fill="#F2B632"/>\n')
        f.write('  <rect x="28" y="142" width="64" height="88" rx="8" fill="#A9B4C2"/>\n')
        f.write('  <rect x="164" y="166" width="64" height="64" rx="8" fill="#CD7F4A"/>\n')
        f.write('  <path d="M128 26 L139 52 L167 54 L146 72 L152 100 L128 85 L104 100 L110 72 L89 54 L117 52 Z" '
                'fill="#4C8DE0"/>\n')
        f.write("</svg>\n")

    with open(os.path.join(OUT, "BoardMe.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="Jump to my row: a person inside a target ring."))
        f.write('  <circle cx="128" cy="128" r="104" fill="none" stroke="#2FA57A" stroke-width="20"/>\n')
        f.write('  <circle cx="128" cy="104" r="30" fill="#2FA57A"/>\n')
        f.write('  <path d="M72 190 Q72 146 128 146 Q184 146 184 190 Z" fill="#2FA57A"/>\n')
        f.write("</svg>\n")

    with open(os.path.join(OUT, "BoardTop.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="Jump to the top: an arrow up to a bar."))
        f.write('  <rect x="48" y="40" width="160" height="24" rx="12" fill="#4C8DE0"/>\n')
        f.write('  <path d="M128 84 L196 152 L152 152 L152 220 L104 220 L104 152 L60 152 Z" fill="#4C8DE0"/>\n')
        f.write("</svg>\n")

    with open(os.path.join(OUT, "BoardReload.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="Reload: a round arrow."))
        f.write('  <path d="M196 128 A68 68 0 1 1 170 74" fill="none" stroke="#4C8DE0" stroke-width="26" stroke-linecap="round"/>\n')
        f.write('  <path d="M150 36 L212 52 L180 108 Z" fill="#4C8DE0"/>\n')
        f.write("</svg>\n")

    with open(os.path.join(OUT, "BoardEdit.svg"), "w") as f:
        f.write(HEAD.format(w=256, h=256, note="Edit the name: a pencil."))
        f.write('  <path d="M64 192 L72 150 L170 52 L204 86 L106 184 Z" fill="#F2B632" stroke="#C98A12" stroke-width="8" stroke-linejoin="round"/>\n')
        f.write('  <path d="M64 192 L72 150 L106 184 Z" fill="#3A4250"/>\n')
        f.write('  <path d="M158 64 L192 98" stroke="#C98A12" stroke-width="8"/>\n')
        f.write("</svg>\n")


if __name__ == "__main__":
    main()
