#!/usr/bin/env python3
"""Draws the twilight card's dial "Twilight" and its two suns "Twilight_sun_day" and
"Twilight_sun_night" into resources/assets/.

The three share one 175 x 120 canvas, as wide as the card, so that the card, which scales them
to fit the same room (about 115 points high at the usual text size), moves the sun over the
dial. The card lists the event times in the middle, under the dial, so the dial is two upright
scales at the card's edges, coloured by the sun's height: day above the horizon, then the
civil, nautical and astronomical twilight and the night, one band for each step the card moves
its sun (18 points), with the horizon marked across the edges. The card moves the sun down by
up to 112 points in the evening and up by as much in the morning: the day's sun starts at the
top, the night's at the bottom, so at the ends of the day the sun leaves the dial.

    tools/art/twilight.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import fmt, polar, svg, write_pictures  # noqa: E402

WIDTH = 175
HEIGHT = 120
C = WIDTH / 2
SUN_R = 10
SUN_TOP = 18              # the day's sun, its rays inside the canvas
SUN_BOTTOM = HEIGHT - 16  # the night's sun, its glow inside the canvas
HORIZON = 38
STEP = 19                 # 18 points of the card, at its usual scale
SCALE_X = (7, WIDTH - 7)  # the two scales' centres

SKY = "#8FD3FF"
CIVIL = "#FF9F1C"
NAUTICAL = "#B05FC7"
ASTRONOMICAL = "#4B3F9E"
NIGHT = "#17355F"
SUN = "#FFC83D"
SUN_EDGE = "#FF9F1C"
SUN_LOW = "#FF9F1C"
SUN_LOW_EDGE = "#E0761A"


def dial():
    edges = [4, HORIZON, HORIZON + STEP, HORIZON + 2 * STEP, HORIZON + 3 * STEP, HEIGHT - 4]
    colours = (SKY, CIVIL, NAUTICAL, ASTRONOMICAL, NIGHT)
    body = []
    for x in SCALE_X:
        body.append(f'<rect x="{fmt(x - 4)}" y="2" width="8" height="{HEIGHT - 4}" rx="4" fill="#FFFFFF" opacity="0.25"/>')
        for (y1, y2), colour in zip(zip(edges, edges[1:]), colours):
            body.append(f'<rect x="{fmt(x - 2.5)}" y="{fmt(y1)}" width="5" height="{fmt(y2 - y1)}" fill="{colour}"/>')
        for y in edges[2:-1]:
            body.append(f'<path d="M{fmt(x - 4)} {fmt(y)} L{fmt(x + 4)} {fmt(y)}" stroke="#FFFFFF" stroke-width="0.8" '
                        'opacity="0.7"/>')
    # The horizon across both scales, reaching a little way in.
    for x, inward in ((SCALE_X[0], 1), (SCALE_X[1], -1)):
        body.append(f'<path d="M{fmt(x - inward * 5)} {HORIZON} L{fmt(x + inward * 13)} {HORIZON}" stroke="#FFFFFF" '
                    'stroke-width="2.5" stroke-linecap="round"/>')
    return svg("Twilight", "two scales coloured by the sun's height, the horizon across them, an open middle",
               WIDTH, HEIGHT, body)


def sun(name, cy, fill, edge, comment, low):
    body = []
    if low:
        body.append(f'<circle cx="{C}" cy="{cy}" r="{SUN_R + 5}" fill="{fill}" opacity="0.25"/>')
    else:
        rays = []
        for k in range(8):
            x1, y1 = polar(C, cy, SUN_R + 3, k * 45)
            x2, y2 = polar(C, cy, SUN_R + 7, k * 45)
            rays.append(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}")
        body.append(f'<path d="{" ".join(rays)}" stroke="{edge}" stroke-width="2.2" stroke-linecap="round"/>')
    body.append(f'<circle cx="{C}" cy="{cy}" r="{SUN_R}" fill="{fill}" stroke="{edge}" stroke-width="1.5"/>')
    return svg(name, comment, WIDTH, HEIGHT, body)


def main():
    write_pictures(__doc__, {
        "Twilight": dial(),
        "Twilight_sun_day": sun("Twilight_sun_day", SUN_TOP, SUN, SUN_EDGE,
                                "the sun in full daylight, at the top; the evening moves it down", False),
        "Twilight_sun_night": sun("Twilight_sun_night", SUN_BOTTOM, SUN_LOW, SUN_LOW_EDGE,
                                  "the low sun of the night, at the bottom; the morning moves it up", True),
    })


if __name__ == "__main__":
    main()
