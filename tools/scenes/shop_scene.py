"""The toy shop of the workshop scene, called from workshop_scene.py (which passes itself as `h` for its
helpers: obj, comp, ref, action, label, cube, quad, click_sound, CAT).

The shop stands above the workshop, round the boxes' opening spot (0.914, 3.366, -0.289): a wall with
shelves of toy boxes, one box for every toy the player does not own at the first start, a podium under
the opening spot where a bought box is opened, and the controls to come back. Shelves, boxes and wall
stay out of the orbit camera's reach (3.2 from its pivot, 0.5 above the bench), so that no view of the
workbench ends up among them; only the small podium at the fixed opening spot is nearer. The camera glides there
and back (its MoveObject, pointed by its ShopTrip). Everything faces a camera looking along +x: screen
right is -z, up is +y, and labels turn (0, 90, 0) to be read. No label is smaller than the workshop's
smallest text (readable()).
"""
import math

OPENING = (0.914, 3.366, -0.289)
# Where the camera stands in the shop, looking along +x at the shelves.
SHOP_VIEW = (-2.25, 4.0, -0.289)
FACING = (0, 90, 0)
ROOT = "Shop"

CRATE = 0.26  # a box's side at full size
SHELF_X = 1.15
# The boxes stand in a grid over the podium, under the title, each row on a shelf of its own: in a portrait
# window three across, COLUMN_STEP apart; a landscape window spreads them across its width, five across on
# long shelves, the way back and the coins out at the top corners. Rows go down from TOP_ROW, ROW_STEP
# apart, as many as the toys for sale need. The band they stand in holds BAND_ROWS rows of full-size boxes;
# more toys than that shrink every box alike, until the band holds them all (Grid).
COLUMNS_ACROSS, COLUMN_STEP = 3, 0.36
LANDSCAPE_COLUMNS_ACROSS, LANDSCAPE_COLUMN_STEP = 5, 0.5
TOP_ROW, ROW_STEP, BAND_ROWS = 4.50, 0.32, 3
LANDSCAPE_SHELF = 2.5  # its length across the view
LANDSCAPE_BACK_Z, LANDSCAPE_COINS_Z = 1.3, -1.25  # from the opening spot
# The close-up: in front of the camera, the note under it.
CLOSE_UP = (-0.6, 4.17, -0.289)
CLOSE_UP_TURN = (6, 20, 0)
NOTE_AT = (-1.05, 3.72, -0.289)
BACK_AT = (0.95, 4.95, OPENING[2] + 0.42)


def readable(h, depth):
    """The world height of a line that the shop's view shows as large as the workshop's smallest text
    (h.TEXT layout units, that is pixels of the reference window), for a label `depth` world units in
    front of the camera: the least size of every label of the shop."""
    return h.TEXT * 2 * depth * math.tan(math.radians(h.FOV / 2)) / h.PORTRAIT[1]


def sold_toys(h):
    return [o for o in h.CAT["orders"] if o.get("boxCost", 0) > 0]


def text(h, name, en, ru, pos, size, color=(0.2, 0.16, 0.2, 1), anchor=4, rot=(0, 0, 0), scale=(1, 1, 1)):
    """A world-space label; `ru` None for one whose text code writes."""
    o = h.label(name, en, pos, size=size, anchor=anchor, color=color, rus=ru)
    o["transform"]["rotation"] = list(rot)
    o["transform"]["scale"] = list(scale)
    return o


def note_button(h, name, path, pos, en, ru, extra=(), collider="BoxCollider"):
    size = (0.1, 0.045, 0.012)
    face = h.cube("materials/shop_button.json", False)
    comps = [h.comp("Buttons3d", forceToPush=[0, 0, 0.004], events=[],
                    effect={"template": "templates/effects/ButtonClick.json"})]
    if collider == "MeshCollider":
        # The video button is its own face: the free-box wait switches its renderer and collider off.
        comps += [h.comp("MeshFilter", mesh={"asset": "builtin/Cube.mesh"}),
                  h.comp("MeshRenderer", materials=[{"asset": "materials/shop_video.json"}]), h.comp("MeshCollider")]
        # Its label undoes the button's stretch, to keep its letters' shape.
        children = [text(h, "Label", en, ru, (0, 0, -0.7), 0.016, color=(1, 1, 1, 1),
                         scale=tuple(1 / s for s in size))]
        return h.obj(name, pos, scale=size, components=comps + list(extra) + h.click_sound(path), children=children)
    comps.append(h.comp("BoxCollider", size=list(size)))
    return h.obj(name, pos, components=comps + list(extra) + h.click_sound(path),
                 children=[h.obj("Face", scale=size, components=face),
                           text(h, "Label", en, ru, (0, 0, -0.008), 0.016, color=(1, 1, 1, 1))])


def note(h, k, toy):
    path = f"{ROOT}/Notes/Note{k}"
    # Dims the shelves behind the close-up and keeps presses off the other boxes.
    dim = h.obj("Dim", (0, 0, 0.8), scale=(5, 5, 1), components=h.quad("materials/shop_dim.json") +
                [h.comp("BoxCollider", size=[1, 1, 0.01])])
    small = readable(h, NOTE_AT[0] - SHOP_VIEW[0])
    cost = text(h, "Cost", str(toy["boxCost"]), None, (0.03, 0.02, -0.002), 0.024, anchor=5)
    coins = text(h, "Coins", "coins", "монет", (0.04, 0.02, -0.002), small, anchor=3)
    title = text(h, "Title", toy["name"], toy["nameRu"], (0.06, 0.07, -0.002), 0.016)
    picture = h.obj("Picture", (-0.12, 0.035, -0.002), scale=(0.1, 0.1, 1),
                    components=[h.comp("SpriteRenderer", sprite=toy["sprite"])])
    countdown = text(h, "Countdown", "", None, (0, -0.09, -0.002), small, color=(0.55, 0.25, 0.2, 1))
    # Said for a moment under the price, over the buttons, when Buy is pressed with the coins short of it.
    refusal = text(h, "Refused", "Not enough coins", "Недостаточно монет", (0.04, -0.006, -0.002), small,
                   color=(0.75, 0.15, 0.12, 1))
    refusal["components"].append(h.comp("FlashLine", seconds=1.6))
    buy = note_button(h, "Buy", f"{path}/Buy", (-0.115, -0.045, -0.006), "Buy", "Купить")
    # Over the button's face and word while the coins are short: the button looks out of reach.
    buy["children"].append(h.obj("Unavailable", (0, 0, -0.0095), scale=(0.102, 0.047, 0.001), active=False,
                                 components=h.cube("materials/shop_unavailable.json", False)))
    buttons = [buy,
               note_button(h, "Video", f"{path}/Video", (0, -0.045, -0.006), "▶ Free", "▶ Даром",
                           extra=[h.comp("ADBox", countdown=h.ref(f"{path}/Countdown"))], collider="MeshCollider"),
               note_button(h, "Leave", f"{path}/Leave", (0.115, -0.045, -0.006), "Leave", "Назад")]
    paper = h.obj("Paper", (0, 0, 0.004), scale=(0.36, 0.21, 0.004), components=h.cube("materials/note.json", False))
    return h.obj(f"Note{k}", NOTE_AT, FACING, active=False,
                 children=[dim, paper, picture, title, cost, coins] + buttons + [countdown, refusal])


def placed(h, portrait, landscape, **more):
    """The ShopPlace of a piece of the shop: local positions in both arrangements (and scales, shown)."""
    return h.comp("ShopPlace", portrait=list(portrait), landscape=list(landscape), **more)


class Grid:
    """Where `count` boxes rest in one arrangement, `across` columns `step` apart at full size: the largest
    size (`scale` of the full one, at most 1) at which a grid that fits the band's width and height holds
    them all, filled row by row from the top left."""

    def __init__(self, count, across, step):
        width, height = (across - 1) * step + CRATE, (BAND_ROWS - 1) * ROW_STEP + CRATE
        fit = lambda span, pitch, s: int((span - CRATE * s) / (pitch * s) + 1e-9) + 1
        sizes = [1.0] + [span / ((k - 1) * pitch + CRATE) for span, pitch, first in
                         ((width, step, across), (height, ROW_STEP, BAND_ROWS)) for k in range(first + 1, count + 2)]
        self.scale = max(s for s in sizes if s <= 1.0 and fit(width, step, s) * fit(height, ROW_STEP, s) >= count)
        self.columns = min(fit(width, step, self.scale), max(count, 1))
        self.rows = -(-count // self.columns)
        self.step = step

    def row_y(self, row):
        """The centre height of a box of `row`, the top row's top edge where it is at full size."""
        return TOP_ROW + (1 - self.scale) * CRATE / 2 - row * ROW_STEP * self.scale

    def rest(self, k):
        column, row = k % self.columns, k // self.columns
        return (SHELF_X, self.row_y(row), OPENING[2] + ((self.columns - 1) / 2 - column) * self.step * self.scale)


def grids(count):
    """The portrait and the landscape grid of `count` boxes, and the size a box is made at: the smaller of
    the two, which the other arrangement scales up (its labels only ever grow)."""
    portrait = Grid(count, COLUMNS_ACROSS, COLUMN_STEP)
    landscape = Grid(count, LANDSCAPE_COLUMNS_ACROSS, LANDSCAPE_COLUMN_STEP)
    return portrait, landscape, min(portrait.scale, landscape.scale)


def box(h, k, toy, portrait, landscape, scale):
    path = f"{ROOT}/Boxes/Box{k}"
    notes = f"{ROOT}/Notes/Note{k}"
    crate = CRATE * scale
    rest = portrait.rest(k)
    grown = {f"{name}Scale": [g.scale / scale] * 3 for name, g in (("portrait", portrait), ("landscape", landscape))
             if g.scale != scale}
    # Shown while the box waits at the opening spot, in front of it: sized for the box's depth, the most
    # the hint's can be.
    hint = readable(h, OPENING[0] - SHOP_VIEW[0])
    hand = h.obj("Hand", (-0.17, 0.23, 0), FACING, active=False, children=[
        text(h, "Finger", "☝", "☝", (0, 0.05, 0), 0.07, color=(0.93, 0.45, 0.35, 1)),
        text(h, "Text", "Tap to open", "Нажми, чтобы открыть", (0, -0.01, 0), hint)])
    fields = dict(index=toy["toyIndex"], cost=toy["boxCost"], note=h.ref(notes), exitButton=h.ref(f"{notes}/Leave"),
                  costText=h.ref(f"{notes}/Cost"), buyButton=h.ref(f"{notes}/Buy"), adButton=h.ref(f"{notes}/Video"),
                  hand=h.ref(f"{path}/Hand"), shelfPrice=h.ref(f"{path}/Tag/Cost"),
                  buyUnavailable=h.ref(f"{notes}/Buy/Unavailable"), refusal=h.ref(f"{notes}/Refused"),
                  reveal={"template": REVEAL_TEMPLATE}, newToyLine=h.ref(f"{ROOT}/NewToy"),
                  newToyEng=f"New toy: {toy['name']}", newToyRus=f"Новая игрушка: {toy['nameRu']}")
    comps = [h.comp("LootBox", **fields),
             h.comp("MoveObject", newPosition=list(CLOSE_UP), newRotation=list(CLOSE_UP_TURN)),
             h.comp("Buttons3d", changePosition=False, events=[h.action(path, "LootBox", "Release", False)]),
             h.comp("BoxCollider", size=[crate, crate, crate]), placed(h, rest, landscape.rest(k), **grown)] + h.click_sound(path)
    ribbon = "materials/shop_ribbon.json"
    return h.obj(f"Box{k}", rest, components=comps, children=[
        h.obj("Crate", scale=(crate, crate, crate), components=h.cube("materials/shop_crate.json", False)),
        h.obj("Lid", (0, crate * 0.5, 0), scale=(crate + 0.02 * scale, 0.04 * scale, crate + 0.02 * scale),
              components=h.cube(ribbon, False)),
        h.obj("RibbonA", scale=(crate + 0.004, crate + 0.004, 0.04 * scale), components=h.cube(ribbon, False)),
        h.obj("RibbonB", scale=(0.04 * scale, crate + 0.004, crate + 0.004), components=h.cube(ribbon, False)),
        h.obj("Silhouette", (-crate * 0.5 - 0.003, 0.028 * scale, 0), FACING, (0.17 * scale, 0.17 * scale, 1),
              components=[h.comp("SpriteRenderer", sprite=toy["silhouette"])]),
        price_tag(h, crate), hand])


def price_tag(h, crate):
    """The box's price on the lower part of its front: a coin and the number, which LootBox writes from its
    cost, as large as the workshop's smallest text at the shelves' depth however small the box."""
    front = -crate * 0.5 - 0.004
    size = readable(h, SHELF_X + front - SHOP_VIEW[0])
    plate = h.obj("Plate", (0.001, 0, 0), scale=(0.002, size * 1.3, crate * 0.78),
                  components=h.cube("materials/shop_tag.json", False))
    coin = h.coin("Coin", (-0.002, 0, 0.055), size * 0.95)
    coin["transform"]["rotation"] = list(FACING)
    cost = text(h, "Cost", "", None, (-0.002, 0, 0.028), size, color=(1, 1, 1, 1), anchor=3, rot=FACING)
    return h.obj("Tag", (front, -crate * 0.5 + size * 0.65 + 0.012, 0), children=[plate, coin, cost])


def furniture(h, portrait, landscape):
    x0, z0 = OPENING[0], OPENING[2]
    # Wide enough to fill the view of a landscape window up to 32:9 and high enough for the widened view of
    # a narrow phone; its bottom edge, the floor's line, stays above every view of the workbench.
    wall = h.obj("Wall", (1.55, 4.65, z0), scale=(0.1, 2.6, 9.0), components=h.cube("materials/shop_wall.json", False))
    # Under each row of either arrangement; a shelf without a row in an arrangement is not drawn there.
    def under(grid, r):
        return (SHELF_X, grid.row_y(r) - CRATE * grid.scale * 0.5 - 0.016, z0)

    def shelf_place(r):
        at = under(portrait, r) if r < portrait.rows else under(landscape, r)
        wide = under(landscape, r) if r < landscape.rows else at
        more = {} if r < portrait.rows else {"portraitShown": False}
        return at, placed(h, at, wide, portraitScale=[0.5, 0.03, 1.3], landscapeScale=[0.5, 0.03, LANDSCAPE_SHELF],
                          landscapeShown=r < landscape.rows, **more)

    shelves = []
    for r in range(max(portrait.rows, landscape.rows)):
        at, place = shelf_place(r)
        shelves.append(h.obj(f"Shelf{r}", at, scale=(0.5, 0.03, 1.3),
                             components=h.cube("materials/shop_shelf.json", False) + [place],
                             children=[h.obj("Edge", (-0.5, -0.4, 0), scale=(0.04, 1.6, 1.0),
                                             components=h.cube("materials/shop_shelf_edge.json", False))]))
    # The opened toy stands on the podium's top, 0.2 under the opening spot.
    podium = h.obj("Podium", (x0, OPENING[1] - 0.2 - 0.02, z0), scale=(0.3, 0.04, 0.3),
                   components=h.cube("materials/shop_shelf.json", False),
                   children=[h.obj("Leg", (0, -2.0, 0), scale=(0.25, 3.0, 0.25),
                                   components=h.cube("materials/shop_shelf_edge.json", False))])
    title = text(h, "Title", "Toy shop", "Магазин игрушек", (1.0, 4.78, z0), 0.07, rot=FACING)
    return [wall] + shelves + [podium, title, coin_counter(h)]


def coin_counter(h):
    """The player's coins, top right, drawn as the workbench's: the coin, then the count after it."""
    count = text(h, "Count", "150", None, (0.05, 0, 0), 0.06, anchor=3)
    count["components"].append(h.comp("MoneyText"))
    coin = h.coin("Coin", (0, 0, 0), 0.08)
    at = (1.0, 4.95, OPENING[2] - 0.3)
    return h.obj("Coins", at, FACING, components=[placed(h, at, (at[0], at[1], OPENING[2] + LANDSCAPE_COINS_Z))],
                 children=[coin, count])


def back_control(h):
    """The way back to the workbench, top left in the shop."""
    path = f"{ROOT}/Back"
    events = [h.action("CameraPivot/Main Camera", "ShopTrip", "ToWorkbench"),
              h.action("CameraPivot/Main Camera", "MoveObject", "Go")]
    size = (0.34, 0.12, 0.03)
    return h.obj("Back", BACK_AT, FACING, components=[
        h.comp("Buttons3d", forceToPush=[0, 0, 0.01], events=events,
               effect={"template": "templates/effects/ButtonClick.json"}),
        h.comp("BoxCollider", size=list(size)),
        placed(h, BACK_AT, (BACK_AT[0], BACK_AT[1], OPENING[2] + LANDSCAPE_BACK_Z))] + h.click_sound(path),
        children=[h.obj("Face", scale=size, components=h.cube("materials/shop_button.json", False)),
                  text(h, "Label", "◀ Workbench", "◀ Мастерская", (0, 0, -0.02), readable(h, BACK_AT[0] - SHOP_VIEW[0]),
                       color=(1, 1, 1, 1))])


def shop(h):
    """The shop's objects, a root of the scene."""
    toys = sold_toys(h)
    portrait, landscape, scale = grids(len(toys))
    boxes = [box(h, k, t, portrait, landscape, scale) for k, t in enumerate(toys)]
    notes = [note(h, k, t) for k, t in enumerate(toys)]
    return h.obj(ROOT, children=furniture(h, portrait, landscape) + [h.obj("Boxes", children=boxes), h.obj("Notes", children=notes),
                                               back_control(h), new_toy_line(h)])


def new_toy_line(h):
    """The line that names the toy just opened (the box writes it in the player's language), under the
    podium while the toy spins."""
    at = (OPENING[0] - 0.15, OPENING[1] - 0.36, OPENING[2])
    line = text(h, "NewToy", "", None, at, 1.4 * readable(h, at[0] - SHOP_VIEW[0]), color=(0.55, 0.22, 0.5, 1),
                rot=FACING)
    line["components"].append(h.comp("FlashLine", seconds=4.0))
    return line


REVEAL_TEMPLATE = "templates/shop/RevealBurst.json"


def templates():
    """The shop's templates, by file: the burst of an opened box."""
    burst = {"name": "RevealBurst", "components": [{"type": "ParticleBurst", "fields": {
        "startColor": [1.0, 0.8, 0.25, 1], "count": 48, "lifetime": 1.1, "speed": 1.3, "size": 0.045,
        "spread": 75.0, "gravity": 1.6, "playOnAwake": True, "destroyWhenDone": True}}], "children": []}
    return {REVEAL_TEMPLATE: burst}


def to_shop(h):
    """What every way to the shop does: the camera's trip up to it."""
    return [h.action("CameraPivot/Main Camera", "ShopTrip", "ToShop"),
            h.action("CameraPivot/Main Camera", "MoveObject", "Go")]


def hud_control(h):
    """The way to the shop that never turns out of sight: a button among the workshop's screen controls,
    under the coins (the layout's place "Shop"), which goes away with them while the camera is in the
    shop."""
    path = f"{h.HUD}/ShopButton/Shop"
    size = (104, 40, 10)
    button = h.button("Shop", path, (0, 0, 0), "Shop", "Магазин", to_shop(h), size=size)
    button["children"][0]["components"] = h.cube("materials/shop_crate.json", False)
    return h.obj("ShopButton", components=[h.place("Shop")], children=[button])


def shop_control(h):
    """The way to the shop from the workbench: a small stall on the bench's corner, left of the toy, its
    word on the face the start view sees, as large as the workshop's smallest text. It turns with the
    view; the screen's own button (hud_control) is the way that always shows."""
    path = "Workbench/ShopControl"
    events = to_shop(h)
    size, at = (0.1, 0.08, 0.18), (-0.33, 0.04, 0.36)
    face = -size[0] / 2 - 0.002
    word = readable(h, h.CAMERA_DISTANCE + at[0] + face)
    return h.obj("ShopControl", at, components=[
        h.comp("Buttons3d", forceToPush=[0, -0.015, 0], events=events,
               effect={"template": "templates/effects/ButtonClick.json"}),
        h.comp("BoxCollider", size=list(size))] + h.click_sound(path),
        children=[h.obj("Stall", scale=size, components=h.cube("materials/shop_crate.json", False)),
                  h.obj("Awning", (0, 0.05, 0), scale=(0.12, 0.02, size[2] + 0.02),
                        components=h.cube("materials/shop_ribbon.json", False)),
                  text(h, "Label", "Shop", "Магазин", (face, 0.0, 0), word, color=(1, 1, 1, 1), rot=FACING)])


def shop_area(h):
    """What the shop's view keeps whole in every window, measured at the depth of its top row (the way back
    and the coins): what a portrait window of the reference shape shows there through the workshop's
    field of view. Narrower windows widen the view to keep the row's ends in."""
    depth = BACK_AT[0] - SHOP_VIEW[0]
    height = 2 * depth * math.tan(math.radians(h.FOV / 2))
    return [round(height * h.PORTRAIT[0] / h.PORTRAIT[1], 4), round(height, 4)], depth


def camera_components(h, hide):
    """What the main camera carries for the trips: the glide and the trip's bookkeeping. `hide` lists the
    paths of the workbench's controls that go away while the camera is in the shop."""
    cam = "CameraPivot/Main Camera"
    area, depth = shop_area(h)
    return [h.comp("MoveObject", newPosition=list(SHOP_VIEW), newRotation=list(FACING), camController=h.ref(cam, "CamController")),
            h.comp("ShopTrip", shopPosition=list(SHOP_VIEW), shopRotation=list(FACING),
                   pause=[h.ref(cam, "CamController"), h.ref(cam, "newTouchPainter"), h.ref(cam, "CamCollision")],
                   hide=[h.ref(p) for p in hide], shopArea=area, shopAreaDepth=depth)]


def videos():
    """Interstitials (AD) and the rewards' bookkeeping of the videos, one object for the scene."""
    return {"name": "Videos", "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
            "components": [{"type": "AD"}], "children": []}


def reload_orders(h, path, pos):
    """The orders-reset control, for the workshop's screen layout (sizes in its layout units, the place
    `pos` in its slot): it exists only while videos can be shown."""
    events = [h.action(path, "ReloadOrders", "ResetOrders"), h.action("Videos", "AD", "ReloadOrders")]
    size = (44, 44, 10)
    return h.obj(path.rsplit("/", 1)[1], pos, components=[
        h.comp("ReloadOrders"),
        h.comp("Buttons3d", forceToPush=[0, 0, 4], events=events, effect={"template": "templates/effects/ButtonClick.json"}),
        h.comp("BoxCollider", size=list(size))] + h.handled(path),
        children=[h.obj("Face", scale=size, components=h.cube("materials/shop_video.json", False)),
                  h.label("Label", "↻", (0, 0, -6), size=30, color=(1, 1, 1, 1))])


# Unlit: the workshop's one light comes from behind the shop's shelves.
MATERIALS = {
    "shop_crate": {"shader": "unlit", "color": [0.93, 0.6, 0.42, 1]},
    "shop_ribbon": {"shader": "unlit", "color": [0.36, 0.55, 0.85, 1]},
    "shop_wall": {"shader": "unlit", "color": [0.93, 0.85, 0.74, 1]},
    "shop_shelf": {"shader": "unlit", "color": [0.66, 0.45, 0.3, 1]},
    "shop_shelf_edge": {"shader": "unlit", "color": [0.55, 0.36, 0.23, 1]},
    "shop_button": {"shader": "unlit", "color": [0.42, 0.62, 0.86, 1]},
    "shop_video": {"shader": "unlit", "color": [0.93, 0.45, 0.35, 1]},
    "shop_dim": {"shader": "unlit", "color": [0.12, 0.1, 0.14, 0.45], "transparent": True},
    "shop_tag": {"shader": "unlit", "color": [0.36, 0.26, 0.3, 1]},
    "shop_unavailable": {"shader": "unlit", "color": [0.78, 0.76, 0.76, 0.72], "transparent": True},
}
