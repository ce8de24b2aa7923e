#!/usr/bin/python3
"""quorrel asset generator: draws every picture, synthesises every sound, writes the position
tables, the manifest and the contact sheet.  Deterministic: running it twice gives the same bytes.

Usage: /usr/bin/python3 tools/assetgen/assetgen.py [--no-sound] [--only-sound]
(run from anywhere; output goes to <repo>/res, <repo>/docs and tools/assetgen/manifest.txt)
"""
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

from gfx import write_png, hexc  # noqa: E402
from themes import THEMES  # noqa: E402
import symbols  # noqa: E402
import stage_art  # noqa: E402
import lines  # noqa: E402
import ui  # noqa: E402
import screens  # noqa: E402
import popups  # noqa: E402
import layout  # noqa: E402

IMG = "res/images/iphone_retina"
OTH = IMG + "/Others"
STG = IMG + "/Stage"

# The twelve symbols of every machine in the order of their pay values (five, four, three, two).
PAYS = [(1200, 200, 50, 7), (600, 150, 30, 5), (400, 100, 30, 5), (200, 80, 20), (150, 60, 20), (120, 50, 15),
        (70, 30, 10), (50, 20, 5)]


class Registry:
    def __init__(self):
        self.items = []  # (relative path, builder, group)

    def add(self, folder, name, build, group):
        self.items.append((folder + "/" + name, build, group))


def hd(name):
    return name + "-hd.png"


def staged(name, tag):
    return "%s_%s-hd.png" % (name, tag)


def build_registry():
    R = Registry()
    B = ui.button
    # ---------------------------------------------------------- top bar and stage extras (shared)
    g = "shared"
    f = OTH + "/StageOtherBtns"
    R.add(f, "topbar_568.png", ui.top_bar, g)
    R.add(f, "coin_background.png", lambda: ui.value_box(90, 302, "coin"), g)
    R.add(f, "booster_background.png", lambda: ui.value_box(90, 302, "booster"), g)
    R.add(f, "level_background.png", lambda: ui.value_box(104, 301, "level"), g)
    R.add(f, "free_coin.png", lambda: ui.small_icon_button(52, 22, "coin"), g)
    R.add(f, "free_booster.png", lambda: ui.small_icon_button(52, 22, "booster"), g)
    R.add(f, "paytable.png", lambda: ui.small_icon_button(30, 22, "paytable"), g)
    R.add(f, "home.png", lambda: ui.small_icon_button(30, 22, "home"), g)
    R.add(f, hd("ThemeTopStar"), ui.theme_star, g)
    R.add(f, hd("Top_levelbar_01"), lambda: ui.level_bar(False), g)
    R.add(f, hd("Top_levelbar_02"), lambda: ui.level_bar(True), g)
    R.add(f, "Button_Free_Coins_Bottom-hd.png",
          lambda: B(76, 40, ui.GREEN, "FREE", radius=12, font_size=15, sub="COINS BY VIDEO"), g)
    R.add(f, hd("btn_double_up_normal"), lambda: B(*layout.DOUBLE_UP_SIZE, ui.ORANGE, "DOUBLE UP", radius=10,
                                                   font_size=12), g)
    R.add(f, hd("btn_double_up_press"), lambda: B(*layout.DOUBLE_UP_SIZE, ui.ORANGE, "DOUBLE UP", True, radius=10,
                                                  font_size=12), g)
    R.add(f, hd("btn_auto_normal"), lambda: B(*layout.AUTO_SIZE, hexc("#2a7ae0"), "", radius=10), g)
    R.add(f, hd("btn_auto_press"), lambda: B(*layout.AUTO_SIZE, hexc("#2a7ae0"), "", True, radius=10), g)
    R.add(f, hd("bg_autoplay"), popups.autoplay_bg, g)
    R.add(f, hd("btn_autoplay_choice_off"), lambda: popups.autoplay_choice(False), g)
    R.add(f, hd("btn_autoplay_choice_on"), lambda: popups.autoplay_choice(True), g)
    R.add(f, hd("btn_autoplay_start_normal"), lambda: B(110, 30, ui.GREEN, "START", radius=12, font_size=15), g)
    R.add(f, hd("btn_autoplay_start_press"), lambda: B(110, 30, ui.GREEN, "START", True, radius=12,
                                                       font_size=15), g)
    R.add(f, hd("coin_effect"), lambda: screens.coin_frame(1), g)
    R.add(f, "BG_mask-568h@2x.png", lambda: ui.shade(0.7), g)
    R.add(f, hd("bg_popup_rate_2"), lambda: ui.shade(0.55), g)
    R.add(f, hd("BT_close01"), lambda: ui.close_button(False), g)
    R.add(f, hd("BT_close02"), lambda: ui.close_button(True), g)
    R.add(OTH + "/Booster", hd("booster"), lambda: symbols.symbol_canvas(None, "booster"), "shared")
    R.add(OTH + "/Paytable", "BG_paytable-568h@2x.png",
          lambda: screens.paytable_bg([list(zip((5, 4, 3, 2), p)) for p in PAYS]), g)
    R.add(OTH + "/Paytable", "BG_paylines-568h@2x.png", screens.paylines_bg, g)
    R.add(OTH + "/Paytable", hd("BT_paynext01"), lambda: screens.page_arrow(True, False), g)
    R.add(OTH + "/Paytable", hd("BT_paynext02"), lambda: screens.page_arrow(True, True), g)
    R.add(OTH + "/Paytable", hd("BT_payprev01"), lambda: screens.page_arrow(False, False), g)
    R.add(OTH + "/Paytable", hd("BT_payprev02"), lambda: screens.page_arrow(False, True), g)
    # ---------------------------------------------------------- bonus wheel
    g = "bonus wheel"
    f = OTH + "/BonusWheel"
    R.add(f, "BonusWheelback-568h@2x.png", screens.wheel_back, g)
    R.add(f, hd("wheel_01"), screens.wheel_disc, g)
    R.add(f, hd("wheeltop"), screens.wheel_top, g)
    R.add(f, hd("pin"), screens.wheel_pin, g)
    # the button face sits in the upper part of its picture, so that it ends on the top edge of the
    # prize box (label at 416, 17) instead of covering the prize
    R.add(f, hd("BT_spin01"), lambda: _lifted(62, 28, B(62, 20, ui.GREEN, "SPIN", radius=9, font_size=14)), g)
    R.add(f, hd("BT_spin02"), lambda: _lifted(62, 28, B(62, 20, ui.GREEN, "SPIN", True, radius=9, font_size=14)), g)
    R.add(f, hd("BT_stop01"), lambda: screens.hub_button("STOP", False, ui.RED), g)
    R.add(f, hd("BT_stop02"), lambda: screens.hub_button("STOP", True, ui.RED), g)
    # ---------------------------------------------------------- double up
    g = "double up"
    f = OTH + "/NewResources/DoubleUp"
    R.add(f, hd("doubleup_bg"), lambda: screens.full_bg(hexc("#0a6a3a"), hexc("#022a12"), 81), g)
    R.add(f, hd("top_banner"), lambda: _banner("DOUBLE UP", 300, 46), g)
    R.add(f, hd("instruction_2x"), lambda: _caption("GUESS THE COLOUR - WIN x2", 300, 24), g)
    R.add(f, hd("instruction_4x"), lambda: _caption("GUESS THE SUIT - WIN x4", 300, 24), g)
    R.add(f, hd("deck"), _deck, g)
    for kind in ("back", "black_1", "black_2", "red_1", "red_2"):
        R.add(f, hd("card_big_" + kind), lambda k=kind: screens.card(k, 80, 112), g)
        R.add(f, hd("card_small_" + kind), lambda k=kind: screens.card(k, 36, 50), g)
    R.add(f, hd("bg_youwin"), lambda: _youwin(), g)
    R.add(f, hd("bg_bot_panel"), _bot_panel, g)
    R.add(f, hd("btn_take_normal"), lambda: B(100, 32, ui.ORANGE, "TAKE WIN", radius=12, font_size=14), g)
    R.add(f, hd("btn_take_press"), lambda: B(100, 32, ui.ORANGE, "TAKE WIN", True, radius=12, font_size=14), g)
    R.add(f, hd("btn_info_normal"), lambda: B(30, 30, ui.BLUE, "?", radius=15, font_size=18), g)
    R.add(f, hd("btn_info_press"), lambda: B(30, 30, ui.BLUE, "?", True, radius=15, font_size=18), g)
    R.add(f, hd("btn_2x_unselect"), lambda: B(70, 26, hexc("#6a6a7a"), "x2", radius=10, font_size=15), g)
    R.add(f, hd("btn_2x_select"), lambda: B(70, 26, ui.ORANGE, "x2", radius=10, font_size=15), g)
    R.add(f, hd("btn_4x_unselect"), lambda: B(70, 26, hexc("#6a6a7a"), "x4", radius=10, font_size=15), g)
    R.add(f, hd("btn_4x_select"), lambda: B(70, 26, ui.ORANGE, "x4", radius=10, font_size=15), g)
    for colour in ("black", "red"):
        for st in ("normal", "press"):
            R.add(f, hd("btn_%s_%s" % (colour, st)),
                  lambda c=colour, s=st: screens.choice_button(90, 32, c + "_1", s == "press", c.upper()), g)
    for kind in ("black_1", "black_2", "red_1", "red_2"):
        for st in ("normal", "press"):
            R.add(f, hd("btn_small_%s_%s" % (kind, st)),
                  lambda k=kind, s=st: screens.choice_button(42, 32, k, s == "press"), g)
    R.add(f, hd("too_bad"), _too_bad, g)
    R.add(f, hd("doubleup_info"), _doubleup_info, g)
    R.add(OTH + "/NewResources", hd("btn_close"), lambda: ui.close_button(False), g)
    # ---------------------------------------------------------- big win
    g = "big win"
    f = OTH + "/BigWinAnimation"
    R.add(f, hd("bigwin_background"), screens.bigwin_background, g)
    R.add(f, hd("bigwin_Bg"), screens.bigwin_rays, g)
    R.add(f, hd("bigwin_bigwin"), screens.bigwin_title, g)
    for i in range(1, 9):
        R.add(f, hd("bigwin_coin%d" % i), lambda i=i: screens.coin_frame(i), g)
    # ---------------------------------------------------------- result pop-ups
    g = "pop-ups"
    R.add(OTH + "/FreeSpinScreen", hd("Bg_FreeSpin"), popups.freespin_bg, g)
    R.add(OTH + "/FreeSpinScreen", hd("BT_connect01"), lambda: B(120, 32, ui.BLUE, "SHARE", radius=12, font_size=15), g)
    R.add(OTH + "/FreeSpinScreen", hd("BT_connect02"),
          lambda: B(120, 32, ui.BLUE, "SHARE", True, radius=12, font_size=15), g)
    R.add(OTH + "/FreeSpinScreen", hd("nb_freespins"),
          lambda: ui.char_map(34, 42, "0123456789", hexc("#fffbd0"), hexc("#ffb020"), hexc("#6a2a00")), g)
    R.add(OTH + "/BoosterWonScreen", hd("BG_freeboosters"), popups.boosters_won_bg, g)
    R.add(OTH + "/TotalBonusScreen", hd("BG_totalbonus"), popups.total_bonus_bg, g)
    R.add(OTH + "/TotalBonusScreen", hd("BT_bonus01"), popups.bonus_plate, g)
    R.add(OTH + "/RemainedFreeSpinScreen", hd("bg_remainFreeSpin"), popups.remain_freespin_bg, g)
    R.add(OTH + "/RemainedFreeSpinScreen", hd("freespinLabel"),
          lambda: ui.char_map(13, 16, "0123456789", hexc("#ffffff"), hexc("#e0e8ff"), hexc("#1a0a4a"), 1.2), g)
    f = OTH + "/LevelCompleteScreen"
    R.add(f, hd("BG_Levelup"), popups.levelup_bg, g)
    R.add(f, hd("nb_level"), lambda: ui.char_map(37, 44, "0123456789", hexc("#ffffff"), hexc("#ffd040"), hexc("#3a1a00")), g)
    R.add(f, hd("nb_score"), lambda: ui.char_map(20, 25, "0123456789", hexc("#fffbd0"), hexc("#ffb020"), hexc("#3a1a00")), g)
    R.add(f, hd("BT_next01"), lambda: B(110, 34, ui.GREEN, "NEXT", radius=13, font_size=17), g)
    R.add(f, hd("BT_next02"), lambda: B(110, 34, ui.GREEN, "NEXT", True, radius=13, font_size=17), g)
    # ---------------------------------------------------------- daily bonus
    g = "daily bonus"
    f = OTH + "/DailyBonusScreen"
    R.add(f, hd("bg_bonus"), popups.daily_bg, g)
    for d in range(1, 6):
        R.add(f, hd("day0%d_01" % d), lambda d=d: popups.day_card(d, False), g)
        R.add(f, hd("day0%d_02" % d), lambda d=d: popups.day_card(d, True), g)
    # hung by its top-left corner at (189.3, 50): 114 wide to stand centred under the cards (x 246)
    R.add(f, hd("bt_collectbonus1"), lambda: B(114, 38, ui.GREEN, "COLLECT", radius=14, font_size=18), g)
    R.add(f, hd("bt_collectbonus2"), lambda: B(114, 38, ui.GREEN, "COLLECT", True, radius=14, font_size=18), g)
    # ---------------------------------------------------------- stores and prompts
    g = "stores"
    f = OTH + "/NoMoneyScreen"
    R.add(f, hd("BG_nomoney"), lambda: popups.prompt_bg("OUT OF COINS", "You need more coins to spin.",
                                                        "Visit the coin store for a top-up.", "coins"), g)
    R.add(f, hd("BT_buycoins01"), lambda: B(150, 36, ui.GREEN, "BUY COINS", radius=14, font_size=16), g)
    R.add(f, hd("BT_buycoins02"), lambda: B(150, 36, ui.GREEN, "BUY COINS", True, radius=14, font_size=16), g)
    f = OTH + "/NoMoreBoosters"
    R.add(f, hd("BG_booster"), lambda: popups.prompt_bg("OUT OF BOOSTERS", "Not enough boosters for this stake.",
                                                        "Lower the booster stake or get more.", "booster"), g)
    R.add(f, hd("BT_buybooster01"), lambda: B(150, 36, ui.BLUE, "BUY BOOSTERS", radius=14, font_size=15), g)
    R.add(f, hd("BT_buybooster02"), lambda: B(150, 36, ui.BLUE, "BUY BOOSTERS", True, radius=14, font_size=15), g)
    f = OTH + "/CoinStoreScreen"
    R.add(f, "BG_coin-568h@2x.png", lambda: popups.store_bg("COIN STORE", ("COINS", "FREE", "TOTAL", "PRICE"),
                                                             hexc("#c08a10")), g)
    R.add(f, hd("BG_coins01"), popups.coins_deco, g)
    R.add(f, hd("select box"), lambda: popups.select_box(34), g)
    R.add(f, hd("BT_buy1"), lambda: B(90, 36, ui.GREEN, "BUY", radius=14, font_size=18), g)
    R.add(f, hd("BT_buy2"), lambda: B(90, 36, ui.GREEN, "BUY", True, radius=14, font_size=18), g)
    f = OTH + "/CoinBooster"
    R.add(f, "BG_boosterMain-568h@2x.png",
          lambda: popups.store_bg("BOOSTER STORE", ("BOOSTERS", "FREE", "TOTAL", "PRICE"), hexc("#2a6ad0")), g)
    R.add(f, hd("BG_boosterWoman"), popups.booster_deco, g)
    R.add(f, hd("BG_boosterSel"), lambda: popups.select_box(32), g)
    R.add(f, hd("BT_buybooster1"), lambda: B(110, 36, ui.BLUE, "BUY", radius=14, font_size=18), g)
    R.add(f, hd("BT_buybooster2"), lambda: B(110, 36, ui.BLUE, "BUY", True, radius=14, font_size=18), g)
    # ---------------------------------------------------------- settings and rate
    g = "settings"
    f = OTH + "/SettingScreen"
    R.add(f, hd("BT_setting01"), lambda: B(96, 30, hexc("#6a4ad0"), "SETTINGS", radius=12, font_size=13), g)
    R.add(f, hd("BT_setting02"), lambda: B(96, 30, hexc("#6a4ad0"), "SETTINGS", True, radius=12, font_size=13), g)
    R.add(f, hd("BG_setting"), popups.setting_bg, g)
    R.add(f, hd("check01"), lambda: popups.check_box(False), g)
    R.add(f, hd("check02"), lambda: popups.check_box(True), g)
    for base, label, col in (("BT_rategame", "RATE GAME", ui.ORANGE), ("BT_freecoins", "FREE COINS", ui.GREEN),
                             ("BT_moregames", "MORE GAMES", ui.BLUE)):
        for k in (1, 2):
            R.add(f, hd("%s0%d" % (base, k)), lambda l=label, c=col, k=k: B(110, 30, c, l, k == 2, radius=12,
                                                                             font_size=13), g)
    f = OTH + "/NewResources"
    R.add(f, hd("bg_popup_rate"), popups.rate_bg, g)
    R.add(f, hd("btn_rate_normal"), lambda: B(150, 38, ui.ORANGE, "RATE NOW", radius=15, font_size=18), g)
    R.add(f, hd("btn_rate_press"), lambda: B(150, 38, ui.ORANGE, "RATE NOW", True, radius=15, font_size=18), g)
    # ---------------------------------------------------------- lobby
    g = "lobby"
    f = OTH + "/SelectThemeScreen"
    R.add(f, "BG_main02-568h@2x.png", popups.lobby_back, g)
    R.add(f, "BG_main03-568h@2x.png", popups.lobby_lower, g)
    R.add(f, "BG_main01-568h@2x.png", popups.lobby_middle, g)
    for i, th in enumerate(THEMES):
        for st in ("00", "01", "02"):
            R.add(f, hd("Level0%d_%s" % (i + 1, st)), lambda th=th, i=i, st=st: popups.lobby_tile(th, i, st), g)
    R.add(f, hd("Level_lamp00"), lambda: popups.lobby_lamps(0), g)
    R.add(f, hd("Level_lamp01"), lambda: popups.lobby_lamps(1), g)
    R.add(f, hd("ThemeCollect_on"), lambda: popups.collect_button("on"), g)
    R.add(f, hd("ThemeCollect_off"), lambda: popups.collect_button("off"), g)
    R.add(f, hd("ThemeCollect_gray"), lambda: popups.collect_button("gray"), g)
    R.add(f, "bg_bonus.png", popups.timer_box, g)
    # ---------------------------------------------------------- machines
    for i, th in enumerate(THEMES):
        tag = th["tag"]
        g = "machine %d" % (i + 1)
        base = STG + "/Stage_%d" % (i + 1)
        R.add(base + "/Layer", staged("BG_scenes02", tag), lambda th=th, i=i: stage_art.background(th, i), g)
        R.add(base + "/Layer", staged("BG_scenes01_4", tag), lambda th=th, i=i: stage_art.frame(th, i), g)
        R.add(base, staged("BT_spinhold01", tag), lambda th=th: stage_art.spin_button(th, False), g)
        R.add(base, staged("BT_spinhold02", tag), lambda th=th: stage_art.spin_button(th, True), g)
        R.add(base, staged("BT_maxline01", tag), lambda th=th: stage_art.maxline_button(th, False), g)
        R.add(base, staged("BT_maxline02", tag), lambda th=th: stage_art.maxline_button(th, True), g)
        for plus, nm in ((False, "BT_minus"), (True, "BT_plus")):
            R.add(base, staged(nm + "01", tag), lambda th=th, p=plus: stage_art.step_button(th, p, False), g)
            R.add(base, staged(nm + "02", tag), lambda th=th, p=plus: stage_art.step_button(th, p, True), g)
        for k in range(1, 9):
            R.add(base + "/Symbols", staged("item_0%d" % k, tag),
                  lambda th=th, k=k: symbols.symbol_canvas(th, "item_0%d" % k), g)
        for sp in ("wild", "scatter", "bonus"):
            R.add(base + "/Symbols/" + sp, staged(sp, tag), lambda th=th, sp=sp: symbols.symbol_canvas(th, sp), g)
        stage = lines.read_stage(os.path.join(ROOT, "res/stageinfo/%s_info.plist" % tag))
        for p in range(1, stage["M"] + 1):
            R.add(base + "/Line_Frame", staged("Line %02d" % p, tag),
                  lambda st=stage, p=p: lines.line_picture(st, p)[0], g)
        seen = set()
        for side, _, t, img, _ in lines.side_buttons(stage):
            for suffix, lit in (("_02", True), ("_00", False)):
                nm = staged(img + suffix, tag)
                if nm in seen:
                    continue
                seen.add(nm)
                R.add(base + "/Line_Frame", nm, lambda s=side, t=t, lit=lit: lines.side_button_picture(s, t, lit), g)
    return R


# ---------------------------------------------------------------- small composite pieces

def _lifted(w, h, inner):
    """A w x h picture holding `inner` at its top-left corner, the rest transparent."""
    from gfx import Canvas
    cv = Canvas(w, h)
    cv.cr.save()
    cv.cr.scale(0.5, 0.5)
    cv.cr.set_source_surface(inner.surface, 0, 0)
    cv.cr.paint()
    cv.cr.restore()
    return cv


def _banner(label, w, h):
    from gfx import Canvas
    cv = Canvas(w, h)
    ui.ribbon(cv.cr, w / 2, h / 2, w - 40, h - 10, label, h * 0.5)
    return cv


def _caption(label, w, h):
    from gfx import Canvas, rrect, text, fill_stroke
    cv = Canvas(w, h)
    rrect(cv.cr, 1, 1, w - 2, h - 2, h / 2 - 1)
    fill_stroke(cv.cr, hexc("#000000", 0.55), hexc("#ffd040", 0.8), 1.2)
    text(cv.cr, label, w / 2, h / 2, h * 0.52, hexc("#fff4c0"), font="DejaVu Sans", max_w=w - 20)
    return cv


def _deck():
    from gfx import Canvas, rrect, fill_stroke, linear
    cv = Canvas(100, 132)
    cr = cv.cr
    rrect(cr, 2, 2, 96, 128, 12)
    fill_stroke(cr, linear(0, 0, 0, 132, [(0, hexc("#0a4a2a", 0.9)), (1, hexc("#021a0a", 0.9))]), hexc("#ffd040"), 2.4)
    rrect(cr, 8, 8, 84, 116, 8)
    cr.set_source_rgba(1, 0.85, 0.3, 0.5)
    cr.set_line_width(1)
    cr.set_dash([3, 2])
    cr.stroke()
    return cv


def _youwin():
    from gfx import rrect, fill_stroke, text
    cv = ui.panel(130, 100, None, r=12)
    # the amount label sits 15 points above the panel centre
    text(cv.cr, "YOU WIN", 65, 14, 11, hexc("#ffe27a"), font="DejaVu Sans", outline=ui.INK, ow=1)
    rrect(cv.cr, 15, 23, 100, 24, 10)
    fill_stroke(cv.cr, hexc("#000000", 0.6), hexc("#ffd040", 0.8), 1.2)
    return cv


def _bot_panel():
    from gfx import Canvas, linear, rrect, fill_stroke
    cv = Canvas(568, 42)
    cr = cv.cr
    rrect(cr, 0, 0, 568, 50, 12)
    fill_stroke(cr, linear(0, 0, 0, 42, [(0, hexc("#3a2a1a")), (1, hexc("#120a05"))]), ui.gold_grad(0, 42), 2.4)
    return cv


def _too_bad():
    from gfx import Canvas, linear, text, text_grad
    cv = Canvas(568, 80)
    cr = cv.cr
    cr.rectangle(0, 8, 568, 64)
    cr.set_source(linear(0, 8, 0, 72, [(0, hexc("#e0302a", 0.95)), (1, hexc("#6a0510", 0.95))]))
    cr.fill()
    for y in (8, 70):
        cr.rectangle(0, y, 568, 2.5)
        cr.set_source(ui.gold_grad(y, y + 2.5))
        cr.fill()
    text(cr, "TOO BAD!", 284, 40, 40, text_grad(hexc("#ffffff"), hexc("#ffd0c0"), 40, 40), font="DejaVu Sans",
         outline=hexc("#3a0005"), ow=3, shadow_a=0.4)
    return cv


def _doubleup_info():
    from gfx import text
    cv = ui.panel(520, 260, "HOW TO PLAY", title_size=18)
    cr = cv.cr
    rows = ["Double up any win outside free spins.", "",
            "x2 mode: guess the colour of the card, red or black.", "A right guess doubles the amount.", "",
            "x4 mode: guess the exact suit.", "A right guess multiplies the amount by four.", "",
            "Take the win at any time. A wrong guess loses the", "double-up gain; the spin's own win is always kept."]
    for k, ln in enumerate(rows):
        text(cr, ln, 40, 58 + k * 17, 12, (1, 1, 1, 1), font="DejaVu Sans", bold=False, anchor="l")
    return cv


# ---------------------------------------------------------------- outputs

def write_position_tables():
    for th in THEMES:
        tag = th["tag"]
        stage = lines.read_stage(os.path.join(ROOT, "res/stageinfo/%s_info.plist" % tag))
        tab = lines.position_table(stage)
        with open(os.path.join(ROOT, "res/stageinfo/%s_pts.plist" % tag), "wb") as f:
            plistlib.dump(tab, f, fmt=plistlib.FMT_XML, sort_keys=True)


def check_wheel():
    """The prize under the pin at every resting angle 18 k, as the wheel's lookup computes it,
    must be the prize drawn on the sector that the rotation brings under the pin."""
    for k in range(20):
        alpha = float(18 * k)
        t = (alpha - 9 + 360) % 360
        band = int(t // 18) if t < 342 else 19
        # clockwise rotation by alpha brings the sector drawn alpha degrees anticlockwise of the top
        j = (-k) % 20
        assert screens.wheel_sector_prize(j) == screens.WHEEL_PRIZES[band], (k, band)


def main(argv):
    check_wheel()
    do_img = "--only-sound" not in argv
    do_snd = "--no-sound" not in argv
    manifest = []
    if do_img:
        reg = build_registry()
        sheet_items = []
        for rel, build, group in reg.items:
            path = os.path.join(ROOT, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            cv = build()
            write_png(path, cv.rgba_array())
            sheet_items.append((rel, group, cv))
            manifest.append(rel)
        write_position_tables()
        manifest += ["res/stageinfo/%s_pts.plist" % th["tag"] for th in THEMES]
        import contact
        contact.write_sheet(os.path.join(ROOT, "docs/contact_sheet.png"), sheet_items)
        import app_icon
        app_icon.main()  # the desktop icon (not asked for by the game, so not in the manifest)
    if do_snd:
        import sounds
        manifest += sounds.write_all(ROOT)
    if do_img and do_snd:
        with open(os.path.join(HERE, "manifest.txt"), "w") as f:
            f.write("# Every asset the game asks for, as <folder under the repository>/<file name>.\n")
            f.write("# Written by tools/assetgen/assetgen.py; checked by tests/Classes/app/AssetManifestTest.cpp.\n")
            for rel in manifest:
                f.write(rel + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
