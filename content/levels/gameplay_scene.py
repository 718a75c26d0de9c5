"""The gameplay scene (content/scenes/my_levels.json): everything the missions share. The
controller "Tavrin Script", the player rig with its cameras and the seven rifles, the heads-up
display, the touch controls, the briefing, result and pop-up panels, the white fade, and the
per-mission lists (one entry per mission record: level, briefing texts, look limits).
"""
import os
import sys

from level_kit import *  # noqa: F401,F403  the helper library
from level_kit import HERE, kits

sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
from loading_screen import loading_screen  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "missions"))
import records  # noqa: E402
import mission_13  # noqa: E402  its escape points stand in this scene

# ----------------------------------------------------------------------------------------------
# Per-mission values: the mission records of ../missions (level, briefing texts, look limits).

RECORDS = records.load(os.path.join(HERE, "..", "missions"))
MISSIONS = len(RECORDS)


def level_asset(i):
    return RECORDS[i]["level"]


def rewards(i):
    return 500 + 100 * i


# ----------------------------------------------------------------------------------------------
# The gameplay scene.

SCRIPT = "Tavrin Script"
PAUSE = "Pause Controller"
HUD = "HUD Canvas"
PANELS = "Canvas"
TOUCH = "TouchControls/Touch Canvas"
TOUCH_PANEL = TOUCH + "/Panel"
EYES = "Player/Eyes"
FPS = EYES + "/FPSCamera"
GUNVIEW = EYES + "/GunView"
WEAPONS = EYES + "/Weapons"
SLIDER = HUD + "/Slider"
SCOPE = HUD + "/Scope"
BULLETS = [HUD + "/Bullets/Bullet %d" % i for i in range(4)]
ZOOM_FOVS = [40, 20, 12, 8, 6, 4.5, 3.5, 2.8]
# The target's picture: a camera of the scene takes it at the start of each mission.
PORTRAIT = "target_portrait"
PORTRAIT_TEXTURE = {"comment": "Drawn into by the Target Portrait Camera of the gameplay scene; written by "
                               "content/levels/build_levels.py. Grey until drawn (and in headless runs).",
                    "width": 192, "height": 192, "color": "#7C7F84"}

# Canvas sorting orders. The outcome controller raises the panel canvas to 101 while a panel is up
# and drops it to 0 when its own pause panel closes, so whatever the panels must cover sorts below 0.
HUD_ORDER = -30
TOUCH_ORDER = -20
INTRO_ORDER = -10
PANELS_ORDER = 0
RESULTS_ORDER = 40
FADE_ORDER = 100


def gun_component(index):
    return comp("Gun", Bullets="tracer_round", my_Bullet="bullet_cam", BulletInstantiatePoint=WEAPONS + "/Bullet Point", go="Aim Marker",
                Shell="shell_case", ShellSpawn=rifle_path(index) + "/Model/Body/Shell Spawn", NormalCamera=FPS,
                ZoomFOVLists=ZOOM_FOVS, fovTemp=60, SoundGunFire="rifle_shot", SoundBoltStart="bolt",
                SoundBoltEnd="click", SoundReloadStart="reload", SoundReloadEnd="click", slide=SLIDER,
                MyScope=SCOPE, StealthButton=HUD + "/Focus Button", FireButton=TOUCH_PANEL + "/Fire Button",
                Slider=SLIDER, CFCanvas=TOUCH, BulletsImage=BULLETS, HeadshotImage=HUD + "/Headshot Image",
                CrosshairImg="crosshair")


def rifle_path(index):
    return WEAPONS + "/Rifle %d Mount/%s" % (index, kits.RIFLES[index]["name"])


def rifle_in_scene(index):
    tree = kits.rifle(index)
    body = tree["children"][0]["children"][0]
    body["children"].append({"name": "Shell Spawn", "layer": kits.RIFLE_LAYER, "position": [0.04, 0.03, 0.02],
                             "rotation": [0, 90, 0]})
    tree["components"] = tree.get("components", []) + [gun_component(index),
                                                        comp("AudioSource", playOnAwake=False, spatialBlend=0)]
    if index != 0:
        tree["active"] = False  # the rifle switcher shows the equipped one
    return {"name": "Rifle %d Mount" % index, "layer": kits.RIFLE_LAYER, "position": [0.16, -0.17, 0.42],
            "children": [tree]}



def player():
    rifles = [rifle_path(i) for i in range(7)]
    rig = [
        comp("AudioListener"),
        comp("FPSController", FPSCamera=FPS, GunView=GUNVIEW),
        comp("GunHanddle", FPScamera=FPS, Guns=rifles),
        comp("FPSInputController", gunHanddle="Player", FPSmotor="Player", s=SLIDER, FireButton=TOUCH_PANEL + "/Fire Button"),
    ]
    return obj("Player", rig, [
        obj("PlayerCube", tag="PlayerCube", position=[0, 1.2, 0]),
        obj("PlayerCube2", tag="PlayerCube2", position=[0, 1.5, 0]),
        obj("Hit", tag="Hit", position=[0, 1.4, 0]),
        obj("Eyes", position=[0, EYE_HEIGHT, 0], children=[
            obj("FPSCamera", [comp("Camera", fieldOfView=60, nearClipPlane=0.1, farClipPlane=1500, depth=1,
                                   cullingMask=~(1 << kits.RIFLE_LAYER) & 0x7FFFFFFF)], tag="MainCamera"),
            obj("GunView", [comp("Camera", fieldOfView=50, nearClipPlane=0.01, farClipPlane=10, depth=2,
                                 clearFlags="Depth", cullingMask=1 << kits.RIFLE_LAYER)]),
            obj("Weapons", children=[rifle_in_scene(i) for i in range(7)] +
                [obj("Bullet Point", position=[0, 0, 1.2])]),
        ]),
    ], tag="Player")


def per_mission(fn):
    return [fn(i) for i in range(MISSIONS)]


def statement(i):
    return RECORDS[i]["briefing"]["statement"]


def target_line(i):
    return RECORDS[i]["briefing"]["target_line"]


def details(i):
    return RECORDS[i]["briefing"]["details"]


def controller():
    panels = PANELS
    complete = panels + "/Complete Panel"
    return obj(SCRIPT, [
        comp("GameStat", PausePanel=panels + "/Pause Panel", CompletePanel=complete,
             FailPanel=panels + "/Fail Panel", RateUsPanel=panels + "/Rate Us Panel",
             skip_level_panel=panels + "/Skip Level Panel", TopBar=panels + "/Top Bar", CanvasOfPanel=panels,
             CFCanvas=TOUCH, GunView=GUNVIEW, Scope=SCOPE, reward_panel=panels + "/Reward Panel",
             loading_panel=panels + "/Loading Panel", StealthButton=HUD + "/Focus Button",
             home_btn=panels + "/Home Button", FailReason=panels + "/Fail Panel/Fail Reason",
             CompleteText=complete + "/Complete Text",
             total_reward_mission_text=panels + "/Reward Panel/Mission Total",
             double_reward_text=panels + "/Reward Panel/Doubled Total"),
        comp("EnemyCounter", TotalEnemies=1),
        comp("mission_briefing_script", player="Player", Levels=per_mission(level_asset),
             briefing_panel=panels + "/Briefing Panel",
             mission_number_text=panels + "/Briefing Panel/Mission Number",
             mission_short_briefing=panels + "/Briefing Panel/Short Briefing",
             mission_detail_briefing=panels + "/Briefing Panel/Detail Briefing",
             short_briefing_strings=per_mission(statement),
             detail_briefing_strings=per_mission(details),
             Texts_target=per_mission(target_line), TargetText=HUD + "/Target Text", fps_camera=FPS,
             GunViewCamera=GUNVIEW, enemy_focus_camera="Briefing Camera", ZoomSlider=SLIDER,
             SliderButton=HUD + "/Slider Button", pause_btn=TOUCH_PANEL + "/Pause Button",
             look_touch_pad=TOUCH_PANEL + "/Look Pad", waitTime=0.025, tutorial_gameobject=TUTORIAL,
             minX=per_mission(lambda i: float(RECORDS[i]["look"]["min_x"])),
             maxX=per_mission(lambda i: float(RECORDS[i]["look"]["max_x"])),
             cross_promo_init_imgs=[panels + "/Promo 0", panels + "/Promo 1"],
             cross_promo_init_links=["https://kestrune.example/games/skyline", "https://kestrune.example/games/harbour"]),
        tutorial_coach(),
        comp("level_loading", whiteScreen="Fade Canvas/White Screen", touch_canvas=TOUCH, touch=TOUCH,
             action_Camera="Action Camera", pause_btn=TOUCH_PANEL + "/Pause Button", ammo_white=BULLETS,
             FireButton=TOUCH_PANEL + "/Fire Button", ZoomSlider=SLIDER, MyScope=SCOPE, ReloadSound="Reload Sound",
             ammos=HUD + "/Ammo Text", level17_text=HUD + "/Level17 Text"),
        comp("level_failed_complete", failed_canvas="Result Failed Canvas", complete_canvas="Result Complete Canvas",
             touch_canvas=TOUCH, touch=TOUCH, action_Camera="Action Camera", top_bar=panels + "/Top Bar",
             bar_text=panels + "/Top Bar/Coins Text", headshot="Result Complete Canvas/Headshot",
             bodyshot="Result Complete Canvas/Bodyshot", total="Result Complete Canvas/Total",
             failed_text="Result Failed Canvas/Failed Text", slide=SLIDER),
        comp("ShowingTargerText", TargetText=HUD + "/Target Text", Texts=per_mission(target_line)),
        comp("AudioSource", clip="street_ambience", loop=True, playOnAwake=True, volume=0.35, spatialBlend=0),
    ])


RIFLES = [rifle_path(i) for i in range(7)]


def pause_controller():
    panels = PANELS
    rate = panels + "/Rate Us Panel"
    return obj(PAUSE, [
        comp("pause_game", pause_canvas=panels + "/Pause Panel", top_bar=panels + "/Top Bar",
             loading_canvas=panels + "/Loading Panel", action_Camera="Action Camera", touch_canvas=TOUCH,
             coins_text=panels + "/Top Bar/Coins Text", bullets_text=HUD + "/Ammo Text",
             out_of_ammo=HUD + "/Out Of Ammo Text", gun=RIFLES, FailPanel=panels + "/Fail Panel",
             CompletePanel=panels + "/Complete Panel", rateus_panel=rate,
             white_stars=[rate + "/White Stars/Lit Star %d" % k for k in range(1, 6)],
             yes_btn=rate + "/Yes Button", no_btn=rate + "/No Button", later_btn=rate + "/Later Button",
             rate_us_btn=rate + "/Rate Button", good_rating_text=rate + "/Good Rating Text",
             bad_rating_text=rate + "/Bad Rating Text", rate_us_txt=rate + "/Rate Text"),
    ])


def rifle_parts(index, part):
    return [rifle_path(index) + "/Model/Body/%s/%s %d" % (part, part, level) for level in range(4)]


def hud_aim_components():
    """Zoom state, zoom range and focus, on the heads-up display."""
    parts = {}
    for g in range(4):
        scopes = rifle_parts(g, "Scope")
        for k in range(4):
            parts["Gun%dScope%d" % (g + 1, k + 1)] = scopes[k]
        parts["Gun%dScopes" % (g + 1)] = scopes
        parts["Gun%dMuzzles" % (g + 1)] = rifle_parts(g, "Muzzle")
        parts["Gun%dMagazines" % (g + 1)] = rifle_parts(g, "Magazine")
    return [
        comp("MyZoomScript", MyGuns=RIFLES, ZoomSlider=SLIDER, GunView=GUNVIEW, ZoomingText=HUD + "/Zooming Text",
             ZoomImage=SCOPE, Scr=SCRIPT, Scr1=HUD + "/Zoom Effect", FireButton=TOUCH_PANEL + "/Fire Button"),
        comp("UpgradationWorkOnLevels", ZoomSlider=SLIDER, RedDot=SCOPE + "/Red Dot", Guns=RIFLES,
             Scr=SCRIPT, **parts),
        comp("Stealth_recovery", stealth=HUD + "/Focus Button/Focus Bar", fps="Player"),
    ]


# How far the focus button's left edge stands from the right edge of the screen.
FOCUS_BUTTON_LEFT = 386


def hud():
    bullets = [ui("Bullet %d" % i, at((0, 0), (i * 26, 0), (20, 52), (0, 0)), [image("#F2D27A")], active=False)
               for i in range(4)]
    scope = ui("Scope", rect(*FULL), [comp("Animation", playAutomatically=False,
                                            clips=[{"name": "Scope Image Animation", "clip": "Scope Image Animation"}])],
               [
                   # The round sight draws the view's black surround, lens edge, vignette and reticle, and
                   # keeps the view camera to the circle's square while zoomed.
                   ui("Scope Frame", rect(*FULL), [comp("RoundSight", viewCamera=FPS, reticleColor="#0A0A0A",
                                                        raycastTarget=False)]),
                   ui("Range", at((0.5, 0.5), (150, -90), (160, 40)), [], [
                       label("Range Text", rect(*FULL), "10 ft", 22, "#E8F0E0")]),
                   ui("Red Dot", at((0.5, 0.5), (0, 0), (6, 6)), [image("#FF2020")], active=False),
               ], active=False)
    scope["tag"] = "TavrinScope"
    slider = ui("Slider", at((1, 0.5), (-70, 20), (44, 360)), [
        image("#00000066", raycast=True),
        comp("Slider", direction="BottomToTop", minValue=0, maxValue=3, wholeNumbers=True, value=0,
             fillRect=SLIDER + "/Fill Area/Fill", handleRect=SLIDER + "/Handle Area/Handle"),
        comp("SliderInput", stepAxis="Mouse ScrollWheel", toggleButton="Fire2")], [
        ui("Fill Area", rect(*FULL), [], [ui("Fill", rect((0, 0), (1, 0)), [image("#D9A431AA")])]),
        ui("Handle Area", rect(*FULL), [], [ui("Handle", at((0.5, 0), (0, 0), (60, 40)), [image("#F0F0F0")])]),
        # Left of the slider's top, above the zoom text: clear of the handle and the pause button.
        label("Zoom Label", at((0, 1), (-26, 25), (90, 30), (1, 0.5)), "变焦", 20, align="MiddleRight"),
    ])
    aiming_only = [HUD + "/" + name for name in
                   ("Reaction Banner", "Warning Image", "Zooming Text", "Ammo Text", "Bullets", "Focus Button")]
    return obj(HUD, [comp("Canvas", sortingOrder=HUD_ORDER, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)] +
               hud_aim_components() + [comp("HideDuringBulletCamera", hidden=aiming_only)], [
        scope,  # first, so that the controls stay visible over the scope's bars
        label("Target Text", at((0.5, 1), (0, -34), (760, 44)), "", 28, "#FFD0C8"),
        ui("TargetImageBg", at((0, 1), (20, -20), (120, 120), (0, 1)), [image("#00000088")], [
            ui("Target Image", at((0.5, 0.5), (0, 0), (100, 100)), [image("#FFFFFF", sprite=PORTRAIT)]),
            label("Target Caption", at((0.5, 0), (0, -14), (140, 24)), "目标", 18)]),
        ui("Bullets", at((0, 0), (30, 30), (110, 52), (0, 0)), [], bullets),
        label("Ammo Text", at((0, 0), (150, 30), (120, 52), (0, 0)), "1 / 2", 24, "#F2D27A", "MiddleLeft"),
        ui("Out Of Ammo Text", at((0.5, 0.5), (0, -120), (600, 50)), [text("子弹用完了", 30, "#FF6060", enabled=False)]),
        slider,
        ui("Slider Button", at((1, 0.5), (-70, -190), (70, 44)), [image("#00000066")], [
            label("Label", rect(*FULL), "缩放", 20)]),
        ui("Focus Button", at((1, 0), (96 - FOCUS_BUTTON_LEFT, 60), (96, 96)), [image("#335577CC", raycast=True),
                                                              comp("TouchButton", keyName="P")], [
            ui("Focus Bar", at((0.5, 0), (0, 6), (80, 10), (0.5, 0)),
               [image("#7FD0FF", fill=1)]),
            label("Label", rect(*FULL), "专注", 22)], active=False),
        ui("Headshot Image", at((0.5, 0.5), (0, 140), (300, 70)), [image("#AA1111CC")], [
            label("Label", rect(*FULL), "爆头!", 40)], active=False),
        ui("Warning Image", at((0.5, 1), (0, -110), (520, 56)), [image("#AA6611DD")], [
            label("Warning Text", rect(*FULL), "时间不多了", 28)], active=False),
        ui("Reaction Banner", at((0.5, 1), (0, -180), (560, 70)), [], [
            ui("Frame", rect(*FULL), [image("#000000AA")], [
                ui("Icon", at((0, 0.5), (35, 0), (44, 44)), [image("#FFCC33")]),
                label("Banner Text", rect(*FULL), "你被发现了", 30),
                ui("Fail Marker", at((1, 0.5), (-35, 0), (44, 44)), [image("#DD3333")], active=False)])],
           active=False),
        label("Level17 Text", at((0.5, 0.5), (0, 200), (700, 50)), "打爆轮胎，拦住汽车!", 30, "#FFE080", active=False),
        ui("Target Indicators", rect(*FULL), [comp("TargetIndicatorOverlay", viewCamera=FPS, heightOffset=2.1,
                                                    color="#FF4040")]),
        obj("Zoom Effect", [comp("CameraZoominEffect", MyGuns=RIFLES, MyScope=SCOPE)],
            comment="glides towards the scope while zoomed"),
        label("Zooming Text", at((1, 0.5), (-140, 190), (90, 30)), "", 22, "#FFD36B", "MiddleRight"),  # beside the slider
    ])


# What the desktop's keys do, shown under the play view (the touch controls say it for fingers).
KEYS_HINT = "鼠标 瞄准 · 左键/Ctrl 开火 · 右键/滚轮 变焦 · P 专注 · Esc 暂停"


def touch_controls():
    spare = [obj("Spare %d" % i, [rect(*FULL)], comment="keeps the timer at child 11 of the panel")
             for i in range(5, 11)]
    return obj("TouchControls", children=[
        obj("Touch Canvas", [comp("Canvas", sortingOrder=TOUCH_ORDER, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
            [obj("Panel", [rect(*FULL)], [
                # From the left edge to the focus button's, so that the pad, drawn over the heads-up
                # display, leaves that button to the finger at any width.
                ui("Look Pad", rect((0, 0), (1, 1), size=(-FOCUS_BUTTON_LEFT, 0), pivot=(0, 0.5)),
                   [image("#FFFFFF00", raycast=True),
                                                        comp("LookPad", horizontalAxis="Mouse X",
                                                             verticalAxis="Mouse Y", locked=True)]),
                ui("Fire Button", at((1, 0), (-125, 110), (150, 150)), [image("#B03030CC", raycast=True),
                                                                        comp("TouchButton", buttonName="Fire1")],
                   [label("Label", rect(*FULL), "开火", 32)]),
                ui("Pause Button", at((1, 1), (-50, -50), (70, 70)), [image("#000000AA", raycast=True),
                                                                      comp("TouchButton", buttonName="Pause")],
                   [label("Label", rect(*FULL), "II", 30)]),
                ui("Jump Button", at((1, 0), (-290, 70), (90, 90)), [image("#44444499", raycast=True),
                                                                     comp("TouchButton", buttonName="Jump")],
                   active=False),
                obj("Spare 4", [rect(*FULL)], comment="the zoom toggle is the slider's own (SliderInput)"),
            ] + spare + [
                ui("Timer", at((0.5, 1), (0, -90), (200, 60)), [image("#000000AA")], [
                    label("Timer Text", rect(*FULL), "60", 36, "#FF6060")], active=False),
                # Right of the briefing panel's edge even in a 4:3 window.
                ui("Keys Hint", at((0.5, 0), (100, 18), (640, 26)),
                   [text(KEYS_HINT, 17, "#FFFFFFB0", raycastTarget=False)]),
            ]), tutorial_overlay()])])


# ----------------------------------------------------------------------------------------------
# The coach of a new player's first mission and its overlay. The overlay sits over the touch
# controls on their canvas, so that it goes with them (the pause, the bullet camera, the result
# panels). Each caption sits under the pointer of its step, so that it shows and hides with it; the
# typed captions keep their colour blocks closed.

TUTORIAL = TOUCH + "/Tutorial"
CAPTIONS = [
    ("Hand", "向上<color=#FF0000>拉动滑块</color>，放大瞄准镜"),
    ("Rotation Object", "<color=#FF0000>拖动屏幕</color>，把准星移到目标身上"),
    ("Fire Arrow", "按下<color=#FF0000>开火</color>按钮，消灭目标"),
]
STEALTH_CAPTION = "按住<color=#FF0000>专注</color>按钮，稳住瞄准镜"


def caption_panel(value):
    """A dark strip in the scope's bottom bar, clear of the fire button and the ammunition. The
    coach types the caption's own text out again when its step begins."""
    return ui("Caption Panel", at((0.5, 0), (0, 46), (660, 58)), [image("#000000C8")], [
        label("Caption", rect(*FULL), value, 28)])


def pointer(name, rt, glyph, clip):
    return ui(name, rt, [image("#FFD36BE6"), comp("Animation", clips=[{"name": clip, "clip": clip}])],
              [label("Glyph", rect(*FULL), glyph, 40, "#202020")])


def tutorial_overlay():
    # Corner-anchored pieces are placed by that corner: the fire button spans 1020..1170 x 110..260.
    steps = {
        "Hand": pointer("Pointer", at((1, 0.5), (-132, 20), (56, 56)), "↑", "TutorialHand"),
        "Rotation Object": ui("Pointer", at((0.5, 0.5), (0, -150), (240, 56)), [
            image("#FFD36BE6"), comp("Animation", clips=[{"name": "TutorialDrag", "clip": "TutorialDrag"}])],
            [label("Glyph", rect(*FULL), "← 拖动 →", 30, "#202020")]),
        "Fire Arrow": pointer("Pointer", at((1, 0), (-155, 275), (60, 60)), "↓", "TutorialArrow"),
    }
    children = [ui(name, rect(*FULL), [], [steps[name], caption_panel(caption)], active=False)
                for name, caption in CAPTIONS]
    children += [
        ui("Stealth Circle", at((1, 0), (-220, 50), (116, 116)), [image("#7FD0FF40")], active=False),
        dict(pointer("Stealth Arrow", at((1, 0), (-250, 170), (56, 56)), "↓", "TutorialArrow"), active=False),
        ui("Stealth Text", rect(*FULL), [], [caption_panel(STEALTH_CAPTION)], active=False),
    ]
    return ui("Tutorial", rect(*FULL), [], children, active=False)


def tutorial_coach():
    """Disabled: the briefing enables it for a new player."""
    return comp("TutorialLevel", enabled=False, ObjectOfTutorial=TUTORIAL,
                RotationObject=TUTORIAL + "/Rotation Object", Slider=SLIDER, StealthButton=HUD + "/Focus Button",
                FireButton=TOUCH_PANEL + "/Fire Button", Hand=TUTORIAL + "/Hand",
                StealthText=TUTORIAL + "/Stealth Text", StealthArrow=TUTORIAL + "/Stealth Arrow", ZoomImage=SCOPE,
                StealthCircle=TUTORIAL + "/Stealth Circle", FireArrow=TUTORIAL + "/Fire Arrow",
                look_touch_pad=TOUCH_PANEL + "/Look Pad",
                texts_of_aniamtions=[TUTORIAL + "/%s/Caption Panel/Caption" % name for name, _ in CAPTIONS],
                waitseconds=0.05)


def briefing_panel():
    return ui("Briefing Panel", rect((0, 0), (0.38, 1)),  # clear of the target line at the top centre
              [image("#0B1220D8", raycast=True)], [
        # Beside and below the HUD's target picture (top left, 140 x 166 with its caption); the
        # texts stretch with the panel, which is narrowest in a small window.
        label("Mission Number", rect((0, 1), (1, 1), (160, -50), (-200, 60), (0, 0.5)), "任务 01", 44, "#FFD36B",
              "MiddleLeft"),
        # Over the HUD's own target picture, which the panel covers.
        ui("Target Picture", at((0, 1), (20, -20), (120, 120), (0, 1)), [image("#00000088")], [
            ui("Picture", at((0.5, 0.5), (0, 0), (100, 100)), [image("#FFFFFF", sprite=PORTRAIT)]),
            label("Caption", at((0.5, 0), (0, -14), (140, 24)), "目标", 18, "#FFD36B")]),
        label("Short Briefing", rect((0, 1), (1, 1), (40, -180), (-80, 130), (0, 1)), "", 28, "#FFFFFF", "UpperLeft"),
        label("Detail Briefing", rect((0, 0), (1, 1), (40, -320), (-80, -470), (0, 1)), "", 22, "#C8D2E0", "UpperLeft"),
        button("Play Button", at((0, 0), (40, 50), (220, 74), (0, 0)), "开始", SCRIPT, "briefing_panel_off",
               color="#C0392B", size=34),
    ])


def complete_panel():
    p = PANELS + "/Complete Panel"

    def row(name, caption, value_path_name, y):
        return ui(name, at((0.5, 0.5), (0, y), (520, 46)), [], [
            label("Caption", rect((0, 0), (0.6, 1)), caption, 26, "#DDE6F0", "MiddleLeft"),
            label(value_path_name, rect((0.6, 0), (1, 1)), "0", 28, "#FFD36B", "MiddleRight")], active=False)

    return ui("Complete Panel", rect(*FULL), [image("#08101CE6", raycast=True),
                                              comp("CompleteMissionAnimatedScore",
                                                   LevelRewards=per_mission(rewards),
                                                   MissionRewardText=p + "/Reward Row/Value",
                                                   EnemiesKilledReward=p + "/Targets Row/Value",
                                                   HeadshotText=p + "/Headshot Row/Value",
                                                   TotalText=p + "/Total Row/Value",
                                                   double_reward_text1=p + "/Double Coin Button/Doubled",
                                                   double_reward_text2=p + "/Doubled Note",
                                                   double_you_coin_btn=p + "/Double Coin Button", Glow=p + "/Glow",
                                                   NextButton=p + "/Next Button", RestartButton=p + "/Restart Button",
                                                   CounterScr=SCRIPT)], [
        ui("Glow", at((0.5, 0.5), (0, 170), (460, 120)), [image("#FFD36B33")], active=False),
        label("Complete Text", at((0.5, 0.5), (0, 190), (500, 90)), "胜利!", 64, "#FFD36B"),
        row("Reward Row", "任务奖励", "Value", 90),
        row("Targets Row", "消灭目标", "Value", 40),
        row("Headshot Row", "爆头奖励", "Value", -10),
        row("Total Row", "总计", "Value", -60),
        ui("Double Coin Button", at((0.5, 0.5), (0, -130), (360, 64)),
           [image("#2F7D4A", raycast=True), comp("Button", onClick=[{"target": SCRIPT, "method": "double_rewrd_ad_function"}])],
           [label("Label", rect((0, 0), (0.6, 1)), "观看视频 双倍", 24), label("Doubled", rect((0.6, 0), (1, 1)), "0", 26, "#FFD36B")],
           active=False),
        label("Doubled Note", at((0.5, 0.5), (0, -180), (420, 30)), "0", 20, "#C8D2E0"),
        button("Next Button", at((0.5, 0.5), (150, -260), (240, 70)), "继续", SCRIPT, "NextButton", active=False),
        button("Restart Button", at((0.5, 0.5), (-150, -260), (240, 70)), "重玩", PAUSE, "restart_level",
               color="#3A5A8C", active=False),
    ], active=False)


def fail_panel():
    return ui("Fail Panel", rect(*FULL), [image("#1C0808E6", raycast=True)], [
        label("Fail Title", at((0.5, 0.5), (0, 170), (500, 90)), "任务失败", 60, "#FF6B6B"),
        label("Fail Reason", at((0.5, 0.5), (0, 60), (900, 80)), "", 32),
        button("Restart Button", at((0.5, 0.5), (0, -120), (260, 74)), "重试", PAUSE, "restart_level", color="#3A5A8C"),
    ], active=False)


def pop_ups():
    panels = []
    panels.append(ui("Pause Panel", rect(*FULL), [image("#000000C0", raycast=True)], [
        label("Title", at((0.5, 0.5), (0, 150), (400, 80)), "暂停", 56),
        button("Resume Button", at((0.5, 0.5), (0, 40), (260, 70)), "继续", PAUSE, "resume_game"),
        button("Restart Button", at((0.5, 0.5), (0, -50), (260, 70)), "重新开始", PAUSE, "restart_level", color="#3A5A8C"),
        button("Home Button", at((0.5, 0.5), (0, -140), (260, 70)), "主菜单", PAUSE, "load_home", color="#555555"),
    ], active=False))
    stars = [button("Star %d" % k, at((0.5, 0.5), (-160 + 80 * (k - 1), 30), (64, 64)), "★", PAUSE, "rate_us_count",
                    argument=k, color="#555555") for k in range(1, 6)]
    lit = [ui("Lit Star %d" % k, at((0.5, 0.5), (-160 + 80 * (k - 1), 30), (64, 64)), [image("#FFD36B")], active=False)
           for k in range(1, 6)]
    panels.append(ui("Rate Us Panel", rect(*FULL), [image("#000000C0", raycast=True)], [
        label("Rate Text", at((0.5, 0.5), (0, 140), (800, 60)), "喜欢这个游戏吗？给我们评分吧", 30),
        ui("Stars", rect(*FULL), [], stars), ui("White Stars", rect(*FULL), [], lit),
        button("Later Button", at((0.5, 0.5), (-140, -120), (220, 64)), "以后再说", PAUSE, "close_rate_us_panel",
               color="#555555"),
        button("Rate Button", at((0.5, 0.5), (140, -120), (220, 64)), "评分", PAUSE, "Rate"),
        button("Yes Button", at((0.5, 0.5), (-140, -120), (220, 64)), "好的", PAUSE, "close_rate_us_panel", active=False),
        button("No Button", at((0.5, 0.5), (140, -120), (220, 64)), "不用了", PAUSE, "close_rate_us_panel",
               color="#555555", active=False),
        label("Good Rating Text", at((0.5, 0.5), (0, -40), (800, 50)), "谢谢！请到商店为我们评分", 26, "#FFD36B", active=False),
        label("Bad Rating Text", at((0.5, 0.5), (0, -40), (800, 50)), "请告诉我们如何改进", 26, "#C8D2E0", active=False),
    ], active=False))
    panels.append(ui("Skip Level Panel", rect(*FULL), [image("#000000C0", raycast=True)], [
        label("Skip Text", at((0.5, 0.5), (0, 100), (800, 80)), "观看视频跳过这个任务？", 34),
        button("Skip Button", at((0.5, 0.5), (-140, -60), (240, 70)), "跳过", SCRIPT, "skip_level_by_reward_fun"),
        button("Close Button", at((0.5, 0.5), (140, -60), (240, 70)), "关闭", SCRIPT, "close_skip_level_panel",
               color="#555555"),
    ], active=False))
    panels.append(ui("Reward Panel", rect(*FULL), [image("#081C10E6", raycast=True)], [
        label("Title", at((0.5, 0.5), (0, 170), (600, 70)), "双倍奖励!", 52, "#FFD36B"),
        label("Mission Total", at((0.5, 0.5), (0, 70), (400, 50)), "0", 34),
        label("Doubled Total", at((0.5, 0.5), (0, 0), (400, 60)), "0", 44, "#FFD36B"),
        button("Collect Button", at((0.5, 0.5), (0, -120), (260, 74)), "领取", SCRIPT, "AddCoinsToReward"),
    ], active=False))
    panels.append(ui("Loading Panel", rect(*FULL), [image("#000000FF", raycast=True)], [
        label("Loading Text", rect(*FULL), "加载中...", 40)], active=False))
    panels.append(ui("Top Bar", rect((0, 0.92), (1, 1)), [image("#000000AA")], [
        ui("Coin Icon", at((1, 0.5), (-262, 0), (36, 36)), [image("#FFD36B")]),
        label("Coins Text", at((1, 0.5), (-12, 0), (240, 44)), "0", 28, "#FFD36B", "MiddleLeft")], active=False))
    panels.append(button("Home Button", at((0, 0), (40, 40), (180, 64), (0, 0)), "主菜单", PAUSE, "load_home",
                         color="#555555", active=False))
    for k, title in enumerate(["天际线狙击", "港口行动"]):
        panels.append(ui("Promo %d" % k, rect(*FULL), [image("#000000D0", raycast=True)], [
            button("Picture", at((0.5, 0.5), (0, 40), (520, 300)), title, SCRIPT, "promo_init_open_link", argument=k,
                   color="#24476B", size=40),
            button("Close", at((0.5, 0.5), (0, -180), (200, 64)), "关闭", SCRIPT, "promo_init_fun_hide", color="#555555"),
        ], active=False))
    return panels


def panels_canvas():
    return obj(PANELS, [comp("Canvas", sortingOrder=PANELS_ORDER, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               [briefing_panel(), complete_panel(), fail_panel()] + pop_ups())


def result_canvases():
    def canvas(name, title, rows):
        return obj(name, [comp("Canvas", sortingOrder=RESULTS_ORDER, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], [
            ui("Backdrop", rect(*FULL), [image("#000000D0", raycast=True)]),
            label("Title", at((0.5, 0.5), (0, 180), (700, 80)), title, 56, "#FFD36B")] + rows + [
            button("Restart Button", at((0.5, 0.5), (-150, -220), (240, 70)), "重玩", PAUSE, "restart_level", color="#3A5A8C"),
            button("Home Button", at((0.5, 0.5), (150, -220), (240, 70)), "主菜单", PAUSE, "load_home", color="#555555"),
        ], active=False)

    return [
        canvas("Result Complete Canvas", "任务完成", [
            label("Headshot", at((0.5, 0.5), (0, 70), (400, 50)), "0", 32),
            label("Bodyshot", at((0.5, 0.5), (0, 20), (400, 50)), "0", 32),
            label("Total", at((0.5, 0.5), (0, -40), (400, 60)), "0", 40, "#FFD36B")]),
        canvas("Result Failed Canvas", "任务失败", [label("Failed Text", at((0.5, 0.5), (0, 40), (800, 60)), "", 34)]),
    ]


INTRO = "Hand Animation Intro"


def intro():
    """The hand that shows the zoom slider, then the freeze until the player taps. Kept inactive:
    the briefing's hand-over starts every mission, and nothing in the scene starts the intro."""
    canvas = INTRO + "/Intro Canvas"
    hand = ui("Hand", at((1, 0.5), (-70, 40), (56, 56)), [image("#FFFFFF"), comp(
        "Animation", playAutomatically=False, clips=[{"name": "HandAnimation", "clip": "HandAnimation"}])])
    return obj(INTRO, [
        comp("HandAnimationScript", HandAnimationCamera=INTRO + "/Hand Animation Camera", HandAnimationObject=canvas + "/Hand",
             GunViewCamera=GUNVIEW, SlideCircle=canvas + "/Slide Circle", BlackShade=canvas + "/Black Shade",
             TapAnywhere=canvas + "/Tap Anywhere", TargetImage=HUD + "/TargetImageBg/Target Image",
             SlideButton=canvas + "/Slide Button", ZoomSlider=SLIDER,
             ImagesOfTarget=per_mission(lambda i: PORTRAIT)),
        comp("SetTimeScaleToOneOnSlider"),
    ], [
        obj("Hand Animation Camera", [comp("Camera", fieldOfView=50, depth=3, clearFlags="Depth",
                                           cullingMask=1 << kits.RIFLE_LAYER)]),
        obj("Intro Canvas", [comp("Canvas", sortingOrder=INTRO_ORDER, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], [
            ui("Black Shade", rect(*FULL), [image("#00000088")], active=False),
            ui("Slide Circle", at((1, 0.5), (-70, -140), (50, 50)), [
                image("#FFFFFF88"), comp("TweenPosition", enabled=False, duration=1, **{"from": [-70, -140, 0], "to": [-70, 160, 0]})]),
            hand,
            ui("Slide Button", at((1, 0.5), (-70, 20), (90, 380)), [
                image("#FFFFFF00", raycast=True),
                comp("Button", interactable=False, onClick=[{"target": INTRO, "method": "SetTimeScaleOne"}])]),
            ui("Tap Anywhere", rect(*FULL), [image("#00000000", raycast=True),
                                             comp("Button", onClick=[{"target": INTRO, "method": "SetTimeScaleOne"}])],
               [label("Caption", at((0.5, 0), (0, 120), (600, 50)), "点击任意位置继续", 30)], active=False),
        ]),
    ], active=False)


def scene():
    objects = [
        obj("Sun", [comp("Light", color="#FFF0D8", intensity=1.05, shadows=True, shadowStrength=0.65,
                         shadowDistance=80)], rotation=[50, -35, 0]),
        controller(),
        obj("Levels", [comp("LevelAIScript", enabled=False, WarningImage=HUD + "/Reaction Banner",
                            FireButton=TOUCH_PANEL + "/Fire Button")],
            comment="the level object itself is made by mission_briefing_script from its Levels array"),
        pause_controller(),
        player(),
        # Drawn after the rifle view (depth 2) while it is on, so the briefing never shows the
        # player's own rifle in front of the target.
        obj("Briefing Camera", [comp("Camera", fieldOfView=50, nearClipPlane=0.2, farClipPlane=1000, depth=3),
                                comp("briefing_cam_work")], position=[0, 10, -10]),
        obj("Action Camera", [comp("Camera", depth=5, clearFlags="Nothing", cullingMask=0)]),
        obj("Target Portrait Camera", [comp("Camera", enabled=False, fieldOfView=28, nearClipPlane=0.05,
                                            farClipPlane=120, targetTexture=PORTRAIT,
                                            cullingMask=~(1 << kits.RIFLE_LAYER) & 0x7FFFFFFF),
                                       comp("TargetPortrait")],
            comment="takes the target's picture once, at the start of the mission"),
        obj("Aim Marker", tag="love"),
        obj("Mission Start Event", [comp("AnalyticScript")]),
        obj("Sound Of Bullet", [comp("AudioSource", clip="rifle_shot", playOnAwake=False, enabled=False)]),
        obj("Reload Sound", [comp("AudioSource", clip="reload", playOnAwake=True)], active=False),
        obj("Fail Cubes", children=mission_13.woken_escape_points(),
            comment="the escape points a miss wakes (children 0 and 1); only mission 13's reaction wakes them, "
                    "so they stand where its robbers run back to"),
        hud(),
        touch_controls(),
        panels_canvas(),
    ] + result_canvases() + [
        obj("Fade Canvas", [comp("Canvas", sortingOrder=FADE_ORDER, referenceResolution=[1280, 720])], [
            ui("White Screen", rect(*FULL), [image("#FFFFFF")])]),
        intro(),
        loading_screen(),
    ]
    return {"name": "MyLevels",
            "comment": "The gameplay scene of all 37 missions; written by content/levels/build_levels.py.",
            "settings": {"ambient": "#626A78", "fog": {"color": "#C9D6E3", "start": 60, "end": 400},
                         "sky": {"top": "#4579C4", "horizon": "#CAD8E6", "bottom": "#6B675F"}},
            "objects": objects}
