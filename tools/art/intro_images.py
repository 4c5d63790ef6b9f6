#!/usr/bin/env python3
"""Draws the three onboarding emblems into resources/assets/, 64 x 64 like the
condition icons and built from their parts and colours:

    Intro_2  instrument tiles of a dashboard and a plus badge (creating a dashboard)
    Intro_3  sliders and a tile being moved into a free place (customising it)
    Intro_1  a map pin with the account's badge (the account keeps the places)

The onboarding screen shows each one stretched into a square frame over a
moving sky, light or dark, so every emblem stands on its own soft rounded
square and keeps its drawing well inside it.

    tools/art/intro_images.py [--out DIR]
"""

import argparse
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

from condition_icons import (  # noqa: E402
    FOG_DARK,
    RAIN,
    RAIN_DEEP,
    SUN_CORE,
    SUN_RAY,
    Scene,
    cloud,
    drop,
    fmt,
    point,
    sun,
)

SIZE = 64
INK = "#17355F"
PANEL = "#FFFFFF"
LINE = "#DDE3EA"
EDGE = "#A9B4C2"
MAP = "#FFF4D2"
MAP_FOLD = "#FBE9B7"
WATER = "#BFE0FB"


def backdrop(scene):
    """The shared rounded square: a pale sky with a white rim inside and a thin
    dark rim outside, so it stands out from a bright sky as well as a night one."""
    fill = scene.gradient("backdrop", "#EEF7FF", "#C4E0FA")
    scene.add(
        f'<rect x="2" y="3" width="60" height="60" rx="15" fill="{INK}" fill-opacity="0.16"/>',
        f'<rect x="2" y="1.5" width="60" height="60" rx="15" fill="{fill}" stroke="{INK}" stroke-opacity="0.2" '
        'stroke-width="1"/>',
        '<rect x="3.5" y="3" width="57" height="57" rx="13.5" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" '
        'stroke-width="1.2"/>',
    )


def tile(scene, x, y, w, h, r=4.5, fill=PANEL, shadow=True, extra=""):
    """A white card with a short soft shadow under it."""
    if shadow:
        scene.add(
            f'<rect x="{fmt(x)}" y="{fmt(y + 1.4)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'fill="{INK}" fill-opacity="0.14"/>'
        )
    scene.add(
        f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{fill}"{extra}/>'
    )


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc(cx, cy, r, start, end):
    """An open arc path, clockwise on screen from `start` to `end` degrees."""
    sweep = (end - start) % 360
    return (
        f"M{point(*polar(cx, cy, r, start))}"
        f"A{fmt(r)} {fmt(r)} 0 {1 if sweep > 180 else 0} 1 {point(*polar(cx, cy, r, end))}"
    )


def plus_badge(scene, cx, cy, r, colour=RAIN):
    """A round badge with a white plus and a white ring that parts it from what lies under it."""
    arm = 0.5 * r
    scene.add(
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{colour}" stroke="{PANEL}" '
        f'stroke-width="{fmt(0.28 * r)}"/>',
        f'<path d="M{point(cx, cy - arm)}V{fmt(cy + arm)}M{point(cx - arm, cy)}H{fmt(cx + arm)}" stroke="{PANEL}" '
        f'stroke-width="{fmt(0.3 * r)}" stroke-linecap="round"/>',
    )


# ---------------------------------------------------------------- Intro_2


def gauge(scene, cx, cy, r):
    """A dial: a cool-to-warm scale over the lower three quarters and a needle."""
    w = 0.3 * r
    scene.add(
        f'<path d="{arc(cx, cy, r, 135, 270)}" fill="none" stroke="{RAIN}" stroke-width="{fmt(w)}" '
        'stroke-linecap="round"/>',
        f'<path d="{arc(cx, cy, r, 270, 405)}" fill="none" stroke="{SUN_CORE}" stroke-width="{fmt(w)}" '
        'stroke-linecap="round"/>',
    )
    tip = polar(cx, cy, r - 1.2, 315)
    scene.add(
        f'<path d="M{point(cx, cy)}L{point(*tip)}" stroke="{INK}" stroke-width="{fmt(0.22 * r)}" '
        'stroke-linecap="round"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(0.26 * r)}" fill="{SUN_RAY}" stroke="{INK}" '
        f'stroke-width="{fmt(0.12 * r)}"/>',
    )


def thermometer(scene, cx, top, bulb_y, level):
    """A tube with a warm column risen to `level`, a round bulb at the foot and
    a scale beside it."""
    tube, bulb = 2.4, 4.1
    scene.add(
        f'<rect x="{fmt(cx - tube)}" y="{fmt(top)}" width="{fmt(2 * tube)}" height="{fmt(bulb_y - top)}" '
        f'rx="{fmt(tube)}" fill="#F3F6FA" stroke="{FOG_DARK}" stroke-width="1.5"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(bulb_y)}" r="{fmt(bulb)}" fill="{SUN_RAY}" stroke="{FOG_DARK}" '
        'stroke-width="1.5"/>',
        f'<rect x="{fmt(cx - 1.3)}" y="{fmt(level)}" width="2.6" height="{fmt(bulb_y - level)}" rx="1.3" '
        f'fill="{SUN_RAY}"/>',
    )
    ticks = "".join(f"M{point(cx + tube + 2, y)}h2.2" for y in (top + 2.5, top + 5.5, top + 8.5))
    scene.add(f'<path d="{ticks}" stroke="{FOG_DARK}" stroke-width="1.2" stroke-linecap="round"/>')


def intro_dashboard():
    scene = Scene("Onboarding: instrument tiles of a dashboard and a plus badge", SIZE, SIZE)
    backdrop(scene)
    # Two instrument tiles side by side and a wide one with the rain underneath.
    tile(scene, 9, 15, 25, 23)
    tile(scene, 37, 15, 18, 23)
    tile(scene, 9, 41, 46, 13)
    gauge(scene, 21.5, 27.5, 7.5)
    thermometer(scene, 44.5, 18.5, 32, 24)
    for i, h in enumerate((4.5, 7, 3.5, 8, 5.5, 6.5)):
        colour = RAIN if i % 2 else "#8CCBFA"
        scene.add(
            f'<rect x="{fmt(14 + i * 6.4)}" y="{fmt(50.5 - h)}" width="3.6" height="{fmt(h)}" rx="1.4" '
            f'fill="{colour}"/>'
        )
    # The badge that adds an instrument.
    plus_badge(scene, 53, 13, 7)
    return scene


# ---------------------------------------------------------------- Intro_3


def slider(scene, x, y, w, value, colour):
    knob = x + w * value
    scene.add(
        f'<path d="M{point(x, y)}H{fmt(x + w)}" stroke="{LINE}" stroke-width="2.6" stroke-linecap="round"/>',
        f'<path d="M{point(x, y)}H{fmt(knob)}" stroke="{colour}" stroke-width="2.6" stroke-linecap="round"/>',
        f'<circle cx="{fmt(knob)}" cy="{fmt(y)}" r="3.3" fill="{PANEL}" stroke="{colour}" stroke-width="1.8"/>',
    )


def intro_arrange():
    scene = Scene("Onboarding: sliders and a tile being moved into a free place", SIZE, SIZE)
    backdrop(scene)
    # The settings card: three sliders for size, colour and shade.
    tile(scene, 9, 10, 46, 22)
    slider(scene, 15, 16, 34, 0.7, RAIN)
    slider(scene, 15, 21, 34, 0.35, SUN_RAY)
    slider(scene, 15, 26, 34, 0.55, FOG_DARK)
    # Below it a row of places: the first holds the rain tile, the second is free ...
    tile(scene, 9, 37, 17, 17)
    drop(scene, 17.5, 48.5, 1.15)
    scene.add(
        f'<rect x="29.5" y="37" width="17" height="17" rx="4.5" fill="{PANEL}" fill-opacity="0.5" '
        f'stroke="{RAIN}" stroke-opacity="0.7" stroke-width="1.3" stroke-dasharray="2.6 2.2"/>'
    )
    # ... and the sun tile, lifted, on its way into it.
    scene.add('<g transform="rotate(12 46 42)">')
    scene.add(
        f'<rect x="37.5" y="33.5" width="17" height="17" rx="4.5" fill="{INK}" fill-opacity="0.18" '
        'transform="translate(1.2 2.6)"/>'
    )
    tile(scene, 37.5, 33.5, 17, 17, shadow=False, extra=f' stroke="{RAIN}" stroke-width="1.3"')
    sun(scene, 46, 42, 3)
    scene.add("</g>")
    return scene


# ---------------------------------------------------------------- Intro_1


def pin(scene, x, y, r, colour):
    """A place marker whose point is at (x, y) and whose head has radius r."""
    head = y - 1.9 * r
    d = (
        f"M{point(x, y)}C{point(x - 0.3 * r, y - 0.6 * r)} {point(x - r, y - 1.1 * r)} {point(x - r, head)}"
        f"A{fmt(r)} {fmt(r)} 0 0 1 {point(x + r, head)}"
        f"C{point(x + r, y - 1.1 * r)} {point(x + 0.3 * r, y - 0.6 * r)} {point(x, y)}Z"
    )
    scene.add(
        f'<path d="{d}" fill="{colour}" stroke="{RAIN_DEEP}" stroke-width="1.4" stroke-linejoin="round"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(head)}" r="{fmt(0.45 * r)}" fill="{PANEL}"/>',
    )


def person_badge(scene, cx, cy, r):
    """The account: a head and shoulders in a white disc with a blue ring."""
    scene.add(
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{PANEL}" stroke="{RAIN}" '
        f'stroke-width="{fmt(0.2 * r)}"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy - 0.25 * r)}" r="{fmt(0.3 * r)}" fill="{INK}"/>',
        f'<path d="M{point(cx - 0.55 * r, cy + 0.62 * r)}C{point(cx - 0.5 * r, cy + 0.2 * r)} '
        f'{point(cx - 0.25 * r, cy + 0.1 * r)} {point(cx, cy + 0.1 * r)}'
        f'S{point(cx + 0.5 * r, cy + 0.2 * r)} {point(cx + 0.55 * r, cy + 0.62 * r)}Z" fill="{INK}"/>',
    )


def intro_account():
    scene = Scene("Onboarding: a map pin with the account's badge", SIZE, SIZE)
    backdrop(scene)
    # A small map folded in three, with a river across it.
    folds = [
        ((9, 42), (21, 38), (21, 52), (9, 55), MAP),
        ((21, 38), (33, 42), (33, 55), (21, 52), MAP_FOLD),
        ((33, 42), (45, 38), (45, 52), (33, 55), MAP),
    ]
    scene.add(f'<path d="M9 43.5L21 39.5L33 43.5L45 39.5V53.5L33 56.5L21 53.5L9 56.5Z" fill="{INK}" '
              'fill-opacity="0.14"/>')
    for a, b, c, d, colour in folds:
        scene.add(
            f'<path d="M{point(*a)}L{point(*b)}L{point(*c)}L{point(*d)}Z" fill="{colour}" stroke="{EDGE}" '
            'stroke-width="1" stroke-linejoin="round"/>'
        )
    scene.add(
        f'<path d="M9 50C14 48 17 52 21 49.5S29 47 33 50S41 47 45 48.5V52L33 55L21 52L9 55Z" fill="{WATER}" '
        f'stroke="{EDGE}" stroke-width="1" stroke-linejoin="round"/>'
    )
    # The place, with its weather in the cloud behind it.
    cloud(scene, 8, 25, 22, "light", True, edge_width=1.4)
    scene.add(f'<ellipse cx="27" cy="46" rx="4.5" ry="1.5" fill="{INK}" fill-opacity="0.22"/>')
    pin(scene, 27, 46, 9, RAIN)
    # The account that keeps it.
    person_badge(scene, 47, 41, 9)
    return scene


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=root / "resources" / "assets")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, draw in (("Intro_1", intro_account), ("Intro_2", intro_dashboard), ("Intro_3", intro_arrange)):
        (args.out / f"{name}.svg").write_text(draw().svg(), encoding="utf-8")
    print(f"wrote 3 emblems to {args.out}")


if __name__ == "__main__":
    main()
