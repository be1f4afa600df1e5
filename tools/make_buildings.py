#!/usr/bin/env python3
"""Writes the town kit's building types, content/prefabs/Town/Building<S>x<B>.json.

A building type is a box S storeys high (3 m a storey plus 3 m of ground floor and roof) with a
street front B window bays wide (2 m a bay plus 4 m), facing +x. Its windows, door and roof are
children placed in the box's unit space, so one type fits any depth (the x scale) a level gives it.
Every size is worked out here from S and B alone, which is why the types are made by a tool and not
by hand: change the rules below, run the tool, and every type follows.

  tools/make_buildings.py           write the files
  tools/make_buildings.py --check   exit 1 if the committed files differ from what it would write
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import jsonfmt  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "prefabs", "Town")
STOREYS = range(1, 6)
BAYS = range(2, 5)
DEPTH = 8            # default depth in metres; levels override the x scale
WINDOW_W, WINDOW_H = 1.2, 1.4
DOOR_W, DOOR_H = 1.4, 2.2
ROOF_H = 0.4
FRONT = 0.505        # just outside the front face
WALL = [0.72, 0.72, 0.7]
DOOR = [0.35, 0.2, 0.12]
ROOF = [0.3, 0.28, 0.27]


def r4(x):
    v = round(x, 4)
    return int(v) if v == int(v) else v


def box(name, pos, scale, color):
    return {"name": name, "position": [r4(p) for p in pos], "scale": [r4(s) for s in scale],
            "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": color}]}


def building(storeys, bays):
    height, width = 3 * storeys + 3, 2 * bays + 4
    children = []
    door_bay = bays // 2  # the ground-floor bay the door takes
    for row in range(storeys):
        for bay in range(bays):
            if row == 0 and bay == door_bay:
                continue
            children.append({"prefab": "Town/Window", "name": f"Window{row}_{bay}",
                             "position": [FRONT, r4(-0.5 + (row + 0.55) / storeys), r4(-0.5 + (bay + 0.5) / bays)],
                             "scale": [0.02, r4(WINDOW_H / height), r4(WINDOW_W / width)]})
    children.append(box("Door", [FRONT, -0.5 + DOOR_H / 2 / height, 0], [0.02, DOOR_H / height, DOOR_W / width], DOOR))
    children.append(box("Roof", [0, 0.5, 0], [1.04, ROOF_H / height, 1.04], ROOF))
    return {"name": f"Building{storeys}x{bays}", "scale": [DEPTH, height, width],
            "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": WALL},
                           {"type": "BoxCollider"}],
            "children": children}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for s in STOREYS:
        for b in BAYS:
            path = os.path.normpath(os.path.join(ROOT, f"Building{s}x{b}.json"))
            text = jsonfmt.dumps(building(s, b)) + "\n"
            if check:
                try:
                    with open(path, encoding="utf-8") as f:
                        if f.read() != text:
                            stale.append(path)
                except OSError:
                    stale.append(path)
            else:
                os.makedirs(ROOT, exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    if stale:
        print("building prefabs differ from tools/make_buildings.py; run it and commit:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
