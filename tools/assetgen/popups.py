"""Result pop-ups, daily bonus, stores, prompts, settings, rate prompt and the lobby art."""
import math

import cairo

from gfx import (Canvas, hexc, lighten, darken, alpha, linear, radial, rrect, star_path, circle, fill_stroke,
                 shadow, glow, text, text_grad, coin, SANS)
from ui import panel, ribbon, gold_grad, INK, GOLD
from screens import full_bg, number_plate, coins_pile
from symbols import draw_booster, symbol_canvas
from stage_art import glossy_button
import layout as L


def _stars(cr, pts):
    for (x, y, s) in pts:
        star_path(cr, x, y, s, s * 0.42, 5)
        fill_stroke(cr, GOLD, INK, 0.9)


# ---------------------------------------------------------------- result pop-ups (design 250 x 180)

def freespin_bg():
    # centred at (284, 160): the number (284, 200) lands 60 below the top edge
    cv = panel(250, 200, "FREE SPINS")
    cr = cv.cr
    number_plate(cr, 125, 62, 120, 46)
    text(cr, "YOU WON", 125, 100, 12, hexc("#ffe8a0"), font=SANS, outline=INK, ow=1)
    text(cr, "FREE SPINS!", 125, 122, 16, text_grad(hexc("#ffffff"), GOLD, 122, 16), font=SANS, outline=INK, ow=1.3)
    _stars(cr, [(30, 70, 9), (220, 70, 9), (40, 130, 6), (210, 130, 6)])
    return cv


def boosters_won_bg():
    cv = panel(250, 200, "BOOSTERS", top=hexc("#1a5ad0"), bot=hexc("#0a1a5a"))
    cr = cv.cr
    number_plate(cr, 125, 62, 120, 46)
    text(cr, "YOU WON", 125, 100, 12, hexc("#e0f4ff"), font=SANS, outline=INK, ow=1)
    for x in (34, 216):
        cr.save()
        cr.translate(x - 17, 48)
        cr.scale(0.5, 0.5)
        draw_booster(cr)
        cr.restore()
    text(cr, "BOOSTERS!", 125, 122, 16, text_grad(hexc("#ffffff"), hexc("#7ad8ff"), 108, 15), font=SANS, outline=INK,
         ow=1.3)
    return cv


def total_bonus_bg():
    cv = panel(260, 170, "BONUS WIN", top=hexc("#c0202a"), bot=hexc("#4a0510"))
    cr = cv.cr
    text(cr, "THE WHEEL PAID", 130, 42, 12, hexc("#ffe8a0"), font=SANS, outline=INK, ow=1)
    coins_pile(cr, 40, 130, r=8)
    coins_pile(cr, 220, 130, r=8)
    text(cr, "TAP TO COLLECT", 130, 150, 9, (1, 1, 1, 0.85), font=SANS)
    return cv


def bonus_plate():
    cv = Canvas(150, 36)
    cr = cv.cr
    rrect(cr, 2, 2, 146, 32, 14)
    fill_stroke(cr, linear(0, 2, 0, 34, [(0, hexc("#000000", 0.9)), (1, hexc("#3a0a2a", 0.95))]), gold_grad(2, 34), 2.2)
    coin(cr, 18, 18, 10)
    return cv


def remain_freespin_bg():
    """Hangs below the top bar: only its lower part (below y 290) shows."""
    cv = Canvas(120, 60)
    cr = cv.cr
    rrect(cr, 2, -10, 116, 68, 10)
    fill_stroke(cr, linear(0, 0, 0, 58, [(0, hexc("#5a2ab0")), (1, hexc("#24105a"))]), gold_grad(0, 58), 2)
    # label sits at (160, 270): 20 left of the centre, 10 above the bottom edge + 12
    number_plate(cr, 40, 50, 30, 18)
    text(cr, "FREE SPINS", 86, 46, 8, GOLD, font=SANS, outline=INK, ow=0.8)
    text(cr, "LEFT", 86, 54, 7, (1, 1, 1, 0.9), font=SANS)
    return cv


def levelup_bg():
    w, h = 440, 270
    cv = panel(w, h, "LEVEL UP!", title_size=24)
    cr = cv.cr
    ox, oy = 284 - w / 2, 160 + h / 2   # screen of the top-left corner

    def at(x, y):
        return x - ox, oy - y
    # level badge around (181, 220)
    bx, by = at(181, 220)
    st = lambda: star_path(cr, bx, by, 64, 40, 10)
    glow(cr, st, hexc("#ffe060", 0.6), widths=(12, 6))
    st()
    fill_stroke(cr, radial(bx, by, 4, 64, [(0, hexc("#fff4b0")), (0.6, GOLD), (1, hexc("#b07a10"))]), INK, 1.6)
    circle(cr, bx, by, 36)
    fill_stroke(cr, radial(bx, by, 2, 36, [(0, hexc("#6a3ad0")), (1, hexc("#1a0a4a"))]), gold_grad(by - 36, by + 36), 2)
    text(cr, "LEVEL", bx, by + 48, 11, (1, 1, 1, 1), font=SANS, outline=INK, ow=1.1)
    gx, gy = at(359, 155)
    text(cr, "BONUS COINS", gx, gy - 36, 12, GOLD, font=SANS, outline=INK, ow=1)
    number_plate(cr, gx, gy, 130, 36)
    coin(cr, gx - 80, gy, 11)
    mx, my = at(355, 60)
    text(cr, "MAX BET", mx, my - 24, 11, GOLD, font=SANS, outline=INK, ow=1)
    number_plate(cr, mx, my, 110, 28)
    return cv


# ---------------------------------------------------------------- daily bonus

def daily_bg():
    """Hung by its bottom-left corner at (48.5, 2.5); 395 wide, so that it is centred on the five
    day cards and their amount labels (x 88 ... 404, centre 246)."""
    w, h = 395, 300
    cv = panel(w, h, "DAILY BONUS", title_size=22, top=hexc("#1a8a5a"), bot=hexc("#0a3a2a"), inset=1)
    cr = cv.cr
    text(cr, "Come back every day for a bigger gift!", w / 2, 44, 10, (1, 1, 1, 0.95), font=SANS, bold=False)
    return cv


def day_card(day, lit):
    """An 82 x 140 picture hung by its top-left corner at x 43 + 79 (day - 1); its 64-point card face
    is centred 45 points right of that corner, on the amount label (x 88 + 79 (day - 1)), and
    clears the panel's rim."""
    w, h = 82, 140
    cw = 64
    x0 = 45 - cw / 2
    cv = Canvas(w, h)
    cr = cv.cr
    col = hexc("#ffb020") if lit else hexc("#3a6ad0")

    def b():
        rrect(cr, x0, 2, cw, h - 4, 10)
    if lit:
        glow(cr, b, hexc("#ffe060", 0.9), widths=(6, 3))
    shadow(cr, b, dy=1.5)
    b()
    fill_stroke(cr, linear(0, 0, 0, h, [(0, lighten(col, 0.3)), (1, darken(col, 0.4))]),
                gold_grad(0, h) if lit else hexc("#dfe8ff"), 2)
    cx = x0 + cw / 2
    text(cr, "DAY %d" % day, cx, 16, 12, (1, 1, 1, 1), font=SANS, outline=darken(col, 0.6), ow=1.1)
    coins_pile(cr, cx, 64 - (day - 1) * 0.5, r=6 + day * 0.6)
    rrect(cr, x0 + 5, 105, cw - 10, 22, 8)
    fill_stroke(cr, linear(0, 105, 0, 127, [(0, hexc("#ffffff")), (1, hexc("#ffe8b0"))]), darken(col, 0.4), 1.2)
    if lit:
        star_path(cr, x0 + cw - 5, 12, 8, 3.5, 5)
        fill_stroke(cr, hexc("#fff4b0"), INK, 0.8)
    return cv


# ---------------------------------------------------------------- stores and prompts

def store_bg(title, head_cols, accent):
    cv = full_bg(darken(accent, 0.2), hexc("#0a0520"), 61)
    cr = cv.cr
    # the title sits below the stage's top bar (30 points), which the store slides in under
    ribbon(cr, 240, 50, 260, 36, title, 22)
    # table: rows at y = 213 - 26 i (top of the text), columns 129, 194, 265, 348
    rrect(cr, 88, 320 - 246, 340, 168, 12)
    fill_stroke(cr, hexc("#ffffff", 0.92), gold_grad(74, 242), 3)
    for i in range(5):
        y = 320 - (213 - 26 * i) - 4
        if i % 2:
            cr.rectangle(92, y, 332, 26)
            cr.set_source_rgba(*alpha(accent, 0.12))
            cr.fill()
    for (x, label) in zip((129, 194, 265, 348), head_cols):
        text(cr, label, x, 320 - 234, 9, darken(accent, 0.3), font=SANS, anchor="l")
    for i in range(5):
        y = 320 - (213 - 26 * i) + 7
        coin(cr, 112, y, 8) if "COINS" in head_cols[0] else None
        if "BOOST" in head_cols[0]:
            cr.save()
            cr.translate(112 - 35 * 0.28, y - 29 * 0.28)
            cr.scale(0.28, 0.28)
            draw_booster(cr)
            cr.restore()
    text(cr, "Every pack includes a free extra!", 258, 320 - 66, 9, hexc("#ffe8a0"), font=SANS, bold=False)
    return cv


def select_box(h):
    cv = Canvas(336, h)
    cr = cv.cr
    rrect(cr, 2, 2, 332, h - 4, 8)
    fill_stroke(cr, hexc("#ffd040", 0.25), hexc("#ff9a10"), 2.4)
    return cv


def coins_deco():
    cv = Canvas(130, 170)
    cr = cv.cr
    coins_pile(cr, 65, 60, r=16)
    for (x, y) in ((25, 20), (110, 40), (100, 10)):
        star_path(cr, x, y, 7, 2.5, 4, 0)
        cr.set_source_rgba(1, 1, 0.8, 0.9)
        cr.fill()
    return cv


def booster_deco():
    """A booster genie: the shared booster orb lifted by a swirl of energy."""
    cv = Canvas(150, 170)
    cr = cv.cr
    cr.new_path()
    # drawn right of centre: the picture's left part lies over the store's table
    cr.move_to(92, 150)
    cr.curve_to(57, 130, 127, 110, 92, 80)
    cr.set_source_rgba(*hexc("#7ad8ff", 0.8))
    cr.set_line_width(10)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()
    cr.save()
    cr.translate(92 - 35 * 1.5, 10)
    cr.scale(1.5, 1.5)
    draw_booster(cr)
    cr.restore()
    return cv


def prompt_bg(title, line1, line2, icon):
    cv = panel(400, 300, title, title_size=22)
    cr = cv.cr
    text(cr, line1, 200, 80, 14, (1, 1, 1, 1), font=SANS, outline=INK, ow=1)
    text(cr, line2, 200, 102, 11, hexc("#ffe8a0"), font=SANS, bold=False)
    if icon == "coins":
        coins_pile(cr, 200, 190, r=16)
    else:
        cr.save()
        cr.translate(200 - 35 * 1.3, 130)
        cr.scale(1.3, 1.3)
        draw_booster(cr)
        cr.restore()
    return cv


def setting_bg():
    cv = panel(260, 200, "SETTINGS")
    cr = cv.cr
    # toggles at (264, 175) sound and (379, 175) music: local x 134 and 249, y 45
    ox, oy = 284 - 130, 160 + 100
    for (x, label) in ((264, "SOUND"), (379, "MUSIC")):
        lx, ly = x - ox - 22, oy - 175
        text(cr, label, lx, ly, 11, (1, 1, 1, 1), font=SANS, outline=INK, ow=1, anchor="r")
    return cv


def autoplay_bg():
    """The autoplay panel: a caption above each row of choices (the pills are buttons of their own)."""
    w, h = L.AUTOPLAY_PANEL
    cv = panel(w, h, "AUTOPLAY")
    cr = cv.cr
    for (y, caption) in L.AUTOPLAY_ROWS:
        text(cr, caption, w / 2, y, 11, (1, 1, 1, 1), font=SANS, outline=INK, ow=1, max_w=w - 40)
    return cv


def autoplay_choice(on):
    """A blank pill for one autoplay choice (the game writes its value on it): gold when chosen."""
    w, h = L.AUTOPLAY_CHOICE
    return glossy_button(w, h, GOLD if on else hexc("#3a2a6a"), "", radius=10)


def check_box(on):
    cv = Canvas(30, 30)
    cr = cv.cr
    rrect(cr, 3, 3, 24, 24, 6)
    fill_stroke(cr, linear(0, 3, 0, 27, [(0, hexc("#ffffff")), (1, hexc("#c8d0e0"))]), gold_grad(3, 27), 2)
    if on:
        cr.move_to(8, 15)
        cr.line_to(13, 21)
        cr.line_to(23, 8)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_source_rgba(*hexc("#0a5a1a"))
        cr.set_line_width(5)
        cr.stroke_preserve()
        cr.set_source_rgba(*hexc("#30d050"))
        cr.set_line_width(3)
        cr.stroke()
    return cv


def rate_bg():
    """Centred on the screen; 532 wide so that the close button (centre x 544.3) sits on its rim."""
    w = 532
    cv = panel(w, 290, "ENJOYING THE GAME?", title_size=22)
    cr = cv.cr
    for i in range(5):
        star_path(cr, w / 2 - 100 + i * 50, 120, 20, 9, 5)
        fill_stroke(cr, radial(w / 2 - 100 + i * 50, 118, 1, 20, [(0, hexc("#fffbd0")), (1, GOLD)]), INK, 1.4)
    text(cr, "Rate us five stars and get", w / 2, 170, 15, (1, 1, 1, 1), font=SANS, outline=INK, ow=1)
    text(cr, "5000 FREE COINS!", w / 2, 196, 20, text_grad(hexc("#ffffff"), GOLD, 196, 20), font=SANS, outline=INK,
         ow=1.4)
    return cv


# ---------------------------------------------------------------- lobby

def lobby_back():
    cv = full_bg(hexc("#3a1a8a"), hexc("#0a0520"), 71)
    cr = cv.cr
    for i in range(30):
        x = (i * 97) % 568
        y = 40 + (i * 53) % 220
        circle(cr, x, y, 1 + (i % 3))
        cr.set_source_rgba(1, 0.9, 0.6, 0.3 + (i % 4) * 0.12)
        cr.fill()
    return cv


def lobby_lower():
    """Floor band below the tiles (above the scroller)."""
    cv = Canvas(568, 320)
    cr = cv.cr
    cr.rectangle(0, 270, 568, 50)
    cr.set_source(linear(0, 270, 0, 320, [(0, hexc("#1a0a3a", 0.0)), (0.35, hexc("#1a0a3a", 0.9)), (1, hexc("#0a0520"))]))
    cr.fill()
    cr.rectangle(0, 282, 568, 2)
    cr.set_source(gold_grad(282, 284))
    cr.fill()
    return cv


def lobby_middle():
    """Side curtains framing the current tile."""
    cv = Canvas(568, 320)
    cr = cv.cr
    for s in (0, 1):
        x0 = 0 if s == 0 else 568
        d = 1 if s == 0 else -1
        cr.new_path()
        cr.move_to(x0, 30)
        cr.line_to(x0 + d * 70, 30)
        cr.curve_to(x0 + d * 40, 120, x0 + d * 60, 220, x0 + d * 20, 300)
        cr.line_to(x0, 300)
        cr.close_path()
        cr.set_source(linear(x0, 0, x0 + d * 70, 0, [(0, hexc("#7a0a1a")), (0.7, hexc("#c0202a")), (1, hexc("#5a0510"))]))
        cr.fill()
        for k in range(4):
            cr.move_to(x0 + d * (12 + k * 14), 30)
            cr.curve_to(x0 + d * (8 + k * 10), 150, x0 + d * (14 + k * 8), 220, x0 + d * (6 + k * 3), 300)
            cr.set_source_rgba(0, 0, 0, 0.25)
            cr.set_line_width(2)
            cr.stroke()
    cr.rectangle(0, 28, 568, 10)
    cr.set_source(linear(0, 28, 0, 38, [(0, hexc("#c0202a")), (1, hexc("#5a0510", 0.0))]))
    cr.fill()
    return cv


def lobby_tile(th, idx, state):
    """"Level0%i_00" locked, "_01" normal, "_02" pressed: a machine cabinet front (280 x 220)."""
    w, h = 280, 220
    cv = Canvas(w, h)
    cr = cv.cr
    pressed = state == "02"
    locked = state == "00"
    off = 2 if pressed else 0

    def body():
        rrect(cr, 6, 6 + off, w - 12, h - 12, 22)
    shadow(cr, body, dy=3, a=0.55)
    body()
    fill_stroke(cr, linear(0, 0, 0, h, [(0, lighten(th["bg_top"], 0.15)), (1, th["bg_bot"])]), gold_grad(6, h - 6), 4)
    cr.save()
    body()
    cr.clip()
    from stage_art import DECOS, _rng
    cr.save()
    cr.scale(w / 568.0, h / 320.0)
    DECOS[th["key"]](cr, th, 568, 320, _rng(idx + 7))
    cr.restore()
    cr.restore()
    # three symbols in a window
    rrect(cr, 30, 60 + off, w - 60, 90, 10)
    fill_stroke(cr, th["reel"], gold_grad(60, 150), 2.4)
    for k, name in enumerate(("item_01", "wild", "item_02")):
        sc = symbol_canvas(th, name)
        cr.save()
        cr.translate(40 + k * 68, 68 + off)
        cr.scale(68 / 70.0 * 0.95, 0.95 * 68 / 62.0 * 0.92)
        cr.scale(0.5, 0.5)
        cr.set_source_surface(sc.surface, 0, 0)
        cr.paint()
        cr.restore()
    ribbon(cr, w / 2, 34 + off, w - 70, 32, th["title"], 17, col=th["accent2"] if th["key"] != "candy" else hexc("#e0308a"))
    text(cr, "MACHINE %d" % (idx + 1), w / 2, 175 + off, 11, (1, 1, 1, 0.9), font=SANS, outline=INK, ow=1)
    if locked:
        body()
        cr.set_source_rgba(0, 0, 0, 0.55)
        cr.fill()
        # padlock
        cx, cy = w / 2, 108
        cr.new_path()
        cr.arc(cx, cy - 6, 16, math.pi, 0)
        cr.set_source_rgba(*hexc("#c8ccd8"))
        cr.set_line_width(7)
        cr.stroke()
        rrect(cr, cx - 24, cy - 6, 48, 40, 6)
        fill_stroke(cr, gold_grad(cy - 6, cy + 34), INK, 1.6)
        circle(cr, cx, cy + 10, 4)
        cr.set_source_rgba(*INK)
        cr.fill()
        unlock = (1, 3, 5, 7, 10, 13)[idx]
        text(cr, "UNLOCKS AT LEVEL %d" % unlock, cx, 196, 12, GOLD, font=SANS, outline=INK, ow=1.2)
    else:
        text(cr, "TAP TO PLAY", w / 2, 196 + off, 12, GOLD, font=SANS, outline=INK, ow=1.2)
    if pressed:
        body()
        cr.set_source_rgba(0, 0, 0, 0.15)
        cr.fill()
    return cv


def lobby_lamps(frame):
    """Bulbs round the tile; the two frames light alternate bulbs."""
    w, h = 280, 220
    cv = Canvas(w, h)
    cr = cv.cr
    pts = []
    n_top = 12
    for i in range(n_top):
        x = 22 + i * (w - 44) / (n_top - 1)
        pts += [(x, 9), (x, h - 9)]
    for i in range(1, 8):
        y = 9 + i * (h - 18) / 8
        pts += [(9, y), (w - 9, y)]
    for k, (x, y) in enumerate(pts):
        on = (k // 2 + frame) % 2 == 0
        if on:
            circle(cr, x, y, 5.5)
            cr.set_source(radial(x, y, 0, 5.5, [(0, (1, 1, 0.8, 0.9)), (1, (1, 0.8, 0.2, 0))]))
            cr.fill()
        circle(cr, x, y, 2.6)
        fill_stroke(cr, radial(x - 0.7, y - 0.7, 0, 2.6, [(0, (1, 1, 0.95, 1)), (1, hexc("#ffc020"))]) if on
                    else hexc("#7a5a20"), INK, 0.6)
    return cv


def collect_button(state):
    col = dict(on=hexc("#22b04a"), off=hexc("#168a36"), gray=hexc("#7a7a7a"))[state]
    return glossy_button(76, 26, col, "COLLECT", state == "off", radius=10, font_size=12, disabled=state == "gray")


def timer_box():
    cv = Canvas(70, 22)
    cr = cv.cr
    rrect(cr, 1, 1, 68, 20, 9)
    fill_stroke(cr, linear(0, 0, 0, 22, [(0, hexc("#000000", 0.9)), (1, hexc("#2a1a5a", 0.95))]), gold_grad(0, 22), 1.4)
    return cv
