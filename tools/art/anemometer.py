#!/usr/bin/env python3
"""Draws the anemometer's dial into resources/assets/: the five scales "Anemometer_kmh",
"Anemometer_mph", "Anemometer_ms", "Anemometer_knots" and "Anemometer_beaufort", the compass
ring "Anemometer_compass", the downwind arrow "Anemometer_direction" and the needle
"Anemometer_needle".

They share one 200 x 200 canvas and its centre, so that the tile, which scales every layer
to fit the same room, turns the needle and the arrow about the dial's centre. Every scale
starts at 12 o'clock, where the unturned needle points, and runs clockwise as the tile turns
the needle: 3 degrees a km/h, mph or knot (0 to 110, held at 330 degrees), 6 degrees a m/s
(0 to 55) and 15 degrees a Beaufort class (0 to 17). The compass ring lies outside the
scale with north marked red; the arrow, unturned, points to north on that ring, and the tile
turns it to where the wind blows.

    tools/art/anemometer.py [--out DIR]
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dial import arc_path, fmt, needle_path, numeral, polar, sector_path, svg, ticks_path, write_pictures  # noqa: E402

SIDE = 200
C = SIDE / 2
HIGHEST = 330  # the needle's last angle

FACE = "#F4F6F8"
RIM = "#A9B4C2"
RIM_DARK = "#6B788C"
INK = "#17355F"
SCALE = "#3DA5F4"
STRONG = "#FF9F1C"   # the strong winds' end of the scale
NORTH = "#FF3B30"
ARROW = "#FF9F1C"
NEEDLE = "#17355F"

# Per scale: degrees a unit, the last value, the labelled values, the ticks, where strong wind
# begins (about 50 km/h, Beaufort 7).
UNITS = {
    "Anemometer_kmh": dict(per=3, last=110, labels=range(0, 101, 20), major=10, minor=2, strong=50),
    "Anemometer_mph": dict(per=3, last=110, labels=range(0, 101, 20), major=10, minor=2, strong=31),
    "Anemometer_knots": dict(per=3, last=110, labels=range(0, 101, 20), major=10, minor=2, strong=27),
    "Anemometer_ms": dict(per=6, last=55, labels=range(0, 51, 10), major=5, minor=1, strong=14),
    "Anemometer_beaufort": dict(per=15, last=17, labels=range(0, 18, 2), major=1, minor=None, strong=7),
}


def steps(last, step):
    n, values = 0, []
    while n * step <= last + 1e-9:
        values.append(n * step)
        n += 1
    return values


def scale(name, unit):
    per = unit["per"]
    end = min(unit["last"] * per, HIGHEST)
    body = [
        f'<circle cx="{C}" cy="{C}" r="97" fill="{RIM}"/>',
        f'<circle cx="{C}" cy="{C}" r="84" fill="{FACE}" stroke="{RIM_DARK}" stroke-width="1.5"/>',
        f'<path d="{sector_path(C, C, 73, 77, unit["strong"] * per, end)}" fill="{STRONG}"/>',
        f'<path d="{arc_path(C, C, 75, 0, unit["strong"] * per)}" fill="none" stroke="{SCALE}" stroke-width="4"/>',
    ]
    if unit["minor"]:
        minor = [v * per for v in steps(unit["last"], unit["minor"])]
        body.append(f'<path d="{ticks_path(C, C, 65, 71, minor)}" stroke="{INK}" stroke-width="1.1" stroke-linecap="round"/>')
    major = [v * per for v in steps(unit["last"], unit["major"])]
    body.append(f'<path d="{ticks_path(C, C, 61, 71, major)}" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>')
    for v in unit["labels"]:
        x, y = polar(C, C, 49, v * per)
        text = str(v)
        body += numeral(text, x, y, 10 if len(text) <= 2 else 9, 1.7, INK)
    return svg(name, f"from 0 at 12 o'clock, {per} degrees a unit, to {unit['last']}", SIDE, SIDE, body)


def compass():
    body = [
        f'<path d="{ticks_path(C, C, 87, 95, [45, 135, 225, 315])}" stroke="{FACE}" stroke-width="1.6" stroke-linecap="round"/>',
        f'<path d="{ticks_path(C, C, 85, 96, [90, 180, 270])}" stroke="{FACE}" stroke-width="3" stroke-linecap="round"/>',
    ]
    # North: a red wedge at the top of the ring.
    tip, left, right = polar(C, C, 96, 0), polar(C, C, 86, -5), polar(C, C, 86, 5)
    body.append(f'<path d="M{fmt(tip[0])} {fmt(tip[1])} L{fmt(right[0])} {fmt(right[1])} L{fmt(left[0])} {fmt(left[1])} Z" '
                f'fill="{NORTH}" stroke="{NORTH}" stroke-width="1" stroke-linejoin="round"/>')
    return svg("Anemometer_compass", "the compass ring outside the scale, north red at the top", SIDE, SIDE, body)


def direction():
    # An arrowhead riding the ring, pointing out of the dial, and its tail towards the centre.
    tip, left, right = polar(C, C, 99, 0), polar(C, C, 84, -8), polar(C, C, 84, 8)
    notch = polar(C, C, 88, 0)
    body = [
        f'<path d="M{fmt(tip[0])} {fmt(tip[1])} L{fmt(right[0])} {fmt(right[1])} L{fmt(notch[0])} {fmt(notch[1])} '
        f'L{fmt(left[0])} {fmt(left[1])} Z" fill="{ARROW}" stroke="{RIM_DARK}" stroke-width="1.2" stroke-linejoin="round"/>',
    ]
    return svg("Anemometer_direction", "pointing to north when not turned, turned to where the wind blows", SIDE, SIDE, body)


def needle():
    d = needle_path(C, C, 72, 18, 4, 0)
    tip = polar(C, C, 62, 0)
    body = [
        f'<path d="{d}" fill="{NEEDLE}" stroke="{NEEDLE}" stroke-width="1" stroke-linejoin="round"/>',
        f'<circle cx="{fmt(tip[0])}" cy="{fmt(tip[1])}" r="3" fill="{NORTH}"/>',
        f'<circle cx="{C}" cy="{C}" r="9" fill="{NEEDLE}"/>',
        f'<circle cx="{C}" cy="{C}" r="3.5" fill="{STRONG}"/>',
    ]
    return svg("Anemometer_needle", "upright at 0 when not turned, about the dial's centre", SIDE, SIDE, body)


def main():
    pictures = {name: scale(name, unit) for name, unit in UNITS.items()}
    pictures["Anemometer_compass"] = compass()
    pictures["Anemometer_direction"] = direction()
    pictures["Anemometer_needle"] = needle()
    write_pictures(__doc__, pictures)


if __name__ == "__main__":
    main()
