"""Shared interface art: top bar and its boxes, buttons, pop-up panels, stores, settings, prompts,
char maps and full-screen shades."""
import math

import cairo

from gfx import (Canvas, hexc, lighten, darken, linear, radial, rrect, star_path, circle, ellipse, poly,
                 fill_stroke, shadow, glow, text, text_grad, coin, SANS, SERIF)
from stage_art import glossy_button
from symbols import draw_booster

INK = (0.1, 0.05, 0.03, 1)
GOLD = hexc("#ffcc33")
PURPLE = hexc("#4a1a8a")
PANEL_TOP = hexc("#5a2ab0")
PANEL_BOT = hexc("#24105a")
GREEN = hexc("#22b04a")
RED = hexc("#e0302a")
BLUE = hexc("#2a7ae0")
ORANGE = hexc("#ff8a1a")


def gold_grad(y0, y1):
    return linear(0, y0, 0, y1, [(0, hexc("#fff4b0")), (0.45, hexc("#ffcc33")), (0.55, hexc("#d8960a")),
                                 (1, hexc("#ffe070"))])


def panel(w, h, title=None, top=PANEL_TOP, bot=PANEL_BOT, title_size=20, inset=4, canvas=None, r=16):
    """A pop-up plate: gold rim, deep gradient face, soft inner light, optional title ribbon."""
    cv = canvas or Canvas(w, h)
    cr = cv.cr

    def outer():
        rrect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r)
    shadow(cr, outer, dy=2, a=0.5)
    outer()
    fill_stroke(cr, gold_grad(inset, h - inset))
    rrect(cr, inset + 4, inset + 4, w - 2 * inset - 8, h - 2 * inset - 8, r - 3)
    fill_stroke(cr, linear(0, inset, 0, h - inset, [(0, top), (1, bot)]), darken(GOLD, 0.5), 1.0)
    rrect(cr, inset + 4, inset + 4, w - 2 * inset - 8, h - 2 * inset - 8, r - 3)
    cr.set_source(radial(w / 2, inset + 10, 10, max(w, h) * 0.7, [(0, (1, 1, 1, 0.18)), (1, (1, 1, 1, 0))]))
    cr.fill()
    if title:
        ribbon(cr, w / 2, inset + 2 + title_size * 0.55, min(w - 40, len(title) * title_size * 0.72 + 40),
               title_size * 1.5, title, title_size)
    return cv


def ribbon(cr, cx, cy, w, h, label, size, col=RED):
    x0 = cx - w / 2
    for s in (-1, 1):
        ex = cx + s * w / 2
        poly(cr, [(ex - s * 8, cy - h * 0.3), (ex + s * 12, cy - h * 0.3), (ex + s * 4, cy + h * 0.1),
                  (ex + s * 12, cy + h * 0.5), (ex - s * 8, cy + h * 0.5)])
        fill_stroke(cr, darken(col, 0.35), INK, 1.0)

    def b():
        rrect(cr, x0, cy - h / 2, w, h, h * 0.25)
    shadow(cr, b, dy=1.5)
    b()
    fill_stroke(cr, linear(0, cy - h / 2, 0, cy + h / 2, [(0, lighten(col, 0.4)), (0.5, col), (1, darken(col, 0.4))]),
                GOLD, 1.6)
    text(cr, label, cx, cy, size, text_grad(hexc("#ffffff"), hexc("#ffe27a"), cy, size), font=SANS,
         outline=darken(col, 0.6), ow=size * 0.08, max_w=w - 20)


def close_button(pressed):
    d = 30
    cv = Canvas(d, d)
    cr = cv.cr
    base = darken(RED, 0.2) if pressed else RED
    circle(cr, d / 2, d / 2 + 1, d / 2 - 1)
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    circle(cr, d / 2, d / 2, d / 2 - 2)
    fill_stroke(cr, radial(d / 2, d / 2, 1, d / 2, [(0, lighten(base, 0.45)), (0.7, base), (1, darken(base, 0.4))],
                           fx=d * 0.4, fy=d * 0.35), gold_grad(0, d), 2.0)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for (a, b) in (((10, 10), (20, 20)), ((20, 10), (10, 20))):
        cr.move_to(*a)
        cr.line_to(*b)
    cr.set_source_rgba(*darken(base, 0.6))
    cr.set_line_width(5)
    cr.stroke_preserve()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.set_line_width(3)
    cr.stroke()
    if not pressed:
        ellipse(cr, d * 0.4, d * 0.28, d * 0.2, d * 0.09, -0.5)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.fill()
    return cv


def button(w, h, col, label, pressed=False, **kw):
    return glossy_button(w, h, col, label, pressed, **kw)


# ---------------------------------------------------------------- top bar

def top_bar():
    """"topbar_568.png": the strip along the top of every screen (design 568 x 30)."""
    cv = Canvas(568, 30)
    cr = cv.cr
    cr.rectangle(0, 0, 568, 30)
    cr.set_source(linear(0, 0, 0, 30, [(0, hexc("#3a2a7a")), (0.6, hexc("#1a0f40")), (1, hexc("#0a0520"))]))
    cr.fill()
    cr.rectangle(0, 27, 568, 3)
    cr.set_source(gold_grad(27, 30))
    cr.fill()
    cr.rectangle(0, 0, 568, 12)
    cr.set_source(linear(0, 0, 0, 12, [(0, (1, 1, 1, 0.18)), (1, (1, 1, 1, 0))]))
    cr.fill()
    return cv


# The top bar's labels stand at y 305-306 while its boxes are centred at y 301-302, so each box
# picture carries its visible plate in its upper part (design y 293 to 317 on screen): the labels,
# the level badge and the experience bar then sit centred in their plates.
BOX_FACE_H = 24


def value_box(w, centre_y, icon):
    """A top-bar box whose picture is centred at screen y `centre_y` and whose plate spans y 293
    to 317 on screen."""
    face_top = 317
    half = face_top - centre_y
    cv = Canvas(w, 2 * half)
    cr = cv.cr
    h = BOX_FACE_H
    y0 = 0.0
    rrect(cr, 1, y0 + 1, w - 2, h - 2, h / 2 - 1)
    fill_stroke(cr, linear(0, y0, 0, y0 + h, [(0, hexc("#000000", 0.9)), (1, hexc("#2a1a5a", 0.95))]),
                gold_grad(y0, y0 + h), 1.5)
    rrect(cr, 3, y0 + 2.5, w - 6, h * 0.35, h / 3)
    cr.set_source_rgba(1, 1, 1, 0.08)
    cr.fill()
    cy = y0 + h / 2
    if icon == "coin":
        coin(cr, h / 2 + 1, cy, h / 2 - 3)
    elif icon == "booster":
        cr.save()
        s = (h - 4) / 62.0
        cr.translate(h / 2 + 1 - 35 * s, cy - 28 * s)
        cr.scale(s, s)
        draw_booster(cr)
        cr.restore()
    return cv


def theme_star():
    """The level badge: a gold starburst ring around the yellow level number (label at x 365 in
    the lobby, 368 on the stages), left of the experience bar that starts at x 382.  The picture
    is centred at (380, 304), so the ring is drawn off-centre in it; its middle is left open
    because the lobby draws it above the number."""
    w, h = 52, 28
    cv = Canvas(w, h)
    cr = cv.cr
    cx, cy = 366.5 - (380 - w / 2), 13.0
    hole = 9.4

    def ring():
        star_path(cr, cx, cy, 12.5, 10.2, 12)
        cr.new_sub_path()
        cr.arc_negative(cx, cy, hole, 0, -2 * math.pi)
    glow(cr, ring, hexc("#ffe060", 0.5), widths=(2.5, 1.2))
    ring()
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(cr, gold_grad(cy - 12.5, cy + 12.5), INK, 0.8)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    return cv


def level_bar(fill):
    """66 x 18, hung from (382, 315): centred on the experience label at y 306."""
    w, h = 66, 18
    cv = Canvas(w, h)
    cr = cv.cr
    if not fill:
        rrect(cr, 0.5, 0.5, w - 1, h - 1, h / 2 - 0.5)
        fill_stroke(cr, hexc("#10082a", 0.9), gold_grad(0, h), 1.2)
    else:
        rrect(cr, 2, 2, w - 4, h - 4, h / 2 - 2)
        fill_stroke(cr, linear(0, 2, 0, h - 2, [(0, hexc("#b0ff7a")), (0.5, hexc("#30c030")), (1, hexc("#107a10"))]))
        rrect(cr, 4, 3, w - 8, 4, 2)
        cr.set_source_rgba(1, 1, 1, 0.45)
        cr.fill()
    return cv


def small_icon_button(w, h, kind):
    """Top-bar buttons: free coins, free boosters, paytable, home."""
    cols = dict(coin=GREEN, booster=BLUE, paytable=ORANGE, home=hexc("#a03ad0"))
    col = cols[kind]
    cv = glossy_button(w, h, col, "", False, radius=h * 0.4)
    cr = cv.cr
    cy = h / 2 - 0.5
    if kind == "coin":
        coin(cr, 11, cy, 7)
        text(cr, "FREE", w / 2 + 6, cy, 9, (1, 1, 1, 1), font=SANS, outline=darken(col, 0.6), ow=0.9)
    elif kind == "booster":
        cr.save()
        cr.translate(11 - 35 * 0.26, cy - 29 * 0.26)
        cr.scale(0.26, 0.26)
        draw_booster(cr)
        cr.restore()
        text(cr, "FREE", w / 2 + 6, cy, 9, (1, 1, 1, 1), font=SANS, outline=darken(col, 0.6), ow=0.9)
    elif kind == "paytable":
        text(cr, "i", w / 2, cy, 15, (1, 1, 1, 1), font=SERIF, outline=darken(col, 0.6), ow=1.0)
    elif kind == "home":
        cx = w / 2
        poly(cr, [(cx - 8, cy), (cx, cy - 7), (cx + 8, cy), (cx + 5.5, cy), (cx + 5.5, cy + 6), (cx - 5.5, cy + 6),
                  (cx - 5.5, cy)])
        fill_stroke(cr, (1, 1, 1, 1), darken(col, 0.6), 1.0)
        rrect(cr, cx - 1.8, cy + 1.5, 3.6, 4.5, 0.5)
        cr.set_source_rgba(*darken(col, 0.3))
        cr.fill()
    return cv


# ---------------------------------------------------------------- shades

def shade(a, col=(0, 0, 0)):
    cv = Canvas(568, 320)
    cr = cv.cr
    cr.rectangle(0, 0, 568, 320)
    cr.set_source(radial(284, 160, 50, 340, [(0, (*col, a * 0.85)), (1, (*col, a))]))
    cr.fill()
    return cv


# ---------------------------------------------------------------- char maps

def char_map(cell_w, cell_h, chars, fill_top, fill_bot, outline, ow=None):
    """Cells of equal size, first cell '0'; glyphs centred in their cells.  The label advances by a
    whole cell per character, so every glyph is widened by one common factor until the widest digit
    nearly fills its cell: numbers then read as one word, not as spaced-out digits."""
    from gfx import text_extents
    cv = Canvas(cell_w * len(chars), cell_h)
    cr = cv.cr
    size = cell_h * 0.86
    ow = ow or cell_h * 0.06
    widest = max(text_extents(cr, ch, SANS, size).width for ch in chars)
    stretch = min(1.35, max(1.0, (cell_w - 2 * ow - 1.5) / widest))
    for i, ch in enumerate(chars):
        cx = cell_w * (i + 0.5)
        cr.save()
        cr.translate(cx, 0)
        cr.scale(stretch, 1)
        text(cr, ch, 0, cell_h / 2, size, text_grad(fill_top, fill_bot, cell_h / 2, size), font=SANS,
             outline=outline, ow=ow, max_w=(cell_w - 2 * ow - 1) / stretch, shadow_a=0.0)
        cr.restore()
    return cv
