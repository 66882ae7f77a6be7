#!/usr/bin/env python3
"""The scenes, templates and materials in content/ are what their scripts in tools/scenes write from the
build's catalogue: each script runs into a folder of its own, and every file it writes must be in content/
byte for byte. A file that differs or is missing is named with the script that writes it and the command
that brings content/ back in step.

    python3 tests/content/scenes_match_scripts.py CATALOGUE SOURCE_DIR
"""
import subprocess
import sys
import tempfile
from pathlib import Path

SCRIPTS = ("workshop_scene.py", "balldrop_scene.py")


def check(catalogue, source):
    faults = []
    with tempfile.TemporaryDirectory(prefix="swirlkit-scenes-") as tmp:
        for script in SCRIPTS:
            out = Path(tmp) / script
            path = source / "tools/scenes" / script
            run = subprocess.run([sys.executable, str(path), str(catalogue), str(out)], capture_output=True,
                                 text=True)
            if run.returncode != 0:
                faults.append(f"tools/scenes/{script} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                continue
            written = sorted(p for p in out.rglob("*") if p.is_file())
            if not written:
                faults.append(f"tools/scenes/{script} wrote nothing")
            for p in written:
                rel = p.relative_to(out).as_posix()
                shipped = source / "content" / rel
                if not shipped.is_file():
                    problem = "is missing"
                elif shipped.read_bytes() != p.read_bytes():
                    problem = "differs from what the script writes"
                else:
                    continue
                faults.append(f"content/{rel} {problem}: regenerate it with\n"
                              f"    python3 tools/scenes/{script} {catalogue}\n"
                              "  and commit the script and what it writes together")
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    faults = check(Path(sys.argv[1]), Path(sys.argv[2]))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
