#!/usr/bin/env python3
"""Draws the compass card's direction mark "Compass_direction" into resources/assets/.

The card lays it, 150 x 150 and half transparent, over the centre of its turning ring of marks
and over the heading in degrees, and never turns it: it stands for the device, pointing where
the device's top points. So it is an open drawing: a slim arrow from a ring around the number
up to the ring of marks, a short tail down, a thin cross to the sides and a star of diagonal
hairlines, all in white, with the middle left clear for the number.

    tools/art/compass.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import fmt, polar, svg, write_pictures  # noqa: E402

SIDE = 150
C = SIDE / 2
HUB = 22      # the ring around the number
REACH = 60    # where the arrow's tip ends, inside the ring of marks
INK = "#FFFFFF"
POINTER = "#FF3B30"


def direction():
    body = [f'<circle cx="{C}" cy="{C}" r="{HUB}" fill="none" stroke="{INK}" stroke-width="1.5"/>']
    # The arrow: a slim kite from the hub to the tip, red ahead, white behind.
    tip = C - REACH
    body.append(f'<path d="M{C} {fmt(tip)} L{fmt(C + 6)} {fmt(C - HUB - 2)} L{fmt(C - 6)} {fmt(C - HUB - 2)} Z" '
                f'fill="{POINTER}" stroke="{INK}" stroke-width="1" stroke-linejoin="round"/>')
    body.append(f'<path d="M{C} {fmt(C + HUB + 18)} L{fmt(C + 4)} {fmt(C + HUB + 2)} L{fmt(C - 4)} {fmt(C + HUB + 2)} Z" '
                f'fill="{INK}" stroke-linejoin="round"/>')
    # The cross to the sides.
    body.append(f'<path d="M{fmt(C - HUB - 2)} {C} L{fmt(C - REACH + 14)} {C} M{fmt(C + HUB + 2)} {C} '
                f'L{fmt(C + REACH - 14)} {C}" stroke="{INK}" stroke-width="1.5" stroke-linecap="round"/>')
    # Hairlines on the diagonals.
    lines = []
    for degrees in (45, 135, 225, 315):
        x1, y1 = polar(C, C, HUB + 4, degrees)
        x2, y2 = polar(C, C, REACH - 22, degrees)
        lines.append(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}")
    body.append(f'<path d="{" ".join(lines)}" stroke="{INK}" stroke-width="1" stroke-linecap="round"/>')
    return svg("Compass_direction", "the device's direction, upward, with the middle clear for the heading", SIDE, SIDE,
               body)


def main():
    write_pictures(__doc__, {"Compass_direction": direction()})


if __name__ == "__main__":
    main()
