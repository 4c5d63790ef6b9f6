#!/usr/bin/env python3
"""Draws the three onboarding illustrations into resources/assets/, portrait
390 x 520, with the parts and colours of the condition icons:

    Intro_2  a dashboard of weather instruments (creating a dashboard)
    Intro_3  a phone whose widgets are being arranged (customising it)
    Intro_1  a map with saved places and their weather (the account keeps them)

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
    SUN_CORE,
    SUN_RAY,
    Scene,
    cloud,
    drop,
    fmt,
    moon,
    point,
    sun,
)

W, H = 390, 520
INK = "#17355F"
PANEL = "#FFFFFF"
TILE = "#F3F6FA"
LINE = "#DDE3EA"
EDGE = "#A9B4C2"


def backdrop(scene):
    """The shared page: a soft daytime sky on a rounded card."""
    scene.gradient("page", "#E3F2FF", "#C4E0FA")
    scene.add(f'<rect width="{W}" height="{H}" rx="40" fill="url(#page)"/>')


def card(scene, x, y, w, h, r, fill=PANEL, shadow=True, extra=""):
    if shadow:
        scene.add(
            f'<rect x="{fmt(x)}" y="{fmt(y + 8)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'fill="{INK}" fill-opacity="0.12"/>'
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


def placeholder_lines(scene, x, y, widths, gap=16, height=10):
    """Rounded bars standing in for text (the pictures carry no words)."""
    for i, w in enumerate(widths):
        scene.add(
            f'<rect x="{fmt(x)}" y="{fmt(y + i * gap)}" width="{fmt(w)}" height="{height}" rx="{height / 2:g}" '
            f'fill="{LINE}"/>'
        )


# ---------------------------------------------------------------- Intro_2


def barometer(scene, cx, cy, r):
    scene.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{PANEL}" stroke="{EDGE}" stroke-width="4"/>')
    scene.add(
        f'<path d="{arc(cx, cy, r - 12, 150, 270)}" fill="none" stroke="{RAIN}" stroke-width="8" '
        'stroke-linecap="round"/>',
        f'<path d="{arc(cx, cy, r - 12, 270, 390)}" fill="none" stroke="{SUN_CORE}" stroke-width="8" '
        'stroke-linecap="round"/>',
    )
    tip = polar(cx, cy, r - 16, 305)
    scene.add(
        f'<path d="M{point(cx, cy)}L{point(*tip)}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="7" fill="{SUN_RAY}" stroke="{INK}" stroke-width="3"/>',
    )


def thermometer(scene, cx, top, bottom):
    scene.add(
        f'<rect x="{fmt(cx - 11)}" y="{fmt(top)}" width="22" height="{fmt(bottom - top)}" rx="11" fill="{PANEL}" '
        f'stroke="{EDGE}" stroke-width="4"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(bottom)}" r="16" fill="{SUN_RAY}" stroke="{EDGE}" stroke-width="4"/>',
        f'<rect x="{fmt(cx - 5)}" y="{fmt(top + 26)}" width="10" height="{fmt(bottom - top - 20)}" rx="5" '
        f'fill="{SUN_RAY}"/>',
    )
    ticks = "".join(f"M{point(cx + 20, y)}h10" for y in range(int(top + 12), int(bottom - 12), 14))
    scene.add(f'<path d="{ticks}" stroke="{EDGE}" stroke-width="3" stroke-linecap="round"/>')


def compass(scene, cx, cy, r):
    scene.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{PANEL}" stroke="{EDGE}" stroke-width="4"/>')
    ticks = "".join(
        f"M{point(*polar(cx, cy, r - 6, a))}L{point(*polar(cx, cy, r - 13, a))}" for a in range(0, 360, 45)
    )
    scene.add(f'<path d="{ticks}" stroke="{EDGE}" stroke-width="3" stroke-linecap="round"/>')
    heading = -50
    tip, tail = polar(cx, cy, r - 10, heading), polar(cx, cy, r - 10, heading + 180)
    left, right = polar(cx, cy, 9, heading - 90), polar(cx, cy, 9, heading + 90)
    scene.add(
        f'<path d="M{point(*tip)}L{point(*left)}L{point(*right)}Z" fill="{SUN_RAY}" stroke="{SUN_RAY}" '
        'stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M{point(*tail)}L{point(*left)}L{point(*right)}Z" fill="{EDGE}" stroke="{EDGE}" '
        'stroke-width="2" stroke-linejoin="round"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="5" fill="{PANEL}" stroke="{INK}" stroke-width="3"/>',
    )


def rain_bars(scene, x, baseline, heights):
    for i, h in enumerate(heights):
        colour = RAIN if i % 2 else "#8CCBFA"
        scene.add(
            f'<rect x="{fmt(x + i * 24)}" y="{fmt(baseline - h)}" width="16" height="{fmt(h)}" rx="6" fill="{colour}"/>'
        )
    scene.add(f'<path d="M{point(x - 6, baseline + 6)}h{fmt(24 * len(heights) + 4)}" stroke="{LINE}" '
              'stroke-width="4" stroke-linecap="round"/>')


def intro_dashboard():
    scene = Scene("Onboarding: a dashboard of weather instruments", W, H)
    backdrop(scene)
    sun(scene, 80, 72, 28)
    cloud(scene, 222, 100, 124, "light", True, edge_width=3)
    card(scene, 28, 132, 334, 352, 28)
    card(scene, 44, 148, 145, 122, 20, TILE, shadow=False)
    card(scene, 201, 148, 145, 122, 20, TILE, shadow=False)
    card(scene, 44, 282, 145, 122, 20, TILE, shadow=False)
    card(scene, 201, 282, 145, 122, 20, TILE, shadow=False)
    card(scene, 44, 416, 302, 52, 18, TILE, shadow=False)
    barometer(scene, 116.5, 212, 46)
    thermometer(scene, 262, 166, 238)
    drop(scene, 314, 196, 2.6)
    compass(scene, 116.5, 343, 46)
    rain_bars(scene, 222, 382, (38, 62, 28, 74, 50))
    # A day's temperature curve with its warmest hour marked.
    scene.add(
        f'<path d="M64 452C96 426 124 424 150 436S206 462 236 446S290 420 326 432" fill="none" stroke="{SUN_RAY}" '
        'stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="294" cy="426" r="7" fill="{SUN_CORE}" stroke="{SUN_RAY}" stroke-width="3"/>',
    )
    # The button that adds an instrument.
    scene.add(
        f'<circle cx="344" cy="136" r="28" fill="{RAIN}" stroke="{PANEL}" stroke-width="6"/>',
        f'<path d="M344 122V150M330 136H358" stroke="{PANEL}" stroke-width="6" stroke-linecap="round"/>',
    )
    return scene


# ---------------------------------------------------------------- Intro_3


def slider(scene, x, y, w, value, colour):
    knob = x + w * value
    scene.add(
        f'<path d="M{point(x, y)}H{fmt(x + w)}" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>',
        f'<path d="M{point(x, y)}H{fmt(knob)}" stroke="{colour}" stroke-width="8" stroke-linecap="round"/>',
        f'<circle cx="{fmt(knob)}" cy="{fmt(y)}" r="9" fill="{PANEL}" stroke="{colour}" stroke-width="4"/>',
    )


def intro_phone():
    scene = Scene("Onboarding: a phone whose widgets are being arranged", W, H)
    backdrop(scene)
    scene.gradient("screen", "#6CC3FA", "#1F78D1")
    # The phone.
    scene.add(
        f'<rect x="105" y="44" width="184" height="440" rx="36" fill="{INK}" fill-opacity="0.12" '
        'transform="translate(0 8)"/>',
        f'<rect x="105" y="44" width="184" height="440" rx="36" fill="{INK}"/>',
        '<rect x="117" y="58" width="160" height="412" rx="26" fill="url(#screen)"/>',
        f'<rect x="172" y="66" width="50" height="12" rx="6" fill="{INK}"/>',
    )
    # Today: the big widget.
    card(scene, 129, 92, 136, 108, 20, PANEL, shadow=False, extra=' fill-opacity="0.95"')
    sun(scene, 160, 128, 13)
    cloud(scene, 150, 160, 50, "light", True, edge_width=2)
    placeholder_lines(scene, 208, 124, (44, 30, 38))
    # Two small widgets: rain and tonight; the second place is still empty.
    card(scene, 129, 212, 62, 62, 16, PANEL, shadow=False, extra=' fill-opacity="0.95"')
    drop(scene, 160, 250, 2.4)
    scene.add(
        '<rect x="203" y="212" width="62" height="62" rx="16" fill="#FFFFFF" fill-opacity="0.18" '
        'stroke="#FFFFFF" stroke-width="3" stroke-dasharray="8 6"/>'
    )
    # The hours: a row of small suns and clouds.
    card(scene, 129, 286, 136, 74, 18, PANEL, shadow=False, extra=' fill-opacity="0.95"')
    sun(scene, 150, 318, 7)
    sun(scene, 182, 318, 7)
    cloud(scene, 200, 328, 26, "back", True, edge_width=1.5)
    cloud(scene, 231, 328, 26, "back", True, edge_width=1.5)
    placeholder_lines(scene, 141, 340, (112,), height=8)
    # Wind.
    card(scene, 129, 372, 136, 62, 18, PANEL, shadow=False, extra=' fill-opacity="0.95"')
    scene.add(
        f'<path d="M146 394H214A10 10 0 1 0 204 384M146 412H236A9 9 0 1 1 227 421" fill="none" stroke="{FOG_DARK}" '
        'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
    )
    # The widget being dragged into the empty place: tonight's moon.
    scene.add('<g transform="rotate(10 318 186)">')
    card(scene, 278, 146, 84, 84, 20)
    moon(scene, 316, 190, 22, sky=False)
    scene.add("</g>")
    scene.add(
        f'<path d="M286 252C270 262 262 250 262 244" fill="none" stroke="{PANEL}" stroke-width="4" '
        'stroke-linecap="round" stroke-dasharray="2 9"/>'
    )
    # The controls: sliders for sizes and colours.
    card(scene, 20, 318, 124, 128, 22)
    slider(scene, 42, 352, 80, 0.7, RAIN)
    slider(scene, 42, 384, 80, 0.35, SUN_RAY)
    slider(scene, 42, 416, 80, 0.55, FOG_DARK)
    return scene


# ---------------------------------------------------------------- Intro_1


def pin(scene, x, y, colour):
    """A place marker whose point is at (x, y)."""
    d = (
        f"M{point(x, y)}C{point(x - 6, y - 14)} {point(x - 22, y - 24)} {point(x - 22, y - 40)}"
        f"A22 22 0 0 1 {point(x + 22, y - 40)}C{point(x + 22, y - 24)} {point(x + 6, y - 14)} {point(x, y)}Z"
    )
    scene.add(
        f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="12" ry="4" fill="{INK}" fill-opacity="0.18"/>',
        f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y - 40)}" r="9" fill="{PANEL}"/>',
    )


def badge(scene, x, y):
    """A white bubble above a pin that shows the place's weather."""
    scene.add(
        f'<rect x="{fmt(x - 30)}" y="{fmt(y - 26)}" width="60" height="46" rx="16" fill="{PANEL}" '
        f'stroke="{LINE}" stroke-width="3"/>'
    )


def intro_map():
    scene = Scene("Onboarding: a map with saved places and their weather", W, H)
    backdrop(scene)
    sun(scene, 76, 70, 24)
    cloud(scene, 244, 96, 110, "light", True, edge_width=3)
    # A map folded in three.
    panels = [
        ((36, 146), (148, 128), (148, 444), (36, 462), "#FFF4D2"),
        ((148, 128), (252, 146), (252, 462), (148, 444), "#FBE9B7"),
        ((252, 146), (354, 128), (354, 444), (252, 462), "#FFF4D2"),
    ]
    scene.add(
        '<path d="M36 154L148 136L252 154L354 136V452L252 470L148 452L36 470Z" '
        f'fill="{INK}" fill-opacity="0.12"/>'
    )
    for a, b, c, d, colour in panels:
        scene.add(
            f'<path d="M{point(*a)}L{point(*b)}L{point(*c)}L{point(*d)}Z" fill="{colour}" stroke="{EDGE}" '
            'stroke-width="3" stroke-linejoin="round"/>'
        )
    # Water: a lake and a river running across the folds.
    scene.add(
        '<path d="M36 372C84 360 110 392 150 384S214 330 252 346S316 392 354 372V444L252 462L148 444L36 462Z" '
        f'fill="#BFE0FB" stroke="{EDGE}" stroke-width="3" stroke-linejoin="round"/>',
        '<ellipse cx="300" cy="214" rx="34" ry="22" fill="#BFE0FB" stroke="#9FD2FA" stroke-width="3"/>',
        # Roads.
        '<path d="M36 250C110 232 170 290 252 262S330 232 354 240M120 131V446" fill="none" stroke="#FFFFFF" '
        'stroke-width="8" stroke-linecap="round"/>',
    )
    # The route between the saved places.
    scene.add(
        f'<path d="M96 304C130 268 170 250 200 232S270 300 296 330" fill="none" stroke="{INK}" stroke-width="4" '
        'stroke-linecap="round" stroke-dasharray="3 10"/>'
    )
    # Three places, each with its weather.
    pin(scene, 96, 312, RAIN)
    pin(scene, 200, 240, SUN_CORE)
    pin(scene, 296, 338, SUN_RAY)
    badge(scene, 96, 236)
    cloud(scene, 76, 244, 40, "light", True, edge_width=2)
    drop(scene, 104, 251, 1.0)
    badge(scene, 200, 164)
    sun(scene, 200, 160, 10)
    badge(scene, 296, 262)
    moon(scene, 294, 260, 13, sky=False)
    # The account that keeps them.
    scene.add(
        f'<circle cx="318" cy="440" r="46" fill="{PANEL}" stroke="{RAIN}" stroke-width="7"/>',
        f'<circle cx="318" cy="426" r="14" fill="{INK}"/>',
        f'<path d="M293 466C294 450 305 443 318 443S342 450 343 466Z" fill="{INK}"/>',
    )
    return scene


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=root / "resources" / "assets")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, draw in (("Intro_1", intro_map), ("Intro_2", intro_dashboard), ("Intro_3", intro_phone)):
        (args.out / f"{name}.svg").write_text(draw().svg(), encoding="utf-8")
    print(f"wrote 3 illustrations to {args.out}")


if __name__ == "__main__":
    main()
