#!/usr/bin/env python3
"""Authoring helper: writes content/scenes/Workshop.json and content/templates/workshop/*.json.

The workshop scene is data; this script only saves typing its many similar objects. It reads the content
kit's catalogue (build/<preset>/content/assets/catalogue.json, made by the build) and the orbit view of
tools/common/OrbitView.h. Run it after changing the layout or the catalogue's shape, and commit what it
writes:  python3 tools/scenes/workshop_scene.py build/ci/content/assets/catalogue.json
A content folder named after the catalogue receives the files instead of content/ (the build's check of
the scenes against their scripts writes into a folder of its own that way).

The screen layout. The world (workbench, toy, shelf) is seen by the main camera, which the player turns
and zooms. The controls live under "HUD", far from the world on a layer of their own ("HUD"), drawn over
the world by the HUD's own camera at a fixed field of view, so zooming never moves them. HUD is scaled so
that one of its local units is one layout unit: one pixel of the reference window (540 x 960). Its
HudLayout fits one of two arrangements into the window (portrait up to 1.5 times wider than high,
landscape from there) and each control's HudAnchor places it in both, anchored to an edge or a corner:

  portrait (540 x 960 at least)         landscape (1152 x 648 at least)
  +-------------------------+           +------------------------------------------+
  | coins | notes x4        |           | notes x4        |            |reload coins|
  | shop                    |           |                 |            |       shop|
  | tutorial card    reload |           | tutorial card   |    toy     |  zoom     |
  |z                       h|           |                 |            |  height   |
  |o         toy           e|           | colours (list)  |            |  cells    |
  |o                       i|           | buttons x5      |  volume    |  palettes |
  |m                       g|           |                 |            | ball game |
  | cells x8                |           +------------------------------------------+
  | palettes x6             |
  | buttons x5              |
  | colours | volume | ball |
  +-------------------------+
The toy's start-view bounds (every toy of the catalogue) keep clear of all of it: in both arrangements
the toy takes the middle 25 %..81 % of the height and +-18 % of the height either side of the centre.
Screen-space controls (the colour list, the sliders, the ball-game button) are placed the same way: the
layout keeps the canvas in layout units. To add a control, give its group a HudAnchor (anchored()).
"""
import json
import sys
from pathlib import Path

import shop_scene
from scene_json import action, comp, content_out, obj, ref, write_text
import scene_json

ROOT = Path(__file__).resolve().parents[2]
CAT = json.load(open(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/ci/content/assets/catalogue.json"))
VOICES = json.load(open(ROOT / "content/assets/voices.json"))["lines"]
PROJECT = json.load(open(ROOT / "content/project.json"))
OUT = content_out(ROOT)

PIVOT_HEIGHT, CAMERA_DISTANCE, FOV, ANCHOR_TURN = 0.5, 3.2, 38.0, 90.0
# The lights, turned from the camera's view axis (see lights()): intensities and ambient in linear light.
KEY_TURN, KEY, FILL_TURN, FILL, AMBIENT = (22, 18, 0), 0.8, (-8, -40, 0), 0.15, 0.2
# What the orbit camera draws: the sky's colour (its background), and nothing nearer than NEAR_CLIP, which
# leaves out the shop's podium that a view from high above the toy's back would otherwise look through
# (the workbench's things are 1.6 away or more; the shop's own views nothing nearer than 1.18).
SKY, NEAR_CLIP = [0.96, 0.91, 0.84, 1], 1.0
# The sky's cap, a plane of the sky's own colour facing down over the workbench, between the highest toy
# and the shop: a view from below the bench looks up at it instead of at the shop's underside. Views
# from above it see its back, which is not drawn; the camera's trip to the shop takes it away.
SKY_CAP_HEIGHT, SKY_CAP_SIZE = 2.0, 14.0
HUD = "HUD"
HUD_LAYER = PROJECT["layers"]["HUD"]
# World size of one layout unit, and where the controls stand: behind the world's back, facing -z, so that
# a click effect (which faces the world's origin) flies away from the HUD's camera.
UNIT = 0.0005
HUD_AT, HUD_TURN = (0, 0, 100), (0, 180, 0)
PORTRAIT, LANDSCAPE, LANDSCAPE_FROM = (540, 960), (1152, 648), 1.5
# The HUD's camera looks from far off through a narrow view, so that the controls' depths (a turnable toy
# in the notepad is 60 units deep) hardly move them on the screen.
HUD_FOV = 10.0

INK, WHITE = (0.2, 0.16, 0.2, 1), (1, 1, 1, 1)
TEXT = 18  # the smallest text, layout units per line
CLICK = {"template": "templates/effects/ButtonClick.json"}

# Every pressable 3D control clicks through its own audio source; Settings lists them all as effect
# sources, so the volume lever sets them together.
CLICKERS = []


def anchored(portrait, portrait_offset, landscape, landscape_offset):
    """A HudAnchor: anchors are fractions of the window, offsets layout units from there."""
    return comp("HudAnchor", portraitAnchor=list(portrait), portraitOffset=list(portrait_offset),
                landscapeAnchor=list(landscape), landscapeOffset=list(landscape_offset))


TOP, BOTTOM, TOP_LEFT, TOP_RIGHT = (0.5, 1), (0.5, 0), (0, 1), (1, 1)
BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT, CENTRE = (0, 0), (1, 0), (0, 0.5), (1, 0.5), (0.5, 0.5)

# Where each group stands: (portrait anchor, offset, landscape anchor, offset).
PLACES = {
    "Notes": (TOP, (58, -56), TOP_LEFT, (208, -58)),
    "Coins": (TOP, (-212, -40), TOP_RIGHT, (-62, -32)),
    "Shop": (TOP, (-212, -90), TOP_RIGHT, (-62, -84)),
    "Card": (TOP, (-22, -148), TOP_LEFT, (220, -178)),
    "Reload": (TOP, (240, -148), TOP_RIGHT, (-160, -32)),
    "Cells": (BOTTOM, (0, 184), BOTTOM_RIGHT, (-215, 196)),
    "Palettes": (BOTTOM, (0, 132), BOTTOM_RIGHT, (-217, 140)),
    "Buttons": (BOTTOM, (0, 84), BOTTOM_LEFT, (218, 32)),
    "Volume": (BOTTOM, (0, 24), BOTTOM, (0, 30)),
    "Offline": (TOP, (0, -222), BOTTOM_RIGHT, (-215, 242)),
    "Welcome": (CENTRE, (0, 40), CENTRE, (0, 40)),
    "Colours": (BOTTOM, (-200, 30), BOTTOM_LEFT, (72, 84)),
    "BallGame": (BOTTOM, (200, 30), BOTTOM_RIGHT, (-72, 32)),
    "Zoom": (LEFT, (20, 20), RIGHT, (-64, 50)),
    "Height": (RIGHT, (-20, 20), RIGHT, (-22, 50)),
    "Gear": (TOP, (246, -206), TOP_RIGHT, (-222, -32)),
    "Toys": (TOP, (-266, -202), TOP_RIGHT, (-205, -90)),
}


def place(name):
    return anchored(*PLACES[name])


def on_hud(o):
    """Puts an object and everything under it on the HUD's layer."""
    o["layer"] = "HUD"
    for c in o["children"]:
        on_hud(c)
    return o


def label(name, text, pos, size=TEXT, anchor=4, color=INK, rus=None):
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


def quad(material):
    return [comp("MeshFilter", mesh={"asset": "builtin/Quad.mesh"}),
            comp("MeshRenderer", materials=[{"asset": material}])]


def sprite(name, asset, pos, size):
    return obj(name, pos, scale=(size, size, 1), components=[comp("SpriteRenderer", sprite=asset)])


def coin(name, pos, size=26):
    return sprite(name, CAT["icons"]["coin"], pos, size)


def click_sound(path):
    CLICKERS.append(path)
    return [comp("AudioSource", playOnAwake=False), comp("ClickSound", clickSound=CAT["sounds"]["click"])]


def handled(path):
    """What every pressable control carries: its click, and the switch that keeps the press from turning
    the view or painting the toy behind it."""
    return click_sound(path) + [comp("RotationEnabler")]


def button(name, path, pos, text, rus, events, size=(80, 40, 10)):
    return obj(name, pos, components=[comp("Buttons3d", forceToPush=[0, 0, 4], events=events, effect=CLICK),
                                      comp("BoxCollider", size=list(size))] + handled(path),
               children=[obj("Face", scale=size, components=cube("materials/button.json", False)),
                         label("Label", text, (0, 0, -size[2] / 2 - 1), color=WHITE, rus=rus)])


# --- orders ---------------------------------------------------------------------------------------------

NOTE = (96, 100, 4)
NOTE_XS = (-150, -50, 50, 150)


def note(name, x, tag=True, fixed=None):
    path = f"{HUD}/Notes/{name}"
    take = [action(f"{HUD}/Notepad", "OrderNotepad", "Close"), action(f"{path}/Take", "Buttons3d", "DestroyModel"),
            action(path, "NoteNullOrder" if fixed is not None else "NoteOrder", "SetCurrentOrder"),
            action(f"{HUD}/WelcomeBack", "GameObject", "SetActive", False),
            # the last order's result card would otherwise stay over the notes, stale, until Clear
            action(f"{HUD}/ResultStage", "Spawner", "DestroySpawned")]
    fields = dict(button=ref(f"{path}/Take"), photo=ref(f"{path}/Photo"), clientPhoto=ref(f"{path}/Client"),
                  price=ref(f"{path}/Price"), photoOnPalettes=ref(f"{HUD}/Notepad/Paper/Photo"))
    if fixed is not None:
        fields = dict(order=ref(f"Orders/Order{fixed}", "Order"), **fields)
    extra = {"tag": "Order"} if tag else {}
    take_button = obj("Take", (0, 0, 2), components=[
        comp("Buttons3d", forceToPush=[0, 0, 3], events=take, effect=CLICK),
        comp("BoxCollider", size=list(NOTE))] + handled(f"{path}/Take"),
        children=[obj("Paper", scale=NOTE, components=cube("materials/note.json", False))])
    return obj(name, (x, 0, 0), components=[comp("NoteNullOrder" if fixed is not None else "NoteOrder", **fields)],
               children=[take_button,
                         sprite("Photo", None, (-4, 10, -2), 68),
                         sprite("Client", None, (30, 32, -3), 32),
                         coin("Coin", (-30, -38, -2), 18),
                         # from beside the coin rightwards, so that a long price never runs into it
                         label("Price", "", (-15, -38, -2), size=TEXT, anchor=3)], **extra)


def notes():
    row = [note("NoteA", NOTE_XS[0]), note("NoteB", NOTE_XS[1]), note("NoteC", NOTE_XS[2]),
           note("NoteFixed", NOTE_XS[3], tag=False, fixed=7)]
    return obj("Notes", components=[place("Notes")], children=row)


def coins():
    count = label("Count", "150", (-8, 0, 0), size=22, anchor=3)
    count["components"].append(comp("MoneyText"))
    plate = obj("Plate", (0, 0, 4), scale=(104, 40, 4), components=cube("materials/plate.json", False))
    return obj("Coins", components=[place("Coins")], children=[plate, coin("Coin", (-30, 0, 0), 30), count])


def orders_reset_slot():
    """Where the control that redraws every order stands (the shop's module makes it; it exists while
    videos can be shown): beside the tutorial card in portrait, left of the coins in landscape."""
    return obj("OrdersReset", components=[place("Reload")],
               children=[shop_scene.reload_orders(THIS, f"{HUD}/OrdersReset/Reload", (0, 0, 0))])


# --- palettes and colours --------------------------------------------------------------------------------

CELL, CELL_STEP = 44, 52
SLOT, SLOT_STEP = (64, 36, 10), 70


def cells(k, active):
    kids = [obj(f"Cell{i}", ((i - 3.5) * CELL_STEP, 0, 0), scale=(CELL, CELL, 10),
                components=cube("materials/cell.json") + [comp("ColorCell", index=i), comp("RotationEnabler")])
            for i in range(8)]
    return obj(f"Cells{k}", components=[place("Cells")], children=kids, active=active)


def cell_mark():
    """A dark frame behind the cell whose colour the painter holds."""
    choices = [ref(f"{HUD}/Cells{k}/Cell{i}") for k in range(len(CAT["palettes"])) for i in range(8)]
    frame = obj("Frame", scale=(CELL + 10, CELL + 10, 4), components=cube("materials/mark.json", False))
    return obj("CellMark", components=[comp("ChoiceMark", follow=0, choices=choices, offset=[0, 0, 6])],
               children=[frame])


def palette_mark():
    """A bar under the choice of the current palette."""
    choices = [ref(f"{HUD}/Palettes/Choice{k}") for k in range(len(CAT["palettes"]))]
    bar = obj("Bar", (0, -SLOT[1] / 2 - 6, 0), scale=(SLOT[0], 6, 6), components=cube("materials/mark.json", False))
    return obj("PaletteMark", components=[comp("ChoiceMark", follow=1, choices=choices, offset=[0, 0, 0])],
               children=[bar])


def palette_slots():
    n = len(CAT["palettes"])
    slots = []
    for k in range(n):
        x = (k - (n - 1) / 2) * SLOT_STEP
        show = [action(f"{HUD}/Palettes/Choice{k}", "Buttons3d", "SetCurrentPallete", ref(f"Palettes/Pallete{k}"))]
        show += [action(f"{HUD}/Cells{j}", "GameObject", "SetActive", j == k) for j in range(n)]
        choice_comps = [comp("Buttons3d", forceToPush=[0, 0, 4], events=show, effect=CLICK),
                        comp("BoxCollider", size=list(SLOT))] + handled(f"{HUD}/Palettes/Choice{k}")
        if k > 0:
            choice_comps.append(comp("PalleteToChoose", palleteIndex=k))
        w = SLOT[0] / 3
        swatches = [obj(f"Swatch{i}", ((i - 1) * w, 0, 0), scale=(w, SLOT[1], SLOT[2]),
                        components=cube(f"materials/palette{k}_{i}.json", False)) for i in range(3)]
        slots.append(obj(f"Choice{k}", (x, 0, 0), components=choice_comps, children=swatches))
        if k > 0:
            box = f"{HUD}/Palettes/Box{k}"
            buy = [action(box, "PalleteBox", "BuyPallete"), action(f"{HUD}/Palettes/Choice{k}", "PalleteToChoose", "ShowIfOwned"),
                   action(box, "PalleteBox", "HideIfOwned")]
            price = label("Price", "50", (4, 0, -SLOT[2] / 2 - 1), color=WHITE, anchor=3)
            price["components"].append(comp("PriceText"))
            slots.append(obj(f"Box{k}", (x, 0, -2),
                             components=[comp("PalleteBox", palleteIndex=k),
                                         comp("Buttons3d", forceToPush=[0, 0, 4], events=buy, effect=CLICK),
                                         comp("BoxCollider", size=[SLOT[0] + 2, SLOT[1] + 2, SLOT[2]])] + handled(box),
                             children=[obj("Crate", scale=(SLOT[0] + 2, SLOT[1] + 2, SLOT[2]),
                                           components=cube("materials/box.json", False)),
                                       coin("Coin", (-14, 0, -SLOT[2] / 2 - 1), 20), price]))
    slots.append(palette_mark())
    return obj("Palettes", components=[place("Palettes")], children=slots)


def shop_materials():
    for name, m in shop_scene.MATERIALS.items():
        write_text(OUT / f"materials/{name}.json", json.dumps(m) + "\n")


def palette_materials():
    for k, p in enumerate(CAT["palettes"]):
        for i in range(3):
            c = p["colors"][(i * 3 + 2) % len(p["colors"])]
            write_text(OUT / f"materials/palette{k}_{i}.json", json.dumps({"shader": "unlit", "color": c}) + "\n")


def palettes():
    return obj("Palettes", components=[], children=[
        obj(f"Pallete{k}", components=[comp("Pallete", colors=p["colors"])]) for k, p in enumerate(CAT["palettes"])])


def orders():
    kids = []
    for k, o in enumerate(CAT["orders"]):
        fields = {key: o[key] for key in ("sprite", "price", "model", "fullTexture", "emptyTexture", "toyIndex")}
        kids.append(obj(f"Order{k}", components=[comp("Order", **fields)]))
    return obj("Orders", children=kids)


# --- the tutorial ----------------------------------------------------------------------------------------

CARD = (420, 70)
# TutorialGoal's goals, by number.
FILLED, EMPTIED, FLAG_ON, COLOUR_PICKED, PAINTED, TURNED, ZOOMED = range(7)
# TutorialChain's needs, by number: when a step makes sense.
ANYTHING, PAINTING, RESULT, CLEARED = range(4)
# What each step waits for, and when it can show; the greeting of the payout counts as done once shown.
STEPS = [
    dict(goal=FILLED, target="Workbench/ModelPosition", need=ANYTHING),
    dict(goal=COLOUR_PICKED, need=PAINTING),
    dict(goal=PAINTED, amount=1, need=PAINTING),
    dict(goal=TURNED, amount=20, need=PAINTING),
    dict(goal=ZOOMED, amount=2, need=PAINTING),
    dict(goal=FLAG_ON, target=f"{HUD}/Notepad", flag="Show", need=PAINTING),
    dict(goal=FILLED, target=f"{HUD}/ResultStage", need=PAINTING),
    dict(goal=EMPTIED, target=f"{HUD}/ResultStage", notClickable=True, need=RESULT),
    dict(goal=FILLED, target="Workbench/ModelPosition", need=CLEARED),
]
# The step that greets the first payout: the order photo's video waits for it.
FIRST_PAYOUT = 7


def wrap(text, width=40):
    words, lines, line = text.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = f"{line} {w}".strip()
    lines.append(line)
    return "\n".join(lines)


def tutorial():
    """One card per step of the first order, in the card's place (off the toy, beside nothing it needs):
    each leaves as soon as its goal is met, or when tapped, and shows the next one; the chain sets aside a
    card whose moment has passed (Done or Clear pressed early) for the next one that makes sense."""
    texts = {v["step"]: v for v in VOICES}
    steps = []
    for k, step in enumerate(STEPS):
        v = texts[k]
        nxt = [action(f"{HUD}/Buttons/Done", "Buttons3d", "ContinueTutorial", ref(f"{HUD}/Tutorial/Step{k + 1}"))] \
            if k + 1 < len(STEPS) else []
        goal = {key: step[key] for key in ("goal", "amount", "flag") if key in step}
        if "target" in step:
            goal["target"] = ref(step["target"])
        ru, en = CAT["tutorialVoices"][k]
        steps.append(obj(f"Step{k}", active=False, components=[
            place("Card"),
            comp("AudioSource", playOnAwake=False),
            comp("TutorialObject", index=k, notClickable=step.get("notClickable", False), voices=[ru, en],
                 clickEvents=nxt, startEvents=[]),
            comp("TutorialGoal", **goal),
            comp("BoxCollider", size=[CARD[0], CARD[1], 4]),
            comp("RotationEnabler")],
            children=[obj("Card", (0, 0, 2), scale=(CARD[0], CARD[1], 4), components=cube("materials/card.json", False)),
                      label("Text", wrap(v["en"]), (0, 0, -1), rus=wrap(v["ru"]))]))
    chain = comp("TutorialChain", steps=[ref(f"{HUD}/Tutorial/Step{k}") for k in range(len(STEPS))],
                 needs=[step["need"] for step in STEPS], bench=ref("Workbench/ModelPosition"),
                 result=ref(f"{HUD}/ResultStage"))
    return obj("Tutorial", components=[chain], children=steps)


# --- the workbench's buttons, notepad and result ---------------------------------------------------------

BUTTON_STEP = 84


def buttons():
    res = f"{HUD}/ResultStage"
    done = [action(f"{HUD}/Buttons/Done", "Buttons3d", "SaveTexture"),
            action(res, "Spawner", "DestroySpawned"), action(res, "Spawner", "Spawn"),
            action("ReturningPlayer", "EnableObject", "SetInt", -1), action("Videos", "AD", "Show")]
    clear = [action(f"{HUD}/Buttons/Clear", "Buttons3d", "DestroyModel"),
             action(f"{HUD}/Buttons/Clear", "Buttons3d", "AddOrderCount"), action(res, "Spawner", "DestroySpawned"),
             action(f"{HUD}/Notepad", "OrderNotepad", "Close")]
    order = [action(f"{HUD}/Buttons/Order", "PhotoNoteAD", "ShowOneAd"),
             action(f"{HUD}/Buttons/Order", "Buttons3d", "ShowNotepad", ref(f"{HUD}/Notepad")),
             action(f"{HUD}/Notepad", "OrderNotepad", "Refresh")]
    end = [action("Canvas/Fade", "LevelChanger", "FadeOut", "Ending")]
    quit_ = [action(f"{HUD}/Buttons/Exit", "Buttons3d", "Exit")]
    rows = [("Done", "Done", "Готово", done), ("Clear", "Clear", "Убрать", clear), ("Order", "Order", "Заказ", order),
            ("End", "Finish", "Конец", end), ("Exit", "Exit", "Выход", quit_)]
    row = [button(n, f"{HUD}/Buttons/{n}", ((i - 2) * BUTTON_STEP, 0, 0), t, r, e) for i, (n, t, r, e) in enumerate(rows)]
    # the Order button's photo note shows one video, not before the first payout
    row[2]["components"].append(comp("PhotoNoteAD", after=ref(f"{HUD}/Tutorial/Step{FIRST_PAYOUT}")))
    return obj("Buttons", components=[place("Buttons")], children=row)


def notepad():
    """Opened and closed by the Order button over the notes: the order's picture and a copy of the toy to
    turn; before any order, a word that one must be taken first."""
    size = (412, 104, 4)
    no_order = label("NoOrder", "Take an order from a note first", (0, 0, -8),
                     rus="Сначала возьми заказ с записки")
    no_order["active"] = False
    paper = obj("Paper", scale=(1, 1, 1), active=False, children=[
        # The sheet takes every press on the card, so none falls through to the notes under it.
        obj("Sheet", (0, 0, 4), scale=size, components=cube("materials/note.json")),
        sprite("Photo", None, (-120, 0, -4), 88),
        obj("PhotoStage", (60, -36, -40), components=[comp("Spawner", template={"template": "templates/workshop/PhotoNote.json"})]),
        no_order])
    return obj("Notepad", (0, 0, -20), components=[
        place("Notes"),
        comp("Animator", flags=[{"name": "Show", "value": False, "onTrue": {"asset": "animations/NotepadShow.json"},
                                 "onFalse": {"asset": "animations/NotepadHide.json"}}]),
        comp("OrderNotepad", stage=ref(f"{HUD}/Notepad/Paper/PhotoStage", "Spawner"), noOrder=ref(f"{HUD}/Notepad/Paper/NoOrder"))],
        children=[paper])


def result_stage():
    return obj("ResultStage", (0, 0, -90), components=[
        place("Notes"), comp("Spawner", template={"template": "templates/workshop/Result.json"})])


# --- the volume lever ------------------------------------------------------------------------------------

TRAVEL = 80  # layout units either side of the middle


def volume_lever():
    """A knob on a rail, centred across the screen in both arrangements (so its world x, which is what it
    stores, means the same in every window): quiet at the left, loud at the right, as its icons show. The
    HUD faces -z, so the right end is the end of least world x, where the lever's volume is 1."""
    knob = obj("Knob", (0, 0, -4), components=[
        comp("MeshFilter", mesh={"asset": "builtin/Cube.mesh"}), comp("MeshRenderer", materials=[{"asset": "materials/button.json"}]),
        comp("BoxCollider"), comp("SoundStick", maxPosition=TRAVEL * UNIT, cam=ref(f"{HUD}/Camera", "Camera")),
        comp("RotationEnabler")], scale=(22, 34, 10))
    rail = obj("Rail", scale=(2 * TRAVEL + 24, 8, 6), components=cube("materials/rail.json", False))
    quiet = sprite("Quiet", CAT["icons"]["speakerQuiet"], (-TRAVEL - 30, 0, 0), 32)
    loud = sprite("Loud", CAT["icons"]["speakerLoud"], (TRAVEL + 30, 0, 0), 32)
    caption = label("Caption", "Volume", (0, 24, 0), size=TEXT, rus="Громкость")
    plate = obj("Plate", (0, 7, 8), scale=(2 * TRAVEL + 96, 50, 4), components=cube("materials/plate.json", False))
    return obj("Volume", components=[place("Volume")], children=[plate, rail, knob, quiet, loud, caption])


# --- messages --------------------------------------------------------------------------------------------

OFFLINE_NOTICE = (420, 30, 10)  # what takes a tap on the no-network notice, layout units: its line and phone

def messages():
    welcome = label("WelcomeBack", "Welcome back!", (0, 0, 0), size=30, rus="С возвращением!")
    welcome["components"].append(place("Welcome"))
    welcome["active"] = False
    # Shown only when the device has no network as the workshop opens: the videos need one. A notice the
    # player may put away: a tap on it (or its cross) removes it for the rest of the visit.
    path = f"{HUD}/Offline"
    offline = label("Offline", "No network: videos need the Internet", (0, 0, 0), size=TEXT,
                    color=(0.6, 0.15, 0.15, 1), rus="Нет сети: для видео нужен Интернет")
    offline["components"] += [place("Offline"), comp("PhoneMessage", phone=ref(f"{path}/Phone")),
                              comp("Notification"),
                              comp("Buttons3d", changePosition=False, events=[action(path, "Notification", "TurnOff")]),
                              comp("BoxCollider", size=list(OFFLINE_NOTICE))] + handled(path)
    # On a card of its own, as the game's other notices are: over the workbench's front edge (where it
    # stands in portrait) red text alone is hard to read.
    offline["children"] = [obj("Card", (0, 0, 4), scale=(OFFLINE_NOTICE[0], OFFLINE_NOTICE[1], 4),
                               components=cube("materials/card.json", False)),
                           obj("Phone", (-196, 0, 0), scale=(12, 22, 4), components=cube("materials/button.json", False)),
                           label("Close", "✕", (OFFLINE_NOTICE[0] / 2 - 12, 0, 0), size=TEXT, color=(0.6, 0.15, 0.15, 1))]
    return [welcome, offline]


def hud():
    cam = obj("Camera", components=[
        comp("Camera", fieldOfView=HUD_FOV, depth=1, clearFlags=1, cullingMask=1 << HUD_LAYER, nearClip=0.5, farClip=20),
        comp("ClickEffect")])
    kids = [cam, notes(), coins(), shop_scene.hud_control(THIS), orders_reset_slot(), palette_slots()]
    kids += [cells(k, k == 0) for k in range(len(CAT["palettes"]))] + [cell_mark()]
    kids += [buttons(), notepad(), result_stage(), tutorial(),
             volume_lever(), toy_count()] + messages()
    layout = comp("HudLayout", cam=ref(f"{HUD}/Camera", "Camera"), canvas=ref("Canvas", "Canvas"),
                  portrait=list(PORTRAIT), landscape=list(LANDSCAPE), landscapeFrom=LANDSCAPE_FROM)
    return on_hud(obj(HUD, HUD_AT, HUD_TURN, (UNIT, UNIT, UNIT), components=[layout], children=kids))


def camera():
    cam = obj("Main Camera", (-CAMERA_DISTANCE, 0, 0), (0, 90, 0), tag="MainCamera", components=[
        comp("Camera", fieldOfView=FOV, backgroundColor=SKY, nearClip=NEAR_CLIP, cullingMask=~(1 << HUD_LAYER)),
        comp("AudioSource", clip=CAT["sounds"]["paint_loop"], loop=True, playOnAwake=False),
        comp("newTouchPainter", effect={"template": "templates/effects/PaintHit.json"}),
        comp("ClickEffect"),
        comp("CamController", point=ref("CameraPivot")),
        comp("CamCollision")] + shop_scene.camera_components(
            THIS, hide=[HUD, "Canvas/Zoom", "Canvas/Height", "Canvas/Colours", "Canvas/BallGame", "Canvas/Gear", "SkyCap"]),
        children=lights())
    return obj("CameraPivot", (0, PIVOT_HEIGHT, 0), children=[cam])


def lights():
    """The workbench's lights ride on the main camera, so that whatever side of the toy the player turns to
    is lit as the start view is: the key from above the viewer's left shoulder, a weak fill from the right
    and below into the key's shade, and an even ambient. Linear light: a surface facing the camera gets
    about 0.98 of full light, so paint shows in its swatch's colour there, and the key's own highlight stays
    just under white, so white paint keeps its shading."""
    key = obj("Key", rot=KEY_TURN, components=[comp("Light", intensity=KEY, ambient=[AMBIENT] * 3 + [1])])
    fill = obj("Fill", rot=FILL_TURN, components=[comp("Light", intensity=FILL, ambient=[0, 0, 0, 1])])
    return [key, fill]


def sky_cap():
    write_text(OUT / "materials/sky.json", json.dumps({"shader": "unlit", "color": SKY}) + "\n")
    return obj("SkyCap", (0.5, SKY_CAP_HEIGHT, 0), (-90, 0, 0), (SKY_CAP_SIZE, SKY_CAP_SIZE, 1),
               components=quad("materials/sky.json"))


# --- the screen-space controls ---------------------------------------------------------------------------

def rect(size, pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=list(pivot), sizeDelta=list(size))


def colour_list():
    """The drop-down list of the current palette's colours, with swatches, in the player's language."""
    n = 8
    eng, rus = [f"Colour {i + 1}" for i in range(n)], [f"Цвет {i + 1}" for i in range(n)]
    return obj("Colours", components=[
        rect((124, 44)), place("Colours"),
        comp("Image", color=[1, 1, 1, 1]),
        comp("Dropdown", options=eng, captionText=ref("Canvas/Colours/Caption", "Text"),
             captionImage=ref("Canvas/Colours/Swatch", "Image"), itemHeight=36, itemFontSize=TEXT,
             onValueChanged=[action("Canvas/Colours", "Painter.ColorChanger", "ChangeColor")]),
        comp("OptionsTranslate", rus=rus, eng=eng),
        comp("Painter.ColorChanger", colors=CAT["palettes"][0]["colors"]),
        comp("RotationEnabler")],
        children=[obj("Swatch", components=[
                      comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                           anchoredPosition=[8, 0], sizeDelta=[26, 26]),
                      comp("Image", raycastTarget=False)]),
                  obj("Caption", components=[
                      comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[17, 0],
                           sizeDelta=[-34, 0]),
                      comp("Text", text=eng[0], fontSize=TEXT, alignment=4, color=list(INK))])])


def ball_game():
    """To the ball-drop game, behind the same fade as the ending."""
    return obj("BallGame", components=[
        rect((124, 44)), place("BallGame"),
        comp("Image", color=[0.42, 0.62, 0.86, 1]),
        comp("Button", onClick=[action("Canvas/Fade", "LevelChanger", "FadeOut", "BallDrop")]),
        comp("RotationEnabler")],
        children=[obj("Caption", components=[comp("Text", text="Ball game", fontSize=TEXT, alignment=4, color=list(WHITE)),
                                             comp("TextTranslate", rus="Игра с мячом", eng="Ball game")])])


# The zoom bar's lowest value shows the camera's start view (Zooming's view is 30 - 15 x value degrees), so
# that the bar spans the pinch's whole range, from the start view in to 15 degrees.
ZOOM_FROM = round((30.0 - FOV) / 15.0, 6)


def slider(name, control, icon):
    path = f"Canvas/{name}"
    return obj(name, components=[
        rect((30, 200)), place(name),
        comp("Image", color=[0.99, 0.96, 0.86, 1]),
        comp("Slider", minValue=ZOOM_FROM if control == "Zooming" else 0, maxValue=1,
             value=0.5 if control == "HeightControll" else ZOOM_FROM, direction=2,
             handleRect=ref(f"{path}/Handle")),
        comp(control), comp("RotationEnabler")],
        children=[obj("Handle", components=[
                      comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[0, 24]),
                      comp("Image", color=[0.42, 0.62, 0.86, 1])]),
                  obj("Plate", components=[
                      comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0],
                           anchoredPosition=[0, 4], sizeDelta=[34, 34]),
                      comp("Image", color=[0.99, 0.96, 0.86, 1], raycastTarget=False)],
                      children=[obj("Icon", components=[comp("Image", sprite=CAT["icons"][icon], raycastTarget=False)])])])


def fade():
    """Covers the whole screen, the screen-space controls too, on its way to another scene: its shade
    comes on (and takes every press) when the fade starts and turns opaque over half a second."""
    shade = obj("Shade", active=False, components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("Image", color=[0.96, 0.91, 0.84, 0]), comp("RotationEnabler")])
    return obj("Fade", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("Animator", flags=[{"name": "Fade", "value": False, "onTrue": {"asset": "animations/FadeOut.json"}}]),
        comp("LevelChanger")], children=[shade])


# --- the settings panel ----------------------------------------------------------------------------------

# The panel is a direct child of the canvas, inactive while closed; its SettingsPanel rides on the gear,
# which always shows, so that Esc reaches it.
PANEL, GEAR = "Canvas/SettingsPanel", "Canvas/Gear"
PANEL_SIZE, PANEL_TEXT = (420, 500), 22  # layout units; the text is 14 px even in a 420 x 640 window
CHOSEN, OTHER = [0.42, 0.62, 0.86, 1], [0.78, 0.78, 0.8, 1]
# Each [off, on]; the climb's wording is the ball-drop menu's own switch.
FULL_SCREEN_ENG, FULL_SCREEN_RUS = ["Full screen: off", "Full screen: on"], ["Полный экран: выкл.", "Полный экран: вкл."]
CLIMB_ENG, CLIMB_RUS = ["Climbing levels: off", "Climbing levels: on"], ["Растущая сложность: выкл.", "Растущая сложность: вкл."]
# The music slider's top: the music volume the volume lever gives at its loud end (a tenth of the effects').
MUSIC_TOP = 0.1


def gear():
    """Opens the settings panel (Esc does too)."""
    return obj("Gear", components=[
        rect((44, 44)), place("Gear"),
        comp("Image", color=[0.99, 0.96, 0.86, 1]),
        comp("Button", onClick=[action(GEAR, "SettingsPanel", "Open")]),
        comp("RotationEnabler"), settings_panel_component()],
        children=[obj("Icon", components=[comp("Text", text="⚙", fontSize=32, alignment=4, color=list(INK))])])


def panel_rect(pos, size, pivot=(0.5, 1)):
    """A rectangle placed from the top centre of the panel, `pos` layout units from there."""
    return comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def panel_text(name, eng, rus, pos, size, alignment=3, font=PANEL_TEXT, color=INK):
    return obj(name, components=[panel_rect(pos, size), comp("Text", text=eng, fontSize=font, alignment=alignment,
                                                              color=list(color)),
                                 comp("TextTranslate", rus=rus, eng=eng)])


def panel_button(name, pos, size, eng, rus, events, color=CHOSEN):
    caption = obj("Label", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("Text", text=eng, fontSize=PANEL_TEXT, alignment=4, color=list(WHITE))])
    if rus is not None:
        caption["components"].append(comp("TextTranslate", rus=rus, eng=eng))
    return obj(name, components=[panel_rect(pos, size), comp("Image", color=color), comp("Button", onClick=events)],
               children=[caption])


def volume_slider(name, pos, channel, top):
    path = f"{PANEL}/Box/{name}"
    track = obj("Track", components=[
        comp("RectTransform", anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[0, 8]),
        comp("Image", color=[0.55, 0.45, 0.38, 1], raycastTarget=False)])
    fill = obj("Fill", components=[
        comp("RectTransform", anchorMin=[0, 0.3], anchorMax=[1, 0.7], sizeDelta=[0, 0]),
        comp("Image", color=CHOSEN, raycastTarget=False)])
    # The handle travels within an area inset by its half width, so that it never leaves the slider.
    handle = obj("Area", components=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-24, 0])],
                 children=[obj("Handle", components=[
                     comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 1], sizeDelta=[24, 0]),
                     comp("Image", color=CHOSEN)])])
    return obj(name, components=[
        panel_rect(pos, (230, 36)), comp("Image", color=[0.99, 0.96, 0.86, 1]),
        comp("Slider", minValue=0, maxValue=top, value=top, direction=0, fillRect=ref(f"{path}/Fill"),
             handleRect=ref(f"{path}/Area/Handle"), onValueChanged=[action(path, "VolumeSlider", "Apply")]),
        comp("VolumeSlider", channel=channel), comp("RotationEnabler")], children=[track, fill, handle])


def settings_panel():
    """The settings: a shade over the whole screen that takes every press while the panel shows, and on it
    the panel. Captions on the left, their controls on the right; the switches span the panel."""
    call = lambda op, *args: [action(GEAR, "SettingsPanel", op, *args)]
    wide = (380, 44)
    rows = [
        panel_text("Title", "Settings", "Настройки", (0, -14), (380, 40), alignment=4, font=30),
        panel_text("LanguageCaption", "Language", "Язык", (-120, -74), (160, 40)),
        panel_button("English", (30, -74), (110, 40), "English", None, call("ChooseLanguage", 0)),
        panel_button("Russian", (145, -74), (110, 40), "Русский", None, call("ChooseLanguage", 1)),
        panel_text("SoundCaption", "Sound", "Звук", (-120, -130), (160, 36)),
        volume_slider("Sound", (85, -130), 0, 1),
        panel_text("MusicCaption", "Music", "Музыка", (-120, -182), (160, 36)),
        volume_slider("Music", (85, -182), 1, MUSIC_TOP),
        panel_button("FullScreen", (0, -240), wide, FULL_SCREEN_ENG[0], FULL_SCREEN_RUS[0], call("ToggleFullScreen")),
        panel_button("Climb", (0, -298), wide, CLIMB_ENG[0], CLIMB_RUS[0], call("ToggleClimbingLevels")),
        panel_button("Tutorial", (0, -356), wide, "Replay tutorial", "Пройти обучение заново", call("ReplayTutorial")),
        panel_button("Close", (0, -430), (180, 48), "Close", "Закрыть", call("Close"), color=[0.93, 0.55, 0.38, 1]),
    ]
    box = obj("Box", components=[rect(PANEL_SIZE), comp("Image", color=[0.99, 0.96, 0.86, 1])], children=rows)
    return obj("SettingsPanel", active=False, components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("Image", color=[0.2, 0.16, 0.2, 0.45]), comp("RotationEnabler")], children=[box])


def settings_panel_component():
    box = f"{PANEL}/Box"
    return comp("SettingsPanel", sheet=ref(PANEL), english=ref(f"{box}/English"), russian=ref(f"{box}/Russian"),
                chosenColor=CHOSEN, otherColor=OTHER, fullScreenLabel=ref(f"{box}/FullScreen/Label"),
                climbLabel=ref(f"{box}/Climb/Label"), fullScreenEng=FULL_SCREEN_ENG, fullScreenRus=FULL_SCREEN_RUS,
                climbEng=CLIMB_ENG, climbRus=CLIMB_RUS)


def ui():
    # The settings panel before the fade, which covers it too on the way to another scene.
    return obj("Canvas", components=[comp("Canvas", referenceResolution=list(PORTRAIT))],
               children=[colour_list(), slider("Zoom", "Zooming", "zoom"), slider("Height", "HeightControll", "height"),
                         ball_game(), gear(), settings_panel(), fade()])


# --- the scene -------------------------------------------------------------------------------------------

# The workshop's and the shop's sound effects: WorkshopSounds' field, the source's object under "Sounds",
# the kit's clip. A box bought and a box opened borrow the ball-drop game's power-up and win.
SOUNDS = [("colorPick", "ColorPick", "color_pick"), ("palleteChoice", "PalleteChoice", "palette_choice"),
          ("stars", "Stars", "stars"), ("countTick", "CountTick", "count_tick"), ("payout", "Payout", "payout"),
          ("palletePurchase", "PalletePurchase", "palette_purchase"), ("boxPurchase", "BoxPurchase", "power_up"),
          ("boxOpening", "BoxOpening", "win"), ("cantAfford", "CantAfford", "cant_afford"),
          ("shopArrival", "ShopArrival", "shop_arrival")]


def sounds():
    return obj("Sounds", components=[comp("WorkshopSounds", **{f: ref(f"Sounds/{n}", "AudioSource") for f, n, _ in SOUNDS})],
               children=[obj(n, components=[comp("AudioSource", clip=CAT["sounds"][c], playOnAwake=False)])
                         for _, n, c in SOUNDS])


def scene():
    objects = [palettes(), orders()]
    music = obj("Music", components=[comp("AudioSource", loop=False, playOnAwake=False),
                                     comp("MusicPlayer", music=[CAT["sounds"]["track_0"], CAT["sounds"]["track_1"]])])
    bench = obj("Workbench", components=[], children=[
        obj("ModelPosition", rot=(0, ANCHOR_TURN, 0)),
        obj("Top", (0, -0.04, 0), scale=(0.9, 0.08, 0.9), components=cube("materials/bench.json")),
        shop_scene.shop_control(THIS)])
    # Out of the start view in any window shape; the camera, turned past it, is pulled in front of it.
    shelf = obj("Shelf", (-1.5, 0.6, 2.3), (0, 33, 0), scale=(0.6, 1.4, 0.2), layer="Obstacle",
                components=cube("materials/bench.json"))
    returning = obj("ReturningPlayer", components=[comp("EnableObject", events=[
        action(f"{HUD}/WelcomeBack", "GameObject", "SetActive", True)])])
    objects += [music, bench, shelf, sky_cap(), camera(), hud(), ui(), returning, shop_scene.shop(THIS),
                shop_scene.videos(), sounds()]
    effects = [ref("CameraPivot/Main Camera", "AudioSource")] + [ref(p, "AudioSource") for p in CLICKERS]
    effects += [ref(f"Sounds/{n}", "AudioSource") for _, n, _ in SOUNDS]
    settings = obj("Settings", components=[
        comp("Settings", palletes=[ref(f"Palettes/Pallete{k}") for k in range(len(CAT["palettes"]))],
             toys=[o["model"] for o in CAT["orders"]], orders=[ref(f"Orders/Order{k}") for k in range(len(CAT["orders"]))],
             clientPhotos=CAT["clientPhotos"], audioEffects=effects, music=ref("Music", "AudioSource")),
        comp("TextureController"), comp("FileManager"), comp("MyNotificationManager"), comp("BenchKeeper")])
    return {"name": "Workshop", "objects": [settings] + objects}


def toy_count():
    """How many toys the player owns of all there are: in portrait in the top left corner of the toy's
    room, under the tutorial's card (a window taller than the reference leaves room above the toy there, one
    not so tall keeps the toy narrower than the corner), left of the shop button in landscape."""
    count = label("Count", "7 / 12\ntoys", (0, 0, 0), size=TEXT, anchor=3)
    count["components"][0]["fields"]["alignment"] = 0
    count["components"].append(comp("ToyCount", eng="{owned} / {all}\ntoys", rus="{owned} / {all}\nигрушек"))
    return obj("Toys", components=[place("Toys")], children=[count])


def flying_coin_template():
    """One coin of a payout on its way from the result card to the purse (CoinFlight)."""
    return on_hud(coin("FlyingCoin", (0, 0, 0), 26))


def result_template():
    """The result card, over the notes: stars, the coins paid counting up (on its own label), and now and then
    the rate button. It is opaque and nearer the HUD's camera than the tutorial's cards, so nothing shows
    through it, and it takes the presses on it: a tap puts it away, so that the notes under it can be reached
    (as Clear or taking another order does)."""
    stars = [obj(f"S{k}", ((k - 2) * 34, 28, -4), active=False, components=[
        comp("TextMesh", text="★", characterSize=34, fontSize=64, color=[1.0, 0.78, 0.1, 1])]) for k in range(5)]
    # Every star of the row, drawn dim behind the lit ones, so that the card shows what the best would be.
    unlit = [obj(f"U{k}", ((k - 2) * 34, 28, -3), components=[
        comp("TextMesh", text="★", characterSize=34, fontSize=64, color=[0.8, 0.76, 0.7, 1])]) for k in range(5)]
    percent = label("Percent", "", (-100, -28, -4), size=22, color=(0.35, 0.3, 0.35, 1))
    # A little below the notes' centre and shorter than them: nearer the HUD's camera than the notes, the
    # card looks larger than its size, and at the notes' own height it would touch the window's edge.
    return on_hud(obj("Result", (0, -8, 0), components=[
        comp("Price", stars=[ref(f"Result/Stars/S{k}") for k in range(5)], percentText=ref("Result/Percent")),
        comp("CoinFlight", **{"coin": {"template": "templates/workshop/FlyingCoin.json"}, "from": ref("Result/Coin")}),
        comp("Buttons3d", changePosition=False),
        comp("TextMesh", text="", characterSize=28, fontSize=96, anchor=3, color=[0.2, 0.5, 0.2, 1])],
        children=[obj("Card", (0, 0, 4), scale=(300, 92, 4), components=cube("materials/card.json") + [
                      comp("Buttons3d", changePosition=False, events=[action("Result", "Buttons3d", "DestroyItself")])]),
                  obj("Unlit", children=unlit), obj("Stars", children=stars), coin("Coin", (-18, 0, -4), 26),
                  percent, rate_button()]))


def rate_button():
    """Shown with every third result until the player rates the game; pressing it opens the game's page
    (project.json's homePage; its storePage on a phone with an app store)."""
    size = (90, 32, 8)
    return obj("Rate", (105, -30, -6), components=[
        comp("RateButton", waitOrders=3),
        comp("GooglePlayService", storePage=PROJECT["storePage"], gamePage=PROJECT["homePage"]),
        comp("Buttons3d", forceToPush=[0, 0, 3], events=[action("Result/Rate", "GooglePlayService", "RateApp")]),
        comp("BoxCollider", size=list(size)), comp("RotationEnabler")],
        children=[obj("Face", scale=size, components=cube("materials/button.json", False)),
                  label("Label", "Rate us", (0, 0, -5), size=16, color=WHITE, rus="Оцените нас")])


def photo_note_template():
    """The turnable copy of the ordered toy in the notepad (the toy is about one world unit tall)."""
    return on_hud(obj("PhotoNote", scale=(72, 72, 72), components=[
        comp("MeshFilter"), comp("MeshRenderer", materials=[{"asset": "materials/cell.json"}]), comp("MeshCollider"),
        comp("PhotoNote", toRotate=ref("PhotoNote")), comp("RotationEnabler")]))


def write_json(path, value):
    scene_json.write_json(OUT / path, value)


THIS = sys.modules[__name__]

if __name__ == "__main__":
    shop_materials()
    palette_materials()
    write_json("scenes/Workshop.json", scene())
    write_json("templates/workshop/PhotoNote.json", photo_note_template())
    write_json("templates/workshop/Result.json", result_template())
    write_json("templates/workshop/FlyingCoin.json", flying_coin_template())
    for path, template in shop_scene.templates().items():
        write_json(path, template)
