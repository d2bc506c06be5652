#!/usr/bin/env python3
"""Makes the scooper models from text voxel art.

Each model is a text file under tools/models/, named <index>_<subject>.txt, where the index is
the character's place in the store (0, 1, ... with no gaps):

    name: Cherry Coupe
    kind: CAR                       # CAR, HOVER, HOVERCAR, ROLLER or PERSON
    blade: E8453C B32E2E            # colours of the pushing blade and of its side wings
    trail_left: E8453C FFD0C2       # the left trail, from its head to its tail
    trail_right: B32E2E FFD0C2      # the right trail
    colors:
      a E8453C                      # one character, RRGGBB
    layer 0:
      .a........a.
    layer 1:
      ...

Layers go from the ground up (a missing layer number is empty); in each layer the first row
touches the blade and later rows lie further behind it, and the twelve columns run from the
left to the right as seen from behind the scooper. '.' is empty. Every model gets the same
blade and wings (the scooper's pushing footprint, which play depends on) in front of its art.

The tool writes one binary glTF 2.0 file per model to assets/models/<index>_<subject>.glb.gz (one
mesh, vertex-coloured, Y up, facing +Z, in metres: a voxel is 0.35 m; compressed with gzip, which
the game unpacks on reading, a quarter of the plain file's size) and the model list
assets/scene/vehicles.json in character order, with each model's path and trail gradients.

    tools/make_models.py            write every model and the list
    tools/make_models.py --check    only parse and report voxel and vertex counts
"""
import gzip
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOURCES = os.path.join(HERE, "models")
MODELS_OUT = os.path.join(ROOT, "assets", "models")
LIST_OUT = os.path.join(ROOT, "assets", "scene", "vehicles.json")

VOXEL = 0.35
COLUMNS = 12
BLADE_LAYERS = 4  # 1.4 m, the blade's height
WING_ROWS = 3  # the wings reach ~1.1 m forward of the blade
KINDS = ("CAR", "HOVER", "HOVERCAR", "ROLLER", "PERSON")

# Face shading baked into the vertex colours on top of the game's light: tops bright, sides a
# little darker, undersides dark, and every face darker toward the foot of the model.
FACES = [  # normal (x, y, z), shade
    ((0, 1, 0), 1.0),
    ((0, -1, 0), 0.62),
    ((1, 0, 0), 0.86),
    ((-1, 0, 0), 0.86),
    ((0, 0, 1), 0.93),
    ((0, 0, -1), 0.93),
]


class SourceError(Exception):
    pass


def hex_colour(text, where):
    if not re.fullmatch(r"[0-9A-Fa-f]{6}", text):
        raise SourceError(f"{where}: '{text}' is not an RRGGBB colour")
    return tuple(int(text[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def parse(path):
    """The model's header values and its voxels {(column, layer, row): colour}."""
    name = os.path.basename(path)
    head, colours, layers = {}, {}, {}
    section, layer = None, None
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        where = f"{name}:{number}"
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        indented = line.startswith(" ")
        text = line.strip()
        if not indented:
            m = re.fullmatch(r"layer (\d+):", text)
            if m:
                section, layer = "layer", int(m.group(1))
                if layer in layers:
                    raise SourceError(f"{where}: layer {layer} appears twice")
                layers[layer] = []
                continue
            if text == "colors:":
                section = "colors"
                continue
            key, sep, value = text.partition(":")
            if not sep:
                raise SourceError(f"{where}: expected 'key: value'")
            head[key.strip()] = value.strip()
            section = None
            continue
        if section == "colors":
            parts = text.split()
            if len(parts) != 2 or len(parts[0]) != 1 or parts[0] == ".":
                raise SourceError(f"{where}: a colour line is one character and RRGGBB")
            colours[parts[0]] = hex_colour(parts[1], where)
        elif section == "layer":
            if len(text) != COLUMNS:
                raise SourceError(f"{where}: a row has {COLUMNS} columns, this one {len(text)}")
            layers[layer].append(text)
        else:
            raise SourceError(f"{where}: indented line outside 'colors:' or a layer")
    for key in ("name", "kind", "blade", "trail_left", "trail_right"):
        if key not in head:
            raise SourceError(f"{name}: '{key}:' is missing")
    if head["kind"] not in KINDS:
        raise SourceError(f"{name}: kind '{head['kind']}' is not one of {', '.join(KINDS)}")
    voxels = {}
    for k, rows in layers.items():
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                if ch == ".":
                    continue
                if ch not in colours:
                    raise SourceError(f"{name}: layer {k} row {r} uses '{ch}', which has no colour")
                voxels[(c, k, r + 1)] = colours[ch]  # row 0 of the art sits behind the blade row
    blade, wing = (hex_colour(v, f"{name}: blade") for v in pair(head["blade"], name, "blade"))
    for k in range(BLADE_LAYERS):
        for c in range(COLUMNS):
            voxels[(c, k, 0)] = blade
        for r in range(1, WING_ROWS + 1):
            voxels[(0, k, -r)] = wing
            voxels[(COLUMNS - 1, k, -r)] = wing
    trails = {}
    for side in ("left", "right"):
        head_colour, tail_colour = pair(head[f"trail_{side}"], name, f"trail_{side}")
        for v in (head_colour, tail_colour):
            hex_colour(v, f"{name}: trail_{side}")
        trails[side] = [head_colour.upper(), tail_colour.upper()]
    return head, voxels, trails


def pair(text, name, key):
    parts = text.split()
    if len(parts) != 2:
        raise SourceError(f"{name}: '{key}:' takes two colours")
    return parts


def position(c, k, r):
    """Voxel centre in the model's frame: x to the left (glTF is right-handed, Y up, +Z front)."""
    return (-(c - (COLUMNS - 1) / 2) * VOXEL, (k + 0.5) * VOXEL, -r * VOXEL)


def build_mesh(voxels):
    top = max(k for (_, k, _) in voxels) + 1
    positions, normals, colours, indices = [], [], [], []
    for (c, k, r), colour in voxels.items():
        cx, cy, cz = position(c, k, r)
        for (nx, ny, nz), shade in FACES:
            # Neighbour in grid terms: +x in the model is one column to the left.
            if (c - nx, k + ny, r - nz) in voxels:
                continue
            corners = face_corners(nx, ny, nz)
            base = len(positions)
            for ox, oy, oz in corners:
                p = (cx + ox * VOXEL / 2, cy + oy * VOXEL / 2, cz + oz * VOXEL / 2)
                foot = 0.82 + 0.18 * min(1.0, p[1] / (top * VOXEL))
                positions.append(p)
                normals.append((float(nx), float(ny), float(nz)))
                colours.append(tuple(min(1.0, ch * shade * foot) for ch in colour) + (1.0,))
            indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, colours, indices


def face_corners(nx, ny, nz):
    """The four corners of a unit face with outward normal n, counter-clockwise seen from outside."""
    n = (nx, ny, nz)
    # Two axes spanning the face, ordered so that u x v = n.
    u = (ny, nz, nx) if nx == 0 else (0, 1, 0)
    u = (abs(u[0]), abs(u[1]), abs(u[2]))
    v = (n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0])
    return [
        tuple(n[i] - u[i] - v[i] for i in range(3)),
        tuple(n[i] + u[i] - v[i] for i in range(3)),
        tuple(n[i] + u[i] + v[i] for i in range(3)),
        tuple(n[i] - u[i] + v[i] for i in range(3)),
    ]


def gltf(name, mesh):
    positions, normals, colours, indices = mesh
    blob = bytearray()
    views, accessors = [], []

    def add(data, fmt, count, kind, component, target, extra=None):
        while len(blob) % 4:
            blob.append(0)
        offset = len(blob)
        for item in data:
            blob.extend(struct.pack(fmt, *item) if isinstance(item, tuple) else struct.pack(fmt, item))
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset, "target": target})
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
        accessor.update(extra or {})
        accessors.append(accessor)
        return len(accessors) - 1

    # Quantized (the mesh quantization extension): every corner lies on the half-voxel grid, so
    # positions are exact as 16-bit steps of half a voxel that the node scales back; normals run
    # along the axes and are exact as normalized bytes; indices fit 16 bits.
    step = VOXEL / 2
    grid = [tuple(int(round(v / step)) for v in p) for p in positions]
    assert all(abs(g[i] * step - p[i]) < 1e-9 for g, p in zip(grid, positions) for i in range(3)), name
    assert len(positions) < 65536, name
    lo = [min(g[i] for g in grid) for i in range(3)]
    hi = [max(g[i] for g in grid) for i in range(3)]
    attributes = {
        "POSITION": add(grid, "<3hxx", len(grid), "VEC3", 5122, 34962, {"min": lo, "max": hi}),
        "NORMAL": add([tuple(int(round(v * 127)) for v in n) for n in normals], "<3bx", len(normals), "VEC3", 5120,
                      34962, {"normalized": True}),
        "COLOR_0": add(
            [tuple(round(ch * 255) for ch in c) for c in colours], "<4B", len(colours), "VEC4", 5121, 34962, {"normalized": True}
        ),
    }
    index_accessor = add(indices, "<H", len(indices), "SCALAR", 5123, 34963)
    for k in (attributes["POSITION"], attributes["NORMAL"]):
        views[accessors[k]["bufferView"]]["byteStride"] = 8 if k == attributes["POSITION"] else 4
    return {
        "asset": {"version": "2.0", "generator": "Brimfold make_models.py"},
        "extensionsUsed": ["KHR_mesh_quantization"],
        "extensionsRequired": ["KHR_mesh_quantization"],
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0, "scale": [step, step, step]}],
        "meshes": [
            {
                "name": name,
                "primitives": [{"attributes": attributes, "indices": index_accessor, "material": 0}],
            }
        ],
        "materials": [{"name": "voxel", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0}}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": accessors,
    }, bytes(blob)


def glb(document, blob):
    """A binary glTF file: the JSON chunk, then the buffer as the BIN chunk, each padded to 4."""
    text = json.dumps(document, separators=(",", ":")).encode("utf-8")
    text += b" " * (-len(text) % 4)
    blob += b"\0" * (-len(blob) % 4)
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(blob), 0x004E4942) + blob
    return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks


def sources():
    found = []
    for entry in sorted(os.listdir(SOURCES)):
        m = re.fullmatch(r"(\d+)_([a-z0-9_]+)\.txt", entry)
        if m:
            found.append((int(m.group(1)), m.group(2), os.path.join(SOURCES, entry)))
        elif entry.endswith(".txt"):
            raise SourceError(f"{entry}: name it <index>_<subject>.txt in lower case")
    found.sort()
    for expected, (index, _, path) in enumerate(found):
        if index != expected:
            raise SourceError(f"{os.path.basename(path)}: index {index} where {expected} was expected")
    return found


def main(argv):
    check = "--check" in argv
    entries = []
    try:
        models = sources()
        for index, subject, path in models:
            head, voxels, trails = parse(path)
            mesh = build_mesh(voxels)
            file_name = f"{index:02d}_{subject}.glb.gz"
            entries.append(
                {
                    "index": index,
                    "name": head["name"],
                    "kind": head["kind"],
                    "model": "models/" + file_name,
                    "leftTrail": trails["left"],
                    "rightTrail": trails["right"],
                }
            )
            if check:
                print(f"{index:2d} {head['name']:<20} {head['kind']:<9} {len(voxels):4d} voxels {len(mesh[0]):5d} vertices")
                continue
            os.makedirs(MODELS_OUT, exist_ok=True)
            # No name or time in the gzip header: the same model makes the same bytes.
            with open(os.path.join(MODELS_OUT, file_name), "wb") as out:
                out.write(gzip.compress(glb(*gltf(head["name"], mesh)), compresslevel=9, mtime=0))
    except SourceError as error:
        print(f"make_models: {error}", file=sys.stderr)
        return 1
    if not check:
        with open(LIST_OUT, "w", encoding="utf-8") as out:
            out.write('{\n  "vehicles": [\n')
            out.write(",\n".join("    " + json.dumps(e) for e in entries))
            out.write("\n  ]\n}\n")
        print(f"make_models: wrote {len(entries)} models and {os.path.relpath(LIST_OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
