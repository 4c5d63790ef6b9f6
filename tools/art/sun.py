#!/usr/bin/env python3
"""Draws the sun's dial "Sun" and the pictures that turn over it, "Sun_day", "Sun_night" and
"Sun_transparent", into resources/assets/.

All four share one 200 x 200 canvas, so that the tile, which scales them to fit the same room,
turns the sun picture about the dial's centre. The dial is a half circle over the horizon; the
centre stays clear for the tile's sunrise and sunset texts. Unturned, the day's sun and the
night's moon stand on the horizon at the left (0 degrees: sunrise, or sunset at night); a
clockwise half turn carries them over the top to the horizon at the right (180 degrees).
"Sun_transparent" is the empty picture a tile shows before it knows where the sun stands.

    tools/art/sun.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import arc_path, fmt, polar, svg, ticks_path, write_pictures  # noqa: E402

SIDE = 200
C = SIDE / 2
R = 80

ARC = "#A9B4C2"
ARC_DARK = "#6B788C"
SUN = "#FFC83D"
SUN_RAY = "#FF9F1C"
MOON = "#F4E9B8"
MOON_GLOW = "#8FA8D8"


def dial():
    body = [
        # The day's arc, with a tick every 15 degrees, and the night's below it, faint.
        f'<path d="{arc_path(C, C, R, -90, 90)}" fill="none" stroke="{ARC}" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="{ticks_path(C, C, R - 7, R - 2, range(-75, 90, 15))}" stroke="{ARC}" stroke-width="1.6" '
        'stroke-linecap="round"/>',
        f'<path d="{arc_path(C, C, R, 90, 270)}" fill="none" stroke="{ARC_DARK}" stroke-width="1.5" '
        'stroke-dasharray="2 6" stroke-linecap="round"/>',
        # The horizon at both ends, leaving the middle to the times.
        f'<path d="M{C - R - 12} {C} H{C - R + 22} M{C + R - 22} {C} H{C + R + 12}" stroke="{ARC}" '
        'stroke-width="3" stroke-linecap="round"/>',
    ]
    return svg("Sun", "a half circle over the horizon, the middle left clear", SIDE, SIDE, body)


def day():
    x, y = polar(C, C, R, -90)
    body = [
        f'<path d="{ticks_path(x, y, 14, 19, range(0, 360, 45))}" stroke="{SUN_RAY}" stroke-width="2.4" '
        'stroke-linecap="round"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="11" fill="{SUN}" stroke="{SUN_RAY}" stroke-width="1.5"/>',
    ]
    return svg("Sun_day", "the sun on the left horizon when not turned", SIDE, SIDE, body)


def night():
    x, y = polar(C, C, R, -90)
    body = [
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="16" fill="{MOON_GLOW}" opacity="0.35"/>',
        f'<path d="M{fmt(x + 3)} {fmt(y - 10.5)} A11 11 0 1 0 {fmt(x + 3)} {fmt(y + 10.5)} '
        f'A8.5 8.5 0 1 1 {fmt(x + 3)} {fmt(y - 10.5)} Z" fill="{MOON}"/>',
    ]
    return svg("Sun_night", "the moon on the left horizon when not turned", SIDE, SIDE, body)


def transparent():
    return svg("Sun_transparent", "nothing: the sun's place before it is known", SIDE, SIDE, [])


def main():
    write_pictures(__doc__, {"Sun": dial(), "Sun_day": day(), "Sun_night": night(), "Sun_transparent": transparent()})


if __name__ == "__main__":
    main()
