#!/usr/bin/env python3
"""Draws the app icons into resources/assets/: the primary icon "AppIcon", its
preview "ActualIcon" (the same drawing) and the alternate icons "First",
"Premium" and "ProIcon" (each also its own preview).

All of them show one mark on a full 1024 x 1024 square (the platform rounds
the corners): a weather vane whose arrow crosses the sun, standing on a cloud.
The variants only change the colours.

    tools/art/app_icons.py [--out DIR]
"""

import argparse
import math
import pathlib

# The cloud of the condition icons, scaled to the icon square.
CLOUD = (
    "M309.83 812A97.83 97.83 0 1 1 317.59 616.66A150 150 0 0 1 596.24 560.9"
    "A110.87 110.87 0 0 1 701.4 590.26A110.87 110.87 0 0 1 701.13 812Z"
)
# The vane: a swallow-tailed fin, the shaft and the arrowhead, pointing east.
ARROW = "M170 164L330 232H710V172L854 250L710 328V268H330L170 336L236 250Z"
POLE = "M494 250H530V640H494Z"
SUN = (578, 500, 190)
PIVOT = (512, 250)

VARIANTS = {
    # The primary icon: the condition icons' colours on a daytime sky.
    "AppIcon": dict(
        sky=("#6CC3FA", "#1F78D1"),
        sun="#FFC83D", sun_edge="#FF9F1C", rays=None,
        cloud=("#FFFFFF", "#DDE3EA"), cloud_edge="#C3CCD7",
        vane="#17355F", pivot="#FF9F1C",
    ),
    # The original look: bright paper, a rayed sun and a rain-blue cloud.
    "First": dict(
        sky=("#FFFFFF", "#E8F4FF"),
        sun="#FFC83D", sun_edge="#FF9F1C", rays="#FF9F1C",
        cloud=("#5DB6F7", "#3DA5F4"), cloud_edge="#2388D8",
        vane="#17355F", pivot="#FFC83D",
    ),
    # Gold on deep blue.
    "Premium": dict(
        sky=("#1C3B78", "#0A1733"),
        sun="#FFC83D", sun_edge="#FFE08A", rays=None,
        cloud=("#1A3670", "#0F2249"), cloud_edge="#FFC83D",
        vane="#FFD46B", pivot="#0F2249", vane_edge="#0F2249",
        halo="#FFC83D",
    ),
    # Dark with one bright accent.
    "ProIcon": dict(
        sky=("#2A323F", "#0E1117"),
        sun="#1A1F28", sun_edge="#2EE6FF", rays=None,
        cloud=("#4A5568", "#2A323F"), cloud_edge="#6B788C",
        vane="#F2F5F8", pivot="#2EE6FF",
    ),
}


def rays(colour):
    """Short rounded rays around the sun, one path."""
    cx, cy, r = SUN
    parts = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        inner, outer = r + 40, r + 84
        parts.append(
            f"M{cx + inner * math.cos(a):.0f} {cy + inner * math.sin(a):.0f}"
            f"L{cx + outer * math.cos(a):.0f} {cy + outer * math.sin(a):.0f}"
        )
    return f'  <path d="{"".join(parts)}" stroke="{colour}" stroke-width="34" stroke-linecap="round"/>'


def icon(name, v):
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024" width="1024" height="1024">',
        f"  <!-- {name}: a weather vane over the sun and a cloud -->",
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
        f'      <stop offset="0" stop-color="{v["sky"][0]}"/>',
        f'      <stop offset="1" stop-color="{v["sky"][1]}"/>',
        "    </linearGradient>",
        '    <linearGradient id="cloud" x1="0" y1="0" x2="0" y2="1">',
        f'      <stop offset="0.3" stop-color="{v["cloud"][0]}"/>',
        f'      <stop offset="1" stop-color="{v["cloud"][1]}"/>',
        "    </linearGradient>",
    ]
    if "halo" in v:
        lines += [
            '    <radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">',
            f'      <stop offset="0.55" stop-color="{v["halo"]}" stop-opacity="0.35"/>',
            f'      <stop offset="1" stop-color="{v["halo"]}" stop-opacity="0"/>',
            "    </radialGradient>",
        ]
    lines += ["  </defs>", '  <rect width="1024" height="1024" fill="url(#sky)"/>']
    if "halo" in v:
        lines.append(f'  <circle cx="{SUN[0]}" cy="{SUN[1]}" r="{SUN[2] + 150}" fill="url(#halo)"/>')
    if v["rays"]:
        lines.append(rays(v["rays"]))
    lines += [
        f'  <circle cx="{SUN[0]}" cy="{SUN[1]}" r="{SUN[2]}" fill="{v["sun"]}" stroke="{v["sun_edge"]}" '
        'stroke-width="24"/>',
        *(
            [
                f'  <path d="{POLE}{ARROW}" fill="none" stroke="{v["vane_edge"]}" stroke-width="52" '
                'stroke-linejoin="round"/>'
            ]
            if "vane_edge" in v
            else []
        ),
        f'  <path d="{POLE}" fill="{v["vane"]}"/>',
        f'  <path d="{ARROW}" fill="{v["vane"]}" stroke="{v["vane"]}" stroke-width="20" stroke-linejoin="round"/>',
        f'  <circle cx="{PIVOT[0]}" cy="{PIVOT[1]}" r="44" fill="{v["pivot"]}" stroke="{v["vane"]}" stroke-width="20"/>',
        f'  <path d="{CLOUD}" fill="url(#cloud)" stroke="{v["cloud_edge"]}" stroke-width="18" '
        'stroke-linejoin="round"/>',
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=root / "resources" / "assets")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, colours in VARIANTS.items():
        (args.out / f"{name}.svg").write_text(icon(name, colours), encoding="utf-8")
    # The picker's preview of the primary icon is the primary icon itself.
    (args.out / "ActualIcon.svg").write_text(icon("AppIcon", VARIANTS["AppIcon"]), encoding="utf-8")
    # The rating prompt's header shows the app icon too.
    (args.out / "Settings_app_icon.svg").write_text(icon("AppIcon", VARIANTS["AppIcon"]), encoding="utf-8")
    print(f"wrote {len(VARIANTS) + 2} icons to {args.out}")


if __name__ == "__main__":
    main()
