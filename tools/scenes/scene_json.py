"""The pieces of a scene file (objects, components, references, event actions), shared by the scene scripts,
and where the scripts write."""
import json
import sys
from pathlib import Path


def content_out(root):
    """The content folder a scene script writes into: the one named after the catalogue on its command line
    (to compare what it writes with the checkout's), else the checkout's own content/."""
    return Path(sys.argv[2]) if len(sys.argv) > 2 else root / "content"


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def write_json(path, value):
    """A scene or template file as every scene script writes one."""
    write_text(path, json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), components=(), children=(), **extra):
    o = {"name": name, "transform": {"position": list(pos), "rotation": list(rot), "scale": list(scale)},
         "components": list(components), "children": list(children)}
    o.update(extra)
    return o


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def action(target, component, call, *args):
    return {"target": target, "component": component, "call": call, "args": list(args)}
