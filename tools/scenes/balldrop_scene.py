#!/usr/bin/env python3
"""Authoring helper: writes content/scenes/BallDrop.json, the ball-drop game's scene.

The scene is data; this script keeps its tuning in one readable place and saves typing its similar panels.
It reads the content kit's catalogue (build/<preset>/content/assets/catalogue.json, made by the build).
Run it after changing the layout, the tuning or the catalogue's shape, and commit what it writes:
    python3 tools/scenes/balldrop_scene.py build/ci/content/assets/catalogue.json
A content folder named after the catalogue receives the scene instead of content/.
"""
import json
import sys
from pathlib import Path

from scene_json import action, comp, content_out, obj, ref, write_json

ROOT = Path(__file__).resolve().parents[2]
CAT = json.load(open(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/ci/content/assets/catalogue.json"))

# The tower: rings STEP apart, each turned ANGLE degrees further than the one above. The spiral winds
# against the rings' turn: winding with it, the gaps of ring after ring come under a falling ball in turn
# at the slower turning speeds, and a ball left alone falls down the tower by itself.
STEP, ANGLE, RINGS_PER_LAYER = 1.25, -10.0, 20
# Every level, unless the player turns the climb on: LAYERS layers of the EASY forms (one or two black sectors
# a ring), turning GameSettings' own 1.85 degrees a step.
LAYERS = 5

# The climb in difficulty, when the player turns it on, by the level as the game stores it (0 is the first):
# from that level on the rings turn this many degrees a physics step, the tower has this many layers of
# RINGS_PER_LAYER, its rings come from these forms, a layer turns the other way with this chance (its spiral
# wound the other way too, against its own turn), the layers' speeds differ from the tower's by up to this
# share, and the level's first hold is forgiven (a black spot bounces the ball) for this many seconds.
# The forms, by their black: "Gentle" one sector a ring (on the side a ball held down from the start meets
# only after its first ten rings); the default ones one or two apart; "Wide" one blot of three sectors; "Bold"
# a blot of two and one sector more; "More" three apart; "Most" four. A careful player's time goes with how
# often black comes round under the ball, far more than with the turning speed: at today's 20 rings a layer
# five layers of the default forms take about 25 s, of "Wide" about 31 s, of "Bold" about 36 s, of "More" about
# 40 s, so the black grows by blots rather than by scattered sectors and the tower stays at five layers.
# The first level teaches: slow, nearly free of black, four layers, and a first hold of up to a second, at any
# moment, is forgiven, so a newcomer who taps to see what happens never loses by it. Today's pace is reached
# at level 4; layers that turn the other way come in at level 5, uneven speeds at level 7, blots at level 9.
GENTLE = ["Gentle", "RoundGentle"]
EASY, MORE, MOST = ["Classic", "Round"], ["ClassicMore", "RoundMore"], ["ClassicMost", "RoundMost"]
WIDE, BOLD = ["ClassicWide", "RoundWide"], ["ClassicBold", "RoundBold"]
DIFFICULTY = [  # level, turn, layers, forms, other way, speed spread, forgiven hold
    (0, 1.2, 4, GENTLE, 0, 0, 1.2), (1, 1.3, 4, GENTLE, 0, 0, 0), (2, 1.45, 4, GENTLE + EASY, 0, 0, 0),
    (3, 1.6, 5, EASY, 0, 0, 0), (4, 1.85, 5, EASY, 0, 0, 0), (5, 1.9, 5, EASY, 0.25, 0, 0),
    (7, 1.95, 5, EASY, 0.3, 0.15, 0), (9, 2.05, 5, EASY + WIDE, 0.3, 0.2, 0), (12, 2.15, 5, WIDE, 0.35, 0.2, 0),
    (15, 2.25, 5, WIDE, 0.4, 0.25, 0)]
# Past the table the climb goes on without end: every level closes DIFFICULTY_APPROACH of the way left from the
# last step to DIFFICULTY_LIMIT (turn, layers, forms, other way, speed spread, forgiven hold), so each level is
# harder than the one before, by less each time, and none is beyond a tower a careful player still wins in
# about 35 s. The forms are the last step's until halfway (level 32), the limit's after.
DIFFICULTY_LIMIT = (2.7, 5, WIDE + BOLD, 0.5, 0.35, 0)
DIFFICULTY_APPROACH = 0.04
# The column keeps this top (world height); the tower build stretches it down to the win platform.
COLUMN_TOP = 6.0

# The ball, in world units per physics step (50 a second). A bounce rises BOUNCY and loses GRAVITY a step:
# its highest point is about 0.36 above where it bounced, so a dressed ball (about 0.5 tall) stays clear of
# the ring above. The ray reaches just past the toy's feet; no step moves the ball further than that.
BALL_START = (0, 1.2, -1.05)  # on the rings' near side, in front of the column
BOUNCY, GRAVITY, PUSH, RAY, MAX_FALL = 0.065, 0.0065, -0.15, 0.18, 0.17
# The camera looks down 20 degrees (the camera spin's rest) from above and in front of the ball, which shows
# a little above the middle of the screen. Following a smashing ball (7.5 units a second) it lags about
# 2 x FOLLOW x 7.5 units behind.
CAMERA_ABOVE, CAMERA_BEFORE, FOLLOW = 1.5, 5.2, 0.12
# A broken ring's pieces fly out and up with GameSettings' own break force (80); their mass (the content kit's
# ring templates) keeps them in sight for about half a second. The ring nearest the camera is about 4.9
# units from it along its view. A piece that comes nearer than PIECE_NEAR (thrown outward on the camera's side,
# or knocked by a fellow piece) shrinks, and is gone at half of it, so none fills the view.
PIECE_NEAR = 4.5
# A ring fades out once the ball is PASSED_BY below its centre (the toy has left it), over FADE seconds.
PASSED_BY, FADE = 0.3, 0.2


# Labels are dark on light plates, or white on the panels' dark veil: at least 4.5:1 on every theme.
INK, PAPER, VEIL = (0.08, 0.07, 0.1, 1), (1, 1, 1, 1), (0, 0, 0, 0.62)
HUD_HEIGHT = 172  # canvas units from the top: the progress bar and the score below it


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), sizeDelta=list(size),
                anchoredPosition=list(pos), pivot=list(pivot))


def fill():
    return rect((0, 0), (1, 1))


def text(name, eng, rus, size, color, place=None):
    comps = [place or fill(), comp("Text", text=eng, fontSize=size, alignment=4, color=list(color))]
    if rus is not None:
        comps.append(comp("TextTranslate", rus=rus, eng=eng))
    return obj(name, components=comps)


def plate(name, place, children, color=PAPER):
    """A plain panel behind labels; it catches no presses, so they reach the ball."""
    return obj(name, components=[place, comp("Image", color=list(color), raycastTarget=False)], children=children)


# The sound effects: DropSounds' field, the source's object under "Sounds", the kit's clip.
SOUNDS = [("bounce", "Bounce", "bounce"), ("ringBreak", "Break", "ring_break"), ("powerUp", "PowerUp", "power_up"),
          ("win", "Win", "win"), ("lose", "Lose", "lose")]


def sounds():
    return obj("Sounds", children=[obj(name, components=[comp("AudioSource", clip=CAT["sounds"][clip], playOnAwake=False)])
                                   for _, name, clip in SOUNDS])


def music():
    return obj("Music", components=[comp("AudioSource", loop=False, playOnAwake=False),
                                    comp("MusicPlayer", music=[CAT["sounds"]["balldrop_track"]])])


def ring_forms():
    return obj("RingForms", children=[obj(f["name"], components=[comp("TorusForm", toruses=f["toruses"])])
                                      for f in CAT["torusForms"]])


def forms(names):
    return [ref("RingForms/" + name, "TorusForm") for name in names]


def difficulty_step(name, level, speed, layers, names, other_way, spread, forgiven):
    return obj(name, components=[comp("DifficultyStep", fromLevel=level, rotationSpeed=speed, layerCount=layers,
                                      torusForms=forms(names), counterTurn=other_way, speedSpread=spread,
                                      forgivenHold=forgiven)])


def difficulty():
    return obj("Difficulty", children=[difficulty_step("Level%d" % step[0], *step) for step in DIFFICULTY] +
               [difficulty_step("Limit", DIFFICULTY[-1][0], *DIFFICULTY_LIMIT)])


def level_manager():
    return obj("LevelManager", components=[
        comp("GameSettings", pieceNearZone=PIECE_NEAR),
        comp("DropTower.ColorChanger", background=ref("Canvas/Progress", "Image"),
             firstRound=ref("Canvas/Progress/First", "Image"), secondRound=ref("Canvas/Progress/Second", "Image"),
             fillLine=ref("Canvas/Progress/Fill", "Image"), cylinder=ref("Cylinder", "MeshRenderer")),
        comp("ScoreController", currentLevel=ref("Canvas/Progress/First/Level"),
             nextLevel=ref("Canvas/Progress/Second/Level"), currentScore=ref("Canvas/Score/Value"),
             bar=ref("Canvas/Progress", "Slider")),
        comp("PassedRings", clearance=PASSED_BY, fadeTime=FADE),
        comp("DropSounds", **{field: ref("Sounds/" + name, "AudioSource") for field, name, _ in SOUNDS}),
        comp("LevelCondition", losePanel=ref("Canvas/Lose"), winPanel=ref("Canvas/Win"), mainMenu=ref("Canvas/Menu")),
        comp("LevelDifficulty", steps=[ref("Difficulty/Level%d" % level, "DifficultyStep") for level, *_ in DIFFICULTY],
             limit=ref("Difficulty/Limit", "DifficultyStep"), approach=DIFFICULTY_APPROACH),
        comp("LevelManager", torusForms=forms(EASY), effect=ref("PowerUp", "Effect"),
             win={"template": "templates/balldrop/WinPlatform.json"}, layerCount=LAYERS,
             layerTorusCount=RINGS_PER_LAYER, angle=ANGLE, stepLength=STEP, column=ref("Cylinder"))])


def ball():
    skins = [{"model": o["skin"], "index": i, "icon": o["skinIcon"]}
             for i, o in enumerate(sorted(CAT["orders"], key=lambda o: o["toyIndex"]))]
    return obj("Ball", BALL_START, tag="Player", components=[
        comp("MeshFilter", mesh={"asset": "assets/balldrop/ball.glb"}),
        comp("MeshRenderer", materials=[{"asset": "assets/materials/ball.json"}]),
        comp("PlayerMovement", downSpeed=PUSH, gravityMultiply=GRAVITY, bouncy=BOUNCY, rayLength=RAY,
             maxFallSpeed=MAX_FALL, splash=CAT["splash"]),
        comp("PlayerController"),
        comp("SplashEffect", effect={"template": "templates/effects/SplashBurst.json"}),
        comp("PlayerSkin", center=ref("Ball/SkinCenter", "SoftbodyCenter"), skins=skins)],
        children=[obj("SkinCenter", components=[comp("RigidBody", isKinematic=True), comp("FixedJoint"),
                                                comp("SoftbodyCenter")])])


def camera():
    x, y, z = BALL_START
    return obj("Main Camera", (x, y + CAMERA_ABOVE, z - CAMERA_BEFORE), (20, 0, 0), tag="MainCamera", components=[
        comp("Camera", fieldOfView=60), comp("CameraController", player=ref("Ball"), smoothTime=FOLLOW)])


def progress():
    """The bar fills as the ball goes down; the level being played and the next one sit on its ends. It takes no
    press: a press on it is the ball's."""
    def marker(name, x, value):
        return obj(name, components=[rect((x, 0.5), (x, 0.5), (56, 56)), comp("Image", color=[1, 1, 1, 1], raycastTarget=False)],
                   children=[text("Level", value, None, 28, INK)])
    return obj("Progress", components=[
        rect((0.5, 1), (0.5, 1), (300, 16), (0, -56), (0.5, 1)), comp("Image", color=[1, 1, 1, 1], raycastTarget=False),
        comp("Slider", interactable=False, fillRect=ref("Canvas/Progress/Fill")), comp("Scrolling")],
        children=[obj("Fill", components=[rect((0, 0), (0, 1), pivot=(0, 0.5)), comp("Image", color=[1, 1, 1, 1], raycastTarget=False)]),
                  marker("First", 0, "0"), marker("Second", 1, "1")])


def button(name, eng, rus, y, call):
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), (340, 64), (0, y)), comp("Image", color=list(PAPER)),
                                 comp("Button", onClick=[action("LevelManager", "LevelCondition", call)]),
                                 comp("Buttons")],
               children=[text("Label", eng, rus, 24, INK)])


def panel(name, title_eng, title_rus, again_eng, again_rus, summary_eng, summary_rus):
    # The veil leaves the bar and the score (the top HUD_HEIGHT canvas units) in plain sight. Under the title,
    # the summary: the best score and, after a loss, how far down the tower the ball got.
    summary = obj("Summary", components=[rect((0, 0.5), (1, 0.5), (-40, 64), (0, 46)),
                                         comp("Text", text="", fontSize=24, alignment=4, color=[1, 1, 1, 1]),
                                         comp("LevelSummary", eng=summary_eng, rus=summary_rus)])
    return obj(name, active=False, components=[rect((0, 0), (1, 1), (0, -HUD_HEIGHT), pivot=(0.5, 0)),
                                               comp("Image", color=list(VEIL))], children=[
        text("Title", title_eng, title_rus, 40, (1, 1, 1, 1), rect((0, 0.5), (1, 0.5), (0, 64), (0, 112))),
        summary,
        button("Again", again_eng, again_rus, -20, "RestartLevel"),
        button("Leave", "Back to the workshop", "Назад в мастерскую", -110, "Exit")])


# The "Climbing levels" switch, under the hint while the menu shows: off, every level is the same tower; on,
# each is harder than the one before. A press on it is the menu's, not the ball's.
CLIMB = {"onEng": "Climbing levels: on", "offEng": "Climbing levels: off",
         "onRus": "Растущая сложность: вкл.", "offRus": "Растущая сложность: выкл."}


def climb_switch():
    # Ink on paper like the hint would read as more of the hint: the switch is a dark key with white words.
    return obj("Climb", components=[rect((0.5, 0.25), (0.5, 0.25), (360, 56), (0, -72)), comp("Image", color=list(INK)),
                                    comp("Button", onClick=[action("Canvas/Menu/Climb", "ClimbSwitch", "Toggle")]),
                                    comp("Buttons"),
                                    comp("ClimbSwitch", label=ref("Canvas/Menu/Climb/Label"), **CLIMB)],
               children=[text("Label", CLIMB["offEng"], None, 22, (1, 1, 1, 1))])


def canvas():
    score = plate("Score", rect((0.5, 1), (0.5, 1), (112, 60), (0, -100), (0.5, 1)),
                  [text("Value", "0", None, 40, INK)])
    menu = obj("Menu", components=[rect((0, 0), (1, 1))], children=[
        plate("Plate", rect((0.5, 0.25), (0.5, 0.25), (440, 76)), [
            text("Hint", "Hold to smash, let go to bounce", "Держите, чтобы разбивать, отпустите, чтобы прыгать", 24,
                 INK, rect((0, 0), (1, 1), (-24, -8)))]),
        climb_switch()])
    return obj("Canvas", components=[comp("Canvas")], children=[
        progress(), score, menu,
        panel("Win", "Level complete!", "Уровень пройден!", "Next level", "Следующий уровень",
              "Best score: {best}", "Лучший счёт: {best}"),
        panel("Lose", "Oops, a black spot!", "Ой, чёрное пятно!", "Play again", "Ещё раз",
              "{depth}% of the tower done\nBest score: {best}", "Пройдено {depth}% башни\nЛучший счёт: {best}")])


def scene():
    return {"name": "BallDrop", "objects": [
        # Settings sets the stored volumes of the effects and the music, the same as in the workshop.
        obj("Settings", components=[comp("Settings", palletes=[ref("Pallete")],
                                         audioEffects=[ref("Sounds/" + name, "AudioSource") for _, name, _ in SOUNDS],
                                         music=ref("Music", "AudioSource"))]),
        obj("Pallete", components=[comp("Pallete", colors=[[1, 1, 1, 1]])]),
        ring_forms(),
        difficulty(),
        obj("PowerUp", components=[comp("Effect", uiIcon={"template": "templates/balldrop/PowerUpIcon.json"})]),
        level_manager(),
        ball(),
        obj("Cylinder", (0, COLUMN_TOP - 1, 0), components=[
            comp("MeshFilter", mesh={"asset": "assets/balldrop/cylinder.glb"}),
            comp("MeshRenderer", materials=[{"asset": "assets/materials/cylinder.json"}])]),
        camera(),
        obj("Light", rot=(50, -30, 0), components=[comp("Light")]),
        sounds(),
        music(),
        canvas()]}


if __name__ == "__main__":
    write_json(content_out(ROOT) / "scenes/BallDrop.json", scene())
