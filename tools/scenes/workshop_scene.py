#!/usr/bin/env python3
"""Authoring helper: writes content/scenes/Workshop.json and content/templates/workshop/*.json.

The workshop scene is data; this script only saves typing its many similar objects. It reads the content
kit's catalogue (build/<preset>/content/assets/catalogue.json, made by the build) and the orbit view of
tools/common/OrbitView.h. Run it after changing the layout or the catalogue's shape, and commit what it
writes:  python3 tools/scenes/workshop_scene.py build/ci/content/assets/catalogue.json
"""
import json
import sys
from pathlib import Path

import shop_scene
from scene_json import action, comp, obj, ref

ROOT = Path(__file__).resolve().parents[2]
CAT = json.load(open(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/ci/content/assets/catalogue.json"))
VOICES = json.load(open(ROOT / "content/assets/voices.json"))["lines"]

PIVOT_HEIGHT, CAMERA_DISTANCE, FOV, ANCHOR_TURN = 0.5, 3.2, 38.0, 90.0
HUD = "CameraPivot/Main Camera/HUD"


def label(name, text, pos, size=0.01, anchor=4, color=(0.2, 0.16, 0.2, 1), rus=None):
    comps = [comp("TextMesh", text=text, characterSize=size, fontSize=64, anchor=anchor, color=list(color))]
    if rus is not None:
        comps.append(comp("TextTranslate", rus=rus, eng=text))
    return obj(name, pos, components=comps)


def cube(material, collider=True):
    comps = [comp("MeshFilter", mesh={"asset": "builtin/Cube.mesh"}),
             comp("MeshRenderer", materials=[{"asset": material}])]
    if collider:
        comps.append(comp("BoxCollider"))
    return comps


# Every pressable 3D control clicks through its own audio source; Settings lists them all as effect
# sources, so the volume lever sets them together.
CLICKERS = []


def click_sound(path):
    CLICKERS.append(path)
    return [comp("AudioSource", playOnAwake=False), comp("ClickSound", clickSound=CAT["sounds"]["click"])]


def quad(material):
    return [comp("MeshFilter", mesh={"asset": "builtin/Quad.mesh"}),
            comp("MeshRenderer", materials=[{"asset": material}])]


def button(name, path, pos, text, rus, events, scale=(0.052, 0.022, 0.01)):
    return obj(name, pos, components=[comp("Buttons3d", forceToPush=[0, 0, 0.004], events=events,
                                           effect={"template": "templates/effects/ButtonClick.json"}),
                                      comp("BoxCollider", size=list(scale))] + click_sound(path),
               children=[obj("Face", scale=scale, components=cube("materials/button.json", False)),
                         label("Label", text, (0, 0, -0.006), size=0.008, color=(1, 1, 1, 1), rus=rus)])


def note(name, x, tag=True, fixed=None):
    path = f"{HUD}/Notes/{name}"
    take = [action(f"{path}/Take", "Buttons3d", "DestroyModel"),
            action(path, "NoteNullOrder" if fixed is not None else "NoteOrder", "SetCurrentOrder"),
            action(f"{HUD}/Tutorial/Step0", "GameObject", "SetActive", False),
            action(f"{HUD}/Tutorial/Step1", "GameObject", "SetActive", False),
            action(f"{HUD}/Buttons/Done", "Buttons3d", "ContinueTutorial", ref(f"{HUD}/Tutorial/Step2"))]
    fields = dict(button=ref(f"{path}/Take"), photo=ref(f"{path}/Photo"), clientPhoto=ref(f"{path}/Client"),
                  price=ref(f"{path}/Price"), photoOnPalettes=ref(f"{HUD}/Notepad/Photo"))
    if fixed is not None:
        fields = dict(order=ref(f"Orders/Order{fixed}", "Order"), **fields)
    extra = {"tag": "Order"} if tag else {}
    return obj(name, (x, 0.205, 0), components=[comp("NoteNullOrder" if fixed is not None else "NoteOrder", **fields)],
               children=[obj("Take", (0, 0, 0.004), components=[comp("Buttons3d", forceToPush=[0, 0, 0.003], events=take,
                                                                       effect={"template": "templates/effects/ButtonClick.json"}),
                                                                  comp("BoxCollider", size=[0.064, 0.08, 0.004])] +
                                                                 click_sound(f"{path}/Take"),
                             children=[obj("Paper", scale=(0.064, 0.08, 0.004), components=cube("materials/note.json", False))]),
                         obj("Photo", (0, 0.006, -0.001), scale=(0.05, 0.05, 1), components=[comp("SpriteRenderer")]),
                         obj("Client", (0.021, 0.029, -0.002), scale=(0.02, 0.02, 1), components=[comp("SpriteRenderer")]),
                         label("Price", "", (0, -0.031, -0.002), size=0.0075)], **extra)


def palettes():
    return obj("Palettes", components=[], children=[
        obj(f"Pallete{k}", components=[comp("Pallete", colors=p["colors"])]) for k, p in enumerate(CAT["palettes"])])


def orders():
    kids = []
    for k, o in enumerate(CAT["orders"]):
        fields = {key: o[key] for key in ("sprite", "price", "model", "fullTexture", "emptyTexture", "toyIndex")}
        kids.append(obj(f"Order{k}", components=[comp("Order", **fields)]))
    return obj("Orders", children=kids)


def cells(k, active):
    kids = [obj(f"Cell{i}", (-0.1085 + i * 0.031, 0, 0), scale=(0.025, 0.025, 0.01),
                components=cube("materials/cell.json") + [comp("ColorCell", index=i)]) for i in range(8)]
    return obj(f"Cells{k}", (0, -0.172, 0), children=kids, active=active)


def palette_slots():
    n = len(CAT["palettes"])
    slots = []
    for k in range(n):
        x = -0.125 + k * 0.05
        show = [action(f"{HUD}/Palettes/Choice{k}", "Buttons3d", "SetCurrentPallete", ref(f"Palettes/Pallete{k}"))]
        show += [action(f"{HUD}/Cells{j}", "GameObject", "SetActive", j == k) for j in range(n)]
        choice_comps = [comp("Buttons3d", forceToPush=[0, 0, 0.004], events=show,
                             effect={"template": "templates/effects/ButtonClick.json"}),
                        comp("BoxCollider", size=[0.036, 0.02, 0.008])] + click_sound(f"{HUD}/Palettes/Choice{k}")
        if k > 0:
            choice_comps.append(comp("PalleteToChoose", palleteIndex=k))
        swatches = [obj(f"Swatch{i}", (-0.012 + i * 0.012, 0, 0), scale=(0.011, 0.02, 0.008),
                        components=cube(f"materials/palette{k}_{i}.json", False)) for i in range(3)]
        slots.append(obj(f"Choice{k}", (x, -0.207, 0), components=choice_comps, children=swatches))
        if k > 0:
            slots.append(obj(f"Box{k}", (x, -0.207, 0.002),
                             components=[comp("PalleteBox", palleteIndex=k),
                                         comp("Buttons3d", forceToPush=[0, 0, 0.004],
                                              events=[action(f"{HUD}/Palettes/Box{k}", "PalleteBox", "BuyPallete"),
                                                      action(f"{HUD}/Palettes/Choice{k}", "PalleteToChoose",
                                                             "ShowIfOwned")],
                                              effect={"template": "templates/effects/ButtonClick.json"}),
                                         comp("BoxCollider", size=[0.04, 0.022, 0.01])] +
                                        click_sound(f"{HUD}/Palettes/Box{k}"),
                             children=[obj("Crate", scale=(0.04, 0.022, 0.01), components=cube("materials/box.json", False)),
                                       label("Label", "?", (0, 0, -0.006), size=0.012, color=(1, 1, 1, 1))]))
    slots.append(label("PalettePrice", "50", (0.147, -0.228, 0), size=0.0085, anchor=5))
    slots[-1]["components"].append(comp("PriceText"))
    return obj("Palettes", children=slots)


def shop_materials():
    for name, m in shop_scene.MATERIALS.items():
        Path(ROOT / f"content/materials/{name}.json").write_text(json.dumps(m) + "\n")


def palette_materials():
    for k, p in enumerate(CAT["palettes"]):
        for i in range(3):
            c = p["colors"][(i * 3 + 2) % len(p["colors"])]
            Path(ROOT / f"content/materials/palette{k}_{i}.json").write_text(
                json.dumps({"shader": "unlit", "color": c}) + "\n")


def tutorial():
    texts = {v["step"]: v for v in VOICES}
    steps = []
    chain = {0: 1, 1: None, 2: None}
    for step in (0, 1, 2):
        v = texts[step]
        click = []
        if chain[step] is not None:
            click.append(action(f"{HUD}/Buttons/Done", "Buttons3d", "ContinueTutorial",
                                ref(f"{HUD}/Tutorial/Step{chain[step]}")))
        voices = [{"asset": f"assets/voices/tutorial_{step}_ru.wav"}, {"asset": f"assets/voices/tutorial_{step}_en.wav"}]
        steps.append(obj(f"Step{step}", (0, 0.085, -0.03), active=step == 0, components=[
            comp("AudioSource", playOnAwake=False),
            comp("TutorialObject", index=step, voices=voices, clickEvents=click, startEvents=[]),
            comp("BoxCollider", size=[0.22, 0.06, 0.01])],
            children=[obj("Card", (0, 0, 0.004), scale=(0.23, 0.065, 1), components=quad("materials/card.json")),
                      label("Text", wrap(v["en"]), (0, 0, 0), size=0.0085, rus=wrap(v["ru"]))]))
    return obj("Tutorial", children=steps)


def wrap(text, width=30):
    words, lines, line = text.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = f"{line} {w}".strip()
    lines.append(line)
    return "\n".join(lines)


def buttons():
    res = f"{HUD}/ResultStage"
    done = [action(f"{HUD}/Buttons/Done", "Buttons3d", "SaveTexture"),
            action(res, "Spawner", "DestroySpawned"), action(res, "Spawner", "Spawn"),
            action("ReturningPlayer", "EnableObject", "SetInt", -1), action("Videos", "AD", "Show")]
    clear = [action(f"{HUD}/Buttons/Clear", "Buttons3d", "DestroyModel"),
             action(f"{HUD}/Buttons/Clear", "Buttons3d", "AddOrderCount"), action(res, "Spawner", "DestroySpawned")]
    order = [action(f"{HUD}/Buttons/Order", "PhotoNoteAD", "ShowOneAd"),
             action(f"{HUD}/Buttons/Order", "Buttons3d", "ShowNotepad", ref(f"{HUD}/Notepad")),
             action(f"{HUD}/Notepad/PhotoStage", "Spawner", "DestroySpawned"),
             action(f"{HUD}/Notepad/PhotoStage", "Spawner", "Spawn")]
    end = [action(f"{HUD}/Fade", "LevelChanger", "FadeOut", "Ending")]
    quit_ = [action(f"{HUD}/Buttons/Exit", "Buttons3d", "Exit")]
    rows = [("Done", "Done", "Готово", done), ("Clear", "Clear", "Убрать", clear), ("Order", "Order", "Заказ", order),
             ("End", "Finish", "Конец", end), ("Exit", "Exit", "Выход", quit_)]
    row = [button(n, f"{HUD}/Buttons/{n}", (-0.12 + i * 0.06, 0, 0), t, r, e) for i, (n, t, r, e) in enumerate(rows)]
    row[2]["components"].append(comp("PhotoNoteAD"))  # the Order button's photo note shows one video
    return obj("Buttons", (0, -0.248, 0), children=row)


def hud():
    notes = obj("Notes", children=[note("NoteA", -0.105), note("NoteB", -0.035), note("NoteC", 0.035),
                                   note("NoteFixed", 0.105, tag=False, fixed=7),
                                   shop_scene.reload_orders(THIS, f"{HUD}/Notes/Reload", (-0.125, 0.25, -0.002))])
    coins = label("Coins", "150", (0.146, 0.259, 0), size=0.009, anchor=2)
    coins["components"].append(comp("MoneyText"))
    notepad = obj("Notepad", (0.3, 0.02, -0.05), components=[
        comp("Animator", flags=[{"name": "Show", "value": False, "onTrue": {"asset": "animations/NotepadShow.json"},
                                 "onFalse": {"asset": "animations/NotepadHide.json"}}])],
        children=[obj("Paper", (0, 0, 0.004), scale=(0.12, 0.14, 0.004), components=cube("materials/note.json", False)),
                  obj("Photo", (-0.03, -0.035, -0.001), scale=(0.05, 0.05, 1), components=[comp("SpriteRenderer")]),
                  obj("PhotoStage", (0.025, -0.01, -0.02), components=[
                      comp("Spawner", template={"template": "templates/workshop/PhotoNote.json"})])])
    stage = obj("ResultStage", (0, 0.04, -0.1), components=[
        comp("Spawner", template={"template": "templates/workshop/Result.json"})])
    welcome = label("WelcomeBack", "Welcome back!", (0, 0.15, 0), size=0.009, rus="С возвращением!")
    welcome["active"] = False
    # Shown only when the device has no network as the workshop opens: the videos need one.
    offline = label("Offline", "No network: videos need the Internet", (0, 0.13, 0), size=0.008,
                    color=(0.6, 0.15, 0.15, 1), rus="Нет сети: для видео нужен Интернет")
    offline["components"] += [comp("PhoneMessage", phone=ref(f"{HUD}/Offline/Phone"))]
    offline["children"] = [obj("Phone", (-0.14, 0, 0), scale=(0.008, 0.014, 0.002),
                               components=cube("materials/button.json", False))]
    # Covers the whole view, clear until the fade to another scene turns it opaque; no collider, so it
    # never takes a press.
    fade = obj("Fade", (0, 0, -0.05), scale=(0.7, 0.7, 1), components=quad("materials/fade.json") + [
        comp("Animator", flags=[{"name": "Fade", "value": False, "onTrue": {"asset": "animations/FadeOut.json"}}]),
        comp("LevelChanger")])
    return obj("HUD", (0, 0, 0.778), children=[notes, coins, palette_slots()] +
               [cells(k, k == 0) for k in range(len(CAT["palettes"]))] +
               [buttons(), notepad, stage, tutorial(), welcome, offline, fade])


def camera():
    cam = obj("Main Camera", (-CAMERA_DISTANCE, 0, 0), (0, 90, 0), tag="MainCamera", components=[
        comp("Camera", fieldOfView=FOV, backgroundColor=[0.96, 0.91, 0.84, 1]),
        comp("AudioSource", clip=CAT["sounds"]["paint_loop"], loop=True, playOnAwake=False),
        comp("newTouchPainter", effect={"template": "templates/effects/PaintHit.json"}),
        comp("ClickEffect"),
        comp("CamController", point=ref("CameraPivot")),
        comp("CamCollision")] + shop_scene.camera_components(THIS, hide=[HUD, "Canvas/Zoom", "Canvas/Height", "Canvas/Colours", "Canvas/BallGame"]),
        children=[hud()])
    return obj("CameraPivot", (0, PIVOT_HEIGHT, 0), children=[cam])


def ui():
    names = [f"Colour {i + 1}" for i in range(8)]
    dropdown = obj("Colours", components=[
        comp("RectTransform", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[12, -200],
             sizeDelta=[150, 40]),
        comp("Image", color=[1, 1, 1, 0.9]),
        comp("Dropdown", options=names, captionText=ref("Canvas/Colours/Caption", "Text"),
             onValueChanged=[action("Canvas/Colours", "Painter.ColorChanger", "ChangeColor")]),
        comp("Painter.ColorChanger", colors=CAT["palettes"][0]["colors"])],
        children=[obj("Caption", components=[comp("Text", text=names[0], fontSize=20, alignment=4,
                                                  color=[0.2, 0.16, 0.2, 1])])])
    # To the ball-drop game, behind the same fade as the ending.
    play = obj("BallGame", components=[
        comp("RectTransform", anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], anchoredPosition=[-12, 360],
             sizeDelta=[150, 40]),
        comp("Image", color=[0.42, 0.62, 0.86, 1]),
        comp("Button", onClick=[action(f"{HUD}/Fade", "LevelChanger", "FadeOut", "BallDrop")])],
        children=[obj("Caption", components=[comp("Text", text="Ball game", fontSize=20, alignment=4, color=[1, 1, 1, 1]),
                                             comp("TextTranslate", rus="Игра с мячом", eng="Ball game")])])
    return obj("Canvas", components=[comp("Canvas")], children=[dropdown, slider("Zoom", "Zooming", 200),
                                                                  slider("Height", "HeightControll", 380), play])


def slider(name, control, top):
    path = f"Canvas/{name}"
    return obj(name, components=[
        comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-14, -top],
             sizeDelta=[36, 160]),
        comp("Image", color=[1, 1, 1, 0.55]),
        comp("Slider", minValue=0, maxValue=1, value=0.5 if control == "HeightControll" else 0.0, direction=2,
             handleRect=ref(f"{path}/Handle")),
        comp(control), comp("RotationEnabler")],
        children=[obj("Handle", components=[
            comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[0, 24]),
            comp("Image", color=[0.42, 0.62, 0.86, 1])])])


def volume_lever():
    """A knob on a rail at the bench's edge, on the side a quarter turn from the starting view: dragged
    along x it sets the volumes (left loud, right silent)."""
    knob = obj("Knob", (0, 0.025, 0), scale=(0.05, 0.04, 0.04), components=[
        comp("MeshFilter", mesh={"asset": "builtin/Cube.mesh"}), comp("MeshRenderer", materials=[{"asset": "materials/button.json"}]),
        comp("BoxCollider"), comp("SoundStick", maxPosition=0.25, cam=ref("CameraPivot/Main Camera", "Camera"))])
    rail = obj("Rail", scale=(0.56, 0.01, 0.03), components=cube("materials/note.json"))
    caption = label("Caption", "Volume", (0, 0.08, 0), size=0.03, rus="Громкость")
    caption["transform"]["rotation"] = [0, 180, 0]
    return obj("VolumeLever", (0, 0.005, 0.41), children=[rail, knob, caption])


def scene():
    objects = [palettes(), orders()]
    light = obj("Light", rot=(50, -30, 0), components=[comp("Light")])
    music = obj("Music", components=[comp("AudioSource", loop=False, playOnAwake=False),
                                     comp("MusicPlayer", music=[CAT["sounds"]["track_0"], CAT["sounds"]["track_1"]])])
    bench = obj("Workbench", components=[], children=[
        obj("ModelPosition", rot=(0, ANCHOR_TURN, 0)),
        obj("Top", (0, -0.04, 0), scale=(0.9, 0.08, 0.9), components=cube("materials/bench.json")),
        shop_scene.shop_control(THIS)])
    shelf = obj("Shelf", (1.6, 0.6, 1.6), scale=(0.6, 1.4, 0.2), layer="Obstacle",
                components=cube("materials/bench.json"))
    returning = obj("ReturningPlayer", components=[comp("EnableObject", events=[
        action(f"{HUD}/WelcomeBack", "GameObject", "SetActive", True)])])
    objects += [light, music, bench, shelf, volume_lever(), camera(), ui(), returning, shop_scene.shop(THIS),
                shop_scene.videos()]
    effects = [ref("CameraPivot/Main Camera", "AudioSource")] + [ref(p, "AudioSource") for p in CLICKERS]
    settings = obj("Settings", components=[
        comp("Settings", palletes=[ref(f"Palettes/Pallete{k}") for k in range(len(CAT["palettes"]))],
             toys=[o["model"] for o in CAT["orders"]], orders=[ref(f"Orders/Order{k}") for k in range(len(CAT["orders"]))],
             clientPhotos=CAT["clientPhotos"], audioEffects=effects, music=ref("Music", "AudioSource")),
        comp("TextureController"), comp("FileManager"), comp("MyNotificationManager")])
    return {"name": "Workshop", "objects": [settings] + objects}


def result_template():
    stars = [obj(f"S{k}", (-0.04 + k * 0.02, 0.02, -0.001), active=False, components=[
        comp("TextMesh", text="★", characterSize=0.018, fontSize=64, color=[1.0, 0.78, 0.1, 1])]) for k in range(5)]
    return obj("Result", components=[
        comp("Price", stars=[ref(f"Result/Stars/S{k}") for k in range(5)]),
        comp("TextMesh", text="", characterSize=0.016, fontSize=96, color=[0.2, 0.5, 0.2, 1])],
        children=[obj("Card", (0, 0.01, 0.004), scale=(0.15, 0.07, 1), components=quad("materials/card.json")),
                  obj("Stars", children=stars), rate_button()])


STORE_PAGE = "https://play.google.com/store/apps/details?id=org.swirlkit.game"


def rate_button():
    """Shown with every third result until the player rates the game; pressing it opens the store page."""
    return obj("Rate", (0.055, -0.012, -0.002), components=[
        comp("RateButton", waitOrders=3),
        comp("GooglePlayService", storePage=STORE_PAGE),
        comp("Buttons3d", forceToPush=[0, 0, 0.003], events=[action("Result/Rate", "GooglePlayService", "RateApp")]),
        comp("BoxCollider", size=[0.036, 0.014, 0.006])],
        children=[obj("Face", scale=(0.036, 0.014, 0.006), components=cube("materials/button.json", False)),
                  label("Label", "Rate us", (0, 0, -0.004), size=0.006, color=(1, 1, 1, 1), rus="Оцените нас")])


def photo_note_template():
    return obj("PhotoNote", scale=(0.045, 0.045, 0.045), components=[
        comp("MeshFilter"), comp("MeshRenderer", materials=[{"asset": "materials/cell.json"}]), comp("MeshCollider"),
        comp("PhotoNote", toRotate=ref("PhotoNote"))])


THIS = sys.modules[__name__]

if __name__ == "__main__":
    palette_materials()
    shop_materials()
    (ROOT / "content/scenes/Workshop.json").write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    (ROOT / "content/templates/workshop/PhotoNote.json").write_text(
        json.dumps(photo_note_template(), indent=1, ensure_ascii=False) + "\n")
    (ROOT / "content/templates/workshop/Result.json").write_text(
        json.dumps(result_template(), indent=1, ensure_ascii=False) + "\n")
