#!/usr/bin/env python3
"""Draws the UV meter's dial "UV_meter" and its needle "UV_meter_needle" into
resources/assets/.

Both share one 200 x 200 canvas, so that the tile, which scales both to fit the same room,
turns the needle about the dial's centre. The scale runs once round the dial, clockwise from
index 0 at 12 o'clock, 30 degrees an index step, to 11 and above at 11 o'clock; each index
sits in a sector of its band's colour (light cyan 0 to 2, yellow 3 to 5, orange 6 and 7,
pink-red 8 to 10, purple 11+). The unturned needle is a pointer on the ring at index 0; the
centre stays free for the tile's number.

    tools/art/uv_meter.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import fmt, numeral, polar, sector_path, svg, ticks_path, write_pictures  # noqa: E402

SIDE = 200
C = SIDE / 2
STEP = 30

FACE = "#22313A"
RIM = "#A9B4C2"
RIM_DARK = "#6B788C"
INK = "#F4F6F8"
BANDS = ["#86E5F0"] * 3 + ["#FDC974"] * 3 + ["#FE933A"] * 2 + ["#FE3282"] * 3 + ["#AE69EB"]
NEEDLE = "#FFFFFF"


def dial():
    body = [
        f'<circle cx="{C}" cy="{C}" r="97" fill="{RIM}"/>',
        f'<circle cx="{C}" cy="{C}" r="91" fill="{FACE}" stroke="{RIM_DARK}" stroke-width="1.5"/>',
    ]
    for index, colour in enumerate(BANDS):
        a = index * STEP
        body.append(f'<path d="{sector_path(C, C, 78, 88, a - 14, a + 14)}" fill="{colour}"/>')
    minor = [i * STEP + STEP / 2 for i in range(12)]
    body.append(f'<path d="{ticks_path(C, C, 72, 76, minor)}" stroke="{RIM}" stroke-width="1.4" stroke-linecap="round"/>')
    for index in range(12):
        x, y = polar(C, C, 62, index * STEP)
        body += numeral(str(index), x, y, 10, 1.7, INK)
    # A small sun above the centre's number.
    sx, sy = C, C - 34
    body.append(f'<circle cx="{fmt(sx)}" cy="{fmt(sy)}" r="4.5" fill="#FFC83D"/>')
    rays = ticks_path(sx, sy, 7, 10, range(0, 360, 45))
    body.append(f'<path d="{rays}" stroke="#FF9F1C" stroke-width="1.5" stroke-linecap="round"/>')
    return svg("UV_meter", "index 0 at 12 o'clock, 30 degrees a step clockwise to 11+", SIDE, SIDE, body)


def needle():
    tip = polar(C, C, 90, 0)
    left, right = polar(C, C, 74, -7), polar(C, C, 74, 7)
    body = [
        f'<path d="M{fmt(tip[0])} {fmt(tip[1])} L{fmt(right[0])} {fmt(right[1])} L{fmt(left[0])} {fmt(left[1])} Z" '
        f'fill="{NEEDLE}" stroke="#17355F" stroke-width="1.5" stroke-linejoin="round"/>',
    ]
    return svg("UV_meter_needle", "a pointer on the ring at index 0 when not turned, about the dial's centre",
               SIDE, SIDE, body)


def main():
    write_pictures(__doc__, {"UV_meter": dial(), "UV_meter_needle": needle()})


if __name__ == "__main__":
    main()
