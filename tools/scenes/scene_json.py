"""The pieces of a scene file (objects, components, references, event actions), shared by the scene scripts."""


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
