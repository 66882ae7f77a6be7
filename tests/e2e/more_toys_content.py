#!/usr/bin/env python3
"""A content folder for tests of a catalogue that has grown: the build's content, with a workshop scene
written by tools/scenes/workshop_scene.py from the build's catalogue plus EXTRA toys for sale (each a copy of
the dearest toy's order under a new toy index, name and price). Every other file is a link into the build's
content folder.

    python3 tests/e2e/more_toys_content.py CONTENT_BUILD_DIR SOURCE_DIR OUT_DIR EXTRA
"""
import copy
import json
import shutil
import subprocess
import sys
from pathlib import Path


def grown(catalogue, extra):
    orders = catalogue["orders"]
    model = max(orders, key=lambda o: o.get("boxCost", 0))
    for k in range(extra):
        toy = copy.deepcopy(model)
        toy["toyIndex"] = max(o["toyIndex"] for o in orders) + 1
        toy["name"], toy["nameRu"] = f"{model['name']} {k + 2}", f"{model['nameRu']} {k + 2}"
        toy["boxCost"] = model["boxCost"] + 20 * (k + 1)
        orders.append(toy)
    return catalogue


def linked(source, folder, but):
    """`folder` made, with a link to every entry of `source` but those named in `but`."""
    folder.mkdir()
    for entry in source.iterdir():
        if entry.name not in but:
            (folder / entry.name).symlink_to(entry.resolve(), target_is_directory=entry.is_dir())


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    content, source, out, extra = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), int(sys.argv[4])
    if out.exists():
        shutil.rmtree(out)
    scratch = out / "scratch"
    scratch.mkdir(parents=True)
    catalogue = scratch / "catalogue.json"
    catalogue.write_text(json.dumps(grown(json.loads((content / "assets/catalogue.json").read_text()), extra)))
    subprocess.run([sys.executable, str(source / "tools/scenes/workshop_scene.py"), str(catalogue), str(scratch)],
                   check=True)
    folder = out / "content"
    linked(content, folder, {"scenes", "assets"})
    linked(content / "scenes", folder / "scenes", {"Workshop.json"})
    shutil.copy(scratch / "scenes/Workshop.json", folder / "scenes/Workshop.json")
    # The catalogue the scene was written from, where tests read a content folder's catalogue.
    linked(content / "assets", folder / "assets", {"catalogue.json"})
    shutil.copy(catalogue, folder / "assets/catalogue.json")
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
