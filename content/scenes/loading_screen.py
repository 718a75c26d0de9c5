"""The loading screen every scene that leaves for another carries: a root canvas with the
_loading_screen component, and a panel (the loading picture, a bar and a percentage) that covers
the scene while the next one loads. Used by build_menu.py and ../levels/build_levels.py."""

NAME = "Loading Screen"
LOADING_PANEL = NAME + "/Loading Panel"
GOLD = "#FFD36B"


def _rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FULL_RECT = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def _text(name, rt, value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"name": name, "components": [rt, {"type": "Text", "text": value, "fontSize": size, "color": color,
                                              "alignment": align}]}


def bar(name, rt):
    """A bar whose child "Fill" is an image filled from the left."""
    return {"name": name, "components": [rt, {"type": "Image", "color": "#FFFFFF33", "raycastTarget": False}],
            "children": [{"name": "Fill", "components": [
                dict(FULL_RECT), {"type": "Image", "color": GOLD, "raycastTarget": False, "imageType": "Filled",
                                  "fillMethod": "Horizontal", "fillAmount": 0}]}]}


def loading_screen(order=200):
    panel = {"name": "Loading Panel", "active": False, "components": [
        dict(FULL_RECT), {"type": "Image", "sprite": "loading", "color": "#FFFFFF", "raycastTarget": True}],
        "children": [
            {"name": "Shade", "components": [_rect((0.5, 0), (0, 80), (1280, 160)),
                                             {"type": "Image", "color": "#000000AA", "raycastTarget": False}]},
            _text("Caption", _rect((0.5, 0), (0, 120), (600, 40)), "加载中", 30),
            bar("Bar", _rect((0.5, 0), (0, 70), (700, 22))),
            _text("Percentage", _rect((0.5, 0), (400, 70), (120, 40)), "0 %", 26, GOLD, "MiddleLeft"),
        ]}
    return {"name": NAME, "components": [
        {"type": "Canvas", "sortingOrder": order, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "_loading_screen", "loading_panel": LOADING_PANEL, "_loading_bar": LOADING_PANEL + "/Bar/Fill",
         "_loading_percentage": LOADING_PANEL + "/Percentage"}], "children": [panel]}
