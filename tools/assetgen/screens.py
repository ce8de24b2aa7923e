"""Pop-ups and feature screens: bonus wheel, double-up cards, big win, result pop-ups, daily bonus,
stores, prompts, settings, rate prompt and the paytable artwork."""
import math

import cairo

from gfx import (Canvas, hexc, lighten, darken, alpha, linear, radial, rrect, star_path, circle, ellipse,
                 poly, fill_stroke, shadow, text, text_grad, coin, paint_grain, SANS, SERIF)
from ui import panel, ribbon, gold_grad, button, INK, GOLD, PANEL_TOP, PANEL_BOT

WHEEL_PRIZES = [20, 800, 200, 1000, 100, 20, 50, 600, 50, 200, 400, 20, 650, 400, 50, 400, 100, 800, 200, 100]
WHEEL_R = 92        # disc radius (design points)
WHEEL_C = (276, 138)


def full_bg(top, bot, seed, rays=True):
    cv = Canvas(568, 320)
    cr = cv.cr
    cr.rectangle(0, 0, 568, 320)
    cr.set_source(linear(0, 0, 0, 320, [(0, top), (1, bot)]))
    cr.fill()
    if rays:
        cr.save()
        cr.translate(284, 150)
        for i in range(20):
            cr.new_path()
            cr.move_to(0, 0)
            cr.arc(0, 0, 600, i * math.pi / 10, i * math.pi / 10 + math.pi / 20)
            cr.close_path()
            cr.set_source_rgba(1, 1, 1, 0.05)
            cr.fill()
        cr.restore()
    paint_grain(cv, seed, 0.03)
    return cv


# ---------------------------------------------------------------- bonus wheel

def wheel_sector_prize(j):
    """Prize drawn on the sector centred j * 18 degrees clockwise from the top (wheel at rest, angle 0).
    Turning the disc clockwise by 18 k brings the sector k steps counter-clockwise under the pin,
    which must carry band (k + 19) mod 20."""
    k = (-j) % 20
    return WHEEL_PRIZES[(k + 19) % 20]


def wheel_disc():
    r = WHEEL_R
    d = 2 * r + 4
    cv = Canvas(d, d)
    cr = cv.cr
    c = d / 2
    cols = [hexc("#e0202a"), hexc("#ffb020"), hexc("#2a7ae0"), hexc("#20b040"), hexc("#a030d0")]
    for j in range(20):
        a0 = -math.pi / 2 + math.radians(j * 18 - 9)
        a1 = a0 + math.radians(18)
        prize = wheel_sector_prize(j)
        col = hexc("#1a1a1a") if prize == 1000 else cols[j % 5]
        cr.new_path()
        cr.move_to(c, c)
        cr.arc(c, c, r, a0, a1)
        cr.close_path()
        fill_stroke(cr, radial(c, c, 10, r, [(0, lighten(col, 0.35)), (0.85, col), (1, darken(col, 0.35))]),
                    hexc("#fff4c0"), 1.2)
        cr.save()
        cr.translate(c, c)
        cr.rotate(math.radians(j * 18))
        s = str(prize)
        cr.translate(0, -r * 0.62)
        # numbers read from the hub outwards on the right half, from the rim inwards on the left
        cr.rotate(-math.pi / 2 if j * 18 <= 180 else math.pi / 2)
        text(cr, s, 0, 0, 14 if len(s) < 4 else 12.5, hexc("#ffd84a") if prize == 1000 else (1, 1, 1, 1),
             font=SANS, outline=INK, ow=1.3, max_w=r * 0.62)
        cr.restore()
    circle(cr, c, c, r)
    cr.set_source_rgba(*INK)
    cr.set_line_width(2)
    cr.stroke()
    circle(cr, c, c, r * 0.3)
    fill_stroke(cr, radial(c, c, 2, r * 0.3, [(0, hexc("#fff4b0")), (1, hexc("#b07a10"))]), INK, 1.5)
    return cv


def wheel_top():
    """The rim laid over the disc, with bulbs."""
    R = WHEEL_R + 10
    d = 2 * R + 4
    cv = Canvas(d, d)
    cr = cv.cr
    c = d / 2
    circle(cr, c, c, R)
    circle(cr, c, c, WHEEL_R - 1)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(cr, radial(c, c, WHEEL_R - 2, R, [(0, hexc("#8a5a08")), (0.4, hexc("#ffe27a")), (1, hexc("#b07a10"))]),
                INK, 1.4)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(20):
        a = math.radians(i * 18)
        x, y = c + math.sin(a) * (WHEEL_R + 5), c - math.cos(a) * (WHEEL_R + 5)
        circle(cr, x, y, 2.6)
        fill_stroke(cr, radial(x - 0.8, y - 0.8, 0, 2.6, [(0, (1, 1, 0.9, 1)), (1, hexc("#ffb020"))]) if i % 2 == 0
                    else radial(x, y, 0, 2.6, [(0, (1, 1, 1, 1)), (1, hexc("#ff5a3a"))]), INK, 0.6)
    return cv


def wheel_pin():
    cv = Canvas(14, 26)
    cr = cv.cr
    shape = lambda: poly(cr, [(1, 2), (13, 2), (13, 10), (7, 25), (1, 10)])
    shadow(cr, shape, dy=1)
    shape()
    fill_stroke(cr, linear(1, 0, 13, 0, [(0, hexc("#a00010")), (0.45, hexc("#ff6a5a")), (1, hexc("#7a0008"))]), INK, 1.2)
    circle(cr, 7, 7, 2.5)
    fill_stroke(cr, gold_grad(4, 10), INK, 0.8)
    return cv


def wheel_back():
    """"BonusWheelback-568h@2x.png": opaque except the disc and the prize label window."""
    cv = full_bg(hexc("#7a1a9a"), hexc("#1a0530"), 41)
    cr = cv.cr
    cx, cy = WHEEL_C[0], 320 - WHEEL_C[1]
    # title
    ribbon(cr, 150, 40, 220, 34, "BONUS WHEEL", 22)
    text(cr, "Press SPIN, then STOP", 150, 72, 11, hexc("#ffe8a0"), font=SANS, outline=INK, ow=1)
    text(cr, "to win up to 1000 x!", 150, 88, 11, hexc("#ffe8a0"), font=SANS, outline=INK, ow=1)
    for (x, y, s) in ((60, 150, 18), (500, 70, 14), (520, 160, 10), (40, 260, 12), (470, 230, 9)):
        star_path(cr, x, y, s, s * 0.42, 5)
        fill_stroke(cr, GOLD, INK, 1)
    # label plate (frame only, window open)
    # (its top edge stays below the face of the spin button, which stands on it)
    lx, ly = 416, 320 - 17
    rrect(cr, lx - 32, ly - 10, 64, 23, 10)
    fill_stroke(cr, gold_grad(ly - 10, ly + 13))
    text(cr, "WIN", lx - 52, ly, 12, GOLD, font=SANS, outline=INK, ow=1.2)
    # holes
    cr.set_operator(cairo.OPERATOR_CLEAR)
    circle(cr, cx, cy, WHEEL_R + 2)
    cr.fill()
    rrect(cr, lx - 28, ly - 7, 56, 17, 7)
    cr.fill()
    cr.set_operator(cairo.OPERATOR_OVER)
    # the screen lays a dark plate under the prize label, seen through this window
    return cv


def hub_button(label, pressed, col):
    d = 52
    cv = Canvas(d, d)
    cr = cv.cr
    base = darken(col, 0.2) if pressed else col
    circle(cr, d / 2, d / 2 + 1.5, d / 2 - 2)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.fill()
    circle(cr, d / 2, d / 2, d / 2 - 2.5)
    fill_stroke(cr, radial(d / 2, d / 2, 2, d / 2, [(0, lighten(base, 0.5)), (0.7, base), (1, darken(base, 0.4))],
                           fx=d * 0.4, fy=d * 0.33), gold_grad(0, d), 2.6)
    text(cr, label, d / 2, d / 2 + (1 if pressed else 0), 13, (1, 1, 1, 1), font=SANS, outline=darken(base, 0.6), ow=1.2)
    if not pressed:
        ellipse(cr, d * 0.4, d * 0.27, d * 0.2, d * 0.08, -0.4)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.fill()
    return cv


# ---------------------------------------------------------------- cards

SUITS = {"black_1": ("spade", hexc("#15151a")), "black_2": ("club", hexc("#15151a")),
         "red_1": ("heart", hexc("#d8102a")), "red_2": ("diamond", hexc("#d8102a"))}


def suit_path(cr, kind, cx, cy, s):
    cr.new_path()
    if kind == "heart":
        cr.move_to(cx, cy + s * 0.9)
        cr.curve_to(cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45)
        cr.curve_to(cx + s * 0.7, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)
        cr.close_path()
    elif kind == "diamond":
        poly(cr, [(cx, cy - s), (cx + s * 0.72, cy), (cx, cy + s), (cx - s * 0.72, cy)])
    elif kind == "spade":
        cr.move_to(cx, cy - s)
        cr.curve_to(cx + s * 1.4, cy + s * 0.1, cx + s * 0.7, cy + s * 0.95, cx + s * 0.08, cy + s * 0.35)
        cr.line_to(cx + s * 0.35, cy + s)
        cr.line_to(cx - s * 0.35, cy + s)
        cr.line_to(cx - s * 0.08, cy + s * 0.35)
        cr.curve_to(cx - s * 0.7, cy + s * 0.95, cx - s * 1.4, cy + s * 0.1, cx, cy - s)
        cr.close_path()
    else:
        for (x, y) in ((cx, cy - s * 0.45), (cx - s * 0.5, cy + s * 0.12), (cx + s * 0.5, cy + s * 0.12)):
            circle(cr, x, y, s * 0.42)
        poly(cr, [(cx - s * 0.1, cy), (cx + s * 0.1, cy), (cx + s * 0.35, cy + s), (cx - s * 0.35, cy + s)])


def card(kind, w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    r = w * 0.1

    def body():
        rrect(cr, 1.5, 1.5, w - 3, h - 3, r)
    shadow(cr, body, dy=1.2, a=0.4)
    if kind == "back":
        body()
        fill_stroke(cr, linear(0, 0, w, h, [(0, hexc("#3a6af0")), (1, hexc("#10207a"))]), hexc("#ffffff"), w * 0.05)
        rrect(cr, w * 0.12, w * 0.12, w - w * 0.24, h - w * 0.24, r * 0.6)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.set_line_width(w * 0.02)
        cr.stroke()
        cr.save()
        rrect(cr, w * 0.12, w * 0.12, w - w * 0.24, h - w * 0.24, r * 0.6)
        cr.clip()
        step = w * 0.12
        for i in range(-12, 24):
            cr.move_to(i * step, 0)
            cr.line_to(i * step + h, h)
            cr.move_to(i * step + h, 0)
            cr.line_to(i * step, h)
        cr.set_source_rgba(1, 1, 1, 0.18)
        cr.set_line_width(w * 0.025)
        cr.stroke()
        cr.restore()
        star_path(cr, w / 2, h / 2, w * 0.2, w * 0.09, 5)
        fill_stroke(cr, GOLD, INK, w * 0.015)
        return cv
    suit, col = SUITS[kind]
    body()
    fill_stroke(cr, linear(0, 0, 0, h, [(0, hexc("#ffffff")), (1, hexc("#e8e8f0"))]), hexc("#9a9aa8"), w * 0.02)
    suit_path(cr, suit, w / 2, h / 2, w * 0.3)
    fill_stroke(cr, linear(0, h * 0.3, 0, h * 0.7, [(0, lighten(col, 0.25)), (1, darken(col, 0.2))]))
    for (x, y, flip) in ((w * 0.16, h * 0.13, False), (w * 0.84, h * 0.87, True)):
        cr.save()
        cr.translate(x, y)
        if flip:
            cr.rotate(math.pi)
        text(cr, "A", 0, 0, w * 0.2, col, font=SERIF)
        suit_path(cr, suit, 0, w * 0.2, w * 0.08)
        cr.set_source_rgba(*col)
        cr.fill()
        cr.restore()
    return cv


def choice_button(w, h, kind, pressed, label=None):
    col = hexc("#202028") if kind.startswith("black") else hexc("#c8102a")
    cv = button(w, h, col, label or "", pressed, radius=h * 0.3, font_size=h * 0.38)
    if label is None:
        suit, _ = SUITS[kind]
        suit_path(cv.cr, suit, w / 2, h / 2 - 1 + (1.2 if pressed else 0), h * 0.3)
        fill_stroke(cv.cr, (1, 1, 1, 1), darken(col, 0.5), 1.0)
    return cv


# ---------------------------------------------------------------- big win

def bigwin_rays():
    d = 400
    cv = Canvas(d, d)
    cr = cv.cr
    c = d / 2
    for i in range(24):
        cr.new_path()
        cr.move_to(c, c)
        cr.arc(c, c, c, i * math.pi / 12, i * math.pi / 12 + math.pi / 26)
        cr.close_path()
        cr.set_source(radial(c, c, 0, c, [(0, (1, 0.95, 0.6, 0.55)), (0.5, (1, 0.75, 0.2, 0.25)), (1, (1, 0.6, 0.1, 0))]))
        cr.fill()
    return cv


def bigwin_background():
    cv = Canvas(420, 250)
    cr = cv.cr
    circle(cr, 210, 125, 124)
    cr.set_source(radial(210, 125, 0, 124, [(0, (0.5, 0.1, 0.7, 0.75)), (0.7, (0.2, 0.02, 0.35, 0.55)), (1, (0, 0, 0, 0))]))
    cr.fill()
    # amount plate: the label sits at 0.345 of the screen height (y 110), 175 below this picture's top
    rrect(cr, 110, 157, 200, 36, 18)
    fill_stroke(cr, linear(0, 157, 0, 193, [(0, hexc("#000000", 0.85)), (1, hexc("#3a0a5a", 0.9))]), gold_grad(157, 193), 2.4)
    return cv


def bigwin_title():
    cv = Canvas(300, 90)
    cr = cv.cr
    f = text_grad(hexc("#fff8c0"), hexc("#ff9a10"), 45, 58)
    text(cr, "BIG WIN!", 150, 45, 58, f, font=SANS, outline=hexc("#7a1a00"), ow=4, shadow_a=0.5,
         glow_col=hexc("#ffe060", 0.6), max_w=280)
    text(cr, "BIG WIN!", 150, 45, 58, linear(0, 18, 0, 45, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]), font=SANS, max_w=280)
    return cv


def coin_frame(i):
    """Frame i (1..8) of a coin turning about its vertical axis."""
    cv = Canvas(40, 40)
    a = (i - 1) * math.pi / 8
    sq = abs(math.cos(a))
    coin(cv.cr, 20, 20, 18, squash=max(sq, 0.12), sym="$" if math.cos(a) >= 0 else "")
    return cv


# ---------------------------------------------------------------- generic popup with a picture

def popup_bg(w, h, title, deco=None, title_size=20, top=PANEL_TOP, bot=PANEL_BOT):
    cv = panel(w, h, title, top=top, bot=bot, title_size=title_size)
    if deco:
        deco(cv.cr, w, h)
    return cv


def number_plate(cr, cx, cy, w, h):
    rrect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.35)
    fill_stroke(cr, linear(0, cy - h / 2, 0, cy + h / 2, [(0, hexc("#000000", 0.55)), (1, hexc("#20104a", 0.6))]),
                alpha(GOLD, 0.8), 1.4)


def coins_pile(cr, cx, cy, n=9, r=9):
    k = 0
    for row in range(3, 0, -1):
        for i in range(row):
            x = cx + (i - (row - 1) / 2) * r * 1.6
            y = cy + (3 - row) * -r * 0.9
            coin(cr, x, y, r)
            k += 1


def paytable_bg(sym_pays):
    """"BG_paytable-568h@2x.png": pay values under the places where the screen puts the symbols."""
    cv = full_bg(hexc("#2a1a6a"), hexc("#0a0520"), 51)
    cr = cv.cr
    # the stage's top bar (30 points) stays over the paytable: the title sits below it
    ribbon(cr, 284, 50, 220, 30, "PAYTABLE", 19)
    # symbol slots: normal symbols at 0.5 scale (35 x 31), specials at 0.7 (49 x 43)
    slots = [(103, 107), (150, 107), (197, 107), (245, 107), (103, 220), (150, 220), (197, 220), (245, 220)]
    rrect(cr, 70, 320 - 250, 210, 232, 12)
    fill_stroke(cr, hexc("#000000", 0.35), alpha(GOLD, 0.7), 1.4)
    rrect(cr, 282, 320 - 250, 210, 232, 12)
    fill_stroke(cr, hexc("#000000", 0.35), alpha(GOLD, 0.7), 1.4)
    for i, (x, y) in enumerate(slots):
        iy = 320 - y
        circle(cr, x, iy, 21)
        cr.set_source(radial(x, iy, 0, 21, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0))]))
        cr.fill()
        pays = sym_pays[i]
        for k, (n, v) in enumerate(pays):
            text(cr, "%d" % n, x - 12, iy + 28 + k * 10, 8, GOLD, font=SANS, anchor="r")
            text(cr, "%d" % v, x - 9, iy + 28 + k * 10, 8, (1, 1, 1, 1), font=SANS, anchor="l")
    for (x, y, title, lines) in ((307, 215, "WILD", ["Substitutes for", "all but specials", "5x pays 15000"]),
                                 (382, 215, "BONUS", ["3 or more", "open the", "bonus wheel"]),
                                 (452, 215, "SCATTER", ["3 or more", "win free spins", "anywhere"])):
        iy = 320 - y
        circle(cr, x, iy, 28)
        cr.set_source(radial(x, iy, 0, 28, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0))]))
        cr.fill()
        text(cr, title, x, iy + 32, 8.5, GOLD, font=SANS, outline=INK, ow=0.8)
        for k, ln in enumerate(lines):
            text(cr, ln, x, iy + 43 + k * 9, 6.5, (1, 1, 1, 0.95), font=SANS, bold=False, max_w=70)
    iy = 320 - 60
    text(cr, "BOOSTER", 340, iy - 12, 10, GOLD, font=SANS, outline=INK, ow=0.9, anchor="l")
    for k, ln in enumerate(["Stake boosters to multiply your wins.", "3 or more booster symbols",
                            "win boosters back."]):
        text(cr, ln, 340, iy + 2 + k * 10, 7.5, (1, 1, 1, 0.95), font=SANS, bold=False, anchor="l")
    text(cr, "Line wins pay left to right on active lines, times the line bet.", 175, 306, 7, (1, 1, 1, 0.8),
         font=SANS, bold=False)
    return cv


def paylines_bg():
    """"BG_paylines-568h@2x.png": the paytable's second page; the screen draws each payline of the
    machine on it as a small grid."""
    cv = full_bg(hexc("#2a1a6a"), hexc("#0a0520"), 52)
    cr = cv.cr
    ribbon(cr, 284, 50, 220, 30, "PAYLINES", 19)
    rrect(cr, 22, 72, 524, 220, 12)
    fill_stroke(cr, hexc("#000000", 0.35), alpha(GOLD, 0.7), 1.4)
    text(cr, "Line wins count on the active lines only, from the leftmost reel.", 284, 306, 7,
         (1, 1, 1, 0.8), font=SANS, bold=False)
    return cv


def page_arrow(right, pressed):
    """A round arrow button that turns the paytable's pages."""
    from ui import ORANGE
    d = 30
    cv = Canvas(d, d)
    cr = cv.cr
    base = darken(ORANGE, 0.2) if pressed else ORANGE
    circle(cr, d / 2, d / 2 + 1, d / 2 - 1)
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    circle(cr, d / 2, d / 2, d / 2 - 2)
    fill_stroke(cr, radial(d / 2, d / 2, 1, d / 2, [(0, lighten(base, 0.45)), (0.7, base), (1, darken(base, 0.4))],
                           fx=d * 0.4, fy=d * 0.35), gold_grad(0, d), 2.0)
    s = 1 if right else -1
    c = d / 2
    poly(cr, [(c - s * 4, c - 7), (c + s * 6, c), (c - s * 4, c + 7)])
    fill_stroke(cr, (1, 1, 1, 1), darken(base, 0.6), 1.4)
    return cv
