"""Per-machine screen art: background, reel frame with the bottom control panel, spin, max-lines
and step buttons."""
import math

import cairo

from gfx import (Canvas, hexc, lighten, darken, alpha, mix, linear, radial, rrect, star_path, circle, ellipse,
                 poly, fill_stroke, gloss, text, paint_grain, SANS)
import layout as L

INK = (0.1, 0.05, 0.03, 1)


def _rng(seed):
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return state[0] / 2147483648.0
    return nxt


# ---------------------------------------------------------------- theme backdrops (image space)

def deco_fruit(cr, th, w, h, rnd):
    cr.save()
    cr.translate(w / 2, h * 0.45)
    for i in range(24):
        cr.new_path()
        cr.move_to(0, 0)
        cr.arc(0, 0, 700, i * math.pi / 12, i * math.pi / 12 + math.pi / 24)
        cr.close_path()
        cr.set_source_rgba(1, 0.8, 0.3, 0.06)
        cr.fill()
    cr.restore()
    for i in range(40):
        x, y, r = rnd() * w, rnd() * h, 1 + rnd() * 2.5
        star_path(cr, x, y, r * 2, r * 0.6, 4, 0)
        cr.set_source_rgba(1, 0.9, 0.5, 0.3 + rnd() * 0.5)
        cr.fill()


def deco_ocean(cr, th, w, h, rnd):
    for i in range(7):
        x = 40 + i * 85 + rnd() * 30
        poly(cr, [(x, 0), (x + 26, 0), (x + 90, h), (x + 20, h)])
        cr.set_source(linear(0, 0, 0, h, [(0, (0.7, 1, 1, 0.14)), (1, (0.7, 1, 1, 0))]))
        cr.fill()
    for i in range(10):
        bx = 10 + i * 60 + rnd() * 20
        cr.new_path()
        cr.move_to(bx, h)
        for k in range(6):
            cr.curve_to(bx - 14, h - 30 * k - 15, bx + 14, h - 30 * k - 25, bx + (rnd() - 0.5) * 6, h - 30 * (k + 1))
        cr.set_source_rgba(0.1, 0.5, 0.3, 0.5)
        cr.set_line_width(6)
        cr.stroke()
    for i in range(45):
        x, y, r = rnd() * w, rnd() * h, 1.5 + rnd() * 5
        circle(cr, x, y, r)
        cr.set_source(radial(x, y, 0, r, [(0, (1, 1, 1, 0.02)), (0.8, (0.8, 1, 1, 0.18)), (1, (1, 1, 1, 0.45))]))
        cr.fill()


def deco_egypt(cr, th, w, h, rnd):
    for i in range(80):
        circle(cr, rnd() * w, rnd() * h * 0.7, 0.4 + rnd() * 1.2)
        cr.set_source_rgba(1, 1, 0.9, 0.4 + rnd() * 0.5)
        cr.fill()
    circle(cr, w * 0.82, h * 0.22, 30)
    cr.set_source(radial(w * 0.82, h * 0.22, 0, 60, [(0, (1, 0.95, 0.7, 0.9)), (0.5, (1, 0.8, 0.3, 0.25)), (1, (1, 0.7, 0.2, 0))]))
    cr.paint_with_alpha(1.0) if False else cr.fill()
    for (px, pw, ph, col) in ((60, 220, 150, "#c89a50"), (420, 260, 180, "#b8884a"), (260, 180, 110, "#d8aa60")):
        poly(cr, [(px - pw / 2, h), (px, h - ph), (px + pw / 2, h)])
        cr.set_source(linear(px - pw / 2, 0, px + pw / 2, 0, [(0, hexc(col)), (0.5, lighten(hexc(col), 0.2)),
                                                               (0.51, darken(hexc(col), 0.25)), (1, darken(hexc(col), 0.35))]))
        cr.fill()
    cr.rectangle(0, h - 30, w, 30)
    cr.set_source(linear(0, h - 30, 0, h, [(0, hexc("#d8b070")), (1, hexc("#8a6030"))]))
    cr.fill()


def deco_space(cr, th, w, h, rnd):
    for (x, y, r, col) in ((w * 0.2, h * 0.3, 220, (0.6, 0.2, 0.9)), (w * 0.8, h * 0.7, 260, (0.1, 0.4, 0.9)),
                           (w * 0.55, h * 0.15, 160, (0.9, 0.2, 0.6))):
        circle(cr, x, y, r)
        cr.set_source(radial(x, y, 0, r, [(0, (*col, 0.35)), (1, (*col, 0))]))
        cr.fill()
    for i in range(220):
        x, y = rnd() * w, rnd() * h
        r = 0.3 + rnd() ** 3 * 1.8
        circle(cr, x, y, r)
        cr.set_source_rgba(1, 1, 1, 0.35 + rnd() * 0.65)
        cr.fill()
        if r > 1.4:
            star_path(cr, x, y, r * 3, r * 0.4, 4, 0)
            cr.set_source_rgba(0.8, 0.9, 1, 0.5)
            cr.fill()
    circle(cr, w * 0.08, h * 0.8, 34)
    cr.set_source(radial(w * 0.08 - 10, h * 0.8 - 10, 2, 36, [(0, hexc("#ffb070")), (1, hexc("#6a2a10"))]))
    cr.fill()


def deco_jungle(cr, th, w, h, rnd):
    circle(cr, w / 2, h * 0.3, 300)
    cr.set_source(radial(w / 2, h * 0.3, 0, 300, [(0, (0.9, 1, 0.6, 0.3)), (1, (0.9, 1, 0.6, 0))]))
    cr.fill()
    for i in range(26):
        x = rnd() * w
        y = (rnd() * 0.6 + (0 if i % 2 else 0.4)) * h
        cr.save()
        cr.translate(x, y)
        cr.rotate(rnd() * math.pi * 2)
        ln = 40 + rnd() * 50
        ellipse(cr, 0, ln / 2, ln * 0.22, ln / 2)
        g = 0.25 + rnd() * 0.25
        cr.set_source_rgba(0.05, g, 0.08, 0.85)
        cr.fill()
        cr.move_to(0, 0)
        cr.line_to(0, ln)
        cr.set_source_rgba(0.02, 0.15, 0.04, 0.6)
        cr.set_line_width(1.2)
        cr.stroke()
        cr.restore()
    for i in range(5):
        x = 30 + i * 130 + rnd() * 40
        cr.new_path()
        cr.move_to(x, 0)
        cr.curve_to(x + 20, h * 0.3, x - 20, h * 0.6, x + 10, h * 0.8)
        cr.set_source_rgba(0.25, 0.18, 0.05, 0.7)
        cr.set_line_width(3)
        cr.stroke()


def deco_candy(cr, th, w, h, rnd):
    for i in range(-10, 30):
        x = i * 40
        poly(cr, [(x, 0), (x + 20, 0), (x + 20 + h * 0.6, h), (x + h * 0.6, h)])
        cr.set_source_rgba(1, 1, 1, 0.08)
        cr.fill()
    cols = ("#ffffff", "#fff06a", "#6af0d0", "#ffb0e0", "#8ad0ff")
    for i in range(60):
        x, y, r = rnd() * w, rnd() * h, 3 + rnd() * 8
        circle(cr, x, y, r)
        c = hexc(cols[i % 5])
        cr.set_source(radial(x - r * 0.3, y - r * 0.3, 0, r, [(0, (1, 1, 1, 0.8)), (1, alpha(c, 0.55))]))
        cr.fill()


DECOS = dict(fruit=deco_fruit, ocean=deco_ocean, egypt=deco_egypt, space=deco_space, jungle=deco_jungle,
             candy=deco_candy)


def background(th, idx):
    """"BG_scenes02": the themed backdrop with the five reel strips; full-screen picture centred at
    (284, 186), so the reels are drawn at their screen places shifted by that centre."""
    cv = Canvas(568, 320)
    cr = cv.cr
    w, h = 568, 320
    cr.rectangle(0, 0, w, h)
    cr.set_source(linear(0, 0, 0, h, [(0, th["bg_top"]), (1, th["bg_bot"])]))
    cr.fill()
    DECOS[th["key"]](cr, th, w, h, _rng(idx + 7))
    # image y of a screen y
    off = L.BG_CENTRE[1] + 160

    def iy(y):
        return off - y
    top, bot = iy(L.WIN_TOP), iy(L.WIN_BOTTOM)
    # reel window backing
    rrect(cr, L.WIN_LEFT - 2, top - 2, L.WIN_RIGHT - L.WIN_LEFT + 4, bot - top + 4, 6)
    cr.set_source_rgba(*darken(th["reel_edge"], 0.5))
    cr.fill()
    for r in range(5):
        cx = L.REEL_X0 + L.REEL_DX * r
        x0 = cx - L.CELL_W / 2 + 1
        cr.rectangle(x0, top, L.CELL_W - 2, bot - top)
        cr.set_source(linear(0, top, 0, bot, [(0, th["reel_edge"]), (0.18, th["reel"]), (0.5, lighten(th["reel"], 0.4)),
                                               (0.82, th["reel"]), (1, th["reel_edge"])]))
        cr.fill()
        cr.rectangle(x0, top, L.CELL_W - 2, bot - top)
        cr.set_source(linear(x0, 0, x0 + L.CELL_W - 2, 0, [(0, (0, 0, 0, 0.16)), (0.12, (0, 0, 0, 0)),
                                                             (0.88, (0, 0, 0, 0)), (1, (0, 0, 0, 0.16))]))
        cr.fill()
    paint_grain(cv, 100 + idx, 0.035)
    return cv


# ---------------------------------------------------------------- frame

def _metal(th, y0, y1):
    m = th["metal"]
    return linear(0, y0, 0, y1, [(0, lighten(m, 0.6)), (0.45, m), (0.55, darken(m, 0.25)), (1, lighten(m, 0.1))])


def _panel_box(cr, th, cx, cy, w, h, caption, cap_side="top"):
    def b():
        rrect(cr, cx - w / 2, cy - h / 2, w, h, h / 2.4)
    b()
    fill_stroke(cr, linear(0, cy - h / 2, 0, cy + h / 2, [(0, (0, 0, 0, 0.85)), (1, alpha(darken(th["frame_dark"], 0.3), 0.95))]),
                _metal(th, cy - h / 2, cy + h / 2), 1.4)
    rrect(cr, cx - w / 2 + 2, cy - h / 2 + 1.5, w - 4, h * 0.4, h / 3)
    cr.set_source_rgba(1, 1, 1, 0.07)
    cr.fill()
    if caption:
        if cap_side == "top":
            text(cr, caption, cx, cy - h / 2 - 5, 6.5, lighten(th["accent"], 0.3), font=SANS, outline=(0, 0, 0, 0.7), ow=1)
        else:
            text(cr, caption, cx - w / 2 + 5, cy, 6.5, lighten(th["accent"], 0.3), font=SANS, outline=(0, 0, 0, 0.7),
                 ow=1, anchor="l")


def frame(th, idx):
    """"BG_scenes01_4": full-screen overlay, open over the reel window and the side columns, opaque
    above and below the window (where symbols scroll out of sight), with the control panel."""
    cv = Canvas(568, 320)
    cr = cv.cr
    W, H = 568, 320

    def iy(y):
        return H - y
    top, bot = iy(L.WIN_TOP), iy(L.WIN_BOTTOM)
    wl, wr = L.WIN_LEFT, L.WIN_RIGHT
    # opaque bands: top strip and bottom panel
    cr.rectangle(0, 0, W, top)
    cr.rectangle(0, bot, W, H - bot)
    cr.set_source(linear(0, bot, 0, H, [(0, lighten(th["frame"], 0.1)), (0.5, th["frame"]), (1, th["frame_dark"])]))
    cr.fill()
    # side pillars (partly open to the backdrop)
    for (x0, x1) in ((0, 56), (W - 56, W)):
        rrect(cr, x0 + 4, top - 6, x1 - x0 - 8, bot - top + 12, 8)
        cr.set_source(linear(x0, 0, x1, 0, [(0, alpha(th["frame_dark"], 0.9)), (0.5, alpha(th["frame"], 0.85)),
                                              (1, alpha(th["frame_dark"], 0.9))]))
        cr.fill_preserve()
        cr.set_source(_metal(th, top, bot))
        cr.set_line_width(1.6)
        cr.stroke()
        for k in range(4):
            yy = top + 22 + k * (bot - top - 44) / 3
            star_path(cr, (x0 + x1) / 2, yy, 7, 3, 5)
            fill_stroke(cr, th["accent"], INK, 0.8)
    # side button rails
    for x in (L.SIDE_LEFT_X - 2, L.SIDE_RIGHT_X - 2):
        rrect(cr, x, top - 1, L.SIDE_W + 4, bot - top + 2, 5)
        cr.set_source_rgba(*alpha(darken(th["frame_dark"], 0.4), 0.75))
        cr.fill()
    # window rim
    rrect(cr, wl - 4, top - 4, wr - wl + 8, bot - top + 8, 8)
    rrect(cr, wl, top, wr - wl, bot - top, 4)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.set_source(_metal(th, top - 4, bot + 4))
    cr.fill()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(cr, wl - 4, top - 4, wr - wl + 8, bot - top + 8, 8)
    cr.set_source_rgba(*INK)
    cr.set_line_width(1)
    cr.stroke()
    # inner shade over the reels (cylinder look)
    for (y0, y1) in ((top, top + 12), (bot, bot - 12)):
        cr.rectangle(wl, min(y0, y1), wr - wl, 12)
        cr.set_source(linear(0, y0, 0, y1, [(0, (0, 0, 0, 0.45)), (1, (0, 0, 0, 0))]))
        cr.fill()
    # reel separators
    for r in range(1, 5):
        x = L.REEL_X0 + L.REEL_DX * r - L.REEL_DX / 2
        cr.rectangle(x - 1, top, 2, bot - top)
        cr.set_source(linear(0, top, 0, bot, [(0, alpha(th["metal"], 0.0)), (0.5, alpha(th["metal"], 0.9)),
                                               (1, alpha(th["metal"], 0.0))]))
        cr.fill()
    # control panel: metallic top edge
    cr.rectangle(0, bot + 4, W, 3)
    cr.set_source(_metal(th, bot + 4, bot + 7))
    cr.fill()
    for (x, y, cap) in L.BET_BOXES:
        _panel_box(cr, th, x, iy(y), 38, 18, cap)
    # step-button sockets
    for x in (118, 178, 210, 270, 305, 365):
        circle(cr, x, iy(32), 15)
        cr.set_source_rgba(0, 0, 0, 0.35)
        cr.fill()
    x, y, cap = L.TOTAL_BOX
    _panel_box(cr, th, x, iy(y), 122, 16, cap, cap_side="left")
    x, y, cap = L.WIN_BOX
    _panel_box(cr, th, x, iy(y), 130, 16, cap, cap_side="left")
    # spin and max-lines sockets
    sx, sy = L.SPIN
    rrect(cr, sx - L.SPIN_SIZE[0] / 2 - 4, iy(sy) - L.SPIN_SIZE[1] / 2 - 4, L.SPIN_SIZE[0] + 8, L.SPIN_SIZE[1] + 8, 18)
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    mx, my = L.MAXLINE
    rrect(cr, mx - L.MAXLINE_SIZE[0] / 2 - 3, iy(my) - L.MAXLINE_SIZE[1] / 2 - 3, L.MAXLINE_SIZE[0] + 6,
          L.MAXLINE_SIZE[1] + 6, 10)
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    # machine name on the top strip (mostly under the top bar, its lower edge shows)
    paint_grain(cv, 200 + idx, 0.03)
    return cv


# ---------------------------------------------------------------- buttons

def glossy_button(w, h, col, label, pressed=False, radius=None, font_size=None, label_col=None, disabled=False,
                  sub=None):
    cv = Canvas(w, h)
    cr = cv.cr
    r = radius if radius is not None else h * 0.32
    if disabled:
        col = mix(col, hexc("#808080"), 0.8)
    base = darken(col, 0.18) if pressed else col
    off = 1.2 if pressed else 0.0
    rrect(cr, 1, 2.5, w - 2, h - 3, r)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.fill()
    rrect(cr, 1, 1 + off, w - 2, h - 3.5, r)
    fill_stroke(cr, linear(0, 1, 0, h - 2, [(0, lighten(base, 0.45)), (0.5, base), (1, darken(base, 0.45))]),
                darken(base, 0.6), 1.4)
    rrect(cr, 3, 3 + off, w - 6, h - 7.5, r * 0.85)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.set_line_width(0.8)
    cr.stroke()
    if not pressed:
        gloss(cr, 1, 1, w - 2, h - 3.5, r, 0.5)
    else:
        gloss(cr, 1, 1 + off, w - 2, h - 3.5, r, 0.22)
    fs = font_size or h * 0.42
    lc = label_col or (hexc("#ffffff") if not disabled else hexc("#d8d8d8"))
    cy = h / 2 - 1 + off - (fs * 0.28 if sub else 0)
    text(cv.cr, label, w / 2, cy, fs, lc, font=SANS, outline=darken(base, 0.65), ow=fs * 0.09, max_w=w - 10,
         shadow_a=0.25)
    if sub:
        text(cv.cr, sub, w / 2, cy + fs * 0.8, fs * 0.45, lc, font=SANS, outline=darken(base, 0.65), ow=0.8,
             max_w=w - 14)
    return cv


def spin_button(th, pressed):
    w, h = L.SPIN_SIZE
    return glossy_button(w, h, hexc("#1fb845") if th["key"] != "candy" else hexc("#2ac0a0"), "SPIN", pressed,
                         radius=16, font_size=24, sub="TAP OR HOLD")


def maxline_button(th, pressed):
    w, h = L.MAXLINE_SIZE
    return glossy_button(w, h, th["accent2"], "MAX", pressed, radius=9, font_size=14, sub="LINES")


def step_button(th, plus, pressed):
    d = L.STEP_BTN
    cv = Canvas(d, d)
    cr = cv.cr
    base = darken(th["accent"], 0.2) if pressed else th["accent"]
    if pressed:
        base = mix(base, hexc("#9a9a9a"), 0.35)
    circle(cr, d / 2, d / 2 + 1, d / 2 - 1)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.fill()
    circle(cr, d / 2, d / 2, d / 2 - 1.5)
    fill_stroke(cr, radial(d / 2, d / 2, 1, d / 2, [(0, lighten(base, 0.5)), (0.7, base), (1, darken(base, 0.4))],
                           fx=d * 0.4, fy=d * 0.35), darken(base, 0.6), 1.3)
    bar = lambda: (rrect(cr, d / 2 - 7, d / 2 - 2, 14, 4, 1.5), rrect(cr, d / 2 - 2, d / 2 - 7, 4, 14, 1.5) if plus else None)
    cr.new_path()
    bar()
    cr.set_source_rgba(*darken(base, 0.65))
    cr.set_line_width(2.2)
    cr.stroke_preserve()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    ellipse(cr, d * 0.38, d * 0.3, d * 0.22, d * 0.1, -0.5)
    cr.set_source_rgba(1, 1, 1, 0.45 if not pressed else 0.2)
    cr.fill()
    return cv
