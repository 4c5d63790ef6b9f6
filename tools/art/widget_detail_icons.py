#!/usr/bin/env python3
"""Draws the widget extension's nine detail pictures into widget/resources/assets/.

feelslike, humidity, maxtemp, mintemp, pressure, rain, sunrise, sunset and wind, 64 x 64, in the
condition icons' palette and flat style. The extension's condition pictures are the app's own
(resources/assets/<code>_day.svg ...), copied into its bundle by the build.

    tools/art/widget_detail_icons.py [--out DIR]
"""

import argparse
import pathlib

SUN_CORE = "#FFC83D"
SUN_RAY = "#FF9F1C"
RAIN = "#3DA5F4"
RAIN_DEEP = "#2388D8"
WIND = "#A9B4C2"
WARM = "#FF6B4A"
COLD = "#5BB8F5"
GLASS = "#E8EDF2"
EDGE = "#7F8C9E"
DIAL = "#DDE3EA"


def svg(title, body):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
        f"  <title>{title}</title>\n{body}</svg>\n"
    )


def thermometer(fill, arrow=None):
    parts = [
        f'  <rect x="26" y="8" width="12" height="36" rx="6" fill="{GLASS}" stroke="{EDGE}" stroke-width="2"/>',
        f'  <circle cx="32" cy="48" r="9" fill="{fill}" stroke="{EDGE}" stroke-width="2"/>',
        f'  <rect x="29.5" y="22" width="5" height="24" rx="2.5" fill="{fill}"/>',
    ]
    if arrow == "up":
        parts.append(f'  <path d="M48 26 L48 10 M42 16 L48 10 L54 16" fill="none" stroke="{fill}" '
                     'stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    if arrow == "down":
        parts.append(f'  <path d="M48 10 L48 26 M42 20 L48 26 L54 20" fill="none" stroke="{fill}" '
                     'stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    if arrow == "person":
        parts.append(f'  <circle cx="49" cy="14" r="4" fill="{SUN_RAY}"/>')
        parts.append(f'  <path d="M49 20 L49 34 M43 26 L55 26 M49 34 L44 44 M49 34 L54 44" fill="none" '
                     f'stroke="{SUN_RAY}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')
    return "\n".join(parts) + "\n"


def drop(x, y, scale, color):
    return (f'  <path d="M{x} {y - 14 * scale} C{x + 10 * scale} {y - 2 * scale} {x + 10 * scale} {y + 8 * scale} '
            f'{x} {y + 8 * scale} C{x - 10 * scale} {y + 8 * scale} {x - 10 * scale} {y - 2 * scale} {x} '
            f'{y - 14 * scale} Z" fill="{color}"/>\n')


def half_sun(arrow_up):
    rays = "".join(
        f'  <path d="M{32 + 16 * c} {40 - 16 * s} L{32 + 22 * c} {40 - 22 * s}" stroke="{SUN_RAY}" '
        'stroke-width="3" stroke-linecap="round"/>\n'
        for c, s in ((1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0)))
    arrow = ("M32 62 L32 50 M27 55 L32 50 L37 55" if arrow_up else "M32 48 L32 60 M27 55 L32 60 L37 55")
    return (rays + f'  <path d="M19 40 A13 13 0 0 1 45 40 Z" fill="{SUN_CORE}"/>\n'
            f'  <path d="M8 44 L56 44" stroke="{EDGE}" stroke-width="3" stroke-linecap="round"/>\n'
            f'  <path d="{arrow}" fill="none" stroke="{SUN_RAY}" stroke-width="3" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n')


PICTURES = {
    "feelslike": thermometer(WARM, "person"),
    "maxtemp": thermometer(WARM, "up"),
    "mintemp": thermometer(COLD, "down"),
    "humidity": drop(32, 36, 1.9, RAIN) + f'  <circle cx="26" cy="38" r="4" fill="{RAIN_DEEP}" opacity="0.5"/>\n',
    "rain": drop(20, 30, 1.0, RAIN) + drop(44, 30, 1.0, RAIN) + drop(32, 50, 1.0, RAIN_DEEP),
    "pressure": (f'  <circle cx="32" cy="32" r="24" fill="{DIAL}" stroke="{EDGE}" stroke-width="3"/>\n'
                 f'  <path d="M32 32 L46 20" stroke="{WARM}" stroke-width="3.5" stroke-linecap="round"/>\n'
                 f'  <circle cx="32" cy="32" r="4" fill="{EDGE}"/>\n'),
    "sunrise": half_sun(True),
    "sunset": half_sun(False),
    "wind": (f'  <path d="M8 24 L40 24 C48 24 50 14 43 12 C38 11 36 16 38 18" fill="none" stroke="{WIND}" '
             'stroke-width="4" stroke-linecap="round"/>\n'
             f'  <path d="M8 36 L48 36 C56 36 58 46 51 48 C46 49 44 44 46 42" fill="none" stroke="{WIND}" '
             'stroke-width="4" stroke-linecap="round"/>\n'
             f'  <path d="M14 46 L30 46" stroke="{WIND}" stroke-width="4" stroke-linecap="round"/>\n'),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent.parent.parent
    parser.add_argument("--out", type=pathlib.Path, default=here / "widget" / "resources" / "assets")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, body in PICTURES.items():
        (args.out / f"{name}.svg").write_text(svg(name, body))


if __name__ == "__main__":
    main()
