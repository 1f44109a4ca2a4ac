#!/usr/bin/env python3
"""Writes the icon outlines as JUCE path streams into resources/icons/.

    make_icons.py [--preview SHEET.png]

Each icon is built from filled shapes: solid sub-paths run clockwise (y grows
downwards) and holes anticlockwise, so every icon fills correctly with the non-zero
winding rule. Strokes are turned into outlines here; only the sub-menu chevron stays
an open line, because it is stroked when drawn.

The stream format is that of juce::Path::writePathToStream: 'n', then records
('m' x y, 'l' x y, 'b' x1 y1 x2 y2 x3 y3, 'c'), each coordinate a little-endian
32-bit float, then 'e'.

The output is deterministic (the background texture uses a fixed seed), so running the
tool again gives byte-identical files. --preview also renders a contact sheet with a
small built-in rasteriser, for looking at the shapes without building the program.
"""

import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "icons"))

# ----------------------------------------------------------------------------------------------
# Sub-paths

class Sub:
    """One sub-path: a start point and line or cubic segments."""

    def __init__(self, start, closed=True):
        self.start = start
        self.segs = []  # ('l', p) or ('b', c1, c2, p)
        self.closed = closed

    def line(self, p):
        self.segs.append(("l", p))
        return self

    def cubic(self, c1, c2, p):
        self.segs.append(("b", c1, c2, p))
        return self

    def mapped(self, fn):
        out = Sub(fn(self.start), self.closed)
        for s in self.segs:
            out.segs.append((s[0],) + tuple(fn(p) for p in s[1:]))
        return out

    def reversed(self):
        points = [self.start] + [s[-1] for s in self.segs]
        out = Sub(points[-1], self.closed)
        for i in range(len(self.segs) - 1, -1, -1):
            s = self.segs[i]
            if s[0] == "l":
                out.segs.append(("l", points[i]))
            else:
                out.segs.append(("b", s[2], s[1], points[i]))
        return out

    def flatten(self, steps=12):
        pts = [self.start]
        cur = self.start
        for s in self.segs:
            if s[0] == "l":
                pts.append(s[1])
            else:
                c1, c2, p = s[1], s[2], s[3]
                for k in range(1, steps + 1):
                    t = k / steps
                    u = 1 - t
                    pts.append((u * u * u * cur[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p[0],
                                u * u * u * cur[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p[1]))
            cur = s[-1]
        return pts

    def area(self):
        pts = self.flatten()
        return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                         for i in range(len(pts)))


class Icon:
    """A set of solid and hole sub-paths (and open lines, which are not filled)."""

    def __init__(self):
        self.parts = []  # (Sub, kind) with kind 'solid', 'hole' or 'open'

    def add(self, *shapes, kind="solid"):
        for shape in shapes:
            if isinstance(shape, Icon):
                self.parts.extend(shape.parts if kind == "solid" else
                                  [(s, "hole" if k == "solid" else "solid") for s, k in shape.parts])
            else:
                self.parts.append((shape, kind))
        return self

    def cut(self, *shapes):
        return self.add(*shapes, kind="hole")

    def mapped(self, fn):
        out = Icon()
        out.parts = [(s.mapped(fn), k) for s, k in self.parts]
        return out

    def oriented(self):
        out = Icon()
        for s, k in self.parts:
            if k != "open" and (s.area() > 0) != (k == "solid"):
                s = s.reversed()
            out.parts.append((s, k))
        return out

    def bounds(self):
        pts = [p for s, _ in self.parts for p in s.flatten()]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def encode(self):
        out = bytearray(b"n")

        def put(tag, *points):
            out.extend(tag)
            for p in points:
                out.extend(struct.pack("<ff", round(p[0], 3), round(p[1], 3)))

        for s, _ in self.oriented().parts:
            put(b"m", s.start)
            for seg in s.segs:
                put(seg[0].encode(), *seg[1:])
            if s.closed:
                out.extend(b"c")
        out.extend(b"e")
        return bytes(out)


# ----------------------------------------------------------------------------------------------
# Transforms

def rotate(deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return lambda p: (cx + (p[0] - cx) * ca - (p[1] - cy) * sa, cy + (p[0] - cx) * sa + (p[1] - cy) * ca)


def translate(dx, dy):
    return lambda p: (p[0] + dx, p[1] + dy)


def mirror_x(axis):
    return lambda p: (2 * axis - p[0], p[1])


# ----------------------------------------------------------------------------------------------
# Shapes

def poly(points):
    s = Sub(points[0])
    for p in points[1:]:
        s.line(p)
    return s


def rect(x, y, w, h):
    return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])


def arc_segments(cx, cy, rx, ry, a0, a1):
    """Cubic pieces of an elliptical arc; angles in degrees, increasing clockwise on screen."""
    n = max(1, int(math.ceil(abs(a1 - a0) / 90.0 - 1e-9)))
    step = (a1 - a0) / n
    k = 4.0 / 3.0 * math.tan(math.radians(step) / 4.0)
    segs = []
    for i in range(n):
        t0, t1 = math.radians(a0 + i * step), math.radians(a0 + (i + 1) * step)
        p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p1 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        c1 = (p0[0] - k * rx * math.sin(t0), p0[1] + k * ry * math.cos(t0))
        c2 = (p1[0] + k * rx * math.sin(t1), p1[1] - k * ry * math.cos(t1))
        segs.append(("b", c1, c2, p1))
    return segs


def arc_point(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    s = Sub((cx + rx, cy))
    s.segs.extend(arc_segments(cx, cy, rx, ry, 0, 360))
    return s


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    s = Sub((x + r, y))
    s.line((x + w - r, y))
    s.segs.extend(arc_segments(x + w - r, y + r, r, r, -90, 0))
    s.line((x + w, y + h - r))
    s.segs.extend(arc_segments(x + w - r, y + h - r, r, r, 0, 90))
    s.line((x + r, y + h))
    s.segs.extend(arc_segments(x + r, y + h - r, r, r, 90, 180))
    s.line((x, y + r))
    s.segs.extend(arc_segments(x + r, y + r, r, r, 180, 270))
    return s


def frame(x, y, w, h, r, t):
    """A rounded rectangle outline t wide, drawn inside the box."""
    return Icon().add(rrect(x, y, w, h, r)).cut(rrect(x + t, y + t, w - 2 * t, h - 2 * t, max(r - t, 0)))


def ring(cx, cy, r, t):
    return Icon().add(ellipse(cx, cy, r)).cut(ellipse(cx, cy, r - t))


def band(cx, cy, r, t, a0, a1, caps="round"):
    """An arc of a ring t wide around radius r, from angle a0 clockwise to a1."""
    ro, ri = r + t / 2, r - t / 2
    turn = 180 if a1 > a0 else -180  # the caps bulge away from the arc's ends
    s = Sub(arc_point(cx, cy, ro, a0))
    s.segs.extend(arc_segments(cx, cy, ro, ro, a0, a1))
    end = arc_point(cx, cy, r, a1)
    if caps == "round":
        s.segs.extend(arc_segments(end[0], end[1], t / 2, t / 2, a1, a1 + turn))
    else:
        s.line(arc_point(cx, cy, ri, a1))
    s.segs.extend(arc_segments(cx, cy, ri, ri, a1, a0))
    start = arc_point(cx, cy, r, a0)
    if caps == "round":
        s.segs.extend(arc_segments(start[0], start[1], t / 2, t / 2, a0 + turn, a0 + 2 * turn))
    return s


def arc_polyline(cx, cy, r, a0, a1, step=6.0):
    n = max(1, int(math.ceil(abs(a1 - a0) / step)))
    return [arc_point(cx, cy, r, a0 + (a1 - a0) * i / n) for i in range(n + 1)]


def _offset_line(p, q, d):
    dx, dy = q[0] - p[0], q[1] - p[1]
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * d, dx / n * d
    return (p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny)


def _intersect(a, b, c, d):
    den = (a[0] - b[0]) * (c[1] - d[1]) - (a[1] - b[1]) * (c[0] - d[0])
    if abs(den) < 1e-9:
        return b
    t = ((a[0] - c[0]) * (c[1] - d[1]) - (a[1] - c[1]) * (c[0] - d[0])) / den
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))


def _offset_side(points, d, closed=False, miter_limit=3.0):
    n = len(points)
    lines = [_offset_line(points[i], points[(i + 1) % n], d) for i in range(n if closed else n - 1)]
    out = [] if closed else [lines[0][0]]
    joints = range(len(lines)) if closed else range(1, len(lines))
    for i in joints:
        a, b = lines[i - 1], lines[i]
        p = _intersect(a[0], a[1], b[0], b[1])
        corner = points[i]
        if math.hypot(p[0] - corner[0], p[1] - corner[1]) > miter_limit * abs(d):
            out.extend([a[1], b[0]])
        else:
            out.append(p)
    if not closed:
        out.append(lines[-1][1])
    return out


def stroke(points, w, cap="round"):
    """The outline of an open polyline stroked w wide, with mitred joints."""
    h = w / 2
    left = _offset_side(points, h)
    right = _offset_side(points, -h)
    s = Sub(left[0])
    for p in left[1:]:
        s.line(p)

    def add_cap(p, q, a, b):
        # cap at p, coming from q, going from offset point a round to b
        ang = math.degrees(math.atan2(a[1] - p[1], a[0] - p[0]))
        dirx, diry = p[0] - q[0], p[1] - q[1]
        ln = math.hypot(dirx, diry)
        if cap == "round":
            cross = (a[0] - p[0]) * diry - (a[1] - p[1]) * dirx
            s.segs.extend(arc_segments(p[0], p[1], h, h, ang, ang + (180 if cross > 0 else -180)))
        elif cap == "square":
            ex, ey = dirx / ln * h, diry / ln * h
            s.line((a[0] + ex, a[1] + ey))
            s.line((b[0] + ex, b[1] + ey))
            s.line(b)
        else:
            s.line(b)

    add_cap(points[-1], points[-2], left[-1], right[-1])
    for p in reversed(right[:-1]):
        s.line(p)
    add_cap(points[0], points[1], right[0], left[0])
    return s


def outline(points, w):
    """A closed polygon's outline, w wide, inside the polygon."""
    area = 0.5 * sum(points[i][0] * points[(i + 1) % len(points)][1] -
                     points[(i + 1) % len(points)][0] * points[i][1] for i in range(len(points)))
    inner = _offset_side(points, w if area > 0 else -w, closed=True)
    return Icon().add(poly(points)).cut(poly(inner))


def cross_shape(cx, cy, arm, half, deg=0.0):
    """A plus sign (arms 'arm' wide, reaching 'half' from the centre) as one outline."""
    a, h = arm / 2, half
    pts = [(-a, -h), (a, -h), (a, -a), (h, -a), (h, a), (a, a), (a, h), (-a, h), (-a, a), (-h, a), (-h, -a),
           (-a, -a)]
    rot = rotate(deg)
    return poly([(cx + x, cy + y) for x, y in map(rot, pts)])


def triangle(a, b, c):
    return poly([a, b, c])


def arrow_head(tip, deg, length, width):
    """A triangle whose tip points in the direction deg (0 = right, 90 = down)."""
    r = rotate(deg)
    pts = [(0, 0), (-length, -width / 2), (-length, width / 2)]
    return poly([(tip[0] + x, tip[1] + y) for x, y in map(r, pts)])


# ----------------------------------------------------------------------------------------------
# The icons

ICONS = {}


def icon(name):
    def register(fn):
        ICONS[name] = fn
        return fn
    return register


@icon("tick")
def _tick():
    return Icon().add(stroke([(14, 52), (38, 76), (86, 26)], 13, cap="round"))


@icon("sub_menu_arrow")
def _sub_menu_arrow():
    s = Sub((0, 0), closed=False)
    s.line((4, 4)).line((0, 8))
    return Icon().add(s, kind="open")


@icon("close_disc")
def _close_disc():
    return Icon().add(ellipse(50, 50, 50)).cut(cross_shape(50, 50, 13, 27, 45))


@icon("plus")
def _plus():
    return Icon().add(cross_shape(50, 50, 16, 46))


@icon("music_file")
def _music_file():
    page = [(10, 2), (62, 2), (90, 30), (90, 98), (10, 98)]
    ic = outline(page, 7)
    ic.add(stroke([(60, 4), (60, 32), (88, 32)], 7, cap="butt"))
    ic.add(ellipse(40, 74, 10, 8).mapped(rotate(-20, 40, 74)))
    ic.add(rect(45.5, 38, 5.5, 36))
    ic.add(poly([(45.5, 38), (51, 38), (66, 50), (66, 57), (51, 46)]))
    return ic


@icon("background_texture")
def _background_texture():
    # A maze on a 19 x 19 torus of 16-unit cells: each cell owns its top and left walls, so the
    # 304 x 304 tile repeats without seams. A run of wall is lengthened by its thickness to close the
    # corner it ends in, except at the tile's edge, where the next tile's wall closes it.
    n, cell, t = 19, 16.0, 2.0
    size = n * cell
    rng = random.Random(20231205)
    open_top = [[False] * n for _ in range(n)]
    open_left = [[False] * n for _ in range(n)]
    seen = [[False] * n for _ in range(n)]
    stack = [(0, 0)]
    seen[0][0] = True
    while stack:
        x, y = stack[-1]
        moves = [(dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if not seen[(y + dy) % n][(x + dx) % n]]
        if not moves:
            stack.pop()
            continue
        dx, dy = rng.choice(moves)
        nx, ny = (x + dx) % n, (y + dy) % n
        if dx == 1:
            open_left[ny][nx] = True
        elif dx == -1:
            open_left[y][x] = True
        elif dy == 1:
            open_top[ny][nx] = True
        else:
            open_top[y][x] = True
        seen[ny][nx] = True
        stack.append((nx, ny))

    ic = Icon()
    for y in range(n):  # horizontal runs of top walls
        x = 0
        while x < n:
            if open_top[y][x]:
                x += 1
                continue
            x0 = x
            while x < n and not open_top[y][x]:
                x += 1
            ic.add(rect(x0 * cell, y * cell, min((x - x0) * cell + t, size - x0 * cell), t))
    for x in range(n):  # vertical runs of left walls
        y = 0
        while y < n:
            if open_left[y][x]:
                y += 1
                continue
            y0 = y
            while y < n and not open_left[y][x]:
                y += 1
            ic.add(rect(x * cell, y0 * cell, t, min((y - y0) * cell + t, size - y0 * cell)))
    return ic


def _move_arrows(shaft, head_len, head_w):
    ic = Icon()
    reach = 50 - head_len + 1
    ic.add(rect(50 - reach, 50 - shaft / 2, 2 * reach, shaft))
    ic.add(rect(50 - shaft / 2, 50 - reach, shaft, 2 * reach))
    for deg, tip in ((0, (100, 50)), (90, (50, 100)), (180, (0, 50)), (270, (50, 0))):
        ic.add(arrow_head(tip, deg, head_len, head_w))
    return ic


@icon("move_arrows_large")
def _move_arrows_large():
    return _move_arrows(8, 22, 32)


@icon("move_arrows")
def _move_arrows_small():
    return _move_arrows(12, 26, 36)


@icon("corner_grip")
def _corner_grip():
    ic = Icon()
    for row, cols in enumerate(((0, 1, 2), (1, 2), (2,))):
        for c in cols:
            ic.add(ellipse(16 + 34 * c, 16 + 34 * row, 11))
    return ic


@icon("info")
def _info():
    return Icon().add(ellipse(50, 50, 50)).cut(ellipse(50, 27, 8), rrect(43, 42, 14, 38, 3))


def _piano_keys(x, y, w, h, gap):
    """Seven white keys; the black keys are the gaps that the white keys are notched around."""
    ic = Icon()
    kw = (w - 6 * gap) / 7
    black_w, black_h = kw * 0.6, h * 0.6
    has_black = [True, True, False, True, True, True, False]  # right of C, D, (E), F, G, A, (B)
    for i in range(7):
        x0 = x + i * (kw + gap)
        x1 = x0 + kw
        top_left = x0 - gap / 2 + black_w / 2 + gap if i > 0 and has_black[i - 1] else x0
        top_right = x1 + gap / 2 - black_w / 2 - gap if has_black[i] else x1
        notch = y + black_h + gap
        pts = [(top_left, y), (top_right, y)]
        if top_right < x1:
            pts += [(top_right, notch), (x1, notch)]
        pts += [(x1, y + h), (x0, y + h)]
        if top_left > x0:
            pts += [(x0, notch), (top_left, notch)]
        ic.add(poly(pts))
    return ic


@icon("piano_framed")
def _piano_framed():
    ic = frame(0, 0, 100, 72, 7, 6)
    inner_x, inner_y, inner_w, inner_h = 6, 6, 88, 60
    kw = inner_w / 7
    for i in range(1, 7):
        ic.add(rect(inner_x + i * kw - 1.25, inner_y, 2.5, inner_h))
    for i in (1, 2, 4, 5, 6):
        ic.add(rect(inner_x + i * kw - 5, inner_y, 10, 34))
    return ic


@icon("piano_plain")
def _piano_plain():
    return _piano_keys(0, 0, 100, 72, 2.5)


def _power(t, gap, bar_top, bar_bottom, caps):
    ic = Icon()
    ic.add(band(50, 54, 38, t, -90 + gap, 270 - gap, caps=caps))
    if caps == "round":
        ic.add(rrect(50 - t / 2, bar_top, t, bar_bottom - bar_top, t / 2))
    else:
        ic.add(rect(50 - t / 2, bar_top, t, bar_bottom - bar_top))
    return ic


@icon("power_a")
def _power_a():
    return _power(12, 38, 4, 52, "round")


@icon("power_b")
def _power_b():
    return _power(9, 32, 6, 50, "butt")


@icon("up_down_chevrons")
def _up_down_chevrons():
    return Icon().add(stroke([(8, 38), (30, 16), (52, 38)], 9),
                      stroke([(8, 62), (30, 84), (52, 62)], 9))


@icon("chevron_right")
def _chevron_right():
    return Icon().add(stroke([(28, 8), (70, 50), (28, 92)], 16))


@icon("chevron_left")
def _chevron_left():
    return _chevron_right().mapped(mirror_x(50))


@icon("menu_wide")
def _menu_wide():
    return Icon().add(*(rrect(0, y, 100, 13, 6.5) for y in (0, 30, 60)))


@icon("menu_narrow")
def _menu_narrow():
    return Icon().add(*(rrect(0, y, 64, 12, 6) for y in (0, 26, 52)))


@icon("pencil")
def _pencil():
    # Drawn lying along the x axis with the point at the left, then turned to point down-left.
    ic = Icon()
    ic.add(poly([(0, 50), (22, 40), (22, 60)]))
    ic.add(rect(27, 40, 52, 20))
    ic.add(rrect(84, 40, 16, 20, 4))
    return ic.mapped(rotate(-45, 50, 50))


@icon("pop_out")
def _pop_out():
    ic = Icon()
    ic.add(stroke([(46, 14), (14, 14), (14, 86), (86, 86), (86, 54)], 9, cap="butt"))
    ic.add(stroke([(44, 56), (76, 24)], 9, cap="butt"))
    ic.add(poly([(56, 8), (92, 8), (92, 44)]))
    return ic


@icon("trash")
def _trash():
    ic = Icon()
    ic.add(rrect(4, 12, 92, 9, 3))
    ic.add(outline([(36, 2), (64, 2), (64, 14), (36, 14)], 6))
    ic.add(outline([(12, 25), (88, 25), (81, 98), (19, 98)], 7))
    ic.add(cross_shape(50, 60, 8, 20, 45))
    return ic


@icon("opposed_arrows")
def _opposed_arrows():
    ic = Icon()
    ic.add(rect(0, 25, 76, 11), arrow_head((100, 30.5), 0, 26, 32))
    ic.add(rect(24, 64, 76, 11), arrow_head((0, 69.5), 180, 26, 32))
    return ic


@icon("question_mark")
def _question_mark():
    pts = arc_polyline(50, 30, 22, 180, 405) + [(50, 60), (50, 66)]
    return Icon().add(stroke(pts, 13, cap="round"), ellipse(50, 89, 8))


@icon("hook_arrow")
def _hook_arrow():
    # Designed as it is shown after its quarter turn: four steps above an arrow that runs from
    # the right end back to the left. The stored outline is that picture turned back.
    shown = Icon()
    for i, h in enumerate((50, 36, 50, 36)):
        shown.add(rrect(10 + i * 20, 54 - h, 11, h, 2))
    hook = [(91.5, 34)] + arc_polyline(75.5, 70, 16, 0, 90) + [(28, 86)]
    shown.add(stroke(hook, 9, cap="butt"))
    shown.add(arrow_head((4, 86), 180, 26, 28))
    return shown.mapped(rotate(-90)).mapped(translate(0, 100))


@icon("turn_arrow")
def _turn_arrow():
    pts = [(22, 4), (22, 52)] + arc_polyline(50, 52, 28, 180, 90)[1:] + [(70, 80)]
    ic = Icon().add(stroke(pts, 11, cap="butt"))
    ic.add(arrow_head((98, 80), 0, 30, 34))
    return ic


@icon("balance_scale")
def _balance_scale():
    ic = Icon()
    ic.add(ellipse(50, 10, 7))
    ic.add(rrect(6, 17, 88, 7, 3.5))
    ic.add(rect(46, 20, 8, 66))
    ic.add(rrect(24, 86, 52, 10, 3))
    for cx in (17, 83):
        ic.add(stroke([(cx - 13, 60), (cx, 22), (cx + 13, 60)], 3.5, cap="butt"))
        pan = Sub((cx - 17, 58))
        pan.line((cx + 17, 58))
        pan.segs.extend(arc_segments(cx, 58, 17, 14, 0, 180))
        ic.add(pan)
    return ic


def keyhole(cx, cy, r, stem_w, bottom):
    """A round hole with a stem below it, as one outline."""
    a = math.degrees(math.acos(-(stem_w / 2) / r))  # where the stem's left side meets the circle
    dy = math.sqrt(r * r - (stem_w / 2) ** 2)
    s = Sub((cx - stem_w / 2, bottom))
    s.line((cx - stem_w / 2, cy + dy))
    s.segs.extend(arc_segments(cx, cy, r, r, a, 360 + 180 - a))
    s.line((cx + stem_w / 2, bottom))
    return s


def _padlock(open_, filled):
    ic = Icon()
    body = (8, 44, 84, 54)
    if filled:
        ic.add(rrect(*body, 9)).cut(keyhole(50, 64, 8, 7, 84))
        legs_end = 50
    else:
        ic.add(frame(*body, 9, 8))
        ic.add(keyhole(50, 65, 7, 6, 82))
        legs_end = 48
    # The shackle: an arch whose right leg reaches into the body when closed and stops short,
    # lifted, when open.
    top = 16 if open_ else 30
    r, t = 24, 10
    right_end = top + 10 if open_ else legs_end
    arch = [(50 - r, legs_end)] + arc_polyline(50, top, r, 180, 360) + [(50 + r, right_end)]
    ic.add(stroke(arch, t, cap="butt"))
    return ic


@icon("padlock_closed_outline")
def _padlock_closed_outline():
    return _padlock(False, False)


@icon("padlock_open_outline")
def _padlock_open_outline():
    return _padlock(True, False)


@icon("padlock_closed_filled")
def _padlock_closed_filled():
    return _padlock(False, True)


@icon("music_note")
def _music_note():
    ic = Icon()
    ic.add(ellipse(24, 82, 17, 12).mapped(rotate(-22, 24, 82)))
    ic.add(rect(33, 4, 8, 76))
    flag = Sub((33, 4))
    flag.line((41, 4))
    flag.cubic((44, 20), (66, 26), (62, 50))
    flag.cubic((60, 36), (50, 28), (41, 28))
    flag.line((33, 28))
    ic.add(flag)
    return ic


@icon("dotted_frame_bar")
def _dotted_frame_bar():
    ic = Icon()
    d, step = 7, 13
    n = 8
    for i in range(n):
        p = 2 + i * step
        for x, y in ((p, 2), (p, 2 + (n - 1) * step), (2, p), (2 + (n - 1) * step, p)):
            ic.add(rect(x - d / 2 + 1.5, y - d / 2 + 1.5, d, d))
    ic.add(rrect(14, 14, 22, 76, 3))  # the bar on the left; "top" turns it a quarter
    return ic


@icon("loop_arrow")
def _loop_arrow():
    ic = Icon().add(band(50, 52, 36, 11, -60, 220, caps="butt"))
    tip = arc_point(50, 52, 36, -60)
    ic.add(arrow_head((tip[0] + 16, tip[1] + 9), 30, 30, 32))
    return ic


@icon("undo_arrow")
def _undo_arrow():
    pts = [(26, 34), (60, 34)] + arc_polyline(60, 60, 26, -90, 90)[1:] + [(30, 86)]
    ic = Icon().add(stroke(pts, 11, cap="butt"))
    ic.add(arrow_head((2, 34), 180, 28, 36))
    return ic


@icon("redo_arrow")
def _redo_arrow():
    return _undo_arrow().mapped(mirror_x(50))


@icon("dice")
def _dice():
    ic = Icon().add(rrect(0, 0, 100, 100, 18))
    for x, y in ((27, 27), (73, 27), (50, 50), (27, 73), (73, 73)):
        ic.cut(ellipse(x, y, 9))
    return ic


@icon("erase_key")
def _erase_key():
    ic = outline([(32, 10), (96, 10), (96, 90), (32, 90), (2, 50)], 8)
    ic.add(cross_shape(62, 50, 9, 21, 45))
    return ic


@icon("three_circles")
def _three_circles():
    ic = Icon()
    for cx, cy in ((50, 31), (31, 64), (69, 64)):
        ic.add(ring(cx, cy, 30, 6))
    return ic


@icon("cross")
def _cross():
    return Icon().add(cross_shape(50, 50, 14, 62, 45))


@icon("sort_arrow")
def _sort_arrow():
    ic = Icon()
    ic.add(rect(15, 4, 10, 70), arrow_head((20, 98), 90, 28, 36))
    for i, w in enumerate((24, 38, 52)):
        ic.add(rrect(46, 14 + i * 30, w, 12, 2))
    return ic


@icon("eraser")
def _eraser():
    body = Icon()
    body.add(rrect(0, 0, 34, 36, 4))
    body.add(frame(30, 0, 56, 36, 4, 7))
    ic = body.mapped(rotate(-45, 43, 18)).mapped(translate(8, 44))
    ic.add(rect(40, 90, 58, 7))
    return ic


def _small_arrow(deg):
    pts = [(0, 42), (58, 42), (58, 22), (100, 50), (58, 78), (58, 58), (0, 58)]
    return Icon().add(poly(pts)).mapped(rotate(deg, 50, 50))


@icon("arrow_right")
def _arrow_right():
    return _small_arrow(0)


@icon("arrow_up_right")
def _arrow_up_right():
    return _small_arrow(-45)


@icon("arrow_down_right")
def _arrow_down_right():
    return _small_arrow(45)


@icon("up_triangle")
def _up_triangle():
    return Icon().add(triangle((0, 80), (50, 10), (100, 80)))


# ----------------------------------------------------------------------------------------------
# Checks and preview

def winding_at(polys, x, y):
    w = 0
    for pts in polys:
        n = len(pts)
        for i in range(n):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            if y0 <= y < y1 or y1 <= y < y0:
                xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if xi > x:
                    w += 1 if y1 > y0 else -1
    return w


def check(name, ic):
    """Holes must only ever cut into solid parts: no point may end with a negative winding."""
    polys = [s.flatten() for s, k in ic.oriented().parts if k != "open"]
    if not polys:
        return
    x0, y0, x1, y1 = ic.bounds()
    grid = 48 if name != "background_texture" else 0
    for i in range(grid):
        for j in range(grid):
            x = x0 + (x1 - x0) * (i + 0.5) / grid
            y = y0 + (y1 - y0) * (j + 0.5) / grid
            if winding_at(polys, x, y) < 0:
                raise SystemExit(f"{name}: a hole reaches outside the solid shape near ({x:.1f}, {y:.1f})")


def rasterise(ic, size, pad=4, stroke_open=1.5):
    """Coverage of the icon fitted into size x size, 4 x 4 supersampled, non-zero rule."""
    x0, y0, x1, y1 = ic.bounds()
    scale = (size - 2 * pad) / max(x1 - x0, y1 - y0, 1e-6)
    ox = pad + ((size - 2 * pad) - (x1 - x0) * scale) / 2 - x0 * scale
    oy = pad + ((size - 2 * pad) - (y1 - y0) * scale) / 2 - y0 * scale
    polys = []
    for s, k in ic.oriented().parts:
        pts = [(ox + x * scale, oy + y * scale) for x, y in s.flatten()]
        if k == "open":
            for a, b in zip(pts, pts[1:]):
                polys.append(stroke_to_quad(a, b, stroke_open))
        else:
            polys.append(pts)
    ss = 4
    cov = [[0] * size for _ in range(size)]
    edges = []
    for pts in polys:
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            if a[1] != b[1]:
                edges.append((a, b))
    for sy in range(size * ss):
        y = (sy + 0.5) / ss
        xs = []
        for (ax, ay), (bx, by) in edges:
            if ay <= y < by or by <= y < ay:
                xs.append((ax + (y - ay) * (bx - ax) / (by - ay), 1 if by > ay else -1))
        xs.sort()
        w = 0
        for i in range(len(xs) - 1):
            w += xs[i][1]
            if w != 0:
                a, b = xs[i][0], xs[i + 1][0]
                for sx in range(max(0, int(a * ss + 0.5)), min(size * ss, int(b * ss + 0.5))):
                    cov[sy // ss][sx // ss] += 1
    return [[min(255, c * 255 // (ss * ss)) for c in row] for row in cov]


def stroke_to_quad(a, b, w):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    nx, ny = -dy / n * w / 2, dx / n * w / 2
    return [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def preview(icons, path, cell=72, cols=9):
    rows_n = (len(icons) + cols - 1) // cols
    img = [[40] * (cols * cell) for _ in range(rows_n * cell)]
    for n, (name, ic) in enumerate(icons):
        cov = rasterise(ic, cell - 8, pad=2)
        bx, by = (n % cols) * cell + 4, (n // cols) * cell + 4
        for y, row in enumerate(cov):
            for x, c in enumerate(row):
                img[by + y][bx + x] = 40 + (c * (230 - 40)) // 255
    write_png(path, img)


def main(argv):
    os.makedirs(OUT_DIR, exist_ok=True)
    built = []
    for name, fn in ICONS.items():
        ic = fn()
        check(name, ic)
        data = ic.encode()
        with open(os.path.join(OUT_DIR, name + ".path"), "wb") as f:
            f.write(data)
        built.append((name, ic))
        print(f"{name:24s} {len(data):7d} bytes")
    if len(argv) >= 3 and argv[1] == "--preview":
        preview(built, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
