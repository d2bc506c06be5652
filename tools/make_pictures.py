#!/usr/bin/env python3
"""Makes the level pictures from text art.

Each picture is a text file under tools/pictures/<WORLD>/, named <number>_<subject>.txt:

    name Strawberry      # optional title
    scale 2              # optional: every art pixel becomes scale x scale pixels
    X 7f5539             # optional extra palette entries: one character, RRGGBB
    ---
    ..GG..
    .RRRR.

Rows after the '---' line are the picture from top to bottom; '.' and ' ' are transparent
(board), every other character is a hole of its palette colour (tools/pictures/palette.txt
plus the file's own entries). The tool lays the art on a transparent board that leaves room
for the loose-cube pile in front of the picture (the pile stands around x = 0, z = -9 of
the board's centre) and writes assets/Resources/<WORLD>/<number>.png.

Pattern images of the image pile shape live under tools/pictures/SourcePatterns/ in the same
form; they are written as drawn, without a board, to assets/Resources/SourcePatterns/Image<n>.png.

The tutorial's pictures (the pointing hand, its pressed pose, the ring around the finger and
the swipe arrows) are drawn here from shapes, with the game's white-on-dark-outline look, to
assets/sprites/, and so is the soft band of light that sweeps across the reward buttons.

    tools/make_pictures.py            write every picture
    tools/make_pictures.py --check    only report sizes and hole counts
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOURCE = os.path.join(HERE, "pictures")
TARGET = os.path.join(ROOT, "assets", "Resources")

# Board layout, in cells (the board is built with one cell per pixel at scale 1).
MIN_WIDTH = 20          # the pile is about 15 cells wide
MIN_HEIGHT = 26         # the board reaches 13 cells in front of its centre
PILE_CLEAR_Z = -5       # art starts at or behind this row (the pile ends near z = -6.5)
SIDE_MARGIN = 2
TOP_MARGIN = 1
PATTERNS = "SourcePatterns"
SPRITES = os.path.join(ROOT, "assets", "sprites")


def read_palette(path):
    palette = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                ch, hexcode = line.split()
                palette[ch] = parse_hex(hexcode, path)
    return palette


def parse_hex(text, origin):
    if len(text) != 6:
        raise SystemExit(f"{origin}: colour '{text}' must be RRGGBB")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def read_art(path, base_palette):
    palette = dict(base_palette)
    scale = 1
    name = os.path.splitext(os.path.basename(path))[0]
    rows = []
    in_art = False
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if in_art:
                if line.strip():
                    rows.append(line.rstrip())
                continue
            stripped = line.split("#", 1)[0].strip()
            if not stripped:
                continue
            if stripped == "---":
                in_art = True
            elif stripped.startswith("name "):
                name = stripped[5:].strip()
            elif stripped.startswith("scale "):
                scale = int(stripped[6:])
            else:
                ch, hexcode = stripped.split()
                palette[ch] = parse_hex(hexcode, path)
    if not rows:
        raise SystemExit(f"{path}: no art after '---'")
    width = max(len(r) for r in rows)
    art = []
    for y, r in enumerate(rows):
        line = []
        for x, ch in enumerate(r.ljust(width, ".")):
            if ch in ". ":
                line.append(None)
            elif ch in palette:
                line.append(palette[ch])
            else:
                raise SystemExit(f"{path}: line {y + 1}: '{ch}' is not in the palette")
        art.append(line)
    if scale > 1:
        art = [[px for px in line for _ in range(scale)] for line in art for _ in range(scale)]
    return name, art


def lay_out(art):
    """Puts the art on a transparent board; returns rows from the top."""
    ah, aw = len(art), len(art[0])
    width = max(MIN_WIDTH, aw + 2 * SIDE_MARGIN)
    height = MIN_HEIGHT
    while True:
        # Row r (from the bottom) lies at z = r - (height - 1) / 2.
        first = 0
        while first - (height - 1) / 2 < PILE_CLEAR_Z:
            first += 1
        if height - TOP_MARGIN - first >= ah:
            break
        height += 1
    free = height - TOP_MARGIN - first
    bottom = first + (free - ah) // 2            # art centred in the space behind the pile
    left = (width - aw) // 2
    board = [[None] * width for _ in range(height)]  # board[0] is the bottom line
    for y in range(ah):
        row = bottom + (ah - 1 - y)
        for x in range(aw):
            board[row][left + x] = art[y][x]
    return list(reversed(board))


def png_bytes(rows):
    """Rows from the top; a pixel is None (transparent), RGB (opaque) or RGBA."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for px in line:
            if px is None:
                raw += bytes((0, 0, 0, 0))
            else:
                raw += bytes(px if len(px) == 4 else (*px, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


# --- the tutorial's pictures -------------------------------------------------------------
# Shapes are signed distances in pixels (negative inside), on a canvas with y growing upwards.
# Each part is painted over the earlier ones with its own dark outline, supersampled 3 x 3.
INK = (0x2B, 0x2D, 0x42)
WHITE = (0xFF, 0xFF, 0xFF)
SHADE = (0xDC, 0xE3, 0xEF)
SLEEVE = (0x3F, 0xA9, 0xF5)
SLEEVE_EDGE = (0x1F, 0x7B, 0xC2)
SUPERSAMPLE = 3


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def rounded_box(cx, cy, hx, hy, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d, (cx - hx, cy - hy, cx + hx, cy + hy)


def ring(cx, cy, radius, half_width):
    def d(x, y):
        return abs(math.hypot(x - cx, y - cy) - radius) - half_width
    return d, (cx - radius - half_width, cy - radius - half_width, cx + radius + half_width, cy + radius + half_width)


def vertical(top, bottom, y0, y1):
    """Fill colour from `bottom` at y0 to `top` at y1."""
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(b + (a - b) * t for a, b in zip(top, bottom))
    return colour


def paint(size, parts):
    """parts: (shape, fill colour function, outline width, outline colour); returns rows from the top."""
    canvas = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]  # canvas[y] from the bottom
    n = SUPERSAMPLE
    offsets = [(i + 0.5) / n for i in range(n)]
    for (dist, box), fill, width, ink in parts:
        x0, y0 = max(0, int(box[0] - width - 1)), max(0, int(box[1] - width - 1))
        x1, y1 = min(size, int(box[2] + width + 2)), min(size, int(box[3] + width + 2))
        for y in range(y0, y1):
            row = canvas[y]
            for x in range(x0, x1):
                covered, acc = 0, [0.0, 0.0, 0.0]
                for oy in offsets:
                    for ox in offsets:
                        sx, sy = x + ox, y + oy
                        d = dist(sx, sy)
                        if d < 0:
                            c = fill(sx, sy)
                        elif d < width:
                            c = ink
                        else:
                            continue
                        covered += 1
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                if not covered:
                    continue
                a = covered / (n * n)
                src = [v / covered for v in acc]
                r, g, b, da = row[x]
                out_a = a + da * (1 - a)
                row[x] = tuple((src[i] * a + (r, g, b)[i] * da * (1 - a)) / out_a for i in range(3)) + (out_a,)
    rows = []
    for line in reversed(canvas):
        rows.append([None if a <= 0 else (round(r), round(g), round(b), round(a * 255)) for r, g, b, a in line])
    return rows


def hand_parts(pressed):
    """A pointing hand, fingertip up at (112, 236) of a 256 canvas (lower when pressed)."""
    tip = 212 if pressed else 226
    skin = vertical(WHITE, SHADE, 40, 200)
    outline = 8
    return [
        (rounded_box(142, 32, 54, 26, 10), vertical(SLEEVE, SLEEVE_EDGE, 8, 56), outline, INK),
        (rounded_box(142, 96 if not pressed else 92, 56, 50, 30), skin, outline, INK),
        (capsule(198, 108, 206, 118, 17), skin, outline, INK),
        (capsule(174, 124, 182, 134, 18), skin, outline, INK),
        (capsule(148, 128, 154, 138, 19), skin, outline, INK),
        (capsule(86, 96, 62, 128, 17), skin, outline, INK),
        (capsule(114, 118, 114, tip, 21), skin, outline, INK),
    ]


def arrow_parts(direction):
    """A double chevron pointing `direction` (dx, dy) on a 128 canvas."""
    dx, dy = direction
    parts = []
    fill = vertical(WHITE, SHADE, 20, 108)
    for shift in (-24, 24):
        cx, cy = 64 + dx * shift, 64 + dy * shift
        # The chevron's two strokes meet at its point, 12 px ahead of its centre.
        px, py = cx + dx * 12, cy + dy * 12
        bx, by = cx - dx * 12, cy - dy * 12
        nx, ny = -dy, dx
        for side in (1, -1):
            parts.append((capsule(bx + nx * 24 * side, by + ny * 24 * side, px, py, 9), fill, 6, INK))
    return parts


def shine(width=128, height=128, slant=0.35, band=22.0):
    """A soft white band leaning to the right, fading to nothing at its sides and ends: the
    light that sweeps across a button."""
    rows = []
    for y in range(height):
        line = []
        v = (y + 0.5) / height
        ends = math.sin(math.pi * v) ** 0.6
        for x in range(width):
            d = (x + 0.5 - width / 2) + (y + 0.5 - height / 2) * slant
            alpha = math.exp(-(d / band) ** 2) * ends
            a = int(round(255 * alpha))
            line.append((255, 255, 255, a) if a else None)
        rows.append(line)
    return rows


def sprites():
    return {
        "Shine.png": shine(),
        "TutorialHand.png": paint(256, hand_parts(False)),
        "TutorialHandPressed.png": paint(256, hand_parts(True)),
        "TutorialRing.png": paint(256, [(ring(128, 128, 104, 12), lambda x, y: WHITE, 5, (0xC8, 0xD6, 0xEA))]),
        "SwipeLeft.png": paint(128, arrow_parts((-1, 0))),
        "SwipeRight.png": paint(128, arrow_parts((1, 0))),
        "SwipeUp.png": paint(128, arrow_parts((0, 1))),
        "SwipeDown.png": paint(128, arrow_parts((0, -1))),
    }


def write_sprites(check_only):
    for name, rows in sprites().items():
        drawn = sum(px is not None for line in rows for px in line)
        print(f"sprites/{name}: {len(rows[0])}x{len(rows)}  drawn {drawn} px")
        if not check_only:
            os.makedirs(SPRITES, exist_ok=True)
            with open(os.path.join(SPRITES, name), "wb") as f:
                f.write(png_bytes(rows))


def main():
    check_only = "--check" in sys.argv[1:]
    base = read_palette(os.path.join(SOURCE, "palette.txt"))
    for world in sorted(os.listdir(SOURCE)):
        folder = os.path.join(SOURCE, world)
        if not os.path.isdir(folder):
            continue
        entries = []
        for file in os.listdir(folder):
            if file.endswith(".txt"):
                number = int(file.split("_", 1)[0])
                entries.append((number, file))
        entries.sort()
        numbers = [n for n, _ in entries]
        if len(set(numbers)) != len(numbers):
            raise SystemExit(f"{folder}: two pictures share a number")
        out_dir = os.path.join(TARGET, world)
        pattern = world == PATTERNS
        if not check_only:
            os.makedirs(out_dir, exist_ok=True)
            for old in os.listdir(out_dir):
                if old.endswith(".png"):
                    os.remove(os.path.join(out_dir, old))
        for number, file in entries:
            name, art = read_art(os.path.join(folder, file), base)
            board = art if pattern else lay_out(art)
            holes = sum(px is not None for line in board for px in line)
            print(f"{world}/{number}: {name:<18} art {len(art[0])}x{len(art)}  board "
                  f"{len(board[0])}x{len(board)}  holes {holes}")
            if not check_only:
                out_name = f"Image{number}.png" if pattern else f"{number}.png"
                with open(os.path.join(out_dir, out_name), "wb") as f:
                    f.write(png_bytes(board))
    write_sprites(check_only)


if __name__ == "__main__":
    main()
