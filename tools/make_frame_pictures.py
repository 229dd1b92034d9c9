#!/usr/bin/env python3
"""Draws the pictures of the standard frame styles: the line pictures of the folder
"BorderStyles" (a ribbon, a swirl, tiny paws walking, red paws, a vivezud) and the corner
pieces of the folder "CornerStyles" (fancy, curly, floral and leafy corners, scissors at the
end of a cut line, the decorative stops of a line). Every picture is a two-colour bitmap:
the ink (black, which a frame's colour replaces, or red for the red paws) on white, which a
transparent frame leaves out.

A line picture comes in four files, one per edge (Name_n, _e, _s, _w: the top edge's tile
turned for the others); a corner piece in four (Name_nw, _ne, _sw, _se), mirrored, except
the scissors and the line stops, whose names already say where they point. The pictures
are drawn at 400 dots per inch in the sizes the standard styles give them, so that the ends
of a corner piece meet the lines of its style.

Run it after changing a picture and commit the files it writes:
    python3 tools/make_frame_pictures.py resources/frames
"""
import math
import os
import struct
import sys

DPI = 400
SUPER = 3  # samples per pixel and direction; a pixel is ink when half its samples are


class Mask:
    """A picture being drawn: ink (1) or paper (0) per sample."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.W, self.H = width * SUPER, height * SUPER
        self.rows = [bytearray(self.W) for _ in range(self.H)]

    def polygon(self, points, ink=1):
        """Fills a polygon (points in pixels) by the non-zero winding rule."""
        pts = [(x * SUPER, y * SUPER) for x, y in points]
        if len(pts) < 3:
            return
        edges = []
        for i, (xa, ya) in enumerate(pts):
            xb, yb = pts[(i + 1) % len(pts)]
            if ya == yb:
                continue
            d = 1 if yb > ya else -1
            if ya > yb:
                xa, ya, xb, yb = xb, yb, xa, ya
            edges.append((ya, yb, xa, (xb - xa) / (yb - ya), d))
        if not edges:
            return
        top = max(0, int(math.floor(min(e[0] for e in edges))))
        bottom = min(self.H - 1, int(math.ceil(max(e[1] for e in edges))))
        value = bytes([ink])
        for y in range(top, bottom + 1):
            sy = y + 0.5
            xs = sorted((xa + (sy - ya) * k, d) for ya, yb, xa, k, d in edges if ya <= sy < yb)
            wind, start, row = 0, 0.0, self.rows[y]
            for x, d in xs:
                before = wind
                wind += d
                if before == 0 and wind != 0:
                    start = x
                elif before != 0 and wind == 0:
                    a = max(0, int(math.ceil(start - 0.5)))
                    b = min(self.W, int(math.ceil(x - 0.5)))
                    if b > a:
                        row[a:b] = value * (b - a)

    def ellipse(self, cx, cy, rx, ry, angle=0.0, ink=1):
        self.polygon(ellipse_points(cx, cy, rx, ry, angle), ink)

    def ring(self, cx, cy, rx, ry, width, angle=0.0):
        self.ellipse(cx, cy, rx, ry, angle)
        self.ellipse(cx, cy, rx - width, ry - width, angle, ink=0)

    def stroke(self, points, width, ink=1):
        """A polyline drawn with round ends and joins."""
        r = width / 2
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            dx, dy = xb - xa, yb - ya
            length = math.hypot(dx, dy)
            if length == 0:
                continue
            nx, ny = -dy / length * r, dx / length * r
            self.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)], ink)
        for x, y in points:
            self.polygon(ellipse_points(x, y, r, r, 0, 12), ink)

    def tapered(self, points, start_width, end_width, ink=1):
        """A polyline whose width runs from start_width to end_width."""
        n = len(points) - 1
        for i, ((xa, ya), (xb, yb)) in enumerate(zip(points, points[1:])):
            wa = start_width + (end_width - start_width) * i / n
            wb = start_width + (end_width - start_width) * (i + 1) / n
            dx, dy = xb - xa, yb - ya
            length = math.hypot(dx, dy)
            if length == 0:
                continue
            ux, uy = -dy / length, dx / length
            self.polygon([(xa + ux * wa / 2, ya + uy * wa / 2), (xb + ux * wb / 2, yb + uy * wb / 2),
                          (xb - ux * wb / 2, yb - uy * wb / 2), (xa - ux * wa / 2, ya - uy * wa / 2)], ink)
            self.polygon(ellipse_points(xb, yb, wb / 2, wb / 2, 0, 12), ink)

    def pixels(self):
        """The picture at its own size: rows of 0 (paper) and 1 (ink)."""
        out = []
        need = (SUPER * SUPER + 1) // 2
        for y in range(self.h):
            band = self.rows[y * SUPER:(y + 1) * SUPER]
            row = []
            for x in range(self.w):
                a = x * SUPER
                count = sum(sum(r[a:a + SUPER]) for r in band)
                row.append(1 if count >= need else 0)
            out.append(row)
        return out


def ellipse_points(cx, cy, rx, ry, angle=0.0, steps=48):
    c, s = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def bezier(p0, p1, p2, p3, steps=40):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def spiral(cx, cy, start_angle, start_radius, end_radius, turns, clockwise=True, steps=120):
    """Points of a spiral round (cx, cy); with y downwards a growing angle turns clockwise."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = start_angle + (1 if clockwise else -1) * 2 * math.pi * turns * t
        r = start_radius + (end_radius - start_radius) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def leaf(m, x, y, length, width, angle):
    """A pointed leaf from its stalk at (x, y) along the angle, with a paper vein."""
    c, s = math.cos(angle), math.sin(angle)
    pts = []
    steps = 24
    for i in range(steps + 1):
        t = i / steps
        pts.append((t * length, math.sin(math.pi * t) ** 0.8 * width / 2))
    for i in range(steps, -1, -1):
        t = i / steps
        pts.append((t * length, -math.sin(math.pi * t) ** 0.8 * width / 2))
    m.polygon([(x + px * c - py * s, y + px * s + py * c) for px, py in pts])
    vein = [(x + t * length * 0.8 * c, y + t * length * 0.8 * s) for t in (0.15, 0.85)]
    m.stroke(vein, max(1.0, width * 0.12), ink=0)


def paw(m, cx, cy, size, angle=0.0):
    """A paw print pointing along the angle: a pad and four toes in an arc before it."""
    c, s = math.cos(angle), math.sin(angle)

    def at(px, py):
        return cx + px * c - py * s, cy + px * s + py * c

    pad = [at(px, py) for px, py in ellipse_points(0, 0, 0.30 * size, 0.36 * size)]
    m.polygon(pad)
    # The pad's back is cut in three lobes, as a real pad is.
    for dy in (-0.13, 0.13):
        x, y = at(-0.34 * size, dy * size)
        m.ellipse(x, y, 0.07 * size, 0.05 * size, angle, ink=0)
    for toe_angle, distance, rx in ((-62, 0.52, 0.12), (-21, 0.60, 0.13), (21, 0.60, 0.13), (62, 0.52, 0.12)):
        a = math.radians(toe_angle)
        x, y = at(distance * size * math.cos(a), distance * size * math.sin(a))
        m.ellipse(x, y, rx * size * 1.15, rx * size * 0.9, angle + a)


# ---- Transforms of finished pictures --------------------------------------------------

def flip_x(p):
    return [list(reversed(row)) for row in p]


def flip_y(p):
    return [list(row) for row in reversed(p)]


def turn_clockwise(p):
    h, w = len(p), len(p[0])
    return [[p[h - 1 - y][x] for y in range(h)] for x in range(w)]


def turn_anticlockwise(p):
    h, w = len(p), len(p[0])
    return [[p[y][w - 1 - x] for y in range(h)] for x in range(w)]


def turn_half(p):
    return flip_x(flip_y(p))


# ---- Line pictures (the top edge's tile; the band's outer side is the top) -------------

def ribbon():
    """A twisted ribbon: faces that show their front (outlined) and back (inked) in turn."""
    h = int(0.3 * DPI)
    w = 2 * h
    m = Mask(w, h)
    c, a = h / 2, h / 2 - 1.5
    line = 0.022 * DPI

    def edge(x, sign):
        return c - sign * a * math.sin(2 * math.pi * x / w)

    steps = 80
    front_top = [(w / 2 * i / steps, edge(w / 2 * i / steps, 1)) for i in range(steps + 1)]
    front_bottom = [(w / 2 * i / steps, edge(w / 2 * i / steps, -1)) for i in range(steps + 1)]
    m.stroke(front_top, line)
    m.stroke(front_bottom, line)
    # The folds of the front face.
    for k in (0.5, 0.15):
        for face in (front_top, front_bottom):
            m.stroke([(x, c + k * (y - c)) for x, y in face[8:-8]], line * 0.45)
    back = [(w / 2 + w / 2 * i / steps, edge(w / 2 + w / 2 * i / steps, 1)) for i in range(steps + 1)]
    back += [(w / 2 + w / 2 * i / steps, edge(w / 2 + w / 2 * i / steps, -1)) for i in range(steps, -1, -1)]
    m.polygon(back)
    return m.pixels()


def swirl():
    """A wave with a curl under each crest and over each trough."""
    h = int(0.3 * DPI)
    w = 2 * h
    m = Mask(w, h)
    c, a = h / 2, 0.34 * h
    line = 0.024 * DPI
    wave = [(w * i / 160, c - a * math.sin(2 * math.pi * i / 160)) for i in range(161)]
    m.stroke(wave, line)
    # Under the crest (x = w/4, y = c - a), a curl turning clockwise into the arch.
    crest = (w / 4, c - a)
    centre = (w / 4 + 0.12 * h, c - a + 0.27 * h)
    r0 = math.hypot(crest[0] - centre[0], crest[1] - centre[1])
    a0 = math.atan2(crest[1] - centre[1], crest[0] - centre[0])
    curl = spiral(centre[0], centre[1], a0, r0, 0.05 * h, 1.15, clockwise=True)
    m.tapered(curl, line, line * 0.55)
    m.ellipse(curl[-1][0], curl[-1][1], line * 0.55, line * 0.55)
    # Over the trough, the same curl turned upside down.
    trough = (3 * w / 4, c + a)
    centre = (3 * w / 4 + 0.12 * h, c + a - 0.27 * h)
    a0 = math.atan2(trough[1] - centre[1], trough[0] - centre[0])
    curl = spiral(centre[0], centre[1], a0, r0, 0.05 * h, 1.15, clockwise=False)
    m.tapered(curl, line, line * 0.55)
    m.ellipse(curl[-1][0], curl[-1][1], line * 0.55, line * 0.55)
    return m.pixels()


def tiny_paws():
    """Two small paw prints, a left and a right foot, walking to the right."""
    h = int(0.15 * DPI)
    w = 2 * h
    m = Mask(w, h)
    paw(m, 0.25 * w, 0.30 * h, 0.44 * h)
    paw(m, 0.75 * w, 0.70 * h, 0.44 * h)
    return m.pixels()


def red_paw():
    """One large paw print walking to the right, turned a little as a foot is."""
    h = int(0.4 * DPI)
    w = int(1.25 * h)
    m = Mask(w, h)
    paw(m, 0.44 * w, 0.5 * h, 0.62 * h, math.radians(-8))
    return m.pixels()


def vivezud():
    """A vivezud trotting to the right: round body, long ears, a plumed tail."""
    h = int(0.4 * DPI)
    w = int(1.75 * h)
    m = Mask(w, h)
    ground = 0.96 * h
    # Body and neck.
    m.ellipse(0.46 * w, 0.56 * h, 0.25 * w, 0.21 * h, math.radians(-4))
    m.polygon([(0.60 * w, 0.45 * h), (0.70 * w, 0.28 * h), (0.78 * w, 0.33 * h), (0.70 * w, 0.58 * h)])
    # Head with a pointed snout, an eye and two long ears.
    m.ellipse(0.76 * w, 0.30 * h, 0.085 * w, 0.13 * h, math.radians(20))
    m.polygon([(0.80 * w, 0.22 * h), (0.93 * w, 0.36 * h), (0.90 * w, 0.40 * h), (0.78 * w, 0.40 * h)])
    m.ellipse(0.79 * w, 0.27 * h, 0.011 * w, 0.02 * h, ink=0)
    leaf(m, 0.74 * w, 0.22 * h, 0.25 * h, 0.07 * h, math.radians(-115))
    leaf(m, 0.77 * w, 0.22 * h, 0.22 * h, 0.065 * h, math.radians(-80))
    # Legs: front pair and hind pair, one of each stepping out.
    for top, foot in (((0.64, 0.62), (0.72, ground / h)), ((0.58, 0.64), (0.56, ground / h)),
                      ((0.33, 0.64), (0.38, ground / h)), ((0.28, 0.62), (0.19, ground / h))):
        m.tapered([(top[0] * w, top[1] * h), ((top[0] + foot[0]) / 2 * w, (top[1] + foot[1]) / 2 * h),
                   (foot[0] * w, foot[1] * h - 0.04 * h)], 0.085 * h, 0.05 * h)
        m.ellipse(foot[0] * w + 0.012 * w, foot[1] * h - 0.035 * h, 0.035 * h, 0.022 * h)
    # The plumed tail, curling up over the back.
    tail = bezier((0.23 * w, 0.52 * h), (0.08 * w, 0.50 * h), (0.02 * w, 0.18 * h), (0.14 * w, 0.10 * h), 50)
    m.tapered(tail, 0.10 * h, 0.03 * h)
    for i, t in enumerate((0.35, 0.55, 0.75)):
        x, y = tail[int(t * 50)]
        leaf(m, x, y, 0.11 * h, 0.045 * h, math.radians(-150 + 40 * i))
    return m.pixels()


# ---- Corner pieces (the top-left corner; the corner's outer edges are the top and left) --

def fancy_corner():
    """The triple line turning the corner, with a rosette inside it."""
    s = int(0.4 * DPI)
    m = Mask(s, s)
    t = 0.02 * DPI
    for d in (0.0, 0.04, 0.08):
        dd = d * DPI
        m.polygon([(dd, dd), (s, dd), (s, dd + t), (dd + t, dd + t), (dd + t, s), (dd, s)])
    cx = cy = 0.23 * DPI
    for k in range(4):
        a = math.radians(45 + 90 * k)
        leaf(m, cx, cy, 0.085 * DPI, 0.05 * DPI, a)
    for k in range(4):
        a = math.radians(90 * k)
        leaf(m, cx, cy, 0.055 * DPI, 0.03 * DPI, a)
    m.ellipse(cx, cy, 0.02 * DPI, 0.02 * DPI)
    m.ellipse(cx, cy, 0.009 * DPI, 0.009 * DPI, ink=0)
    return m.pixels()


def curly_corner():
    """Two arms along the line's depth, each rolling into a curl, and a curl in the corner."""
    s = int(0.7 * DPI)
    m = Mask(s, s)
    depth = 0.065 * DPI
    line = 0.012 * DPI
    # The top arm runs left and rolls down into a curl turning anticlockwise.
    r0 = 0.10 * DPI
    cx, cy = 0.34 * DPI, depth + r0
    arm = [(s, depth), (cx, depth)]
    curl = spiral(cx, cy, -math.pi / 2, r0, 0.02 * DPI, 1.3, clockwise=False)
    m.stroke(arm, line)
    m.tapered(curl, line, line * 0.6)
    m.ellipse(curl[-1][0], curl[-1][1], line * 0.8, line * 0.8)
    # The left arm, its mirror across the diagonal.
    arm = [(depth, s), (depth, cx)]
    curl = [(y, x) for x, y in curl]
    m.stroke(arm, line)
    m.tapered(curl, line, line * 0.6)
    m.ellipse(curl[-1][0], curl[-1][1], line * 0.8, line * 0.8)
    # In the corner a small heart, its point turned into the page.
    heart = []
    for i in range(72):
        t = 2 * math.pi * i / 72
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        heart.append((x, y))
    turn = math.radians(-45)
    size = 0.0045 * DPI
    cx = cy = 0.16 * DPI
    m.polygon([(cx + size * (x * math.cos(turn) - y * math.sin(turn)),
                cy + size * (x * math.sin(turn) + y * math.cos(turn))) for x, y in heart])
    return m.pixels()


def floral_corner():
    """A flower in the corner with leafy stems along the line's depth."""
    s = int(0.7 * DPI)
    m = Mask(s, s)
    depth = 0.065 * DPI
    line = 0.011 * DPI
    cx = cy = 0.21 * DPI
    # Stems from the ends of the piece to the flower.
    top = [(s, depth), (0.45 * DPI, depth)] + bezier((0.45 * DPI, depth), (0.36 * DPI, depth),
                                                     (0.30 * DPI, 0.12 * DPI), (cx + 0.04 * DPI, cy - 0.03 * DPI), 30)
    m.stroke(top, line)
    m.stroke([(y, x) for x, y in top], line)
    for x, up in ((0.60, True), (0.50, False), (0.40, True)):
        a = math.radians(-150 if up else 150)
        leaf(m, x * DPI, depth, 0.075 * DPI, 0.03 * DPI, a)
        leaf(m, depth, x * DPI, 0.075 * DPI, 0.03 * DPI, math.pi / 2 - a)
    # The flower: six petals round a ringed heart.
    for k in range(6):
        a = math.radians(15 + 60 * k)
        leaf(m, cx + 0.02 * DPI * math.cos(a), cy + 0.02 * DPI * math.sin(a), 0.11 * DPI, 0.065 * DPI, a)
    m.ellipse(cx, cy, 0.035 * DPI, 0.035 * DPI, ink=0)
    m.ellipse(cx, cy, 0.026 * DPI, 0.026 * DPI)
    m.ellipse(cx, cy, 0.01 * DPI, 0.01 * DPI, ink=0)
    return m.pixels()


def leaves_corner():
    """A leafy vine that leaves the double line, swings round the corner and joins it again."""
    s = int(0.9 * DPI)
    m = Mask(s, s)
    depth = 0.048 * DPI
    line = 0.008 * DPI
    vine = [(s, depth), (0.5 * DPI, depth)]
    vine += bezier((0.5 * DPI, depth), (0.30 * DPI, depth), (0.22 * DPI, 0.22 * DPI),
                   (0.22 * DPI, 0.22 * DPI), 30)[1:]
    vine += bezier((0.22 * DPI, 0.22 * DPI), (0.22 * DPI, 0.22 * DPI), (depth, 0.30 * DPI),
                   (depth, 0.5 * DPI), 30)[1:]
    vine += [(depth, s)]
    m.stroke(vine, line)
    # Leaves along the curve, all on its inner side (away from the corner), at two angles
    # in turn.
    inner = vine[2:-1]
    for i in range(3, len(inner) - 3, 6):
        x, y = inner[i]
        nx, ny = inner[i + 1]
        along = math.atan2(ny - y, nx - x)
        for side in (1, -1):
            a = along + side * math.radians(40 if (i // 6) % 2 == 0 else 65)
            if math.cos(a) + math.sin(a) > 0.3:
                leaf(m, x, y, 0.09 * DPI, 0.038 * DPI, a)
                break
    for x in (0.62, 0.75):
        leaf(m, x * DPI, depth, 0.08 * DPI, 0.032 * DPI, math.radians(150))
        leaf(m, depth, x * DPI, 0.08 * DPI, 0.032 * DPI, math.radians(-60))
    for bx, by in ((0.30, 0.30), (0.34, 0.26), (0.26, 0.34)):
        m.ellipse(bx * DPI, by * DPI, 0.018 * DPI, 0.018 * DPI)
    return m.pixels()


def scissors_pointing_right():
    """Scissors with open blades pointing right, their middle on the cut line's depth."""
    w, h = int(0.4 * DPI), int(0.27 * DPI)
    m = Mask(w, h)
    pivot = (0.44 * w, 0.5 * h)
    for tip, handle in (((0.99 * w, 0.30 * h), (0.14 * w, 0.27 * h)), ((0.99 * w, 0.70 * h), (0.14 * w, 0.73 * h))):
        # A blade: wide by the pivot, narrowing to its point.
        dx, dy = tip[0] - pivot[0], tip[1] - pivot[1]
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        nx, ny = -uy, ux
        base = (pivot[0] - ux * 0.05 * w, pivot[1] - uy * 0.05 * w)
        m.polygon([(base[0] + nx * 0.055 * h, base[1] + ny * 0.055 * h),
                   (tip[0] + nx * 0.01 * h, tip[1] + ny * 0.01 * h), tip,
                   (base[0] - nx * 0.045 * h, base[1] - ny * 0.045 * h)])
        # The shank to the handle and the handle's ring.
        m.stroke([pivot, (handle[0] + 0.10 * w, handle[1] + (0.5 * h - handle[1]) * 0.25)], 0.09 * h)
        m.ring(handle[0], handle[1], 0.12 * w, 0.20 * h, 0.05 * h)
    m.ellipse(pivot[0], pivot[1], 0.05 * h, 0.05 * h, ink=0)
    m.ellipse(pivot[0], pivot[1], 0.025 * h, 0.025 * h)
    return m.pixels()


def line_stop_left():
    """The left end of a line: the line, a hollow lozenge and a bead."""
    w, h = int(1.0 * DPI), int(0.1225 * DPI)
    m = Mask(w, h)
    c = h / 2
    line = 0.018 * DPI
    m.polygon([(0.30 * w, c - line / 2), (w, c - line / 2), (w, c + line / 2), (0.30 * w, c + line / 2)])
    # The line swells into a lozenge and ends in a bead.
    m.polygon([(0.30 * w, c), (0.19 * w, c - 0.47 * h), (0.08 * w, c), (0.19 * w, c + 0.47 * h)])
    m.polygon([(0.26 * w, c), (0.19 * w, c - 0.25 * h), (0.12 * w, c), (0.19 * w, c + 0.25 * h)], ink=0)
    m.ellipse(0.19 * w, c, 0.012 * w, 0.012 * w)
    m.tapered([(0.30 * w, c), (0.42 * w, c)], line * 2.2, line)
    m.stroke([(0.035 * w, c), (0.08 * w, c)], line * 0.6)
    m.ellipse(0.035 * w, c, 0.028 * w, 0.028 * w)
    return m.pixels()


# ---- Files --------------------------------------------------------------------------------

def write_bmp(path, pixels, ink=(0, 0, 0)):
    """A two-colour bitmap: colour 0 the ink, colour 1 white paper."""
    height, width = len(pixels), len(pixels[0])
    stride = (width + 31) // 32 * 4
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, v in enumerate(row):
            if not v:
                line[x >> 3] |= 0x80 >> (x & 7)
        data += line
    table = struct.pack("<BBBB", ink[2], ink[1], ink[0], 0) + struct.pack("<BBBB", 255, 255, 255, 0)
    per_metre = int(DPI / 0.0254)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(data), per_metre, per_metre, 2, 2)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + table + bytes(data))


def write_line(folder, name, top, ink=(0, 0, 0), bottom=None):
    """The four edges' files of a line picture from the top edge's tile: turned a quarter
    for the sides and a half (unless a bottom tile of its own is given) for the bottom."""
    for suffix, pixels in (("_n", top), ("_e", turn_clockwise(top)), ("_s", bottom or turn_half(top)),
                           ("_w", turn_anticlockwise(top))):
        write_bmp(os.path.join(folder, name + suffix + ".bmp"), pixels, ink)


def write_corner(folder, name, top_left):
    for suffix, pixels in (("_nw", top_left), ("_ne", flip_x(top_left)), ("_sw", flip_y(top_left)),
                           ("_se", turn_half(top_left))):
        write_bmp(os.path.join(folder, name + suffix + ".bmp"), pixels)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    borders = os.path.join(sys.argv[1], "BorderStyles")
    corners = os.path.join(sys.argv[1], "CornerStyles")
    os.makedirs(borders, exist_ok=True)
    os.makedirs(corners, exist_ok=True)
    write_line(borders, "Std-Ribbon", ribbon())
    write_line(borders, "Std-Swirl", swirl())
    write_line(borders, "Std-TinyPawsWalking", tiny_paws())
    write_line(borders, "Std-RedPaw", red_paw(), ink=(200, 24, 24))
    # The vivezuds trot round clockwise, standing on the band's inner side on the sides and
    # upright on the bottom edge as on the top, so that a separator below shows them upright.
    trotting = vivezud()
    write_line(borders, "Std-Vivezud", trotting, bottom=flip_x(trotting))
    write_corner(corners, "Std-Corner-Fancy", fancy_corner())
    write_corner(corners, "Std-Corner-Curly", curly_corner())
    write_corner(corners, "Std-Corner-Floral", floral_corner())
    write_corner(corners, "Std-Corner-Leaves", leaves_corner())
    right = scissors_pointing_right()
    for name, pixels in (("Right", right), ("Left", flip_x(right)), ("Down", turn_clockwise(right)),
                         ("Up", turn_anticlockwise(right))):
        write_bmp(os.path.join(corners, "Std-ScissorsPointing" + name + ".bmp"), pixels)
    left = line_stop_left()
    for name, pixels in (("Left", left), ("Right", flip_x(left)), ("Top", turn_clockwise(left)),
                         ("Bottom", turn_anticlockwise(left))):
        write_bmp(os.path.join(corners, "Std-LineStop1" + name + ".bmp"), pixels)


if __name__ == "__main__":
    main()
