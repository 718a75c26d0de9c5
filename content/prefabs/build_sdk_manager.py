#!/usr/bin/env python3
"""Writes the ad bridge's object (sdk_manager.json): AdsMgr, the ad manager and the desktop host's
screens on one object that the first scene makes and that lives across scene loads, with a canvas
above every scene's own: the reward pop-up of the ad manager, and the desktop host's rewarded-video
card, toast, quit confirm and privacy dialog.
Run it after changing one of them; the UI helpers come from ../scenes/build_menu.py.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import build_menu as bm  # noqa: E402
from build_menu import FULL, at, button, canvas, click, comp, image, label, pop_up, rect, ui  # noqa: E402

ROOT = "/"
CANVAS = "Host Canvas"


def rewarded_panel():
    """The ad manager's reward pop-up; child 1 (the ribbon) is hidden once a reward is taken."""
    e = pop_up("Rewarded Panel", "免费奖励", (560, 340), [
        label("Text", at((0.5, 0.5), (0, 20), (480, 90)), "领取你的奖励吧！", 28),
        button("Take Button", at((0.5, 0), (0, 50), (260, 64)), "领取", [click(ROOT, "GetReward")])])
    e["children"].append(label("Ribbon", at((0.5, 0.5), (0, 210), (420, 44)), "奖励已准备好", 24, bm.GOLD))
    return e


def reward_card():
    return ui("Reward Card", rect(*FULL), [image("#000000E6", raycast=True)], [
        ui("Box", at((0.5, 0.5), (0, 0), (620, 320)), [image(bm.DARK)], [
            label("Title", at((0.5, 1), (0, -50), (560, 60)), "KESTRUNE", 48, bm.GOLD),
            label("Text", at((0.5, 0.5), (0, 0), (560, 60)), "感谢观看！奖励即将发放", 28),
            label("Countdown", at((0.5, 0), (0, 60), (120, 80)), "3", 56, bm.GOLD)])], active=False)


def toast():
    return ui("Toast", at((0.5, 0), (0, 60), (640, 64)), [image("#000000C8")], [
        label("Text", rect(*FULL), "", 26)], active=False)


def quit_confirm():
    return pop_up("Quit Confirm", "确定要退出游戏吗？", (560, 300), [
        button("Yes Button", at((0.5, 0), (-130, 50), (220, 64)), "退出", [click(ROOT, "QuitYes")], color=bm.RED),
        button("No Button", at((0.5, 0), (130, 50), (220, 64)), "继续玩", [click(ROOT, "QuitNo")])])


def privacy_dialog():
    return pop_up("Privacy Dialog", "", (760, 460), [
        label("Text", at((0.5, 0.5), (0, 30), (680, 300)), "", 24, align="UpperLeft"),
        button("Close Button", at((0.5, 0), (0, 44), (220, 60)), "知道了", [click(ROOT, "ClosePrivacy")])])


def sdk_manager():
    c = CANVAS
    return {"name": "SDKManager",
            "comment": "The ad bridge and the ad manager; written by content/prefabs/build_sdk_manager.py.",
            "components": [
                # On the desktop, Escape already steps back, pauses a mission or opens the menu's
                # own quit pop-up; closing the window is what asks the host to quit instead.
                comp("AdsMgr", isUpdateToQuit=False),
                comp("_ads_manager", rewarded_panel=c + "/Rewarded Panel"),
                comp("DesktopHostScreens", reward_card=c + "/Reward Card",
                     reward_countdown=c + "/Reward Card/Box/Countdown", toast=c + "/Toast", toast_text=c + "/Toast/Text",
                     quit_confirm=c + "/Quit Confirm", privacy_dialog=c + "/Privacy Dialog",
                     privacy_text=c + "/Privacy Dialog/Box/Text")],
            "children": [canvas(c, 900, [rewarded_panel(), reward_card(), toast(), quit_confirm(), privacy_dialog()])]}


def main():
    bm.W.write(os.path.join(HERE, "sdk_manager.json"), sdk_manager())
    return 0


if __name__ == "__main__":
    sys.exit(main())
