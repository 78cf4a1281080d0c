#!/usr/bin/env python3
"""Draws the pictures of the on/off button and the seven-segment display
into widgets/res/ (compiled into zyrwidgets as named resources: the file
name without ".png", in capitals, is the resource name).

On/off button sheets: each picture holds four glyphs as a 2 x 2 sheet:
top left on and enabled, top right off and enabled, bottom left on and
disabled, bottom right off and disabled. Pixels of the key colour
(red $EB, green $BE, blue $EB) are background. Shapes are drawn at four
times the size and reduced: inside a glyph the edges are smoothed, but a
pixel is either wholly key colour or wholly glyph, so no pixel blends with
the key colour.

Seven-segment pictures: black shapes on white, with hard edges (the display
colours them by flood filling and smooths them when it scales them down).

Only the Python standard library is used. Run from anywhere:
    python3 scripts/gen_widget_pictures.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

KEY = (0xEB, 0xBE, 0xEB)
SS = 4  # samples per pixel in each direction for the glyph sheets


# ---- PNG writing -------------------------------------------------------------------

def write_png(path, width, height, rows):
    """rows: height lists of width (r, g, b) tuples."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- shapes: predicates on points (x, y) in glyph pixels ---------------------------

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r_in, r_out):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        qx = min(max(x, x0 + r), x1 - r)
        qy = min(max(y, y0 + r), y1 - r)
        return (x - qx) ** 2 + (y - qy) ** 2 <= r * r
    return inside


def polygon(points):
    pts = list(points)

    def inside(x, y):
        c = False
        n = len(pts)
        for i in range(n):
            x1, y1 = pts[i]
            x2, y2 = pts[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                xi = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if x < xi:
                    c = not c
        return c
    return inside


def capsule(x0, y0, x1, y1, r):
    """A line from (x0, y0) to (x1, y1), r wide on each side, round ends."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def polyline(points, r):
    parts = [capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def arc(cx, cy, radius, a0, a1, r):
    """A thick arc of the circle (cx, cy, radius) from angle a0 to a1
    (degrees, counter-clockwise from the x axis, y pointing down)."""
    pts = []
    for i in range(25):
        a = math.radians(a0 + (a1 - a0) * i / 24)
        pts.append((cx + radius * math.cos(a), cy - radius * math.sin(a)))
    return polyline(pts, r)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# ---- colours ---------------------------------------------------------------------------

def solid(c):
    return lambda x, y: c


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vgrad(y0, y1, c0, c1):
    return lambda x, y: mix(c0, c1, (y - y0) / (y1 - y0))


def hgrad(x0, x1, c0, c1):
    return lambda x, y: mix(c0, c1, (x - x0) / (x1 - x0))


def sphere(cx, cy, r, base, light=(255, 255, 255), dark=None):
    """A ball lit from the upper left: light near (cx - r/3, cy - r/3), the
    base colour in the middle, darker towards the lower right rim."""
    if dark is None:
        dark = tuple(int(v * 0.55) for v in base)

    def colour(x, y):
        d = math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.35)) / (r * 1.35)
        if d < 0.35:
            return mix(light, base, d / 0.35)
        return mix(base, dark, (d - 0.35) / 0.65)
    return colour


# ---- glyphs and sheets -------------------------------------------------------------------

def render_glyph(w, h, layers):
    """layers: (shape, colour function) pairs, later ones on top. Returns
    h rows of w colours, KEY where the glyph has nothing."""
    rows = []
    n = SS * SS
    for py in range(h):
        row = []
        for px in range(w):
            samples = []
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    c = None
                    for shape, colour in layers:
                        if shape(x, y):
                            c = colour(x, y)
                    if c is not None:
                        samples.append(c)
            if 2 * len(samples) < n:
                row.append(KEY)
            else:
                c = tuple(sum(s[i] for s in samples) // len(samples) for i in range(3))
                # A glyph pixel must never equal the key colour by chance.
                row.append(c if c != KEY else (c[0], c[1] + 1, c[2]))
        rows.append(row)
    return rows


def greyed(rows):
    """The disabled look: every glyph pixel as a light, flat grey."""
    out = []
    for row in rows:
        new = []
        for c in row:
            if c == KEY:
                new.append(KEY)
            else:
                lum = 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2]
                v = int(round(120 + lum * 0.45))
                new.append((v, v, v))
        out.append(new)
    return out


def sheet(name, width, height, draw, folder):
    """draw(w, h, on) gives the layers of one glyph of size w x h."""
    gw, gh = width // 2, height // 2
    on = render_glyph(gw, gh, draw(gw, gh, True))
    off = render_glyph(gw, gh, draw(gw, gh, False))
    quads = [[on, off], [greyed(on), greyed(off)]]
    rows = []
    for qy in range(2):
        for y in range(gh):
            rows.append(quads[qy][0][y] + quads[qy][1][y])
    write_png(os.path.join(folder, name.lower() + ".png"), width, height, rows)


# ---- palette ------------------------------------------------------------------------------

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
LIGHT = (224, 224, 224)
GREEN = (0, 176, 0)
DKGREEN = (0, 80, 0)
RED = (220, 0, 0)
DKRED = (96, 0, 0)
YELLOW = (255, 216, 0)
AMBER = (255, 160, 0)


# ---- the styles ---------------------------------------------------------------------------

def draw_checkbox(w, h, on):
    # Box from 1 to 15 (a 14 x 14 square) in a 16 x 16 glyph.
    layers = [(rect(1, 1, 15, 15), solid(GREY)),
              (rect(2, 2, 14, 14), solid(WHITE))]
    if on:
        layers.append((polyline([(4.5, 8.0), (7.0, 10.8), (11.8, 4.6)], 1.25), solid(BLACK)))
    return layers


def draw_radiobut(w, h, on):
    c = w / 2
    layers = [(circle(c, c, 6.5), solid(GREY)),
              (circle(c, c, 5.5), solid(WHITE))]
    if on:
        layers.append((circle(c, c, 2.6), solid(BLACK)))
    return layers


def slide(w, h, on, vertical, track_on, track_off):
    """A slot with a knob: the knob at the top (vertical) or right end
    when on."""
    if vertical:
        slot = rrect(w * 0.30, 2, w * 0.70, h - 2, w * 0.2)
        inner = rrect(w * 0.36, 3, w * 0.64, h - 3, w * 0.14)
        ky = 3 if on else h - 3 - h * 0.36
        knob = rrect(2, ky, w - 2, ky + h * 0.36, 2.5)
        grip = union(*[rect(5, ky + h * 0.36 * f - 0.5, w - 5, ky + h * 0.36 * f + 0.5)
                       for f in (0.35, 0.5, 0.65)])
        shade = hgrad(2, w - 2, LIGHT, GREY)
    else:
        slot = rrect(2, h * 0.30, w - 2, h * 0.70, h * 0.2)
        inner = rrect(3, h * 0.36, w - 3, h * 0.64, h * 0.14)
        kx = w - 3 - w * 0.36 if on else 3
        knob = rrect(kx, 2, kx + w * 0.36, h - 2, 2.5)
        grip = union(*[rect(kx + w * 0.36 * f - 0.5, 5, kx + w * 0.36 * f + 0.5, h - 5)
                       for f in (0.35, 0.5, 0.65)])
        shade = vgrad(2, h - 2, LIGHT, GREY)
    return [(slot, solid(DARK)),
            (inner, solid(track_on if on else track_off)),
            (knob, solid(DARK)),
            (minus(knob, lambda x, y: not knob(x - 1, y - 1) or not knob(x + 1, y + 1)), shade),
            (grip, solid(GREY))]


def draw_slidetb(w, h, on):
    return slide(w, h, on, True, (96, 96, 96), (96, 96, 96))


def draw_slidelr(w, h, on):
    return slide(w, h, on, False, (96, 96, 96), (96, 96, 96))


def draw_colslidetb(w, h, on):
    return slide(w, h, on, True, GREEN, RED)


def draw_colslidelr(w, h, on):
    return slide(w, h, on, False, GREEN, RED)


def led(cx, cy, r, on_colour, on):
    base = on_colour if on else tuple(int(v * 0.45) for v in on_colour)
    light = WHITE if on else mix(base, WHITE, 0.45)
    return [(circle(cx, cy, r + 1), solid(DARK)),
            (circle(cx, cy, r), sphere(cx, cy, r, base, light))]


def draw_ledredgreen(w, h, on):
    c = w / 2
    return led(c, c, 5.5, GREEN if on else RED, True)


def arrow_up(w, h, colour):
    """An arrow pointing up in a w x h glyph, with a dark outline."""
    cx = w / 2
    pts = [(cx, 2), (w - 3, h * 0.48), (cx + w * 0.17, h * 0.48), (cx + w * 0.17, h - 3),
           (cx - w * 0.17, h - 3), (cx - w * 0.17, h * 0.48), (3, h * 0.48)]
    shape = polygon(pts)
    edge = lambda x, y: shape(x, y) and not all(shape(x + dx, y + dy) for dx, dy in
                                                 ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return [(shape, vgrad(2, h - 3, mix(colour, WHITE, 0.35), colour)), (edge, solid(DARK))]


def rotated(layers, w, h, quarter_turns):
    """The layers turned clockwise by quarter_turns x 90 degrees about the
    glyph's centre (the glyph is square)."""
    def turn(x, y):
        for _ in range(quarter_turns % 4):
            x, y = y, w - x  # maps a clockwise-turned point back
        return x, y
    return [(lambda x, y, s=s: s(*turn(x, y)), lambda x, y, c=c: c(*turn(x, y)))
            for s, c in layers]


def draw_arrowtr(w, h, on):
    # On: pointing up; off: pointing right.
    up = arrow_up(w, h, GREEN if on else RED)
    return up if on else rotated(up, w, h, 1)


def draw_arrowud(w, h, on):
    up = arrow_up(w, h, GREEN if on else RED)
    return up if on else rotated(up, w, h, 2)


def draw_arrowlr(w, h, on):
    # On: pointing right; off: pointing left.
    up = arrow_up(w, h, GREEN if on else RED)
    return rotated(up, w, h, 1 if on else 3)


def figure_standing(cx, top, s):
    head = circle(cx, top + 2.0 * s, 1.6 * s)
    body = rrect(cx - 1.9 * s, top + 4.0 * s, cx + 1.9 * s, top + 9.5 * s, 0.8 * s)
    legs = union(rect(cx - 1.6 * s, top + 9.0 * s, cx - 0.3 * s, top + 13 * s),
                 rect(cx + 0.3 * s, top + 9.0 * s, cx + 1.6 * s, top + 13 * s))
    return union(head, body, legs)


def figure_walking(cx, top, s):
    head = circle(cx + 0.4 * s, top + 2.0 * s, 1.6 * s)
    body = capsule(cx + 0.2 * s, top + 4.6 * s, cx - 0.2 * s, top + 8.4 * s, 1.2 * s)
    arms = polyline([(cx - 2.6 * s, top + 7.6 * s), (cx, top + 5.0 * s),
                     (cx + 2.6 * s, top + 7.4 * s)], 0.6 * s)
    legs = polyline([(cx - 2.8 * s, top + 13 * s), (cx - 0.2 * s, top + 8.6 * s),
                     (cx + 2.8 * s, top + 13 * s)], 0.75 * s)
    return union(head, body, arms, legs)


def draw_trafficlgt(w, h, on):
    # A pedestrian light: red standing figure above, green walking figure
    # below; the lit one is bright.
    box = rrect(6, 0.5, w - 6, h - 0.5, 3)
    r = 6.2
    cx = w / 2
    top, bottom = 8.0, h - 8.0
    red = RED if not on else (70, 20, 20)
    green = (40, 220, 60) if on else (20, 60, 25)
    s = 0.85
    return [(box, hgrad(6, w - 6, (80, 80, 80), (30, 30, 30))),
            (circle(cx, top, r), solid((20, 20, 20))),
            (circle(cx, bottom, r), solid((20, 20, 20))),
            (figure_standing(cx, top - 6.5 * s, s), solid(red)),
            (figure_walking(cx, bottom - 6.5 * s, s), solid(green))]


def draw_beveledled(w, h, on):
    frame = rect(0, 0, w, h)
    bevel = lambda x, y: x + y < w  # upper left half light
    c = w / 2
    return [(frame, solid(GREY)),
            (lambda x, y: frame(x, y) and bevel(x, y), solid(WHITE)),
            (rect(1.5, 1.5, w - 1.5, h - 1.5), solid(SILVER)),
            (circle(c, c, 5.8), solid(DARK))] + \
        [(circle(c, c, 4.9), sphere(c, c, 4.9, (40, 230, 40) if on else (20, 90, 20),
                                    WHITE if on else (90, 140, 90)))]


def smiley(w, h, face, happy):
    c = w / 2
    r = w / 2 - 1
    layers = [(circle(c, c, r + 0.8), solid(DARK)),
              (circle(c, c, r), sphere(c, c, r, face, mix(face, WHITE, 0.7)))]
    eyes = union(ellipse(c - r * 0.36, c - r * 0.28, r * 0.12, r * 0.2),
                 ellipse(c + r * 0.36, c - r * 0.28, r * 0.12, r * 0.2))
    if happy:
        mouth = arc(c, c - r * 0.05, r * 0.55, 200, 340, r * 0.09)
    else:
        mouth = arc(c, c + r * 0.85, r * 0.5, 35, 145, r * 0.09)
    layers += [(eyes, solid(BLACK)), (mouth, solid(BLACK))]
    return layers


def draw_smileys(w, h, on):
    return smiley(w, h, (255, 214, 0), on)


def draw_smileyrg(w, h, on):
    return smiley(w, h, (60, 200, 40) if on else (230, 40, 30), on)


def draw_bulb(w, h, on):
    cx = w / 2
    r = w * 0.30
    cy = h * 0.38
    glass = union(circle(cx, cy, r), polygon([(cx - r * 0.85, cy + r * 0.5),
                                              (cx + r * 0.85, cy + r * 0.5),
                                              (cx + r * 0.45, cy + r * 1.55),
                                              (cx - r * 0.45, cy + r * 1.55)]))
    outline = lambda x, y: glass(x, y) and not all(
        glass(x + dx, y + dy) for dx, dy in ((0.8, 0), (-0.8, 0), (0, 0.8), (0, -0.8)))
    base_top = cy + r * 1.55
    base = rrect(cx - r * 0.48, base_top, cx + r * 0.48, base_top + r * 0.75, 1)
    threads = union(*[rect(cx - r * 0.48, base_top + r * f, cx + r * 0.48, base_top + r * f + 0.7)
                      for f in (0.22, 0.45)])
    tip = ellipse(cx, base_top + r * 0.8, r * 0.2, r * 0.18)
    filament = polyline([(cx - r * 0.3, cy + r * 1.2), (cx - r * 0.25, cy + r * 0.1),
                         (cx - r * 0.1, cy - r * 0.15), (cx, cy + r * 0.1),
                         (cx + r * 0.1, cy - r * 0.15), (cx + r * 0.25, cy + r * 0.1),
                         (cx + r * 0.3, cy + r * 1.2)], 0.55)
    layers = []
    if on:
        rays = union(*[capsule(cx + math.cos(a) * r * 1.25, cy - math.sin(a) * r * 1.25,
                               cx + math.cos(a) * r * 1.6, cy - math.sin(a) * r * 1.6, 0.8)
                       for a in [math.radians(d) for d in (0, 36, 72, 108, 144, 180)]])
        layers.append((rays, solid(AMBER)))
        layers.append((glass, sphere(cx, cy, r * 1.3, YELLOW, WHITE)))
        fil_colour = (255, 120, 0)
    else:
        layers.append((glass, sphere(cx, cy, r * 1.3, (200, 200, 200), WHITE)))
        fil_colour = (90, 90, 90)
    layers += [(outline, solid(GREY)), (filament, solid(fil_colour)),
               (base, vgrad(base_top, base_top + r * 0.75, SILVER, GREY)),
               (threads, solid(DARK)), (tip, solid(DARK))]
    return layers


def draw_butlamp(w, h, on):
    # A push button with a lamp window: lit amber when on.
    body = rrect(0.5, 0.5, w - 0.5, h - 0.5, 3)
    face = rrect(2.5, 2.5, w - 2.5, h - 2.5, 2)
    lamp = rrect(6, 5.5, w - 6, h - 5.5, 4)
    lamp_colour = vgrad(5.5, h - 5.5, (255, 236, 140), AMBER) if on else \
        vgrad(5.5, h - 5.5, (150, 120, 60), (90, 60, 20))
    return [(body, solid(DARK)),
            (face, vgrad(2.5, h - 2.5, LIGHT, GREY)),
            (lamp, lamp_colour)]


def hd_switch(w, h, on, lit_left):
    """A flat rocker of two halves; the lit half (left or right) glows
    green when on, both are dark when off."""
    body = rrect(0.5, 0.5, w - 0.5, h - 0.5, 3)
    half = w / 2
    left = rrect(2.5, 2.5, half - 1, h - 2.5, 2)
    right = rrect(half + 1, 2.5, w - 2.5, h - 2.5, 2)
    lit = vgrad(2.5, h - 2.5, (150, 255, 150), (0, 170, 0))
    dark = vgrad(2.5, h - 2.5, (110, 110, 110), (60, 60, 60))
    return [(body, solid((30, 30, 30))),
            (left, lit if on and lit_left else dark),
            (right, lit if on and not lit_left else dark)]


def draw_hdleft(w, h, on):
    return hd_switch(w, h, on, True)


def draw_hdright(w, h, on):
    return hd_switch(w, h, on, False)


def draw_user1(w, h, on):
    # Power symbol on a round key.
    c = w / 2
    colour = (40, 200, 40) if on else (110, 110, 110)
    return [(circle(c, c, c - 0.5), solid(DARK)),
            (circle(c, c, c - 1.5), vgrad(0, h, LIGHT, SILVER)),
            (arc(c, c + 0.5, c * 0.52, 120, 420, 1.3), solid(colour)),
            (capsule(c, c * 0.32, c, c * 0.95, 1.3), solid(colour))]


def draw_user2(w, h, on):
    # A star, filled gold when on, outlined when off.
    c = w / 2
    pts = []
    for i in range(10):
        a = math.radians(90 + 36 * i)
        rr = (c - 1) if i % 2 == 0 else (c - 1) * 0.42
        pts.append((c + rr * math.cos(a), c + 1 - rr * math.sin(a)))
    star = polygon(pts)
    edge = lambda x, y: star(x, y) and not all(star(x + dx, y + dy) for dx, dy in
                                               ((1, 0), (-1, 0), (0, 1), (0, -1)))
    fill = vgrad(0, h, (255, 240, 120), AMBER) if on else solid(WHITE)
    return [(star, fill), (edge, solid(DARK))]


def draw_user3(w, h, on):
    # A square push key: pressed in (dark bevel on top) when on.
    hi, lo = (WHITE, GREY) if not on else (GREY, WHITE)
    return [(rect(1, 1, w - 1, h - 1), solid(BLACK)),
            (rect(2, 2, w - 2, h - 2), solid(lo)),
            (rect(2, 2, w - 3, h - 3), solid(hi)),
            (rect(3, 3, w - 3, h - 3), solid(SILVER)),
            (circle(w / 2, h / 2, 3.2), solid(RED if on else (120, 60, 60)))]


def draw_user4(w, h, on):
    # A heart, filled red when on, outlined when off.
    c = w / 2
    heart = union(circle(c - 4.6, 9, 5.2), circle(c + 4.6, 9, 5.2),
                  polygon([(c - 9.6, 10.5), (c + 9.6, 10.5), (c, 21.5)]))
    edge = lambda x, y: heart(x, y) and not all(heart(x + dx, y + dy) for dx, dy in
                                                ((1, 0), (-1, 0), (0, 1), (0, -1)))
    fill = sphere(c - 3, 9, 12, (220, 20, 40), (255, 170, 170)) if on else solid(WHITE)
    return [(heart, fill), (edge, solid(DKRED if on else DARK))]


def draw_user5(w, h, on):
    # A lever switch marked I (up, on) and O (down, off).
    c = w / 2
    plate = rrect(3, 0.5, w - 3, h - 0.5, 3)
    slot = rrect(c - 2.5, 6, c + 2.5, h - 6, 2)
    lever_y = 4.5 if on else h - 4.5
    lever = capsule(c, h / 2, c, lever_y, 2.2)
    knob = circle(c, lever_y, 3.2)
    mark_i = rect(w - 6.5, 4, w - 5.2, 9)
    mark_o = ring(w - 6, h - 6.5, 1.3, 2.4)
    return [(plate, vgrad(0, h, LIGHT, SILVER)),
            (slot, solid(BLACK)),
            (mark_i, solid(DARK)), (mark_o, solid(DARK)),
            (lever, solid(GREY)),
            (knob, sphere(c, lever_y, 3.2, (220, 40, 40) if on else (110, 110, 110), WHITE))]


STYLES = [
    ("CHECKBOX", 32, 32, draw_checkbox),
    ("RADIOBUT", 28, 28, draw_radiobut),
    ("SLIDETOPBOT", 36, 60, draw_slidetb),
    ("SLIDELFTRGT", 60, 36, draw_slidelr),
    ("COLSLIDETB", 36, 60, draw_colslidetb),
    ("COLSLIDELR", 60, 36, draw_colslidelr),
    ("LEDREDGREEN", 28, 28, draw_ledredgreen),
    ("ARROWTR", 50, 50, draw_arrowtr),
    ("ARROWUD", 50, 50, draw_arrowud),
    ("ARROWLR", 50, 50, draw_arrowlr),
    ("TRAFFICLGT", 62, 62, draw_trafficlgt),
    ("BEVELEDLED", 34, 34, draw_beveledled),
    ("SMILEYS", 36, 36, draw_smileys),
    ("SMILEYRG", 36, 36, draw_smileyrg),
    ("BULB", 78, 98, draw_bulb),
    ("BUTLAMP", 98, 48, draw_butlamp),
    ("HDLEFT", 96, 32, draw_hdleft),
    ("HDRIGHT", 96, 32, draw_hdright),
    ("USER1", 48, 48, draw_user1),
    ("USER2", 48, 48, draw_user2),
    ("USER3", 48, 48, draw_user3),
    ("USER4", 48, 48, draw_user4),
    ("USER5", 48, 48, draw_user5),
]


# ---- seven-segment pictures (black on white, hard edges) --------------------------------

# Slant of the vertical strokes: x moves left by SLANT per row downward
# (37 pixels over the 197 rows between the upper and lower segments).
SLANT = 37.0 / 197.0
HALF = 15.0  # half the stroke thickness


def bw_picture(name, width, height, shape, folder):
    rows = [[BLACK if shape(x + 0.5, y + 0.5) else WHITE for x in range(width)]
            for y in range(height)]
    write_png(os.path.join(folder, name.lower() + ".png"), width, height, rows)


def vertical_stroke(x_top, y0, y1):
    """A slanted stroke with pointed ends from row y0 to row y1; its centre
    line is at x_top on row 0 of the picture."""
    xc = lambda y: x_top - SLANT * y
    t = HALF  # rows of the pointed ends
    return polygon([(xc(y0), y0), (xc(y0 + t) + HALF, y0 + t), (xc(y1 - t) + HALF, y1 - t),
                    (xc(y1), y1), (xc(y1 - t) - HALF, y1 - t), (xc(y0 + t) - HALF, y0 + t)])


def horizontal_stroke(x0, x1, yc):
    t = HALF
    return polygon([(x0, yc), (x0 + t, yc - HALF), (x1 - t, yc - HALF), (x1, yc),
                    (x1 - t, yc + HALF), (x0 + t, yc + HALF)])


def segment_pictures(folder):
    # SEGVERT 68 x 190: centre line from x 52 (top) to about 16 (bottom).
    bw_picture("SEGVERT", 68, 190, vertical_stroke(52.0, 4, 186), folder)
    # SEGHORZ 200 x 38.
    bw_picture("SEGHORZ", 200, 38, horizontal_stroke(4, 196, 19), folder)
    # SEGDOT 38 x 38.
    bw_picture("SEGDOT", 38, 38, circle(19, 19, 16), folder)
    # SEGPLUS 200 x 190: a horizontal stroke across a slanted vertical one,
    # crossing at the centre (100, 95).
    bw_picture("SEGPLUS", 200, 190,
               union(horizontal_stroke(24, 176, 95),
                     vertical_stroke(100 + SLANT * 95, 20, 170)), folder)
    # SEGCOLON 68 x 190: the upper dot to the right, the lower to the left,
    # following the slant; the display fills them from (50, 18) and (18, 172).
    bw_picture("SEGCOLON", 68, 190, union(circle(49, 19, 17), circle(19, 171, 17)), folder)
    # SEGDEG 160 x 138: a ring around (80, 69), filled from (25, 69). A slit
    # three pixels wide at the bottom joins the hole to the outside so that
    # the display's background fill reaches it.
    ring_shape = ring(80, 69, 30, 60)
    slit = rect(78.5, 95, 81.5, 138)
    bw_picture("SEGDEG", 160, 138, minus(ring_shape, slit), folder)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "widgets", "res")
    os.makedirs(folder, exist_ok=True)
    for name, w, h, draw in STYLES:
        sheet(name, w, h, draw, folder)
    segment_pictures(folder)


if __name__ == "__main__":
    main()
