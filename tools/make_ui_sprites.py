#!/usr/bin/env python3
"""Draws the small UI sprites of assets/sprites/, white shapes (with grey shading where a
cube needs it) that the UI tints: the lock, the ring round the next level, the settings
links' glyphs and the pieces of the store's theme pictures.

    tools/make_ui_sprites.py          write every sprite
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import SPRITES, capsule, png_bytes, rounded_box  # noqa: E402

SAMPLES = 4  # per axis, for smooth edges


def render(name, size, shade):
    """`shade(x, y)` gives (grey, alpha) in 0..1 for a point of the unit square (y down)."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        line = []
        for px in range(size):
            grey = alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    g, a = shade((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    grey += g * a
                    alpha += a
            g = round(255 * (grey / alpha if alpha > 0 else 1.0))
            # Clear pixels stay white, so that filtering blends no dark fringe into the edges.
            line.append((g, g, g, round(255 * alpha / n)))
        rows.append(line)
    with open(os.path.join(SPRITES, name + ".png"), "wb") as f:
        f.write(png_bytes(rows))


# --- shapes: each says whether a point is inside -------------------------------------------
def rounded_rect(x0, y0, x1, y1, r):
    d, _ = rounded_box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)
    return lambda x, y: d(x, y) <= 0


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse_ring(cx, cy, rx, ry, width):
    def inside(x, y):
        outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        inner = ((x - cx) / (rx - width)) ** 2 + ((y - cy) / (ry - width)) ** 2 <= 1 if rx > width and ry > width else False
        return outer and not inner
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(ax, ay, bx, by, width):
    d, _ = capsule(ax, ay, bx, by, width / 2)
    return lambda x, y: d(x, y) <= 0


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def solid(shape):
    return lambda x, y: (1.0, 1.0 if shape(x, y) else 0.0)


# --- glyphs ---------------------------------------------------------------------------------
def lock():
    shackle = both(ellipse_ring(0.5, 0.42, 0.25, 0.27, 0.085), lambda x, y: y <= 0.5)
    body = rounded_rect(0.16, 0.44, 0.84, 0.92, 0.1)
    keyhole = union(circle(0.5, 0.63, 0.075), polygon([(0.46, 0.64), (0.54, 0.64), (0.565, 0.8), (0.435, 0.8)]))
    return solid(union(shackle, minus(body, keyhole)))


def ring():
    return solid(minus(circle(0.5, 0.5, 0.5), circle(0.5, 0.5, 0.42)))


def heart():
    def inside(x, y):
        u, v = (x - 0.5) / 0.36, (0.56 - y) / 0.36
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return solid(inside)


def bubble():
    body = rounded_rect(0.08, 0.14, 0.92, 0.7, 0.2)
    tail = polygon([(0.24, 0.6), (0.48, 0.66), (0.2, 0.9)])
    dots = [circle(cx, 0.42, 0.06) for cx in (0.3, 0.5, 0.7)]
    return solid(minus(union(body, tail), *dots))


def camera():
    body = union(rounded_rect(0.08, 0.3, 0.92, 0.84, 0.11), rounded_rect(0.32, 0.18, 0.62, 0.36, 0.05))
    # The lens: a ring cut out of the body round a solid glass.
    return solid(union(minus(body, circle(0.5, 0.57, 0.21), circle(0.78, 0.41, 0.04)), circle(0.5, 0.57, 0.13)))


def globe():
    disc = circle(0.5, 0.5, 0.42)
    lines = union(ellipse_ring(0.5, 0.5, 0.42, 0.42, 0.075), ellipse_ring(0.5, 0.5, 0.19, 0.42, 0.07),
                  segment(0.1, 0.5, 0.9, 0.5, 0.07), segment(0.16, 0.3, 0.84, 0.3, 0.06),
                  segment(0.16, 0.7, 0.84, 0.7, 0.06))
    return solid(both(disc, lines))


def mail():
    envelope = rounded_rect(0.08, 0.2, 0.92, 0.8, 0.08)
    flap = union(segment(0.13, 0.28, 0.5, 0.56, 0.075), segment(0.5, 0.56, 0.87, 0.28, 0.075))
    return solid(minus(envelope, flap))


# --- theme thumbnail pieces -------------------------------------------------------------------
CARD_RADIUS = 0.13  # the store picture's corner radius over its side


def smoothstep(a, b, t):
    t = max(0.0, min(1.0, (t - a) / (b - a)))
    return t * t * (3 - 2 * t)


def sky_fade(start, end):
    card = rounded_rect(0, 0, 1, 1, CARD_RADIUS)
    return lambda x, y: (1.0, (1 - smoothstep(start, end, y)) if card(x, y) else 0.0)


WALL = [(0.25, 0.48), (0.75, 0.48), (0.94, 0.95), (0.06, 0.95)]
PLATE = [(0.28, 0.505), (0.72, 0.505), (0.885, 0.905), (0.115, 0.905)]


def board_wall():
    # The wall's top is lit, its inner side and its front a shade darker.
    outer = polygon(WALL)
    front = lambda x, y: y > 0.915
    return lambda x, y: ((0.82 if front(x, y) else 1.0), 1.0 if outer(x, y) else 0.0)


def board_plate():
    return solid(polygon(PLATE))


HEART_ROWS = [".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."]


def cube_cell(u, v):
    """A cube seen from above and in front, in a cell of the unit square: (grey, alpha)."""
    gap = 0.07
    if not (gap <= u <= 1 - gap and gap <= v <= 1 - gap):
        return 1.0, 0.0
    if v > 0.74:
        return 0.68, 1.0  # front face
    if u < 0.2 and v < 0.4:
        return 1.0, 1.0  # a glint on the top's corner
    return 0.9, 1.0


def cube_heart():
    cols, rows = len(HEART_ROWS[0]), len(HEART_ROWS)
    cell = 1.0 / cols
    top = (1.0 - rows * cell) / 2

    def shade(x, y):
        c, r = int(x / cell), int((y - top) / cell)
        if y < top or r >= rows or c >= cols or HEART_ROWS[r][c] != "X":
            return 1.0, 0.0
        return cube_cell(x / cell - c, (y - top) / cell - r)
    return shade


def cube():
    return lambda x, y: cube_cell(x, y)


if __name__ == "__main__":
    os.makedirs(SPRITES, exist_ok=True)
    for name, shape in [("Lock", lock()), ("Ring", ring()), ("LinkHeart", heart()), ("LinkBubble", bubble()),
                        ("LinkCamera", camera()), ("LinkGlobe", globe()), ("LinkMail", mail())]:
        render(name, 128, shape)
    render("ThemeSkyTop", 128, sky_fade(0.0, 0.55))
    render("ThemeWall", 256, board_wall())
    render("ThemePlate", 256, board_plate())
    render("ThemeCubes", 256, cube_heart())
    render("ThemeCube", 64, cube())
