#!/usr/bin/env python3
"""Draws the UV meter's Tessor edition into resources/assets/: the tile's four layers and the
round picture of its description sheet.

The layers cover the whole tile (190 x 320, the sample's frame), back to front:
"instruments_uv_meter_tessor_background" (oxblood enamel, stretched to the tile, so nothing on
it minds a change of aspect), "instruments_uv_meter_tessor_ring" (the scale: twelve marks for
the indices 0 to 11 at 0, 23, 45, 67, 90, 112, 135, 158, 180, 202, 225 and 248 degrees
clockwise from the needle's rest, the scale centred over the top of the pivot),
"instruments_uv_meter_tessor_needle" (the layer that turns, at index 0 when not turned) and
"instruments_uv_meter_tessor_indicator" (the hub over the needle). The three dial layers share
one canvas and its centre, the needle's pivot. "instruments_uv_meter_tessor_description" is
the edition's picture, which the sheet crops to a 150-point circle. Colours: oxblood #3C0300,
signal red #DB1B0D, ivory.

    tools/art/uv_meter_tessor.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import arc_path, fmt, needle_path, numeral, polar, sector_path, svg, ticks_path, write_pictures  # noqa: E402

W, H = 190, 320
CX, CY = W / 2, 138
R = 62
MARKS = [0, 23, 45, 67, 90, 112, 135, 158, 180, 202, 225, 248]
START = -124  # index 0, so that the scale sits evenly over the top

OXBLOOD = "#3C0300"
OXBLOOD_LIGHT = "#5A0A04"
OXBLOOD_DARK = "#260100"
RED = "#DB1B0D"
IVORY = "#F3E9D8"
STEEL = "#1A1A1A"


def angle(index):
    return START + MARKS[index]


def enamel(width, height, cy, r):
    return [
        "<defs>",
        f'  <radialGradient id="enamel" cx="0.5" cy="{cy}" r="{r}">',
        f'    <stop offset="0" stop-color="{OXBLOOD_LIGHT}"/>',
        f'    <stop offset="1" stop-color="{OXBLOOD}"/>',
        "  </radialGradient>",
        "</defs>",
        f'<rect width="{width}" height="{height}" fill="url(#enamel)"/>',
    ]


def background():
    body = enamel(W, H, 0.45, 0.75) + [
        f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="9" fill="none" stroke="{OXBLOOD_DARK}" stroke-width="1.5"/>',
    ]
    return svg("instruments_uv_meter_tessor_background", "oxblood enamel with a pressed border", W, H, body)


def scale(cx, cy, r, width, numerals, stroke):
    body = []
    # The band deepens from ivory to signal red towards the high indices.
    for index in range(11):
        opacity = 0.25 + 0.75 * index / 10
        body.append(f'<path d="{sector_path(cx, cy, r - width, r, angle(index), angle(index + 1))}" fill="{RED}" '
                    f'opacity="{fmt(opacity)}"/>')
    body.append(f'<path d="{arc_path(cx, cy, r + 1, angle(0), angle(11))}" fill="none" stroke="{IVORY}" '
                f'stroke-width="{fmt(stroke)}" stroke-linecap="round"/>')
    body.append(f'<path d="{ticks_path(cx, cy, r + 1, r + 9 * stroke / 1.6, [angle(i) for i in range(12)])}" '
                f'stroke="{IVORY}" stroke-width="{fmt(stroke * 1.2)}" stroke-linecap="round"/>')
    for index in numerals:
        x, y = polar(cx, cy, r + 18 * stroke / 1.6, angle(index))
        body += numeral(str(index), x, y, 8 * stroke / 1.6, stroke, IVORY)
    return body


def ring():
    body = scale(CX, CY, R, 7, (0, 3, 6, 9, 11), 1.6)
    body.append(f'<circle cx="{CX}" cy="{CY}" r="14" fill="{OXBLOOD_DARK}"/>')
    return svg("instruments_uv_meter_tessor_ring", "the scale, index 0 at 124 degrees left of 12 o'clock", W, H, body)


def needle():
    d = needle_path(CX, CY, R - 4, 16, 3, START)
    return svg("instruments_uv_meter_tessor_needle", "the needle at index 0, turning about the canvas's centre", W, H,
               [f'<path d="{d}" fill="{RED}" stroke="{IVORY}" stroke-width="0.8" stroke-linejoin="round"/>'])


def indicator():
    body = [
        f'<circle cx="{CX}" cy="{CY}" r="8" fill="{STEEL}" stroke="{IVORY}" stroke-width="1.5"/>',
        f'<circle cx="{CX}" cy="{CY}" r="2.5" fill="{RED}"/>',
    ]
    return svg("instruments_uv_meter_tessor_indicator", "the hub over the needle", W, H, body)


def description():
    side = 300
    c = side / 2
    body = enamel(side, side, 0.45, 0.7) + scale(c, c + 20, 100, 10, range(0, 12, 2), 2.4)
    body.append(f'<path d="{needle_path(c, c + 20, 94, 22, 4.5, angle(6))}" fill="{RED}" stroke="{IVORY}" '
                'stroke-width="1.2" stroke-linejoin="round"/>')
    body.append(f'<circle cx="{c}" cy="{c + 20}" r="12" fill="{STEEL}" stroke="{IVORY}" stroke-width="2"/>')
    body.append(f'<circle cx="{c}" cy="{c + 20}" r="4" fill="{RED}"/>')
    return svg("instruments_uv_meter_tessor_description", "the edition's dial, pointing at index 6", side, side, body)


def main():
    write_pictures(
        __doc__,
        {
            "instruments_uv_meter_tessor_background": background(),
            "instruments_uv_meter_tessor_ring": ring(),
            "instruments_uv_meter_tessor_needle": needle(),
            "instruments_uv_meter_tessor_indicator": indicator(),
            "instruments_uv_meter_tessor_description": description(),
        },
    )


if __name__ == "__main__":
    main()
