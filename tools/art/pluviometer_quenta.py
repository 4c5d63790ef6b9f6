#!/usr/bin/env python3
"""Draws the pluviometer's Quenta edition into resources/assets/: the sphere the tile's water
stands in and the round picture of its description sheet.

"instruments_pluviometer_quenta_sphere" (200 x 200) is a glass sphere filling its canvas:
clear enough in the middle for the brown scale marks behind it to show, with a darker rim,
a teal band at its equator line and a shine at the upper left. The tile clips its water to a
circle of 0.982 of the picture, so the rim frames the water. "instruments_pluviometer_quenta_
description" (300 x 300) shows the sphere half full on the sage panel, which the sheet crops
to a 150-point circle. Colours: sage #C4CDB3, brown #6F522E, teal #22AEB1, the water's
blue rgb(0, 128, 191).

    tools/art/pluviometer_quenta.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import arc_path, fmt, svg, write_pictures  # noqa: E402

SAGE = "#C4CDB3"
SAGE_DARK = "#9DA889"
BROWN = "#6F522E"
TEAL = "#22AEB1"
WATER = "#0080BF"


def glass(cx, cy, r, gradient):
    """The sphere: translucent glass, a rim, a shine."""
    return [
        "<defs>",
        f'  <radialGradient id="{gradient}" cx="0.38" cy="0.32" r="0.75">',
        '    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.45"/>',
        '    <stop offset="0.7" stop-color="#FFFFFF" stop-opacity="0.12"/>',
        f'    <stop offset="1" stop-color="{BROWN}" stop-opacity="0.35"/>',
        "  </radialGradient>",
        "</defs>",
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{gradient})"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.985)}" fill="none" stroke="{BROWN}" '
        f'stroke-width="{fmt(r * 0.03)}"/>',
        f'<path d="{arc_path(cx, cy, r * 0.93, 200, 340)}" fill="none" stroke="{TEAL}" stroke-width="{fmt(r * 0.025)}" '
        'stroke-linecap="round" opacity="0.8"/>',
        f'<path d="{arc_path(cx, cy, r * 0.8, -70, -20)}" fill="none" stroke="#FFFFFF" stroke-width="{fmt(r * 0.06)}" '
        'stroke-linecap="round" opacity="0.7"/>',
        f'<circle cx="{fmt(cx - r * 0.5)}" cy="{fmt(cy - r * 0.12)}" r="{fmt(r * 0.04)}" fill="#FFFFFF" opacity="0.7"/>',
    ]


def sphere():
    body = glass(100, 100, 100, "glass")
    return svg("instruments_pluviometer_quenta_sphere", "translucent glass filling the canvas, rimmed in brown", 200, 200,
               body)


def description():
    c, r = 150, 104
    level = c + 8
    # The water: below a gentle wave line, inside the sphere.
    wave = (f"M{fmt(c - r)} {fmt(level)} C{fmt(c - 60)} {fmt(level - 14)} {fmt(c - 20)} {fmt(level - 14)} {fmt(c)} {fmt(level)} "
            f"C{fmt(c + 20)} {fmt(level + 14)} {fmt(c + 60)} {fmt(level + 14)} {fmt(c + r)} {fmt(level)} "
            f"L{fmt(c + r)} {fmt(c + r)} L{fmt(c - r)} {fmt(c + r)} Z")
    body = [
        f'<rect width="300" height="300" fill="{SAGE}"/>',
        f'<circle cx="{c}" cy="{c}" r="{r + 18}" fill="{SAGE_DARK}" opacity="0.45"/>',
        "<defs>",
        f'  <clipPath id="inside"><circle cx="{c}" cy="{c}" r="{fmt(r * 0.982)}"/></clipPath>',
        "</defs>",
        f'<path d="{wave}" fill="{WATER}" fill-opacity="0.5" clip-path="url(#inside)"/>',
    ] + glass(c, c, r, "glass")
    return svg("instruments_pluviometer_quenta_description", "the sphere half full of water on the sage panel", 300,
               300, body)


def main():
    write_pictures(
        __doc__,
        {
            "instruments_pluviometer_quenta_sphere": sphere(),
            "instruments_pluviometer_quenta_description": description(),
        },
    )


if __name__ == "__main__":
    main()
