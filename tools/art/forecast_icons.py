#!/usr/bin/env python3
"""Draws the hourly forecast strip's sun cells into resources/assets/.

`sunrise` and `sunset` stand between the condition icons of the strip, so they
are drawn on the same 64 x 64 canvas with the same sun: a half sun resting on
the horizon, its rays above it, and an arrow that rises out of it at sunrise
and sinks into it at sunset. Run it after a change and commit the output:

    tools/art/forecast_icons.py [--out DIR]
"""

import argparse
import math
import pathlib

SUN_CORE = "#FFC83D"
SUN_RAY = "#FF9F1C"
DUSK = "#FF7A45"
HORIZON = "#A9B4C2"

CENTRE_X, HORIZON_Y = 32, 42
SUN_RADIUS = 12


def fmt(value):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def rays():
    """Five rays over the upper half of the sun, from left to right."""
    parts = []
    for degrees in (160, 125, 90, 55, 20):
        a = math.radians(degrees)
        inner, outer = SUN_RADIUS + 4, SUN_RADIUS + 9
        x0, y0 = CENTRE_X + inner * math.cos(a), HORIZON_Y - inner * math.sin(a)
        x1, y1 = CENTRE_X + outer * math.cos(a), HORIZON_Y - outer * math.sin(a)
        parts.append(f"M{fmt(x0)} {fmt(y0)}L{fmt(x1)} {fmt(y1)}")
    return "".join(parts)


def half_sun():
    left, right = CENTRE_X - SUN_RADIUS, CENTRE_X + SUN_RADIUS
    return (f'<path d="M{fmt(left)} {fmt(HORIZON_Y)}A{SUN_RADIUS} {SUN_RADIUS} 0 0 1 {fmt(right)} {fmt(HORIZON_Y)}Z" '
            f'fill="{SUN_CORE}" stroke="{SUN_RAY}" stroke-width="1.56" stroke-linejoin="round"/>')


def arrow(up, colour):
    """A short arrow below the horizon: pointing up out of it, or down into it."""
    top, bottom = 47, 58
    tip, tail = (top, bottom) if up else (bottom, top)
    head = 4 if up else -4
    return (f'<path d="M{CENTRE_X} {tail}L{CENTRE_X} {tip}M{CENTRE_X - 4} {tip + head}L{CENTRE_X} {tip}'
            f'L{CENTRE_X + 4} {tip + head}" fill="none" stroke="{colour}" stroke-width="3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def icon(title, up):
    colour = SUN_RAY if up else DUSK
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">',
        f"  <!-- {title} -->",
        f'  <path d="{rays()}" stroke="{SUN_RAY}" stroke-width="3.38" stroke-linecap="round"/>',
        "  " + half_sun(),
        f'  <path d="M8 {HORIZON_Y}L56 {HORIZON_Y}" stroke="{HORIZON}" stroke-width="3" stroke-linecap="round"/>',
        "  " + arrow(up, colour),
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default = pathlib.Path(__file__).resolve().parents[2] / "resources" / "assets"
    parser.add_argument("--out", type=pathlib.Path, default=default)
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    for name, title, up in (("sunrise", "Sunrise", True), ("sunset", "Sunset", False)):
        (out / f"{name}.svg").write_text(icon(title, up))


if __name__ == "__main__":
    main()
