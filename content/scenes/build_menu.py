#!/usr/bin/env python3
"""Writes the scenes of the way into the game: the first scene (start.json), the splash
(splash.json) and the menu scene (menu_scene.json).

The menu scene holds the controller "Tavrin's Script" (MainMenu, MyLevelSelection), the rifle
turntable with "Main Camera" looking at it, the menu music, and one canvas with the pages (main
page, gun shop, level selection, part upgrades, free coins, rifle offer), the top bar and the
pop-ups; a loading screen of its own covers the menu while the gameplay scene loads.
Run it after changing a page; the UI helpers come from ../levels/build_levels.py.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))
import build_levels as bl  # noqa: E402
from build_levels import FULL, at, comp, image, label, obj, rect, text, ui  # noqa: E402
from loading_screen import LOADING_PANEL, bar as loading_bar, loading_screen  # noqa: E402

W = bl.W
MISSIONS = bl.MISSIONS
CANVAS = "Menu Canvas"
SCRIPT = "Tavrin's Script"
MAIN = CANVAS + "/Main Panel"
SHOP_PAGE = CANVAS + "/Gun Shop Page"
LEVELS = CANVAS + "/Level Selection"
TOP = CANVAS + "/Top Bar"
SITE = "https://kestrune.example"
RIFLE_NAMES = ["游骑兵", "猎鹰", "北风", "雷霆", "暗影", "巨蟒", "幽灵"]

DARK = "#0B1320F2"
GOLD = "#FFD36B"
GREEN = "#2F7D4A"
BLUE = "#3A5A8C"
GREY = "#555555"
RED = "#A8322D"


def canvas(name, order, children, components=(), active=True):
    e = obj(name, [comp("Canvas", sortingOrder=order, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)]
            + list(components), children)
    if not active:
        e["active"] = False
    return e


def click(target, method, argument=None):
    b = {"target": target, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, rt, caption, bindings, color=GREEN, size=26, active=True, interactable=True):
    """A button with any number of bindings (each from click())."""
    fields = {"onClick": list(bindings)}
    if not interactable:
        fields["interactable"] = False
    return ui(name, rt, [image(color, raycast=True), comp("Button", **fields)],
              [label("Label", rect(*FULL), caption, size)], active)


def backdrop(color="#000000B0"):
    return ui("Backdrop", rect(*FULL), [image(color, raycast=True)])


def pop_up(name, title, size, children, active=False):
    """A centred pop-up over a dimmed screen; its box is child 1 of the backdrop's sibling list."""
    return ui(name, rect(*FULL), [image("#000000B0", raycast=True)], [
        ui("Box", at((0.5, 0.5), (0, 0), size), [image(DARK)], [
            label("Title", at((0.5, 1), (0, -40), (size[0] - 40, 56)), title, 36, GOLD)] + children)], active)


# ----------------------------------------------------------------------------------------------
# The first scene and the splash.

def start_scene():
    return {"name": "Start",
            "comment": "The first scene: hands over to the splash; written by content/scenes/build_menu.py.",
            "objects": [
                obj("Start Camera", [comp("Camera", clearFlags="SolidColor", backgroundColor="#000000")]),
                obj("Start", [comp("initial_scene"), comp("FullScreenOption")]),
                # The ad bridge and the ad manager are made here and live across scene loads.
                {"name": "SDKManager", "prefab": "sdk_manager"},
            ]}


def splash_scene():
    sp = "Splash Canvas"
    return {"name": "Splash",
            "comment": "The splash: decides between the menu and the tutorial mission; written by "
                       "content/scenes/build_menu.py.",
            "objects": [
                obj("Splash Camera", [comp("Camera", clearFlags="SolidColor", backgroundColor="#000000")]),
                obj("Splash Script", [comp("NewSplashScript", bg_panel=sp + "/Background",
                                           loading_panel=sp + "/Loading Picture", _scene_index=2,
                                           _loading_percentage=sp + "/Loading Picture/Progress/Percentage",
                                           _loading_bar=sp + "/Loading Picture/Progress/Bar/Fill"),
                                      comp("FullScreenOption")]),
                canvas(sp, 10, [
                    ui("Title Card", rect(*FULL), [image("#000000")], [
                        label("Title", at((0.5, 0.5), (0, 30), (900, 120)), "KESTRUNE", 96, GOLD),
                        label("Subtitle", at((0.5, 0.5), (0, -60), (900, 50)), "狙击任务", 36, "#C8D2E0")]),
                    ui("Background", rect(*FULL), [comp("Image", sprite="splash", color="#FFFFFF", raycastTarget=False)], [
                        ui("Shade", rect(*FULL), [image("#00000066")]),
                        label("Title", at((0.5, 0.5), (0, 60), (900, 120)), "KESTRUNE", 96, GOLD),
                        label("Subtitle", at((0.5, 0.5), (0, -30), (900, 50)), "狙击任务", 36, "#FFFFFF")], active=False),
                    ui("Loading Picture", at((0.5, 0), (0, 90), (700, 70)), [], [
                        label("Caption", at((0.5, 1), (0, -14), (600, 30)), "加载中…", 26),
                        # The splash loads at once; its bar and percentage serve only a background load.
                        ui("Progress", rect(*FULL), [], [
                            loading_bar("Bar", at((0.5, 0), (0, 14), (600, 18))),
                            label("Percentage", at((1, 0), (-10, 50), (120, 30)), "", 22, GOLD, "MiddleRight")],
                           active=False)],
                       active=False),
                ], [comp("UiManager"), comp("Device_Size")]),
            ]}


# ----------------------------------------------------------------------------------------------
# The menu scene: pages.

def main_panel():
    col = [("Play Button", "开始游戏", "Play", RED), ("Settings Button", "设置", "OpenSettings", BLUE),
           ("Free Coins Button", "免费金币", "free_coins_fun", GREEN), ("Quit Button", "退出", "OpenQuit", GREY)]
    buttons = [button(n, at((0.5, 0.5), (0, 40 - 80 * k), (340, 66)), c, [click(SCRIPT, m)], color=col_, size=30)
               for k, (n, c, m, col_) in enumerate(col)]
    side = [("Rifle Offer Button", "武器特惠", "gun_offer"), ("More Button", "更多任务", "ShowMore"),
            ("Rate Button", "评价", "RateUS"), ("Promo Code Button", "兑换码", "EmailUs_free_gift"),
            ("Privacy Button", "隐私政策", "privacy_policy"), ("About Button", "关于", "about_us")]
    side_buttons = [button(n, at((0, 0.5), (40, 150 - 66 * k), (190, 52), (0, 0.5)), c, [click(SCRIPT, m)], color=BLUE,
                           size=22) for k, (n, c, m) in enumerate(side)]
    return ui("Main Panel", rect(*FULL), [comp("Image", sprite="splash", color="#FFFFFF", raycastTarget=True)], [
        ui("Shade", rect(*FULL), [image("#0B1320AA")]),
        label("Title", at((0.5, 1), (0, -110), (900, 110)), "KESTRUNE", 90, GOLD),
        label("Subtitle", at((0.5, 1), (0, -205), (900, 40)), "狙击任务", 30, "#C8D2E0"),
        ui("Coin Button", at((1, 1), (-40, -40), (220, 60), (1, 1)),
           [image("#000000AA", raycast=True), comp("Button", onClick=[click(SCRIPT, "GetCoinsPlus")])], [
               ui("Coin", at((0, 0.5), (30, 0), (34, 34)), [image(GOLD)]),
               label("Score", rect((0.3, 0), (1, 1)), "0", 30, GOLD, "MiddleLeft")]),
        ui("Tutorial Pointer", at((0.5, 0.5), (240, 40), (120, 50)), [image("#FFFFFF00")], [
            label("Arrow", rect(*FULL), "◀ 点这里", 26, GOLD)], active=False),
    ] + buttons + side_buttons + [banner()])


def banner():
    return ui("Banner", at((0.5, 0), (0, 16), (620, 96), (0.5, 0)), [image("#00000000")], [
        ui("Frame", rect(*FULL), [image("#FFD36B55")], active=True),
        ui("Picture", at((0.5, 0.5), (0, 0), (600, 80)), [image("#24476B", raycast=True),
                                                          comp("Button", onClick=[click(SCRIPT, "open_promo_ban_links")])], [
            label("Caption", rect(*FULL), "试试新任务！", 26)]),
    ])


def tagged(entry, tag):
    entry["tag"] = tag
    return entry


PROMO_MISSIONS = [(1, "任务 1：街角的双面间谍", "promo_mission_1"),
                  (2, "任务 2：音乐会的凶手", "promo_mission_2"),
                  (3, "任务 3：蓝衬衫的策划者", "promo_mission_3"),
                  (4, "任务 4：艾什顿的公文包", "promo_mission_4")]


def promo_store():
    """The pictures the banner and the quit pop-up choose from: the game's own missions."""
    return ui("Promo Pictures", rect(*FULL), [], [
        ui("Banner %d" % k, at((0.5, 0.5), (0, 0), (10, 10)), [comp("Image", sprite=sprite, color="#FFFFFF")],
           active=False) for k, (_, _, sprite) in enumerate(PROMO_MISSIONS)], active=False)


def top_bar():
    return ui("Top Bar", rect((0, 0.9), (1, 1)), [image("#000000CC")], [
        label("Upgrade Hint", at((0.5, 0.5), (0, -70), (600, 40)), "升级你的狙击枪，任务更轻松！", 24, GOLD, active=False),
        button("Back Button", at((0, 0.5), (30, 0), (150, 52), (0, 0.5)), "◀ 返回", [click(SCRIPT, "Back")], color=GREY,
               size=24),
        ui("Coin", at((1, 0.5), (-345, 0), (30, 30)), [image(GOLD)]),
        label("Score", at((1, 0.5), (-150, 0), (180, 44)), "0", 28, GOLD, "MiddleLeft"),
        button("Plus Button", at((1, 0.5), (-40, 0), (52, 52), (1, 0.5)), "+", [click(SCRIPT, "GetCoinsPlus")], size=32),
    ], active=False)


RIFLE_PRICES = [0, 300000, 300000, 300000, 600000, 600000, 600000]
PARTS = [("Scope", "瞄准镜"), ("Muzzle", "枪口"), ("Magazine", "弹匣"), ("Ammo", "弹药")]
STATS = [("Damage", "伤害"), ("Range", "射程"), ("Max Zoom", "放大倍数"), ("Stability", "稳定性")]
UPGRADE = CANVAS + "/Gun Upgradation"


def rifle_path(i):
    return "Guns/Rifle %d" % i


def part_models(i, part):
    body = rifle_path(i) + "/Turntable/Model Mount/Model/Body/" + part
    return [body + "/%s %d" % (part, level) for level in range(4)]


def stat_panel(page, anchor_x=1):
    """Four stat displays: child 0 the bar (child 0 its fill), child 1 the figure, then a caption."""
    rows = []
    for k, (name, caption) in enumerate(STATS):
        rows.append(ui(name, at((0, 1), (20, -60 - 62 * k), (300, 56), (0, 1)), [], [
            ui("Bar", at((0, 0), (0, 6), (210, 16), (0, 0)), [image("#FFFFFF22")], [
                ui("Fill", rect(*FULL), [comp("Image", color=GOLD, imageType="Filled", fillMethod="Horizontal",
                                              fillAmount=0.5, raycastTarget=False)])]),
            label("Value", at((1, 0), (0, 0), (80, 30), (1, 0)), "", 22, GOLD, "MiddleRight"),
            label("Caption", at((0, 1), (0, 0), (200, 26), (0, 1)), caption, 20, "#C8D2E0", "MiddleLeft")]))
    return ui("Stats", at((anchor_x, 0.5), (-40 if anchor_x == 1 else 40, 40), (320, 320), (anchor_x, 0.5)),
              [image("#0B1320C0")], [label("Rifle Name", at((0.5, 1), (0, -26), (300, 40)), RIFLE_NAMES[0], 28)] + rows)


def gun_shop_page():
    page = SHOP_PAGE
    names = [button("Rifle %d" % i, at((0, 1), (0, -60 * i), (200, 50), (0, 1)), RIFLE_NAMES[i],
                    [click(page, "select_gun_fun", i)], color=BLUE, size=24) for i in range(7)]
    stats = page + "/Stats"
    shop = comp("GunSelection", GunSelectionPanel=page, LevelPanel=LEVELS, MainPanel=MAIN,
                BuyConfirmPanel=CANVAS + "/Buy Confirm Panel", SorryPanel=CANVAS + "/Sorry Panel",
                Guns=[rifle_path(i) for i in range(7)],
                guns_name_btns=[page + "/Rifle List/Rifle %d" % i for i in range(7)],
                Highlighted_img=page + "/Rifle List/Highlight",
                Damage=stats + "/Damage", Range=stats + "/Range", MaxZoom=stats + "/Max Zoom",
                Stability=stats + "/Stability", ClickSound="Click Sound", EquipButton=page + "/Equip Button",
                EquippedText=page + "/Owned Label", UpgradeButton=page + "/Upgrade Button",
                BuyButtonPrize=page + "/Buy Button", SorryGunNameText=CANVAS + "/Sorry Panel/Box/Item",
                ConfirmGunNameText=CANVAS + "/Buy Confirm Panel/Box/Item", GunName=stats + "/Rifle Name",
                gun_lookat_cam="Main Camera", gunnames=RIFLE_NAMES,
                guns_coins_prizes=[str(p) for p in RIFLE_PRICES[1:]],
                Gun1Scopes=part_models(0, "Scope"), Gun1Muzzles=part_models(0, "Muzzle"),
                Gun1Magazines=part_models(0, "Magazine"), Gun1Ammos=part_models(0, "Ammo"))
    return ui("Gun Shop Page", rect(*FULL), [shop], [
        label("Title", at((0.5, 1), (0, -110), (600, 60)), "武器库", 44, GOLD),
        ui("Rifle List", at((0, 0.5), (40, 210), (200, 420), (0, 1)), [], [
            ui("Highlight", at((0, 1), (0, 0), (210, 58), (0, 1)), [image("#FFD36BAA")])] + names),
        stat_panel(page),
        label("Hint", at((0.5, 0), (0, 150), (700, 30)), "拖动旋转狙击枪", 20, "#C8D2E0"),
        button("Left Button", at((0.5, 0.5), (-330, 0), (60, 90)), "◀", [click(page, "Left")], color=GREY, size=34),
        button("Right Button", at((0.5, 0.5), (250, 0), (60, 90)), "▶", [click(page, "Right")], color=GREY, size=34),
        label("Owned Label", at((0.5, 0), (-330, 70), (200, 50)), "已拥有", 26, "#7CE08A"),
        button("Equip Button", at((0.5, 0), (0, 70), (300, 70)), "装备并选择任务", [click(page, "Equip")],
               color=RED, size=28),
        button("Upgrade Button", at((0.5, 0), (300, 70), (240, 70)), "配件升级", [click(SCRIPT, "UpgradeButtonWork")],
               color=BLUE, size=28),
        ui("Buy Button", at((0.5, 0), (0, 70), (300, 70)),
           [image(GREEN, raycast=True), comp("Button", onClick=[click(page, "BuyGun")])], [
               ui("Frame", rect(*FULL), [], [
                   ui("Coin", at((0, 0.5), (40, 0), (30, 30)), [image(GOLD)]),
                   label("Price", rect((0.25, 0), (1, 1)), "300000", 30, "#FFFFFF", "MiddleLeft")])], active=False),
    ], active=False)


def level_slot(n):
    """Mission button n (1..37): the highlight behind it and the button itself."""
    col, row = (n - 1) // 3, (n - 1) % 3
    pos = (20 + 110 * col, -20 - 110 * row)
    actions = [click(SCRIPT, "set_level_number", n), click(SCRIPT, "LevelAnimate", n),
               click(LEVELS + "/Description/Statement", "mission_heading", n - 1),
               click(LEVELS + "/Description/Short Description", "typewriter_of_heading", n - 1)]
    return ui("Slot %d" % n, at((0, 1), pos, (100, 100), (0, 1)), [], [
        ui("Highlight", at((0.5, 0.5), (0, 0), (108, 108)), [image("#FFFFFF99")]),
        ui("Button", at((0.5, 0.5), (0, 0), (96, 96)), [image("#777777", raycast=True), comp("Button", onClick=actions)], [
            label("Number", rect(*FULL), str(n), 34)]),
    ])


def short_description(i):
    return "目标：" + bl.target_line(i)


def level_selection():
    columns = (MISSIONS + 2) // 3
    content_width = 20 + 110 * columns
    slots = [level_slot(n) for n in range(1, MISSIONS + 1)]
    lvl = LEVELS
    guns_img = [ui("Rifle %d" % i, at((0, 1), (20, -230), (380, 40), (0, 1)), [], [
        label("Name", rect(*FULL), "装备：" + RIFLE_NAMES[i], 24, GOLD, "MiddleLeft")], active=False) for i in range(7)]
    promos = [ui("Promo %d" % k, rect(*FULL), [image("#000000C0", raycast=True)], [
        ui("Picture", at((0.5, 0.5), (0, 30), (640, 360)),
           [comp("Image", sprite=sprite, color="#FFFFFF", raycastTarget=True),
            comp("Button", onClick=[click(SCRIPT, "round_btn_ads", k)])],
           [label("Caption", at((0.5, 0), (0, 30), (600, 44)), title, 30)]),
        button("Close", at((0.5, 0.5), (0, -200), (200, 60)), "关闭", [click(SCRIPT, "close_ad_lvlsec")], color=GREY,
               active=False),
    ], active=False) for k, (_, title, sprite) in enumerate(PROMO_MISSIONS)]
    return ui("Level Selection", rect(*FULL), [image("#0B1320FF", raycast=True)], [
        label("Title", at((0.5, 1), (0, -110), (600, 56)), "选择任务", 40, GOLD),
        ui("Mission List", at((0, 0.5), (40, -20), (720, 360), (0, 0.5)), [
            image("#FFFFFF10", raycast=True),
            comp("ScrollRect", content=lvl + "/Mission List/Content", horizontal=True, vertical=False,
                 horizontalScrollbar=lvl + "/Scroll Bar"),
            comp("RectMask2D")], [
            ui("Content", at((0, 1), (0, 0), (content_width, 360), (0, 1)), [], slots)]),
        ui("Scroll Bar", at((0, 0.5), (40, -225), (720, 24), (0, 0.5)), [
            image("#FFFFFF22", raycast=True),
            comp("Scrollbar", handleRect=lvl + "/Scroll Bar/Handle Area/Handle", direction="LeftToRight", size=0.3)], [
            ui("Handle Area", rect(*FULL), [], [ui("Handle", rect((0, 0), (0.3, 1)), [image("#FFFFFF88")])])]),
        button("Left Button", at((0, 0.5), (10, -20), (30, 80)), "◀", [], color=GREY, active=False),
        button("Right Button", at((0, 0.5), (770, -20), (30, 80)), "▶", [], color=GREY, active=False),
        ui("Description", at((1, 0.5), (-40, -20), (440, 460), (1, 0.5)), [image("#FFFFFF14")], [
            tagged(ui("Heading", at((0, 1), (20, -20), (400, 50), (0, 1)), [text("任务 1", 36, GOLD, "MiddleLeft")]),
                   "mission_text"),
            ui("Statement", at((0, 1), (20, -80), (400, 140), (0, 1)),
               [text("", 24, "#FFFFFF", "UpperLeft"),
                comp("AnimatedText", TextArea=lvl + "/Description/Statement",
                     guns_img=[lvl + "/Description/Rifle %d" % i for i in range(7)],
                     mission_number=lvl + "/Description/Heading")]),
            ui("Short Description", at((0, 1), (20, -170), (400, 60), (0, 1)),
               [text("", 20, "#C8D2E0", "UpperLeft"),
                comp("AnimatedText1", text_short_desp=lvl + "/Description/Short Description",
                     MissionStateMent=[short_description(i) for i in range(MISSIONS)])]),
        ] + guns_img + [part_icons(),
            button("Recommend Button", at((1, 1), (-16, -20), (140, 44), (1, 1)), "升级建议", [click(SCRIPT, "RecOpen")],
                   color=BLUE, size=22, active=False),
            button("Play Button", at((0.5, 0), (0, 40), (320, 74)), "开始任务", [click(SCRIPT, "gameplay")], color=RED,
                   size=32),
        ]),
        ui("Legend", at((0, 0), (40, 50), (720, 30), (0, 0)), [], [
            legend(0, "#3FA85A", "已完成"), legend(1, "#F2A626", "当前任务"), legend(2, "#5A5A60", "未解锁")]),
    ] + promos, active=False)


ICONS = [("Zoom Icon", "放大"), ("Magazine Icon", "弹匣"), ("Range Icon", "射程"), ("Damage Icon", "伤害")]


def part_icons():
    """The parts that help in the next mission: four slots and four icons, each with two markers
    (child 1: it helps; child 2: the mission asks for it), placed by IconHandler."""
    box = LEVELS + "/Description/Part Icons"
    slots = [ui("Slot %d" % (k + 1), at((0, 0.5), (50 + 100 * k, -2), (10, 10)), []) for k in range(4)]
    icons = [ui(name, at((0, 0.5), (50 + 100 * k, -2), (90, 48)), [image("#24476B")], [
        label("Caption", rect(*FULL), caption, 22),
        ui("Marker 1", at((1, 1), (4, 4), (22, 22), (1, 1)), [image("#3FA85A")], active=False),
        ui("Marker 2", at((1, 1), (4, 4), (22, 22), (1, 1)), [image(RED)], [label("Mark", rect(*FULL), "!", 18)],
           active=False)], active=False)
        for k, (name, caption) in enumerate(ICONS)]
    handler = comp("IconHandler", ZoomIcon=box + "/Zoom Icon", MagazineIcon=box + "/Magazine Icon",
                   RangeIcon=box + "/Range Icon", DamageIcon=box + "/Damage Icon",
                   **{"Pos%d" % (k + 1): box + "/Slot %d" % (k + 1) for k in range(4)})
    return ui("Part Icons", at((0, 1), (20, -272), (400, 90), (0, 1)), [handler], [
        label("Caption", at((0, 1), (0, 0), (400, 22), (0, 1)), "下个任务用得上的配件", 17, "#C8D2E0", "MiddleLeft")]
        + slots + icons)


def legend(k, colour, caption):
    return ui("Key %d" % k, at((0, 0.5), (180 * k, 0), (170, 30), (0, 0.5)), [], [
        ui("Swatch", at((0, 0.5), (0, 0), (24, 24), (0, 0.5)), [image(colour)]),
        label("Caption", at((0, 0.5), (34, 0), (130, 30), (0, 0.5)), caption, 20, "#FFFFFF", "MiddleLeft")])


def upgrade_page():
    page = UPGRADE
    parts = [ui(name, at((0, 1), (0, -80 * k), (220, 66), (0, 1)),
                [image(BLUE, raycast=True), comp("Button", onClick=[click(SCRIPT, name + "Open")])], [
                    label("Label", rect(*FULL), caption, 28),
                    ui("Highlight", at((1, 1), (6, 6), (70, 30), (1, 1)), [image(RED)], [
                        label("Caption", rect(*FULL), "推荐", 18)], active=False)])
             for k, (name, caption) in enumerate(PARTS)]
    return ui("Gun Upgradation", rect(*FULL), [], [
        label("Title", at((0.5, 1), (0, -110), (600, 56)), "配件升级", 40, GOLD),
        ui("Parts", at((0, 0.5), (40, 160), (220, 320), (0, 1)), [], parts),
        stat_panel(page),
        button("Left Button", at((0.5, 0), (-250, 160), (60, 60)), "◀", [click(SCRIPT, "Left")], color=GREY, size=30),
        button("Right Button", at((0.5, 0), (250, 160), (60, 60)), "▶", [click(SCRIPT, "Right")], color=GREY, size=30),
        ui("Price", at((0.5, 0), (0, 160), (300, 50)), [image("#000000AA")], [
            ui("Coin", at((0, 0.5), (30, 0), (28, 28)), [image(GOLD)]),
            label("Value", rect((0.25, 0), (1, 1)), "", 30, GOLD, "MiddleLeft")]),
        button("Buy Button", at((0.5, 0), (-140, 70), (240, 66)), "购买", [click(SCRIPT, "BuyPart")], size=30,
               active=False),
        button("Done Button", at((0.5, 0), (140, 70), (240, 66)), "完成", [click(SCRIPT, "Equip")], color=RED, size=30),
    ], active=False)


def upgrade_tutorial():
    """The coach of the first part purchase, over the page and its confirmation. Its pictures sit
    under "Upgrade Image" (the top caption) and "Tutorial BG" (the rest), which the purchase hides;
    the coach itself is switched on by the part page."""
    root = "Upgrade Tutorial Canvas/Upgrade Tutorial"
    bg = root + "/Tutorial BG"
    coach = comp("UpgradeTutorial", enabled=False, UpgradeTopTutorialImage=root + "/Upgrade Image/Picture",
                 BottomPanelBG=bg + "/Bottom Panel",
                 RecommendedArrow=bg + "/Recommended Arrow", RecommendedImage=bg + "/Recommended Image",
                 RecommendedImage_cancel=bg + "/Recommended Image/Skip Button", BuyArrow=bg + "/Buy Arrow",
                 BuyImage=bg + "/Buy Image", ConfirmBuyArrow=bg + "/Confirm Buy Arrow",
                 ConfirmBuyImage=bg + "/Confirm Buy Image",
                 ConfirmCancelButton=CANVAS + "/Part Confirm Panel/Box/No Button",
                 ConfirmPanel=CANVAS + "/Part Confirm Panel")

    def caption(name, rt, words):
        return ui(name, rt, [image("#000000CC")], [label("Caption", rect(*FULL), words, 22, GOLD)], active=False)

    return canvas("Upgrade Tutorial Canvas", 50, [
        ui("Upgrade Tutorial", rect(*FULL), [coach], [
            ui("Upgrade Image", rect(*FULL), [], [
                caption("Picture", at((0.5, 1), (0, -170), (720, 50)), "升级教程：为你的狙击枪买下第一个配件")]),
            ui("Tutorial BG", rect(*FULL), [], [
                ui("Bottom Panel", at((0.5, 0), (0, 0), (1280, 24), (0.5, 0)), [image("#FFD36B66")], active=False),
                label("Recommended Arrow", at((0, 0.5), (290, 127), (60, 50)), "◀", 40, GOLD, active=False),
                ui("Recommended Image", at((0, 0.5), (350, 127), (330, 50), (0, 0.5)), [image("#000000CC")], [
                    label("Caption", rect((0, 0), (0.72, 1)), "先升级瞄准镜：放大更多", 20, GOLD),
                    button("Skip Button", at((1, 0.5), (-6, 0), (80, 38), (1, 0.5)), "跳过", [], color=GREY, size=18)],
                   active=False),
                label("Buy Arrow", at((0.5, 0), (-140, 136), (60, 40)), "▼", 36, GOLD, active=False),
                caption("Buy Image", at((0.5, 0), (-140, 235), (300, 40)), "点击购买 4000 金币的瞄准镜"),
                label("Confirm Buy Arrow", at((0.5, 0.5), (-130, -60), (60, 40)), "▼", 36, GOLD, active=False),
                caption("Confirm Buy Image", at((0.5, 0.5), (-130, -20), (260, 36)), "确认购买"),
            ])])])


def part_confirm_pop_up():
    return pop_up("Part Confirm Panel", "购买配件", (600, 300), [
        label("Message", at((0.5, 0.5), (0, 20), (540, 60)), "确定购买这个配件吗？", 26),
        button("Yes Button", at((0.5, 0), (-130, 30), (220, 56)), "购买", [click(SCRIPT, "ConfirmBuyPart")]),
        button("No Button", at((0.5, 0), (130, 30), (220, 56)), "取消", [click(SCRIPT, "CancelBuyPart")], color=GREY)])


def part_sorry_pop_up():
    return simple_pop_up("Part Sorry Panel", "金币不足", "你的金币不够买这个配件。完成任务或去商店获取更多金币吧。", [
        button("Get Button", at((0.5, 0), (-130, 30), (220, 56)), "获取金币",
               [click(SCRIPT, "CancelBuyPart"), click(SCRIPT, "OpenShop")]),
        button("Close Button", at((0.5, 0), (130, 30), (220, 56)), "关闭", [click(SCRIPT, "CancelBuyPart")], color=GREY)])


def buy_confirm_pop_up():
    return pop_up("Buy Confirm Panel", "购买狙击枪", (600, 320), [
        label("Message", at((0.5, 0.5), (0, 40), (540, 40)), "确定购买这把狙击枪吗？", 26),
        label("Item", at((0.5, 0.5), (0, -10), (540, 44)), "", 32, GOLD),
        button("Yes Button", at((0.5, 0), (-130, 30), (220, 56)), "购买", [click(SHOP_PAGE, "ConfirmGunBuy")]),
        button("No Button", at((0.5, 0), (130, 30), (220, 56)), "取消", [click(SHOP_PAGE, "CancelBuy")], color=GREY)])


def free_coins_page():
    offers = [("Video Channel Button", "观看我们的视频频道  +5000", "youtube_free_coins_fun"),
              ("Social Page Button", "关注我们的主页  +1000", "facebook_free_coins_fun"),
              ("Share Button", "分享游戏  +1000", "shareit_free_coins_fun"),
              ("Video Button", "观看视频  +1000", "free_coins")]
    return ui("Free Coins Page", rect(*FULL), [image(DARK, raycast=True)], [
        label("Title", at((0.5, 1), (0, -110), (600, 56)), "免费金币", 40, GOLD),
        label("Rule", at((0.5, 1), (0, -160), (900, 30)), "打开链接并停留 5 秒以上，回来领取金币；每个奖励只能领取一次。", 20,
              "#C8D2E0"),
    ] + [button(n, at((0.5, 0.5), (0, 90 - 90 * k), (520, 70)), c, [click(SCRIPT, m)], color=GREEN if k < 3 else RED)
         for k, (n, c, m) in enumerate(offers)], active=False)


def gun_offer_page():
    return ui("Rifle Offer Page", rect(*FULL), [image(DARK, raycast=True)], [
        label("Title", at((0.5, 1), (0, -110), (600, 56)), "武器特惠", 40, GOLD),
        label("Offer", at((0.5, 0.5), (0, 40), (900, 120)), "完成任务赚取金币，在武器库解锁更强的狙击枪：射程更远，放大倍数更高。", 28),
        button("Shop Button", at((0.5, 0.5), (-150, -100), (260, 66)), "去武器库", [click(SCRIPT, "gun_offer_off"),
                                                                                   click(SCRIPT, "Play")], color=RED),
        button("Close Button", at((0.5, 0.5), (150, -100), (260, 66)), "关闭", [click(SCRIPT, "gun_offer_off")], color=GREY),
    ], active=False)


# ----------------------------------------------------------------------------------------------
# The menu scene: pop-ups.

def settings_pop_up():
    box = CANVAS + "/Settings Panel/Box"

    def slider_row(name, caption, y, method, on_off):
        path = box + "/" + name
        return [
            label(name + " Caption", at((0, 0.5), (40, y), (120, 40), (0, 0.5)), caption, 26, "#FFFFFF", "MiddleLeft"),
            ui(name, at((0, 0.5), (170, y), (300, 24), (0, 0.5)), [
                image("#FFFFFF22", raycast=True),
                comp("Slider", minValue=0, maxValue=1, value=1, fillRect=path + "/Fill Area/Fill",
                     handleRect=path + "/Handle Area/Handle", onValueChanged=[click(SCRIPT, method)])], [
                ui("Fill Area", rect(*FULL), [], [ui("Fill", rect((0, 0), (1, 1)), [image(GOLD)])]),
                ui("Handle Area", rect(*FULL), [], [ui("Handle", at((1, 0.5), (0, 0), (30, 40)), [image("#F0F0F0")])])]),
            button(name + " On", at((1, 0.5), (-40, y), (110, 46), (1, 0.5)), "开", [click(SCRIPT, on_off, 0)], size=22),
            button(name + " Off", at((1, 0.5), (-40, y), (110, 46), (1, 0.5)), "关", [click(SCRIPT, on_off, 1)],
                   color=GREY, size=22, active=False),
        ]
    def quality_row(y):
        # Automatic, or the 3D view at a fixed share of the window (ViewQualityOption.kShares).
        path = box + "/Quality"
        choices = [("Auto", "自动"), ("Low", "低"), ("Medium", "中"), ("High", "高")]
        return [
            label("Quality Caption", at((0, 0.5), (40, y), (120, 40), (0, 0.5)), "画质", 26, "#FFFFFF", "MiddleLeft"),
            ui("Quality", at((0, 0.5), (170, y), (430, 50), (0, 0.5)),
               [comp("ViewQualityOption", markers=[path + "/" + n + "/Marker" for n, _ in choices])],
               [ui(n, at((0, 0.5), (k * 110, 0), (100, 46), (0, 0.5)),
                   [image(GREY, raycast=True), comp("Button", onClick=[click(path, "Choose", k)])],
                   [label("Label", rect(*FULL), c, 22),
                    ui("Marker", at((0.5, 0), (0, 3), (80, 6)), [image(GOLD)], active=False)])
                for k, (n, c) in enumerate(choices)]),
        ]
    return pop_up("Settings Panel", "设置", (640, 440), slider_row("Music", "音乐", 90, "music_vol", "music")
                  + slider_row("Sound", "音效", 25, "sound_vol", "sound") + quality_row(-45) + [
        button("Privacy Note Button", at((0, 0), (40, 40), (220, 60), (0, 0)), "隐私说明", [click("Share App", "ShowPri", 0)],
               color=BLUE, size=24),
        button("Close Button", at((1, 0), (-40, 40), (220, 60), (1, 0)), "关闭", [click(SCRIPT, "CloseSettings")], color=GREY)])


def quit_pop_up():
    pictures = [ui("Picture %d" % k, at((0.5, 0.5), (0, 30), (420, 180)),
                   [comp("Image", sprite=sprite, color="#FFFFFF", raycastTarget=True),
                    comp("Button", onClick=[click(SCRIPT, "open_quit_ban_links", k)])],
                   [label("Caption", at((0.5, 0), (0, 20), (400, 34)), title, 22)], active=False)
                for k, (_, title, sprite) in enumerate(PROMO_MISSIONS)]
    return pop_up("Quit Panel", "确定要退出吗？", (640, 420), pictures + [
        button("Yes Button", at((0.5, 0), (-130, 40), (220, 60)), "退出", [click(SCRIPT, "YesQuit")], color=RED),
        button("No Button", at((0.5, 0), (130, 40), (220, 60)), "继续玩", [click(SCRIPT, "CloseQuit")])])


def shop_pop_up():
    packs = [(5000, "in_app_5000"), (10000, "in_app_10000"), (15000, "in_app_15000")]
    return pop_up("Shop Panel", "金币商店", (640, 420), [
        button("Pack %d" % coins, at((0.5, 0.5), (0, 70 - 80 * k), (460, 64)), "观看视频  +%d 金币" % coins,
               [click(SCRIPT, method)], size=26) for k, (coins, method) in enumerate(packs)] + [
        button("Close Button", at((0.5, 0), (0, 30), (220, 56)), "关闭", [click(SCRIPT, "CloseShop")], color=GREY)])


def simple_pop_up(name, title, message, buttons, extra=(), message_y=20):
    return pop_up(name, title, (640, 320), [label("Message", at((0.5, 0.5), (0, message_y), (560, 90)), message, 26)]
                  + list(extra) + buttons)


def welcome_gift():
    # The coins fly from the gift towards the coin count in the top right corner.
    coins = [ui("Coin %d" % k, at((0.5, 0.5), (round(50 * k), round(200 + 10 * k)), (30, 30)), [image(GOLD)], active=False)
             for k in range(10)]
    return [
        pop_up("Welcome Gift", "欢迎礼物", (560, 360), [
            label("Gift", at((0.5, 0.5), (0, 40), (500, 60)), "2000 金币", 44, GOLD),
            ui("Balance", at((0.5, 0.5), (0, -20), (300, 40)), [], [
                label("Caption", rect((0, 0), (0.5, 1)), "余额", 24, "#C8D2E0", "MiddleRight"),
                label("Score", rect((0.55, 0), (1, 1)), "0", 28, GOLD, "MiddleLeft")]),
            button("Collect Button", at((0.5, 0), (0, 40), (240, 64)), "领取",
                   [click(SCRIPT, "AddCoinsToReward"), click(SCRIPT, "RewardPanelClose")], size=30)]),
        ui("Gift Coins", rect(*FULL), [], coins),
    ]


def free_coins_result():
    return [
        # Child 1 is the message and child 2 the collect button, as the menu reaches them.
        ui("Free Coins Result", rect(*FULL), [image("#000000B0", raycast=True)], [
            ui("Box", at((0.5, 0.5), (0, 10), (640, 280)), [image(DARK)]),
            label("Message", at((0.5, 0.5), (0, 20), (600, 60)), "", 28),
            button("Collect Button", at((0.5, 0.5), (0, -70), (240, 64)), "领取",
                   [click(SCRIPT, "free_coins_reward_panel_off_anim")]),
            label("Title", at((0.5, 0.5), (0, 100), (500, 50)), "免费金币", 34, GOLD)], active=False),
        ui("Reward Coins", rect(*FULL), [], [
            ui("Coin %d" % k, at((0.5, 0.5), (-200 + 40 * k, -150 + 25 * k), (28, 28)), [image(GOLD)], active=False)
            for k in range(10)], active=False),
    ]


def menu_canvas():
    return canvas(CANVAS, 10, [
        main_panel(), gun_shop_page(), level_selection(), upgrade_page(), free_coins_page(), gun_offer_page(),
        top_bar(), promo_store(),
        settings_pop_up(), quit_pop_up(), shop_pop_up(),
        simple_pop_up("More Panel", "更多任务", "新的城市和目标正在制作中。", [
            button("Yes Button", at((0.5, 0), (-130, 30), (220, 56)), "去看看", [click(SCRIPT, "OpenMore"),
                                                                                 click(SCRIPT, "MoreYes")]),
            button("Close Button", at((0.5, 0), (130, 30), (220, 56)), "关闭", [click(SCRIPT, "CloseMore")], color=GREY)]),
        simple_pop_up("Sorry Panel", "金币不足", "你的金币不够买这把狙击枪。去商店获取更多金币吧。", [
            button("Get Button", at((0.5, 0), (-130, 30), (220, 56)), "获取金币", [click(SCRIPT, "GetItNow")]),
            button("Close Button", at((0.5, 0), (130, 30), (220, 56)), "关闭", [click(SCRIPT, "CloseSorry")], color=GREY)],
            [label("Item", at((0.5, 0.5), (0, 35), (560, 40)), "", 30, GOLD)], message_y=-30),
        buy_confirm_pop_up(), part_confirm_pop_up(), part_sorry_pop_up(),
        simple_pop_up("Recommend Panel", "升级建议", "", [
            button("Upgrade Button", at((0.5, 0), (-130, 30), (220, 56)), "去升级", [click(SCRIPT, "GoToUpgrade")]),
            button("Close Button", at((0.5, 0), (130, 30), (220, 56)), "关闭", [click(SCRIPT, "RecClose")], color=GREY)]),
    ] + free_coins_result() + welcome_gift(), [comp("UiManager"), comp("Device_Size")])


def controller():
    c = CANVAS
    main_menu = comp(
        "MainMenu", MainPanel=MAIN, GunSelection=SHOP_PAGE, LevelSelection=LEVELS, GunUpgradation=c + "/Gun Upgradation",
        free_coins_panel=c + "/Free Coins Page", Top_Bar=TOP, money_buton=MAIN + "/Coin Button", Guns="Guns",
        ClickSound="Click Sound", SettingPanel=c + "/Settings Panel", QuitPanel=c + "/Quit Panel",
        ShopPanel=c + "/Shop Panel", MorePanel=c + "/More Panel", SorryPanel=c + "/Sorry Panel",
        RecommendPanel=c + "/Recommend Panel", RewardPanel=c + "/Welcome Gift", gun_offeer_panel=c + "/Rifle Offer Page",
        MusicOfMenu="Menu Music", gun_lookat_cam="Main Camera", money_of_reward_freecoins=c + "/Reward Coins",
        AnimatedCoinObject=c + "/Gift Coins", MenuScore=MAIN + "/Coin Button/Score", TopBarScore=TOP + "/Score",
        reward_TopBarScore=c + "/Welcome Gift/Box/Balance/Score",
        MusicSlider=c + "/Settings Panel/Box/Music", SoundSlider=c + "/Settings Panel/Box/Sound",
        music_on_off_btns=[c + "/Settings Panel/Box/Music On", c + "/Settings Panel/Box/Music Off"],
        sound_on_off_btns=[c + "/Settings Panel/Box/Sound On", c + "/Settings Panel/Box/Sound Off"],
        anims_for_tutorial_objects=[MAIN + "/Tutorial Pointer"],
        panelforquit=[c + "/Quit Panel", c + "/Settings Panel", c + "/Shop Panel", c + "/Rifle Offer Page"],
        free_coins_result_panel=c + "/Free Coins Result",
        youtube_btn=c + "/Free Coins Page/Video Channel Button", fb_btn=c + "/Free Coins Page/Social Page Button",
        share_btn=c + "/Free Coins Page/Share Button", free_btn=c + "/Free Coins Page/Video Button",
        cross_promo_banner_imgs=[c + "/Promo Pictures/Banner %d" % k for k in range(len(PROMO_MISSIONS))],
        cross_promo_quit_imgs=[c + "/Quit Panel/Box/Picture %d" % k for k in range(len(PROMO_MISSIONS))],
        cross_promo_banner_show_img=MAIN + "/Banner/Picture", banner_ads_object=MAIN + "/Banner/Frame",
        ban_promo_links=[SITE + "/missions/%d" % n for n, _, _ in PROMO_MISSIONS],
        quit_promo_links=[SITE + "/missions/%d" % n for n, _, _ in PROMO_MISSIONS],
        round_lvlSelection_promo_links=[SITE + "/missions/%d" % n for n, _, _ in PROMO_MISSIONS],
        developer_page_link=SITE + "/games", store_page_link=SITE + "/rate", privacy_policy_link=SITE + "/privacy",
        about_us_link=SITE + "/about", website_link=SITE, video_channel_link=SITE + "/videos",
        social_page_link=SITE + "/community", support_email="support@kestrune.example",
        shop_pop_ups=[c + "/Buy Confirm Panel", c + "/Part Confirm Panel", c + "/Part Sorry Panel"])
    lvl = LEVELS
    level_selection = comp(
        "MyLevelSelection", cleared_color="#3FA85A", locked_color="#5A5A60", mission_toplay_color="#F2A626",
        white_color="#FFFFFF99",
        Levels=[lvl + "/Mission List/Content/Slot %d/Button" % n for n in range(1, MISSIONS + 1)],
        LevelButtonsToBeAnimate=[lvl + "/Mission List/Content/Slot %d/Highlight" % n for n in range(1, MISSIONS + 1)],
        MissionDes=lvl + "/Description/Statement", RecommendationPanel=c + "/Recommend Panel",
        RecText=c + "/Recommend Panel/Box/Message", LeftButton=lvl + "/Left Button", RightButton=lvl + "/Right Button",
        ScrollBarOfLevels=lvl + "/Scroll Bar", LoadingCamera="Loading Camera", main_canvas=CANVAS,
        loading_canvas=LOADING_PANEL,
        lvl_selct_ads=[lvl + "/Promo %d" % k for k in range(len(PROMO_MISSIONS))],
        HighlightedScope=UPGRADE + "/Parts/Scope/Highlight", HighlightedMuzzle=UPGRADE + "/Parts/Muzzle/Highlight",
        HighlightedMagazine=UPGRADE + "/Parts/Magazine/Highlight", HighlightedAmmo=UPGRADE + "/Parts/Ammo/Highlight",
        RecommendationButton=lvl + "/Description/Recommend Button",
        _scene_index=3, _loading_percentage=LOADING_PANEL + "/Percentage",
        _loading_bar=LOADING_PANEL + "/Bar/Fill")
    up = UPGRADE
    upgrade = comp(
        "UpgradationOfGuns", Guns=[rifle_path(i) for i in range(7)], Gun_Selection=SHOP_PAGE, UpgradePanel=up,
        BuyButton=up + "/Buy Button", EquipButton=up + "/Done Button", ConfirmPanel=c + "/Part Confirm Panel",
        SorryPanel=c + "/Part Sorry Panel", PriceOfPart=up + "/Price/Value", ClickSound="Click Sound",
        SoundOfGunUpgrade="Upgrade Sound", TutorialTopImage="Upgrade Tutorial Canvas/Upgrade Tutorial/Upgrade Image/Picture",
        Damage=up + "/Stats/Damage", Range=up + "/Stats/Range", MaxZoom=up + "/Stats/Max Zoom",
        Stability=up + "/Stats/Stability", GunName=up + "/Stats/Rifle Name", gunnames=RIFLE_NAMES,
        upgrade_btns=[up + "/Parts/" + name for name, _ in PARTS], pressed_color=GOLD, normal_color=BLUE,
        gun_lookat_cam="Main Camera", part_camera_distance=2.5, UpgradeTutorialCoach="Upgrade Tutorial Canvas/Upgrade Tutorial")
    return obj(SCRIPT, [main_menu, level_selection, upgrade, comp("FullScreenOption")])


def rifle_display():
    """The seven rifles, all hidden until the gun shop shows the equipped one; each one's first
    child is the turntable model (spin and the collider a drag needs), holding the rifle's model
    with its part nodes."""
    rifles = []
    for i in range(7):
        turntable = {"name": "Turntable", "components": [comp("rotate_object"),
                                                          comp("BoxCollider", size=[0.14, 0.3, 1.2], center=[0, 0, 0.1])],
                     "children": [{"name": "Model Mount", "prefab": "rifle_%d" % i}]}
        rifles.append({"name": "Rifle %d" % i, "tag": "GUN", "active": False, "rotation": [0, 90, 0],
                       "children": [turntable]})
    return obj("Guns", children=rifles, position=[0, 1.2, 0], active=False)


def menu_scene():
    return {"name": "Menu Scene",
            "comment": "The menu scene; written by content/scenes/build_menu.py.",
            "settings": {"ambient": "#707888", "sky": {"top": "#101A2C", "horizon": "#2C3E58", "bottom": "#0B0F16"}},
            "objects": [
                obj("Sun", [comp("Light", color="#FFF0D8", intensity=1.1)], rotation=[40, -30, 0]),
                obj("Main Camera", [comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=100),
                                    comp("MyCameraFollow", target="Guns/Rifle 0", offset=[0.18, 0.31, -0.7],
                                         smoothSpeed=0.2)],
                    position=[0.18, 1.51, -0.7]),
                obj("Loading Camera", [comp("Camera", depth=10, clearFlags="SolidColor", backgroundColor="#000000")],
                    active=False),
                rifle_display(),
                controller(),
                # The share sheet of the free-coins share offer and the settings' privacy note.
                obj("Share App", [comp("ShareApp")]),
                obj("Menu Music", [comp("AudioSource", clip="menu_music", loop=True, playOnAwake=True, spatialBlend=0)]),
                obj("Click Sound", [comp("AudioSource", clip="click", playOnAwake=True, spatialBlend=0)], active=False),
                obj("Upgrade Sound", [comp("AudioSource", clip="coins", playOnAwake=True, spatialBlend=0)], active=False),
                menu_canvas(),
                upgrade_tutorial(),
                loading_screen(),
            ]}


def main():
    W.write(os.path.join(HERE, "start.json"), start_scene())
    W.write(os.path.join(HERE, "splash.json"), splash_scene())
    W.write(os.path.join(HERE, "menu_scene.json"), menu_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
