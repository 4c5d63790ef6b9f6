#!/usr/bin/env python3
"""Draws the anemometer's Brisal edition into resources/assets/: the five layers the tile
stacks over the scale of the user's wind unit, and the round picture of its description
sheet.

The layers share the 200 x 200 canvas and centre of the anemometer's scales
("Anemometer_kmh" ...), back to front over the scale: "instruments_anemometer_brisal_ring"
(a dark bezel over the scale's rim, with light green marks every 30 degrees),
"instruments_anemometer_brisal_turbine" (six blades inside the numerals, the layer that
turns: six-fold symmetric, so a turn at any speed looks smooth), "instruments_anemometer_
brisal_ring_3" (the turbine's housing), "instruments_anemometer_brisal_ring_2" (the hub) and
"instruments_anemometer_brisal_direction" (the downwind arrow on the bezel, pointing to 12
o'clock when not turned). "instruments_anemometer_brisal_description" is the edition's
picture, which the sheet crops to a 150-point circle. Colours: the card's #333333, light
green #99F868, orange #F09737.

    tools/art/anemometer_brisal.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import fmt, polar, svg, ticks_path, write_pictures  # noqa: E402

SIDE = 200
C = SIDE / 2
GREEN = "#99F868"
ORANGE = "#F09737"
BEZEL = "#2A2A2A"
BEZEL_EDGE = "#555555"
STEEL = "#C9CED6"
STEEL_DARK = "#7E8794"
HUB = "#1E1E1E"


def ring(cx=C, cy=C, scale=1.0):
    s = scale
    return [
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(91.5 * s)}" fill="none" stroke="{BEZEL}" stroke-width="{fmt(15 * s)}"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(84 * s)}" fill="none" stroke="{BEZEL_EDGE}" stroke-width="{fmt(1.2 * s)}"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(98.4 * s)}" fill="none" stroke="{BEZEL_EDGE}" stroke-width="{fmt(1.2 * s)}"/>',
        f'<path d="{ticks_path(cx, cy, 88 * s, 95 * s, range(0, 360, 30))}" stroke="{GREEN}" stroke-width="{fmt(2 * s)}" '
        'stroke-linecap="round"/>',
    ]


def blade(cx, cy, degrees, s):
    """One blade: a curved vane from the hub to the housing."""
    a = polar(cx, cy, 9 * s, degrees - 14)
    b = polar(cx, cy, 37 * s, degrees - 6)
    c = polar(cx, cy, 37 * s, degrees + 14)
    d = polar(cx, cy, 9 * s, degrees + 14)
    ctrl = polar(cx, cy, 26 * s, degrees + 20)
    return (f"M{fmt(a[0])} {fmt(a[1])} L{fmt(b[0])} {fmt(b[1])} "
            f"A{fmt(37 * s)} {fmt(37 * s)} 0 0 1 {fmt(c[0])} {fmt(c[1])} "
            f"Q{fmt(ctrl[0])} {fmt(ctrl[1])} {fmt(d[0])} {fmt(d[1])} Z")


def turbine(cx=C, cy=C, scale=1.0):
    paths = " ".join(blade(cx, cy, d, scale) for d in range(0, 360, 60))
    return [f'<path d="{paths}" fill="{STEEL}" stroke="{STEEL_DARK}" stroke-width="{fmt(1.2 * scale)}" stroke-linejoin="round"/>']


def housing(cx=C, cy=C, scale=1.0):
    return [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(39 * scale)}" fill="none" stroke="{BEZEL}" stroke-width="{fmt(4 * scale)}"/>',
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(41.5 * scale)}" fill="none" stroke="{GREEN}" stroke-width="{fmt(1.2 * scale)}"/>']


def hub(cx=C, cy=C, scale=1.0):
    return [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(10 * scale)}" fill="{HUB}" stroke="{STEEL_DARK}" stroke-width="{fmt(1.5 * scale)}"/>',
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(3.5 * scale)}" fill="{ORANGE}"/>']


def direction(cx=C, cy=C, scale=1.0, degrees=0):
    s = scale
    tip, left, right = polar(cx, cy, 100 * s, degrees), polar(cx, cy, 84 * s, degrees - 8), polar(cx, cy, 84 * s, degrees + 8)
    notch = polar(cx, cy, 89 * s, degrees)
    return [f'<path d="M{fmt(tip[0])} {fmt(tip[1])} L{fmt(right[0])} {fmt(right[1])} L{fmt(notch[0])} {fmt(notch[1])} '
            f'L{fmt(left[0])} {fmt(left[1])} Z" fill="{GREEN}" stroke="{HUB}" stroke-width="{fmt(1.2 * s)}" stroke-linejoin="round"/>']


def description():
    side = 300
    c = side / 2
    s = 1.3
    body = [f'<rect width="{side}" height="{side}" fill="#333333"/>',
            f'<circle cx="{c}" cy="{c}" r="{fmt(84 * s)}" fill="#F4F6F8"/>']
    body += ring(c, c, s) + turbine(c, c, s) + housing(c, c, s) + hub(c, c, s) + direction(c, c, s, 250)
    return svg("instruments_anemometer_brisal_description", "the edition's dial, its arrow to the west-south-west", side,
               side, body)


def main():
    write_pictures(
        __doc__,
        {
            "instruments_anemometer_brisal_ring": svg("instruments_anemometer_brisal_ring", "the bezel over the scale's rim",
                                                      SIDE, SIDE, ring()),
            "instruments_anemometer_brisal_turbine": svg("instruments_anemometer_brisal_turbine",
                                                         "six blades, six-fold symmetric, turning about the centre", SIDE,
                                                         SIDE, turbine()),
            "instruments_anemometer_brisal_ring_3": svg("instruments_anemometer_brisal_ring_3", "the turbine's housing",
                                                        SIDE, SIDE, housing()),
            "instruments_anemometer_brisal_ring_2": svg("instruments_anemometer_brisal_ring_2", "the hub", SIDE, SIDE, hub()),
            "instruments_anemometer_brisal_direction": svg("instruments_anemometer_brisal_direction",
                                                           "pointing to 12 o'clock when not turned", SIDE, SIDE,
                                                           direction()),
            "instruments_anemometer_brisal_description": description(),
        },
    )


if __name__ == "__main__":
    main()
