#!/usr/bin/env python3
"""Draws the sun's Sabrel edition into resources/assets/: the tile's layers and the round
picture of its description sheet.

The layers cover the whole tile (190 x 320, the sample's frame), back to front:
"instruments_sun_sabrel_background" (cream sky above the horizon at half height, umber earth
below, stretched to the tile), "instruments_sun_sabrel_sun_day" and
"instruments_sun_sabrel_sun_night" (the layers that turn: the sun, or the moon, on the left
horizon when not turned, a clockwise half turn about the canvas's centre carrying them over
the top to the right) and "instruments_sun_sabrel_axis" (the arc, the horizon's marks and
the pivot, over the sun). The turning layers and the axis share one canvas and its centre.
"instruments_sun_sabrel_description" is the edition's picture for its sheet's circle.
Colours: cream #FEFAE0, umber #6C584C, dark umber #5F534B, gold.

    tools/art/sun_sabrel.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import arc_path, fmt, polar, svg, ticks_path, write_pictures  # noqa: E402

W, H = 190, 320
CX, CY = W / 2, H / 2
R = 76

CREAM = "#FEFAE0"
CREAM_DARK = "#EDE6C4"
UMBER = "#6C584C"
UMBER_DARK = "#5F534B"
GOLD = "#E9A23B"
GOLD_DARK = "#B8741A"
MOON = "#FCFBE0"


def background():
    body = [
        "<defs>",
        '  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
        f'    <stop offset="0" stop-color="{CREAM_DARK}"/>',
        f'    <stop offset="1" stop-color="{CREAM}"/>',
        "  </linearGradient>",
        "</defs>",
        f'<rect width="{W}" height="{CY}" fill="url(#sky)"/>',
        f'<rect y="{CY}" width="{W}" height="{H - CY}" fill="{UMBER}"/>',
        f'<rect y="{CY}" width="{W}" height="3" fill="{UMBER_DARK}"/>',
    ]
    return svg("instruments_sun_sabrel_background", "cream sky over umber earth, the horizon at half height", W, H,
               body)


def sun(cx, cy, r, degrees):
    x, y = polar(cx, cy, r, degrees)
    return [
        f'<path d="{ticks_path(x, y, 12, 17, range(0, 360, 30))}" stroke="{GOLD}" stroke-width="2" stroke-linecap="round"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="9.5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.4"/>',
    ]


def day():
    return svg("instruments_sun_sabrel_sun_day", "the sun on the left horizon when not turned", W, H, sun(CX, CY, R, -90))


def night():
    x, y = polar(CX, CY, R, -90)
    body = [
        f'<path d="M{fmt(x + 2.5)} {fmt(y - 9.5)} A10 10 0 1 0 {fmt(x + 2.5)} {fmt(y + 9.5)} '
        f'A7.5 7.5 0 1 1 {fmt(x + 2.5)} {fmt(y - 9.5)} Z" fill="{MOON}" stroke="{UMBER_DARK}" stroke-width="1.2"/>',
    ]
    return svg("instruments_sun_sabrel_sun_night", "the moon on the left horizon when not turned", W, H, body)


def axis():
    body = [
        f'<path d="{arc_path(CX, CY, R, -90, 90)}" fill="none" stroke="{UMBER}" stroke-width="1.6" '
        'stroke-dasharray="1 5" stroke-linecap="round"/>',
        f'<path d="{ticks_path(CX, CY, R + 18, R + 24, range(-60, 61, 30))}" stroke="{UMBER}" stroke-width="1.6" '
        'stroke-linecap="round"/>',
        f'<path d="{arc_path(CX, CY, R, 90, 270)}" fill="none" stroke="{CREAM}" stroke-width="1.2" '
        'stroke-dasharray="1 5" stroke-linecap="round" opacity="0.6"/>',
        f'<path d="M6 {CY} H{CX - R + 16} M{CX + R - 16} {CY} H{W - 6}" stroke="{UMBER_DARK}" stroke-width="2" '
        'stroke-linecap="round"/>',
    ]
    return svg("instruments_sun_sabrel_axis", "the arc and the horizon's marks, over the sun", W, H, body)


def description():
    side = 300
    c = side / 2
    body = [
        f'<rect width="{side}" height="{c + 20}" fill="{CREAM}"/>',
        f'<rect y="{c + 20}" width="{side}" height="{c - 20}" fill="{UMBER}"/>',
        f'<path d="{arc_path(c, c + 20, 110, -90, 90)}" fill="none" stroke="{UMBER}" stroke-width="3" '
        'stroke-dasharray="2 8" stroke-linecap="round"/>',
        f'<path d="M20 {c + 20} H{side - 20}" stroke="{UMBER_DARK}" stroke-width="4" stroke-linecap="round"/>',
    ]
    body += [line.replace('stroke-width="2"', 'stroke-width="3"') for line in sun(c, c + 20, 110, -35)]
    return svg("instruments_sun_sabrel_description", "the edition's dial, the sun in the morning", side, side, body)


def main():
    write_pictures(
        __doc__,
        {
            "instruments_sun_sabrel_background": background(),
            "instruments_sun_sabrel_sun_day": day(),
            "instruments_sun_sabrel_sun_night": night(),
            "instruments_sun_sabrel_axis": axis(),
            "instruments_sun_sabrel_description": description(),
        },
    )


if __name__ == "__main__":
    main()
