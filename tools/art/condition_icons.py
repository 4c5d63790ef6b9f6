#!/usr/bin/env python3
"""Draws the weather condition icons into resources/assets/.

Every icon is composed from the same parts (sun, moon, clouds, drops, flakes,
sleet, ice pellets, lightning, fog bands, wind) on a 64 x 64 canvas, so the 97
files share one look. Run it after changing a part or a recipe and commit the
output with it:

    tools/art/condition_icons.py [--out DIR]

The asset numbers are the weather service's codes plus 887; "0000" is the
picture for a code the app does not know.
"""

import argparse
import math
import pathlib

# ---------------------------------------------------------------- palette

SUN_CORE = "#FFC83D"
SUN_RAY = "#FF9F1C"
MOON = "#F4E9B8"
MOON_EDGE = "#D9C37A"
NIGHT_SKY = "#5B74AD"
RAIN = "#3DA5F4"
RAIN_DEEP = "#2388D8"
SNOW = "#E8F4FF"
THUNDER = "#FFD43B"
FOG_DARK = "#A9B4C2"
FOG_LIGHT = "#C9D1DC"
WIND = "#A9B4C2"
UNKNOWN = "#A9B4C2"

# Cloud tones: (top, bottom, edge) of a vertical gradient, by day and by night.
CLOUD_TONES = {
    ("light", True): ("#FFFFFF", "#DDE3EA", "#C3CCD7"),
    ("back", True): ("#DDE3EA", "#A9B4C2", "#A9B4C2"),
    ("dark", True): ("#A9B4C2", "#7F8C9E", "#7F8C9E"),
    ("light", False): ("#E4E9F0", "#AEB9C8", "#9DA9B9"),
    ("back", False): ("#A9B4C2", "#7C889B", "#7C889B"),
    ("dark", False): ("#8592A5", "#5C687C", "#5C687C"),
}


def fmt(value):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def point(x, y):
    return f"{fmt(x)} {fmt(y)}"


class Scene:
    """One icon: gradient definitions plus the drawing, back to front."""

    def __init__(self, title, width=64, height=64):
        self.title = title
        self.width, self.height = width, height
        self.defs = {}
        self.body = []

    def glow(self, gid, colour, opacity):
        """A radial fade from `colour` in the middle to nothing at the rim."""
        self.defs[gid] = (
            f'    <radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">\n'
            f'      <stop offset="0.45" stop-color="{colour}" stop-opacity="{opacity}"/>\n'
            f'      <stop offset="1" stop-color="{colour}" stop-opacity="0"/>\n'
            f"    </radialGradient>"
        )
        return f"url(#{gid})"

    def gradient(self, gid, top, bottom):
        self.defs[gid] = (
            f'    <linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">\n'
            f'      <stop offset="0.35" stop-color="{top}"/>\n'
            f'      <stop offset="1" stop-color="{bottom}"/>\n'
            f"    </linearGradient>"
        )
        return f"url(#{gid})"

    def add(self, *elements):
        self.body.extend(elements)

    def svg(self):
        w, h = self.width, self.height
        lines = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">']
        lines.append(f"  <!-- {self.title} -->")
        if self.defs:
            lines.append("  <defs>")
            lines.extend(self.defs[k] for k in sorted(self.defs))
            lines.append("  </defs>")
        lines.extend("  " + element for element in self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- geometry


def circle_crossings(a, b):
    """The two points where circles (x, y, r) cross, y growing downwards: the
    first lies to the left of the line from a's centre to b's."""
    (x0, y0, r0), (x1, y1, r1) = a, b
    d = math.hypot(x1 - x0, y1 - y0)
    along = (r0 * r0 - r1 * r1 + d * d) / (2 * d)
    h = math.sqrt(max(r0 * r0 - along * along, 0.0))
    mx, my = x0 + along * (x1 - x0) / d, y0 + along * (y1 - y0) / d
    p = (mx + h * (y1 - y0) / d, my - h * (x1 - x0) / d)
    q = (mx - h * (y1 - y0) / d, my + h * (x1 - x0) / d)
    return p, q


def circle_intersection_top(a, b):
    """The upper crossing point of two circles."""
    p, q = circle_crossings(a, b)
    return p if p[1] < q[1] else q


def clockwise_arc(circle, start, end):
    """An SVG arc command along `circle` from `start` to `end`, clockwise on screen."""
    cx, cy, r = circle
    a0 = math.atan2(start[1] - cy, start[0] - cx)
    a1 = math.atan2(end[1] - cy, end[0] - cx)
    sweep = (a1 - a0) % (2 * math.pi)
    large = 1 if sweep > math.pi else 0
    return f"A{fmt(r)} {fmt(r)} 0 {large} 1 {point(*end)}"


def lobes_path(circles):
    """A flat-bottomed cloud outline over lobes ordered left to right; the first
    and last lobes must touch the common bottom line."""
    first, last = circles[0], circles[-1]
    start = (first[0], first[1] + first[2])
    parts = [f"M{point(*start)}"]
    current = start
    for here, nxt in zip(circles, circles[1:]):
        crossing = circle_intersection_top(here, nxt)
        parts.append(clockwise_arc(here, current, crossing))
        current = crossing
    bottom = (last[0], last[1] + last[2])
    parts.append(clockwise_arc(last, current, bottom))
    parts.append("Z")
    return "".join(parts)


# Lobes of the cloud drawing in a 46-wide frame whose bottom line is y = 0.
CLOUD_LOBES = [(7.5, -7.5, 7.5), (19.5, -13.5, 11.5), (31.5, -11.0, 8.5), (37.5, -8.5, 8.5)]
CLOUD_WIDTH = 46.0


def cloud(scene, x, bottom, width, tone, day, dashed=False, edge_width=1.2):
    """A cloud whose left edge is at x and whose flat bottom is at `bottom`."""
    s = width / CLOUD_WIDTH
    lobes = [(x + cx * s, bottom + cy * s, r * s) for cx, cy, r in CLOUD_LOBES]
    d = lobes_path(lobes)
    if dashed:
        scene.add(
            f'<path d="{d}" fill="#F3F5F8" stroke="{UNKNOWN}" stroke-width="2.4" '
            f'stroke-dasharray="4.2 3.4" stroke-linecap="round" stroke-linejoin="round"/>'
        )
        return
    top, low, edge = CLOUD_TONES[(tone, day)]
    fill = scene.gradient(f"cloud-{tone}-{'day' if day else 'night'}", top, low)
    scene.add(
        f'<path d="{d}" fill="{fill}" stroke="{edge}" stroke-width="{fmt(edge_width)}" stroke-linejoin="round"/>'
    )


def sun(scene, cx, cy, r):
    """A gold disc with eight rounded rays."""
    rays = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        inner, outer = r + 0.28 * r + 1.2, r + 0.62 * r + 2.2
        rays.append(
            f"M{point(cx + inner * math.cos(a), cy + inner * math.sin(a))}"
            f"L{point(cx + outer * math.cos(a), cy + outer * math.sin(a))}"
        )
    width = max(2.0, 0.26 * r)
    scene.add(
        f'<path d="{"".join(rays)}" stroke="{SUN_RAY}" stroke-width="{fmt(width)}" stroke-linecap="round"/>',
        f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{SUN_CORE}" stroke="{SUN_RAY}" '
        f'stroke-width="{fmt(max(1.2, 0.12 * r))}"/>',
    )


def moon(scene, cx, cy, r, sky=True):
    """A crescent opening to the upper right, on a soft patch of night sky."""
    if sky:
        scene.add(
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 1.5)}" fill="{scene.glow("night-sky", NIGHT_SKY, 0.45)}"/>'
        )
    outer = (cx, cy, r)
    cut = (cx + 0.52 * r, cy - 0.42 * r, 0.86 * r)
    p, q = circle_crossings(outer, cut)
    r0, r1 = outer[2], cut[2]
    # p and q: the outer arc goes the long way round (away from the cut), the
    # inner arc back along the cut circle the short way.
    path = (
        f"M{point(*p)}A{fmt(r0)} {fmt(r0)} 0 1 0 {point(*q)}"
        f"A{fmt(r1)} {fmt(r1)} 0 0 1 {point(*p)}Z"
    )
    scene.add(
        f'<path d="{path}" fill="{MOON}" stroke="{MOON_EDGE}" stroke-width="{fmt(max(1.0, 0.09 * r))}" '
        f'stroke-linejoin="round"/>'
    )


def star(scene, cx, cy, r):
    """A four-pointed twinkle."""
    k = 0.28 * r
    d = (
        f"M{point(cx, cy - r)}Q{point(cx + k, cy - k)} {point(cx + r, cy)}"
        f"Q{point(cx + k, cy + k)} {point(cx, cy + r)}Q{point(cx - k, cy + k)} {point(cx - r, cy)}"
        f"Q{point(cx - k, cy - k)} {point(cx, cy - r)}Z"
    )
    scene.add(f'<path d="{d}" fill="{MOON}" stroke="{MOON_EDGE}" stroke-width="0.8" stroke-linejoin="round"/>')


def drop(scene, x, y, s=1.0):
    """A rain drop whose round bottom centres on (x, y), leaning with the wind."""
    d = (
        f"M0 -7C1.6 -4.6 3.4 -2.6 3.4 0A3.4 3.4 0 0 1 -3.4 0C-3.4 -2.6 -1.6 -4.6 0 -7Z"
    )
    scene.add(
        f'<path transform="translate({point(x, y)}) rotate(18) scale({fmt(s)})" d="{d}" fill="{RAIN}" '
        f'stroke="{RAIN_DEEP}" stroke-width="0.8" stroke-linejoin="round"/>'
    )


def ice_drop(scene, x, y, s=1.0):
    """A freezing drop: pale ice with a rain-blue rim."""
    d = "M0 -7C1.6 -4.6 3.4 -2.6 3.4 0A3.4 3.4 0 0 1 -3.4 0C-3.4 -2.6 -1.6 -4.6 0 -7Z"
    scene.add(
        f'<path transform="translate({point(x, y)}) rotate(18) scale({fmt(s)})" d="{d}" fill="{SNOW}" '
        f'stroke="{RAIN}" stroke-width="1.4" stroke-linejoin="round"/>'
    )


def streak(scene, x, y, length=9.0):
    """A shower streak: a short slanted line with round ends, top at (x, y)."""
    dx, dy = -length * math.sin(math.radians(18)), length * math.cos(math.radians(18))
    scene.add(
        f'<path d="M{point(x, y)}l{point(dx, dy)}" stroke="{RAIN}" stroke-width="3" stroke-linecap="round"/>'
    )


def drizzle(scene, x, y):
    """A drizzle droplet: a small round dot."""
    scene.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.1" fill="{RAIN}"/>')


def flake(scene, x, y, r=4.6):
    """A six-armed snowflake, pale with a blue outline (the outline is a wider
    stroke drawn under the pale one)."""
    arms = []
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        arms.append(f"M{point(x - dx, y - dy)}L{point(x + dx, y + dy)}")
    d = "".join(arms)
    scene.add(
        f'<path d="{d}" stroke="{RAIN}" stroke-width="3.6" stroke-linecap="round"/>',
        f'<path d="{d}" stroke="{SNOW}" stroke-width="1.5" stroke-linecap="round"/>',
    )


def pellet(scene, x, y, r=3.1):
    """An ice pellet: a pale bead with a blue rim and a glint."""
    scene.add(
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{SNOW}" stroke="{RAIN}" stroke-width="1.4"/>',
        f'<circle cx="{fmt(x - 0.8)}" cy="{fmt(y - 0.8)}" r="0.8" fill="#FFFFFF"/>',
    )


def bolt(scene, x, y, s=1.0):
    """A lightning bolt whose top is at (x, y)."""
    pts = [(2.5, 0), (-4.5, 11), (0.5, 11), (-2.5, 21), (7, 7.5), (1.8, 7.5), (5.5, 0)]
    d = "M" + "L".join(point(x + px * s, y + py * s) for px, py in pts) + "Z"
    scene.add(
        f'<path d="{d}" fill="{THUNDER}" stroke="{SUN_RAY}" stroke-width="1.3" stroke-linejoin="round"/>'
    )


def icicles(scene, x0, x1, bottom):
    """Small icicles hanging from a cloud's flat bottom between x0 and x1."""
    count = 3
    parts = []
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.5) / count
        length = 5.5 if i % 2 == 0 else 4.0
        parts.append(f"M{point(x - 2, bottom - 0.6)}L{point(x + 2, bottom - 0.6)}L{point(x, bottom + length)}Z")
    scene.add(
        f'<path d="{"".join(parts)}" fill="{SNOW}" stroke="{RAIN}" stroke-width="1.2" stroke-linejoin="round"/>'
    )


def fog_bands(scene, rows):
    """Horizontal rounded bands: rows of (x0, x1, y), alternating two greys."""
    for i, (x0, x1, y) in enumerate(rows):
        colour = FOG_DARK if i % 2 == 0 else FOG_LIGHT
        scene.add(
            f'<path d="M{point(x0, y)}H{fmt(x1)}" stroke="{colour}" stroke-width="3.4" stroke-linecap="round"/>'
        )


def wind(scene, x, y, length, curl=3.0):
    """A gust: a line ending in a small curl, a three-quarter turn upwards."""
    end = x + length
    d = f"M{point(x, y)}H{fmt(end)}A{fmt(curl)} {fmt(curl)} 0 1 0 {point(end - curl, y - curl)}"
    scene.add(
        f'<path d="{d}" fill="none" stroke="{WIND}" stroke-width="2.4" stroke-linecap="round" '
        f'stroke-linejoin="round"/>'
    )


# ---------------------------------------------------------------- layouts

# Precipitation sits in the band under the cloud; items are spread over its
# width and staggered in two rows.
PRECIP_X0, PRECIP_X1 = 19.0, 47.0
PRECIP_ROWS = (48.0, 56.5)


def precipitation(scene, items, x0=PRECIP_X0, x1=PRECIP_X1, rows=PRECIP_ROWS, spacing=10.0):
    """Spreads `items` over x0..x1 (no wider apart than `spacing`), alternating rows."""
    n = len(items)
    span = min(x1 - x0, spacing * (n - 1))
    start = (x0 + x1 - span) / 2
    for i, kind in enumerate(items):
        x = start + (span * i / (n - 1) if n > 1 else 0)
        y = rows[i % 2] if n > 1 else (rows[0] + rows[1]) / 2
        if kind == "drop":
            drop(scene, x, y + 1.5, 1.15)
        elif kind == "bigdrop":
            drop(scene, x, y + 1.5, 1.3)
        elif kind == "icedrop":
            ice_drop(scene, x, y + 1.5, 1.15)
        elif kind == "streak":
            streak(scene, x + 2, y - 5.5, 9.5)
        elif kind == "longstreak":
            streak(scene, x + 2.5, y - 6.5, 12.5)
        elif kind == "drizzle":
            drizzle(scene, x, y - 1)
        elif kind == "flake":
            flake(scene, x, y)
        elif kind == "smallflake":
            flake(scene, x, y, 3.6)
        elif kind == "pellet":
            pellet(scene, x, y)
        else:
            raise ValueError(kind)


def sky_peek(scene, day, cx=22.0, cy=19.0, r=8.5):
    """The sun or the moon peeking out above a cloud, upper left."""
    if day:
        sun(scene, cx, cy, r)
    else:
        moon(scene, cx - 1, cy + 0.5, r + 2.2)


def compose(day, title, sky=False, tone="light", precip=(), thunder=False, freezing=False, windy=False):
    """The common layout: an optional sun or moon behind a cloud, and whatever
    falls from it underneath."""
    scene = Scene(title)
    if sky:
        sky_peek(scene, day)
    left, bottom, width = (13.0, 40.0, 46.0) if sky else (9.0, 39.0, 46.0)
    if windy:
        left, bottom, width = 15.0, 36.0, 42.0
    middle = left + width / 2
    cloud(scene, left, bottom, width, tone, day)
    if not day and not sky:
        # Night cue where no sky shows: a star beside the cloud.
        star(scene, 9.0 if windy else 7.5, 13.0, 3.4)
    rows = PRECIP_ROWS
    if freezing:
        icicles(scene, left + 10, left + width - 10, bottom)
        rows = (rows[0] + 4, rows[1] + 2.5)
    if thunder:
        bolt(scene, middle - 1.5, bottom - 4, 1.2)
        # The falling items go either side of the bolt.
        left_items, right_items = precip[: (len(precip) + 1) // 2], precip[(len(precip) + 1) // 2 :]
        if left_items:
            precipitation(scene, left_items, middle - 20, middle - 10, rows=rows, spacing=8)
        if right_items:
            precipitation(scene, right_items, middle + 12, middle + 20, rows=(rows[1], rows[0]), spacing=8)
    elif windy:
        wind(scene, 5, 45, 17, 3.0)
        wind(scene, 3, 53, 11, 2.5)
        precipitation(scene, precip, 36.0, 55.0, rows=(46.0, 56.0))
    elif precip:
        shift = 3 if sky else 0
        precipitation(scene, precip, PRECIP_X0 + shift, PRECIP_X1 + shift, rows=rows)
    return scene


# ---------------------------------------------------------------- the icons


def clear(day, title):
    scene = Scene(title)
    if day:
        sun(scene, 32, 32, 13)
    else:
        moon(scene, 30, 33, 17)
        star(scene, 48.5, 14, 4.2)
        star(scene, 53, 28, 2.6)
    return scene


def partly_cloudy(day, title):
    scene = Scene(title)
    if day:
        sun(scene, 25, 24, 11)
    else:
        moon(scene, 24, 24, 13.5)
        star(scene, 47, 11, 3.2)
    cloud(scene, 15, 52, 44, "light", day)
    return scene


def cloudy(day, title):
    scene = Scene(title)
    if not day:
        moon(scene, 16, 17, 9, sky=False)
    cloud(scene, 22, 38, 36, "back", day)
    cloud(scene, 7, 51, 44, "light", day)
    return scene


def overcast(day, title):
    scene = Scene(title)
    cloud(scene, 20, 36, 38, "dark", day)
    cloud(scene, 6, 50, 46, "back", day)
    if not day:
        star(scene, 10, 14, 3.4)
    return scene


def mist(day, title):
    scene = Scene(title)
    if day:
        sun(scene, 32, 27, 11)
    else:
        moon(scene, 31, 25, 13)
    fog_bands(scene, [(12, 52, 43), (18, 46, 50), (14, 50, 57)])
    return scene


def fog(day, title, freezing=False):
    scene = Scene(title)
    if not day:
        star(scene, 9, 12, 3.4)
    cloud(scene, 10, 33, 44, "back" if not freezing else "light", day)
    rows = [(8, 44, 40), (16, 56, 47), (10, 48, 54)]
    if freezing:
        rows = [(8, 40, 40), (16, 42, 47), (10, 40, 54)]
    fog_bands(scene, rows)
    if freezing:
        flake(scene, 52, 44, 5.4)
        flake(scene, 50, 56, 3.8)
    return scene


def blowing_snow(day, title, blizzard=False):
    scene = compose(
        day,
        title,
        tone="dark" if blizzard else "light",
        precip=("flake", "smallflake", "flake", "smallflake") if blizzard else ("flake", "smallflake", "flake"),
        windy=True,
    )
    return scene


def unknown(day, title):
    scene = Scene(title)
    cloud(scene, 9, 45, 46, "light", True, dashed=True)
    return scene


def recipe(**kwargs):
    return lambda day, title: compose(day, title, **kwargs)


# Asset number -> how it is drawn. "sky" puts the sun (the moon at night)
# behind the cloud: the conditions that come and go ("patchy", "at times",
# "possible", showers).
ICONS = {
    1000: clear,
    1003: partly_cloudy,
    1006: cloudy,
    1009: overcast,
    1030: mist,
    1063: recipe(sky=True, precip=("drop",)),
    1066: recipe(sky=True, precip=("flake",)),
    1069: recipe(sky=True, precip=("drop", "flake")),
    1072: recipe(sky=True, freezing=True, precip=("drizzle", "drizzle", "drizzle")),
    1087: recipe(sky=True, tone="dark", thunder=True),
    1114: blowing_snow,
    1117: lambda day, title: blowing_snow(day, title, blizzard=True),
    1135: fog,
    1147: lambda day, title: fog(day, title, freezing=True),
    1150: recipe(sky=True, precip=("drizzle", "drizzle", "drizzle")),
    1153: recipe(precip=("drizzle", "drizzle", "drizzle", "drizzle")),
    1168: recipe(freezing=True, precip=("drizzle", "drizzle", "drizzle")),
    1171: recipe(tone="dark", freezing=True, precip=("drizzle",) * 5),
    1180: recipe(sky=True, precip=("drop", "drop")),
    1183: recipe(precip=("drop", "drop")),
    1186: recipe(sky=True, precip=("drop", "drop", "drop")),
    1189: recipe(precip=("drop", "drop", "drop")),
    1192: recipe(sky=True, tone="dark", precip=("bigdrop",) * 4),
    1195: recipe(tone="dark", precip=("bigdrop",) * 4),
    1198: recipe(freezing=True, precip=("icedrop", "icedrop")),
    1201: recipe(tone="dark", freezing=True, precip=("icedrop",) * 4),
    1204: recipe(precip=("drop", "flake")),
    1207: recipe(tone="dark", precip=("drop", "flake", "drop", "flake")),
    1210: recipe(sky=True, precip=("smallflake", "smallflake")),
    1213: recipe(precip=("flake", "flake")),
    1216: recipe(sky=True, precip=("flake", "flake", "flake")),
    1219: recipe(precip=("flake", "flake", "flake")),
    1222: recipe(sky=True, tone="dark", precip=("flake",) * 4),
    1225: recipe(tone="dark", precip=("flake",) * 4),
    1237: recipe(precip=("pellet",) * 4),
    1240: recipe(sky=True, precip=("streak", "streak")),
    1243: recipe(sky=True, tone="dark", precip=("streak",) * 4),
    1246: recipe(sky=True, tone="dark", precip=("longstreak",) * 5),
    1249: recipe(sky=True, precip=("streak", "smallflake")),
    1252: recipe(sky=True, tone="dark", precip=("streak", "flake", "streak", "flake")),
    1255: recipe(sky=True, precip=("smallflake", "flake", "smallflake")),
    1258: recipe(sky=True, tone="dark", precip=("flake", "smallflake", "flake", "smallflake")),
    1261: recipe(sky=True, precip=("pellet", "pellet")),
    1264: recipe(sky=True, tone="dark", precip=("pellet",) * 4),
    1273: recipe(sky=True, tone="dark", thunder=True, precip=("drop",)),
    1276: recipe(tone="dark", thunder=True, precip=("drop",) * 4),
    1279: recipe(sky=True, tone="dark", thunder=True, precip=("smallflake",)),
    1282: recipe(tone="dark", thunder=True, precip=("flake", "smallflake", "smallflake", "flake")),
}


def read_titles(strings_file):
    """The English condition texts, used as each picture's <title>."""
    titles = {}
    for line in pathlib.Path(strings_file).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line.startswith('"condition_code_'):
            continue
        key, _, value = line.partition("=")
        titles[key.strip().strip('"')[len("condition_code_"):]] = value.strip().rstrip(";").strip().strip('"')
    return titles


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=root / "resources" / "assets")
    args = parser.parse_args()
    titles = read_titles(root / "resources" / "strings" / "en.strings")
    args.out.mkdir(parents=True, exist_ok=True)

    written = 0
    (args.out / "0000.svg").write_text(unknown(True, titles.get("0000_day", "Unknown")).svg(), encoding="utf-8")
    written += 1
    for number, draw in ICONS.items():
        for day in (True, False):
            name = f"{number}_{'day' if day else 'night'}"
            (args.out / f"{name}.svg").write_text(draw(day, titles.get(name, name)).svg(), encoding="utf-8")
            written += 1
    print(f"wrote {written} icons to {args.out}")


if __name__ == "__main__":
    main()
