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

    tools/make_pictures.py            write every picture
    tools/make_pictures.py --check    only report sizes and hole counts
"""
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
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for px in line:
            raw += bytes((0, 0, 0, 0)) if px is None else bytes((*px, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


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


if __name__ == "__main__":
    main()
