"""Reel symbols: eight normal symbols, wild, scatter and bonus per theme, and the shared booster.

Every symbol is drawn on a 70 x 62 point canvas (reel cells are 78 x 69 points), bold shapes with
dark outlines and highlights so that it reads at reel size and still fits its cell at 1.2 x.
"""
import math

import cairo

from gfx import (Canvas, hexc, lighten, darken, alpha, mix, linear, radial, rrect, star_path, circle,
                 ellipse, poly, fill_stroke, shadow, glow, sphere, text, text_grad, coin, SANS, SERIF)

W, H = 70, 62
CX, CY = 35, 31
INK = (0.12, 0.06, 0.04, 1)


# ---------------------------------------------------------------- fruit

def fruit_seven(cr, th):
    ext_fill = linear(0, 6, 0, 58, [(0, hexc("#ff6a5a")), (0.5, hexc("#e01020")), (1, hexc("#7a0008"))])
    text(cr, "7", CX, CY + 1, 58, ext_fill, font=SERIF, outline=hexc("#ffd34d"), ow=3.2, shadow_a=0.45)
    text(cr, "7", CX, CY + 1, 58, ext_fill, font=SERIF, outline=INK, ow=0.9)


def fruit_bar(cr, th):
    def plate():
        rrect(cr, 6, 16, 58, 30, 7)
    shadow(cr, plate)
    plate()
    fill_stroke(cr, linear(0, 16, 0, 46, [(0, hexc("#4a4a55")), (0.5, hexc("#15151c")), (1, hexc("#000000"))]),
                hexc("#ffd34d"), 2.4)
    rrect(cr, 10, 20, 50, 22, 4)
    cr.set_source_rgba(1, 0.85, 0.3, 0.5)
    cr.set_line_width(0.8)
    cr.stroke()
    text(cr, "BAR", CX, CY, 20, text_grad(hexc("#fff3b0"), hexc("#e0a020"), CY, 20), font=SANS,
         outline=INK, ow=1.2)
    for x in (12, 58):
        star_path(cr, x, 10, 4.5, 2, 5)
        fill_stroke(cr, hexc("#ffd34d"), INK, 0.8)


def fruit_bell(cr, th):
    def body():
        cr.new_path()
        cr.move_to(CX, 6)
        cr.curve_to(CX + 16, 6, CX + 18, 22, CX + 19, 36)
        cr.curve_to(CX + 20, 44, CX + 26, 46, CX + 26, 50)
        cr.line_to(CX - 26, 50)
        cr.curve_to(CX - 26, 46, CX - 20, 44, CX - 19, 36)
        cr.curve_to(CX - 18, 22, CX - 16, 6, CX, 6)
        cr.close_path()
    shadow(cr, body)
    circle(cr, CX, 52, 6)
    fill_stroke(cr, radial(CX - 2, 50, 1, 7, [(0, hexc("#fff2a0")), (1, hexc("#b07a10"))]), INK, 1.3)
    body()
    fill_stroke(cr, linear(CX - 26, 0, CX + 26, 0, [(0, hexc("#c88a10")), (0.35, hexc("#ffe27a")),
                                                    (0.6, hexc("#f2b630")), (1, hexc("#8a5a08"))]), INK, 1.6)
    rrect(cr, CX - 27, 46, 54, 6, 3)
    fill_stroke(cr, linear(0, 46, 0, 52, [(0, hexc("#ffe9a0")), (1, hexc("#b0780c"))]), INK, 1.3)
    ellipse(cr, CX - 8, 20, 3.5, 9, 0.25)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()
    circle(cr, CX, 5, 3)
    fill_stroke(cr, hexc("#d89a20"), INK, 1.1)


def fruit_melon(cr, th):
    def slice_():
        cr.new_path()
        cr.move_to(CX - 28, 18)
        cr.arc_negative(CX, 18, 28, math.pi, 0)
        cr.close_path()
    cr.save()
    cr.translate(0, 4)
    shadow(cr, slice_)
    slice_()
    fill_stroke(cr, hexc("#1f8a2a"), INK, 1.6)
    cr.new_path()
    cr.move_to(CX - 24, 18)
    cr.arc_negative(CX, 18, 24, math.pi, 0)
    cr.close_path()
    fill_stroke(cr, hexc("#d8f5b0"))
    cr.new_path()
    cr.move_to(CX - 21.5, 18)
    cr.arc_negative(CX, 18, 21.5, math.pi, 0)
    cr.close_path()
    fill_stroke(cr, radial(CX, 18, 2, 22, [(0, hexc("#ff6f7f")), (1, hexc("#e0202f"))]))
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        ellipse(cr, CX + math.cos(a) * 13, 18 + math.sin(a) * 11, 1.4, 2.4, a)
        cr.set_source_rgba(0.1, 0.05, 0.02, 1)
        cr.fill()
    rrect(cr, CX - 29, 15.5, 58, 3.5, 1.7)
    fill_stroke(cr, hexc("#ff8a95"), INK, 1.0)
    cr.restore()


def fruit_grapes(cr, th):
    col = hexc("#8a3ad0")
    pos = [(CX - 13, 21), (CX, 21), (CX + 13, 21), (CX - 6.5, 32), (CX + 6.5, 32), (CX, 43)]
    cr.save()
    cr.translate(0, -1)
    for (x, y) in pos:
        circle(cr, x, y + 2, 8.2)
        cr.set_source_rgba(0, 0, 0, 0.3)
        cr.fill()
    for (x, y) in pos:
        sphere(cr, x, y, 7.6, col, INK, 1.2)
    cr.new_path()
    cr.move_to(CX, 13)
    cr.curve_to(CX + 2, 8, CX + 4, 5, CX + 8, 3)
    cr.set_source_rgba(*hexc("#5a3a10"))
    cr.set_line_width(2.4)
    cr.stroke()
    ellipse(cr, CX - 9, 8, 9, 4.5, -0.35)
    fill_stroke(cr, linear(0, 3, 0, 13, [(0, hexc("#8ce05a")), (1, hexc("#2a8a20"))]), INK, 1.1)
    cr.restore()


def fruit_plum(cr, th):
    cr.save()
    ellipse(cr, CX, 35, 22, 21)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    ellipse(cr, CX, 33, 21, 20)
    fill_stroke(cr, radial(CX, 33, 2, 24, [(0, hexc("#d27ae8")), (0.6, hexc("#7a1f9a")), (1, hexc("#3a0850"))],
                           fx=CX - 8, fy=24), INK, 1.6)
    cr.new_path()
    cr.move_to(CX + 1, 15)
    cr.curve_to(CX + 8, 25, CX + 8, 40, CX + 2, 52)
    cr.set_source_rgba(0.2, 0.02, 0.3, 0.5)
    cr.set_line_width(1.6)
    cr.stroke()
    ellipse(cr, CX - 9, 24, 5, 3, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()
    ellipse(cr, CX + 9, 9, 9, 4, 0.4)
    fill_stroke(cr, linear(0, 5, 0, 13, [(0, hexc("#9af06a")), (1, hexc("#2a8a20"))]), INK, 1.1)
    cr.restore()


def fruit_orange(cr, th):
    circle(cr, CX, 35, 22)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    circle(cr, CX, 33, 21)
    fill_stroke(cr, radial(CX, 33, 2, 23, [(0, hexc("#ffd27a")), (0.55, hexc("#ff8a10")), (1, hexc("#b04a00"))],
                           fx=CX - 8, fy=24), INK, 1.6)
    for i in range(14):
        a = i * 2.4
        r = 6 + (i * 37 % 13)
        circle(cr, CX + math.cos(a) * r, 33 + math.sin(a) * r, 0.7)
        cr.set_source_rgba(0.7, 0.3, 0, 0.45)
        cr.fill()
    ellipse(cr, CX - 8, 24, 6, 3.5, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.fill()
    ellipse(cr, CX + 8, 11, 9, 4, -0.3)
    fill_stroke(cr, linear(0, 7, 0, 15, [(0, hexc("#9af06a")), (1, hexc("#2a8a20"))]), INK, 1.1)
    circle(cr, CX, 13, 2)
    fill_stroke(cr, hexc("#6a4a10"))


def fruit_cherry(cr, th):
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for (sx, ex) in ((CX - 12, CX + 2), (CX + 12, CX + 2)):
        cr.new_path()
        cr.move_to(sx, 38)
        cr.curve_to(sx, 24, ex - 2, 14, ex, 7)
        cr.set_source_rgba(*INK)
        cr.set_line_width(3.6)
        cr.stroke_preserve()
        cr.set_source_rgba(*hexc("#4a9a20"))
        cr.set_line_width(2.0)
        cr.stroke()
    ellipse(cr, CX + 12, 9, 10, 4.2, -0.2)
    fill_stroke(cr, linear(0, 5, 0, 13, [(0, hexc("#9af06a")), (1, hexc("#2a8a20"))]), INK, 1.1)
    for x in (CX - 12, CX + 12):
        circle(cr, x, 44, 12.5)
        cr.set_source_rgba(0, 0, 0, 0.3)
        cr.fill()
        sphere(cr, x, 42, 11.5, hexc("#e0102a"), INK, 1.5)


# ---------------------------------------------------------------- royals

ROYAL_COLS = [("#ff5a5a", "#a00010"), ("#5ab0ff", "#0a3a9a"), ("#7aff7a", "#0a7a1a"),
              ("#ffb04a", "#b04a00"), ("#e07aff", "#6a10a0")]


def royal(cr, th, letter, idx):
    top, bot = (hexc(c) for c in ROYAL_COLS[idx])
    key = th["key"]
    # theme ornament behind the letter
    if key == "ocean":
        for (x, y, r) in ((14, 14, 6), (56, 46, 5), (58, 16, 3.5), (12, 48, 3)):
            circle(cr, x, y, r)
            fill_stroke(cr, radial(x, y, 0, r, [(0, (1, 1, 1, 0.05)), (0.8, (0.8, 1, 1, 0.35)), (1, (1, 1, 1, 0.7))]))
    elif key == "egypt":
        rrect(cr, 9, 5, 52, 52, 6)
        fill_stroke(cr, linear(0, 5, 0, 57, [(0, hexc("#f0d8a0")), (1, hexc("#b08a50"))]), hexc("#6a4a1a"), 1.6)
        rrect(cr, 13, 9, 44, 44, 4)
        cr.set_source_rgba(0.4, 0.25, 0.05, 0.5)
        cr.set_line_width(0.8)
        cr.stroke()
    elif key == "space":
        star_path(cr, CX, CY, 30, 9, 4, 0.0)
        cr.set_source(radial(CX, CY, 0, 30, [(0, alpha(lighten(top, 0.3), 0.55)), (1, alpha(top, 0))]))
        cr.fill()
    elif key == "jungle":
        for s in (-1, 1):
            cr.save()
            cr.translate(CX + s * 17, CY + 10)
            cr.rotate(s * 0.7)
            ellipse(cr, 0, 0, 7, 17)
            fill_stroke(cr, linear(0, -17, 0, 17, [(0, hexc("#6ad04a")), (1, hexc("#1a6a1a"))]), INK, 1.0)
            cr.new_path()
            cr.move_to(0, -15)
            cr.line_to(0, 15)
            cr.set_source_rgba(0.05, 0.3, 0.05, 0.8)
            cr.set_line_width(0.8)
            cr.stroke()
            cr.restore()
    elif key == "candy":
        circle(cr, CX, CY, 27)
        fill_stroke(cr, radial(CX, CY, 0, 27, [(0, alpha(lighten(top, 0.6), 0.9)), (1, alpha(lighten(top, 0.2), 0.6))]),
                    alpha(darken(top, 0.2), 0.9), 1.4)
    size = 44 if len(letter) == 1 else 36
    font = SERIF if key in ("egypt",) else SANS
    fill = text_grad(lighten(top, 0.35), bot, CY, size)
    out = hexc("#ffffff") if key in ("space", "ocean") else INK
    text(cr, letter, CX, CY, size, fill, font=font, outline=out, ow=2.2, shadow_a=0.4, max_w=56,
         glow_col=alpha(top, 0.9) if key == "space" else None)
    # inner highlight line
    ext_fill = linear(0, CY - size / 2, 0, CY, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0.0))])
    text(cr, letter, CX, CY, size, ext_fill, font=font, max_w=56)


# ---------------------------------------------------------------- ocean

def ocean_chest(cr, th):
    def box():
        rrect(cr, 9, 26, 52, 28, 3)
    shadow(cr, box)
    box()
    fill_stroke(cr, linear(0, 26, 0, 54, [(0, hexc("#b0682a")), (1, hexc("#5a2a0a"))]), INK, 1.6)
    cr.new_path()
    cr.move_to(9, 27)
    cr.curve_to(9, 8, 61, 8, 61, 27)
    cr.close_path()
    fill_stroke(cr, linear(0, 10, 0, 27, [(0, hexc("#d08a40")), (1, hexc("#7a3a10"))]), INK, 1.6)
    # gold peeking out
    for i, x in enumerate((18, 27, 36, 45, 53)):
        coin(cr, x, 26 - (i % 2) * 2, 4.5, squash=0.9, sym="")
    for x in (16, 54):
        rrect(cr, x - 3, 12, 6, 42, 1.5)
        fill_stroke(cr, linear(x - 3, 0, x + 3, 0, [(0, hexc("#ffe27a")), (1, hexc("#b08010"))]), INK, 1.0)
    rrect(cr, 30, 30, 10, 12, 2)
    fill_stroke(cr, linear(0, 30, 0, 42, [(0, hexc("#fff0a0")), (1, hexc("#c08a10"))]), INK, 1.1)
    circle(cr, 35, 35, 1.6)
    cr.set_source_rgba(*INK)
    cr.fill()
    star_path(cr, 20, 16, 4, 1.2, 4, 0)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.fill()


def ocean_fish(cr, th):
    def body():
        cr.new_path()
        cr.move_to(8, 31)
        cr.curve_to(16, 12, 42, 10, 52, 31)
        cr.curve_to(42, 52, 16, 50, 8, 31)
        cr.close_path()
    cr.save()
    # tail
    poly(cr, [(50, 31), (64, 17), (60, 31), (64, 45)])
    fill_stroke(cr, linear(50, 0, 64, 0, [(0, hexc("#ff8a30")), (1, hexc("#ffd060"))]), INK, 1.4)
    poly(cr, [(26, 15), (38, 6), (42, 16)])
    fill_stroke(cr, hexc("#ff9a40"), INK, 1.2)
    shadow(cr, body)
    body()
    fill_stroke(cr, linear(0, 12, 0, 50, [(0, hexc("#ffb040")), (0.6, hexc("#ff6a10")), (1, hexc("#c03a00"))]),
                INK, 1.6)
    cr.save()
    body()
    cr.clip()
    for x in (24, 36):
        rrect(cr, x, 8, 5, 46, 2.5)
        fill_stroke(cr, hexc("#ffffff"), INK, 1.0)
    cr.restore()
    circle(cr, 16, 28, 4.2)
    fill_stroke(cr, hexc("#ffffff"), INK, 1.0)
    circle(cr, 16.8, 28.4, 2.1)
    cr.set_source_rgba(*INK)
    cr.fill()
    ellipse(cr, 30, 20, 10, 2.5, -0.15)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()
    cr.restore()


def ocean_anchor(cr, th):
    col = linear(10, 0, 60, 0, [(0, hexc("#8a98a8")), (0.45, hexc("#f4f8ff")), (1, hexc("#5a6a80"))])

    def path():
        cr.new_path()
        circle(cr, CX, 9, 5)
        rrect(cr, CX - 3.2, 13, 6.4, 38, 2)
        rrect(cr, CX - 14, 17, 28, 5.5, 2.5)
        cr.new_sub_path()
        cr.arc_negative(CX, 34, 22, math.pi * 0.93, math.pi * 0.07)
        cr.arc(CX, 34, 16, math.pi * 0.1, math.pi * 0.9)
        cr.close_path()
        poly(cr, [(CX - 26, 32), (CX - 18, 40), (CX - 27, 44)])
        poly(cr, [(CX + 26, 32), (CX + 18, 40), (CX + 27, 44)])
    shadow(cr, path)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    path()
    fill_stroke(cr, col, INK, 1.5)
    circle(cr, CX, 9, 2.2)
    cr.set_source_rgba(*th["reel"])
    cr.fill()
    circle(cr, CX, 9, 2.2)
    cr.set_source_rgba(*INK)
    cr.set_line_width(1)
    cr.stroke()
    # rope
    cr.new_path()
    cr.move_to(CX + 4, 10)
    cr.curve_to(CX + 20, 14, CX - 20, 30, CX + 8, 42)
    cr.set_source_rgba(*hexc("#c89a50"))
    cr.set_line_width(2.4)
    cr.stroke()


def ocean_shell_scatter(cr, th):
    cr.save()
    cr.translate(0, -3)
    n = 9
    def shell():
        cr.new_path()
        cr.move_to(CX, 44)
        for i in range(n + 1):
            a = math.pi * (1.05 + 0.9 * i / n)
            cr.line_to(CX + math.cos(a) * 27, 36 + math.sin(a) * 27)
        cr.close_path()
    shadow(cr, shell)
    shell()
    fill_stroke(cr, linear(0, 9, 0, 44, [(0, hexc("#ffd0e0")), (1, hexc("#e0709a"))]), INK, 1.5)
    for i in range(1, n):
        a = math.pi * (1.05 + 0.9 * i / n)
        cr.new_path()
        cr.move_to(CX, 44)
        cr.line_to(CX + math.cos(a) * 26, 36 + math.sin(a) * 26)
        cr.set_source_rgba(0.6, 0.2, 0.35, 0.6)
        cr.set_line_width(1)
        cr.stroke()
    sphere(cr, CX, 42, 9, hexc("#f4f4ff"), INK, 1.2)
    cr.restore()


# ---------------------------------------------------------------- egypt

def egypt_eye(cr, th):
    blue = hexc("#1a4ab0")
    gold = linear(0, 10, 0, 50, [(0, hexc("#fff0a0")), (1, hexc("#c08a10"))])
    # brow
    cr.new_path()
    cr.move_to(6, 16)
    cr.curve_to(20, 6, 48, 6, 64, 14)
    cr.line_to(63, 19)
    cr.curve_to(48, 12, 22, 12, 7, 21)
    cr.close_path()
    fill_stroke(cr, blue, INK, 1.3)

    def eye():
        cr.new_path()
        cr.move_to(6, 30)
        cr.curve_to(20, 14, 46, 14, 64, 29)
        cr.curve_to(46, 42, 20, 42, 6, 30)
        cr.close_path()
    shadow(cr, eye)
    eye()
    fill_stroke(cr, hexc("#fffbe8"), INK, 1.8)
    circle(cr, 35, 29, 9)
    fill_stroke(cr, radial(33, 26, 1, 10, [(0, hexc("#5a8aff")), (1, hexc("#0a1a6a"))]), INK, 1.2)
    circle(cr, 35, 29, 4)
    cr.set_source_rgba(*INK)
    cr.fill()
    circle(cr, 32.5, 26.5, 1.8)
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.fill()
    # tear marks
    cr.new_path()
    cr.move_to(24, 39)
    cr.line_to(22, 54)
    cr.curve_to(22, 58, 16, 58, 15, 54)
    cr.set_source_rgba(*blue)
    cr.set_line_width(3.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()
    cr.new_path()
    cr.move_to(42, 39)
    cr.curve_to(50, 46, 58, 46, 62, 40)
    cr.curve_to(64, 50, 54, 56, 50, 50)
    cr.set_source_rgba(*blue)
    cr.set_line_width(3.2)
    cr.stroke()
    eye()
    cr.set_source(gold)
    cr.set_line_width(1.0)
    cr.stroke()


def egypt_ankh(cr, th):
    gold = linear(14, 0, 56, 0, [(0, hexc("#b07810")), (0.45, hexc("#fff0a0")), (0.6, hexc("#f2c040")),
                                 (1, hexc("#8a5a08"))])

    def path():
        cr.new_path()
        ellipse(cr, CX, 15, 10, 12)
        cr.new_sub_path()
        rrect(cr, CX - 4.5, 24, 9, 34, 1.5)
        rrect(cr, CX - 22, 25, 44, 8, 2)
    shadow(cr, path)
    path()
    fill_stroke(cr, gold, INK, 1.6)
    ellipse(cr, CX, 15, 5, 7)
    fill_stroke(cr, th["reel"], INK, 1.4)
    circle(cr, CX, 29, 3)
    fill_stroke(cr, radial(CX, 29, 0, 3, [(0, hexc("#6af0ff")), (1, hexc("#1a6aa0"))]))


def egypt_scarab(cr, th):
    cr.save()
    for s in (-1, 1):
        for k, yy in enumerate((26, 34, 42)):
            cr.new_path()
            cr.move_to(CX + s * 10, yy)
            cr.line_to(CX + s * 22, yy - 4 + k * 5)
            cr.line_to(CX + s * 26, yy + 2 + k * 4)
            cr.set_source_rgba(*INK)
            cr.set_line_width(2.2)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.stroke()
    # wings spread
    for s in (-1, 1):
        cr.new_path()
        cr.move_to(CX + s * 6, 20)
        cr.curve_to(CX + s * 30, 8, CX + s * 36, 20, CX + s * 33, 30)
        cr.curve_to(CX + s * 24, 26, CX + s * 14, 28, CX + s * 8, 30)
        cr.close_path()
        fill_stroke(cr, linear(CX, 8, CX + s * 34, 30, [(0, hexc("#2ad0e0")), (1, hexc("#0a4a9a"))]), INK, 1.2)
    ellipse(cr, CX, 36, 12, 16)
    fill_stroke(cr, radial(CX, 36, 1, 17, [(0, hexc("#6affc0")), (0.5, hexc("#10a070")), (1, hexc("#043a2a"))],
                           fx=CX - 5, fy=28), INK, 1.6)
    cr.new_path()
    cr.move_to(CX, 24)
    cr.line_to(CX, 52)
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.2)
    cr.stroke()
    ellipse(cr, CX, 19, 7, 5)
    fill_stroke(cr, hexc("#0a5a40"), INK, 1.3)
    circle(cr, CX, 10, 5)
    fill_stroke(cr, radial(CX, 10, 0, 5, [(0, hexc("#ffe060")), (1, hexc("#e06010"))]), INK, 1.0)
    ellipse(cr, CX - 5, 30, 3, 6, 0.3)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()
    cr.restore()


def egypt_pyramid_scatter(cr, th):
    circle(cr, CX, 20, 13)
    cr.set_source(radial(CX, 20, 0, 16, [(0, hexc("#fff6a0")), (0.6, hexc("#ffb020")), (1, alpha(hexc("#ff8000"), 0))]))
    cr.fill()
    for i in range(12):
        a = i * math.pi / 6
        cr.new_path()
        cr.move_to(CX + math.cos(a) * 14, 20 + math.sin(a) * 14)
        cr.line_to(CX + math.cos(a) * 21, 20 + math.sin(a) * 21)
        cr.set_source_rgba(1, 0.8, 0.2, 0.9)
        cr.set_line_width(1.6)
        cr.stroke()

    def pyr():
        poly(cr, [(CX, 14), (CX + 30, 56), (CX - 30, 56)])
    shadow(cr, pyr)
    poly(cr, [(CX, 14), (CX + 30, 56), (CX, 56)])
    fill_stroke(cr, linear(0, 14, 0, 56, [(0, hexc("#e8b060")), (1, hexc("#8a5a20"))]))
    poly(cr, [(CX, 14), (CX, 56), (CX - 30, 56)])
    fill_stroke(cr, linear(0, 14, 0, 56, [(0, hexc("#fff0b0")), (1, hexc("#d89a40"))]))
    for k in range(1, 5):
        y = 14 + k * 8.4
        hw = 30 * (y - 14) / 42
        cr.new_path()
        cr.move_to(CX - hw, y)
        cr.line_to(CX + hw, y)
        cr.set_source_rgba(0.4, 0.25, 0.05, 0.5)
        cr.set_line_width(0.8)
        cr.stroke()
    pyr()
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.6)
    cr.stroke()
    poly(cr, [(CX, 14), (CX + 4, 20), (CX - 4, 20)])
    fill_stroke(cr, hexc("#ffe860"))


# ---------------------------------------------------------------- space

def space_rocket(cr, th):
    cr.save()
    cr.translate(CX, CY)
    cr.rotate(0.6)
    # flame
    cr.new_path()
    cr.move_to(-7, 18)
    cr.curve_to(-6, 30, 0, 34, 0, 38)
    cr.curve_to(0, 34, 6, 30, 7, 18)
    cr.close_path()
    fill_stroke(cr, linear(0, 18, 0, 38, [(0, hexc("#fff6a0")), (0.5, hexc("#ff9a20")), (1, hexc("#ff3000"))]))
    for s in (-1, 1):
        poly(cr, [(s * 8, 6), (s * 17, 20), (s * 8, 17)])
        fill_stroke(cr, hexc("#e0203a"), INK, 1.3)

    def body():
        cr.new_path()
        cr.move_to(0, -28)
        cr.curve_to(12, -18, 11, 8, 8, 19)
        cr.line_to(-8, 19)
        cr.curve_to(-11, 8, -12, -18, 0, -28)
        cr.close_path()
    body()
    fill_stroke(cr, linear(-11, 0, 11, 0, [(0, hexc("#9aa8c0")), (0.45, hexc("#ffffff")), (1, hexc("#6a7a98"))]),
                INK, 1.6)
    cr.save()
    body()
    cr.clip()
    cr.rectangle(-14, -30, 28, 10)
    cr.set_source_rgba(*hexc("#e0203a"))
    cr.fill()
    cr.restore()
    body()
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.6)
    cr.stroke()
    circle(cr, 0, -6, 5)
    fill_stroke(cr, radial(-1, -7, 0, 5, [(0, hexc("#b0f4ff")), (1, hexc("#1a6ab0"))]), INK, 1.4)
    cr.restore()


def space_planet(cr, th):
    cr.save()
    # ring back half
    cr.save()
    cr.translate(CX, CY)
    cr.rotate(-0.35)
    cr.new_path()
    cr.scale(31, 9)
    cr.arc(0, 0, 1, math.pi, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(*hexc("#ffd080"))
    cr.set_line_width(3.5)
    cr.stroke()
    circle(cr, CX, CY, 19)
    fill_stroke(cr, radial(CX, CY, 1, 21, [(0, hexc("#ffb0e0")), (0.5, hexc("#c040b0")), (1, hexc("#4a0a5a"))],
                           fx=CX - 7, fy=CY - 8), INK, 1.5)
    cr.save()
    circle(cr, CX, CY, 19)
    cr.clip()
    for k, yy in enumerate((-9, -2, 6)):
        ellipse(cr, CX, CY + yy, 22, 2.2, -0.35)
        cr.set_source_rgba(1, 0.9, 1, 0.22)
        cr.fill()
    cr.restore()
    cr.save()
    cr.translate(CX, CY)
    cr.rotate(-0.35)
    cr.new_path()
    cr.scale(31, 9)
    cr.arc(0, 0, 1, 0, math.pi)
    cr.restore()
    cr.set_source_rgba(*INK)
    cr.set_line_width(5.5)
    cr.stroke_preserve()
    cr.set_source(linear(4, 0, 66, 0, [(0, hexc("#ffe0a0")), (0.5, hexc("#fff8e0")), (1, hexc("#e0a040"))]))
    cr.set_line_width(3.5)
    cr.stroke()
    ellipse(cr, CX - 7, CY - 9, 5, 3, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.fill()
    cr.restore()


def space_ufo(cr, th):
    # beam
    poly(cr, [(CX - 6, 36), (CX + 6, 36), (CX + 20, 60), (CX - 20, 60)])
    cr.set_source(linear(0, 36, 0, 60, [(0, alpha(hexc("#7affb0"), 0.7)), (1, alpha(hexc("#7affb0"), 0.0))]))
    cr.fill()
    ellipse(cr, CX, 20, 13, 12)
    fill_stroke(cr, radial(CX - 4, 14, 0, 14, [(0, hexc("#e0ffff")), (1, alpha(hexc("#40c0e0"), 0.85))]), INK, 1.4)

    def disc():
        ellipse(cr, CX, 30, 30, 9)
    shadow(cr, disc)
    disc()
    fill_stroke(cr, linear(0, 21, 0, 39, [(0, hexc("#e8f0ff")), (0.5, hexc("#9aa8c8")), (1, hexc("#3a4a6a"))]),
                INK, 1.6)
    for i, x in enumerate((-20, -10, 0, 10, 20)):
        circle(cr, CX + x, 32 - abs(x) * 0.08, 2.4)
        fill_stroke(cr, hexc(("#ff4040", "#ffe040", "#40ff80", "#ffe040", "#ff4040")[i]), INK, 0.7)
    ellipse(cr, CX - 10, 25, 9, 2, -0.1)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()
    # alien peeking
    ellipse(cr, CX, 18, 5, 5.5)
    fill_stroke(cr, hexc("#6ae05a"), INK, 1.0)
    for s in (-1, 1):
        ellipse(cr, CX + s * 2.2, 17.5, 1.5, 2.2, s * 0.4)
        cr.set_source_rgba(*INK)
        cr.fill()


def space_alien_scatter(cr, th):
    def head():
        cr.new_path()
        cr.move_to(CX, 4)
        cr.curve_to(CX + 30, 4, CX + 26, 40, CX, 58)
        cr.curve_to(CX - 26, 40, CX - 30, 4, CX, 4)
        cr.close_path()
    glow(cr, head, hexc("#7aff5a", 0.8), widths=(12, 7, 3))
    head()
    fill_stroke(cr, radial(CX, 24, 2, 30, [(0, hexc("#c8ffa0")), (0.6, hexc("#4ac830")), (1, hexc("#1a6a10"))],
                           fx=CX - 8, fy=14), INK, 1.6)
    for s in (-1, 1):
        ellipse(cr, CX + s * 10, 30, 7.5, 11, s * 0.6)
        fill_stroke(cr, radial(CX + s * 10, 27, 0, 11, [(0, hexc("#3a3a5a")), (1, hexc("#000000"))]), INK, 1)
        ellipse(cr, CX + s * 10 - 2, 25, 2.2, 3, s * 0.6)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.fill()
    cr.new_path()
    cr.move_to(CX - 4, 47)
    cr.curve_to(CX - 1, 49, CX + 1, 49, CX + 4, 47)
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.2)
    cr.stroke()


# ---------------------------------------------------------------- jungle

def jungle_mask(cr, th):
    cr.translate(CX, CY + 2)
    cr.scale(0.9, 0.9)
    cr.translate(-CX, -CY)

    def shield():
        cr.new_path()
        cr.move_to(CX, 3)
        cr.curve_to(CX + 26, 3, CX + 24, 38, CX, 59)
        cr.curve_to(CX - 24, 38, CX - 26, 3, CX, 3)
        cr.close_path()
    # feathers
    for i, a in enumerate((-0.9, -0.45, 0.0, 0.45, 0.9)):
        cr.save()
        cr.translate(CX, 16)
        cr.rotate(a)
        ellipse(cr, 0, -10, 4, 11)
        fill_stroke(cr, hexc(("#ff3a3a", "#ffd040", "#40c0ff", "#ffd040", "#ff3a3a")[i]), INK, 1.0)
        cr.restore()
    shadow(cr, shield)
    shield()
    fill_stroke(cr, linear(0, 3, 0, 59, [(0, hexc("#d89050")), (1, hexc("#6a3a10"))]), INK, 1.7)
    for s in (-1, 1):
        poly(cr, [(CX + s * 4, 22), (CX + s * 17, 18), (CX + s * 14, 28)])
        fill_stroke(cr, hexc("#fff4c0"), INK, 1.2)
        circle(cr, CX + s * 11, 23.5, 2)
        cr.set_source_rgba(*INK)
        cr.fill()
    poly(cr, [(CX, 26), (CX + 4, 38), (CX - 4, 38)])
    fill_stroke(cr, hexc("#a0602a"), INK, 1.1)
    rrect(cr, CX - 9, 42, 18, 7, 3)
    fill_stroke(cr, hexc("#fff4c0"), INK, 1.2)
    for x in (-4.5, 0, 4.5):
        cr.new_path()
        cr.move_to(CX + x, 42)
        cr.line_to(CX + x, 49)
        cr.set_source_rgba(*INK)
        cr.set_line_width(0.8)
        cr.stroke()
    for s in (-1, 1):
        for k in range(3):
            cr.new_path()
            cr.move_to(CX + s * (7 + k * 3), 31 + k * 2)
            cr.line_to(CX + s * (11 + k * 3), 35 + k * 2)
            cr.set_source_rgba(*hexc("#ffe040"))
            cr.set_line_width(1.6)
            cr.stroke()


def jungle_gem(cr, th):
    top = [(CX - 14, 12), (CX + 14, 12), (CX + 27, 25), (CX - 27, 25)]
    def gem():
        poly(cr, [(CX - 14, 12), (CX + 14, 12), (CX + 27, 25), (CX, 56), (CX - 27, 25)])
    glow(cr, gem, hexc("#7aff9a", 0.6), widths=(10, 5))
    gem()
    fill_stroke(cr, hexc("#0a8a3a"), INK, 1.6)
    poly(cr, top)
    fill_stroke(cr, linear(0, 12, 0, 25, [(0, hexc("#b0ffc8")), (1, hexc("#30d060"))]))
    poly(cr, [(CX - 27, 25), (CX - 8, 25), (CX, 56)])
    fill_stroke(cr, hexc("#18b050"))
    poly(cr, [(CX + 27, 25), (CX + 8, 25), (CX, 56)])
    fill_stroke(cr, hexc("#05602a"))
    poly(cr, [(CX - 8, 25), (CX + 8, 25), (CX, 56)])
    fill_stroke(cr, hexc("#20c860"))
    poly(cr, [(CX - 14, 12), (CX - 8, 25), (CX, 12), (CX + 8, 25), (CX + 14, 12)], close=False)
    cr.set_source_rgba(0.02, 0.3, 0.1, 0.6)
    cr.set_line_width(0.9)
    cr.stroke()
    gem()
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.6)
    cr.stroke()
    star_path(cr, CX - 10, 16, 5, 1.2, 4, 0)
    cr.set_source_rgba(1, 1, 1, 0.95)
    cr.fill()


def jungle_banana(cr, th):
    for k, off in enumerate((-9, 0, 9)):
        cr.save()
        cr.translate(CX + off * 0.5, CY + 2)
        cr.rotate(off * 0.05)

        def ban():
            cr.new_path()
            cr.move_to(-24, -16 + off * 0.3)
            cr.curve_to(-20, 14, 14, 22, 26, 4 + off * 0.6)
            cr.curve_to(12, 12, -12, 4, -18, -18 + off * 0.3)
            cr.close_path()
        if k == 0:
            shadow(cr, ban)
        ban()
        fill_stroke(cr, linear(-20, -10, 20, 20, [(0, hexc("#fff27a")), (0.6, hexc("#ffd020")), (1, hexc("#c08a00"))]),
                    INK, 1.5)
        cr.restore()
    rrect(cr, CX - 17, 8, 6, 7, 2)
    fill_stroke(cr, hexc("#6a4a10"), INK, 1.0)


def jungle_paw_scatter(cr, th):
    gold = radial(CX, CY, 2, 30, [(0, hexc("#fff4a0")), (0.6, hexc("#ffb820")), (1, hexc("#b06a00"))])
    circle(cr, CX, CY, 28)
    fill_stroke(cr, radial(CX, CY, 0, 28, [(0, hexc("#2a8a2a")), (1, hexc("#0a3a0a"))]), hexc("#ffd040"), 2.4)
    ellipse(cr, CX, 39, 11, 9)
    fill_stroke(cr, gold, INK, 1.3)
    for (x, y) in ((CX - 14, 26), (CX - 5, 18), (CX + 5, 18), (CX + 14, 26)):
        ellipse(cr, x, y, 4.5, 5.8)
        fill_stroke(cr, gold, INK, 1.2)


# ---------------------------------------------------------------- candy

def candy_cupcake(cr, th):
    def cup():
        poly(cr, [(CX - 20, 34), (CX + 20, 34), (CX + 15, 58), (CX - 15, 58)])
    shadow(cr, cup)
    cup()
    fill_stroke(cr, linear(0, 34, 0, 58, [(0, hexc("#5ad8ff")), (1, hexc("#1a7ab0"))]), INK, 1.5)
    for x in (-12, -6, 0, 6, 12):
        cr.new_path()
        cr.move_to(CX + x * 1.45, 35)
        cr.line_to(CX + x * 1.1, 57)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.set_line_width(1.2)
        cr.stroke()
    for (x, y, r) in ((CX - 13, 30, 9), (CX + 13, 30, 9), (CX, 28, 11), (CX - 6, 19, 9), (CX + 6, 19, 9),
                      (CX, 12, 7)):
        circle(cr, x, y, r)
        fill_stroke(cr, radial(x - 2, y - 3, 0, r, [(0, hexc("#fff0f8")), (1, hexc("#ff8ac8"))]), INK, 1.3)
    for (x, y) in ((CX - 8, 24), (CX + 9, 27), (CX, 17), (CX - 12, 32), (CX + 4, 32)):
        rrect(cr, x - 2, y - 0.8, 4, 1.6, 0.8)
        cr.set_source_rgba(*hexc(("#ffe040", "#40d0ff", "#80ff60", "#ff4040", "#ffffff")[int(x + y) % 5]))
        cr.fill()
    sphere(cr, CX, 5.5, 4.5, hexc("#e0102a"), INK, 1.1)


def candy_lollipop(cr, th):
    rrect(cr, CX - 2.2, 34, 4.4, 26, 2)
    fill_stroke(cr, linear(CX - 2, 0, CX + 2, 0, [(0, hexc("#ffffff")), (1, hexc("#c0c0c8"))]), INK, 1.1)

    def disc():
        circle(cr, CX, 24, 21)
    shadow(cr, disc)
    disc()
    fill_stroke(cr, hexc("#ffffff"), INK, 1.6)
    cr.save()
    disc()
    cr.clip()
    cols = (hexc("#ff3a8a"), hexc("#ffd020"), hexc("#30c0ff"))
    for i in range(6):
        cr.new_path()
        for t in range(0, 60):
            a = t * 0.2 + i * math.pi / 3
            r = t * 0.38
            x, y = CX + math.cos(a) * r, 24 + math.sin(a) * r
            if t == 0:
                cr.move_to(x, y)
            else:
                cr.line_to(x, y)
        cr.set_source_rgba(*cols[i % 3])
        cr.set_line_width(3.8)
        cr.stroke()
    cr.restore()
    disc()
    cr.set_source(radial(CX, 24, 0, 21, [(0, (1, 1, 1, 0)), (0.8, (1, 1, 1, 0.05)), (1, (0, 0, 0, 0.25))]))
    cr.fill()
    ellipse(cr, CX - 8, 14, 6, 3, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()
    disc()
    cr.set_source_rgba(*INK)
    cr.set_line_width(1.6)
    cr.stroke()


def candy_wrapped(cr, th):
    for s in (-1, 1):
        poly(cr, [(CX + s * 14, 31), (CX + s * 32, 17), (CX + s * 28, 31), (CX + s * 32, 45)])
        fill_stroke(cr, linear(CX, 0, CX + s * 32, 0, [(0, hexc("#ffb020")), (1, hexc("#ffe070"))]), INK, 1.3)

    def body():
        ellipse(cr, CX, 31, 18, 14)
    shadow(cr, body)
    body()
    fill_stroke(cr, radial(CX, 31, 1, 19, [(0, hexc("#ffb0a0")), (0.6, hexc("#ff4040")), (1, hexc("#a00010"))],
                           fx=CX - 6, fy=24), INK, 1.6)
    cr.save()
    body()
    cr.clip()
    for x in (-12, -2, 8):
        cr.new_path()
        cr.move_to(CX + x, 16)
        cr.line_to(CX + x + 8, 46)
        cr.set_source_rgba(1, 1, 1, 0.55)
        cr.set_line_width(3)
        cr.stroke()
    cr.restore()
    ellipse(cr, CX - 7, 24, 5, 2.5, -0.4)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()


def candy_donut_scatter(cr, th):
    def ring():
        circle(cr, CX, CY, 27)
        circle(cr, CX, CY, 9)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shadow(cr, ring)
    ring()
    fill_stroke(cr, radial(CX, CY, 8, 27, [(0, hexc("#b06a2a")), (0.5, hexc("#e0a050")), (1, hexc("#8a4a1a"))]),
                INK, 1.5)
    cr.new_path()
    for i in range(25):
        a = i * 2 * math.pi / 24
        r = 23 + (2.5 if i % 2 else -1)
        x, y = CX + math.cos(a) * r, CY + math.sin(a) * r
        (cr.move_to if i == 0 else cr.line_to)(x, y)
    cr.close_path()
    circle(cr, CX, CY, 12)
    fill_stroke(cr, radial(CX, CY, 10, 26, [(0, hexc("#ffd0f0")), (1, hexc("#ff5ab8"))]), INK, 1.1)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(14):
        a = i * 0.9
        r = 16 + (i * 7 % 6)
        cr.save()
        cr.translate(CX + math.cos(a) * r, CY + math.sin(a) * r)
        cr.rotate(a * 1.7)
        rrect(cr, -2.4, -0.8, 4.8, 1.6, 0.8)
        cr.set_source_rgba(*hexc(("#ffe040", "#40d0ff", "#80ff60", "#ffffff", "#ff4040")[i % 5]))
        cr.fill()
        cr.restore()


def fruit_star_scatter(cr, th):
    def st():
        star_path(cr, CX, CY + 1, 29, 13, 5)
    glow(cr, st, hexc("#ffe060", 0.9))
    st()
    fill_stroke(cr, radial(CX, CY, 2, 30, [(0, hexc("#fffbd0")), (0.5, hexc("#ffd020")), (1, hexc("#d07a00"))]),
                INK, 1.8)
    star_path(cr, CX, CY + 1, 18, 8, 5)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()


# ---------------------------------------------------------------- specials

SCATTER_ICON = dict(fruit=fruit_star_scatter, ocean=ocean_shell_scatter, egypt=egypt_pyramid_scatter,
                    space=space_alien_scatter, jungle=jungle_paw_scatter, candy=candy_donut_scatter)


def banner(cr, th, label, y=50, col=None):
    col = col or th["accent2"]
    def b():
        rrect(cr, 5, y - 7.5, 60, 15, 7)
    shadow(cr, b, dy=1.2, a=0.4)
    b()
    fill_stroke(cr, linear(0, y - 7, 0, y + 7, [(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.4))]),
                hexc("#fff4c0"), 1.4)
    text(cr, label, CX, y, 10.5, hexc("#ffffff"), font=SANS, outline=darken(col, 0.6), ow=1.2, max_w=54)


def draw_wild(cr, th):
    acc = th["accent"]
    burst = lambda: star_path(cr, CX, 31, 31, 22, 14, -math.pi / 2)
    glow(cr, burst, alpha(acc, 0.8), widths=(8, 4))
    burst()
    fill_stroke(cr, radial(CX, 31, 2, 31, [(0, lighten(th["accent2"], 0.5)), (0.6, th["accent2"]),
                                             (1, darken(th["accent2"], 0.5))]), INK, 1.5)
    circle(cr, CX, 31, 20)
    fill_stroke(cr, radial(CX, 26, 1, 21, [(0, lighten(th["frame"], 0.4)), (1, darken(th["frame_dark"], 0.2))]),
                lighten(acc, 0.2), 1.6)
    text(cr, "WILD", CX, 31, 19, text_grad(hexc("#ffffff"), acc, 31, 19), font=SANS, outline=INK, ow=1.7,
         max_w=52, shadow_a=0.4)
    for x in (CX - 11, CX + 11):
        star_path(cr, x, 46, 4, 1.8, 5)
        fill_stroke(cr, acc, INK, 0.9)


def draw_scatter(cr, th):
    cr.save()
    cr.translate(CX, CY - 4)
    cr.scale(0.86, 0.86)
    cr.translate(-CX, -CY)
    SCATTER_ICON[th["key"]](cr, th)
    cr.restore()
    banner(cr, th, "SCATTER", y=52, col=hexc("#8a2ad0"))


def draw_bonus(cr, th):
    cx, cy, r = CX, 25, 21
    circle(cr, cx, cy + 1.5, r + 3)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.fill()
    circle(cr, cx, cy, r + 3)
    fill_stroke(cr, linear(0, cy - r, 0, cy + r, [(0, hexc("#fff0a0")), (1, hexc("#b07a10"))]), INK, 1.4)
    cols = [th["accent2"], hexc("#ffffff"), th["frame"], hexc("#ffe060")]
    for i in range(12):
        cr.new_path()
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r, i * math.pi / 6, (i + 1) * math.pi / 6)
        cr.close_path()
        fill_stroke(cr, cols[i % 4], alpha(INK, 0.6), 0.6)
    circle(cr, cx, cy, 5)
    fill_stroke(cr, radial(cx - 1, cy - 1, 0, 5, [(0, hexc("#fff8c0")), (1, hexc("#c08a10"))]), INK, 1.0)
    poly(cr, [(cx - 4, 1), (cx + 4, 1), (cx, 9)])
    fill_stroke(cr, hexc("#e01020"), INK, 1.0)
    banner(cr, th, "BONUS", y=52, col=hexc("#e0302a"))


def draw_booster(cr, th=None):
    """The shared booster: a glowing lightning bolt in a blue orb."""
    def orb():
        circle(cr, CX, 28, 25)
    glow(cr, orb, hexc("#5ad0ff", 0.7), widths=(8, 4))
    orb()
    fill_stroke(cr, radial(CX, 28, 2, 26, [(0, hexc("#7ae0ff")), (0.6, hexc("#1a6ad0")), (1, hexc("#0a1a5a"))],
                           fx=CX - 8, fy=18), hexc("#dff6ff"), 2.0)
    bolt = [(CX + 4, 6), (CX - 12, 31), (CX - 1, 31), (CX - 6, 50), (CX + 13, 22), (CX + 2, 22), (CX + 8, 6)]
    poly(cr, bolt)
    fill_stroke(cr, linear(0, 6, 0, 50, [(0, hexc("#fffbe0")), (1, hexc("#ffb020"))]), INK, 1.6)
    ellipse(cr, CX - 9, 16, 7, 3.5, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()
    text(cr, "BOOST", CX, 55, 9, hexc("#ffffff"), font=SANS, outline=hexc("#0a2a6a"), ow=1.3)


NORMALS = dict(
    fruit=[fruit_seven, fruit_bar, fruit_bell, fruit_melon, fruit_grapes, fruit_plum, fruit_orange, fruit_cherry],
    ocean=[ocean_chest, ocean_fish, ocean_anchor],
    egypt=[egypt_eye, egypt_ankh, egypt_scarab],
    space=[space_rocket, space_planet, space_ufo],
    jungle=[jungle_mask, jungle_gem, jungle_banana],
    candy=[candy_cupcake, candy_lollipop, candy_wrapped],
)
ROYALS = ["A", "K", "Q", "J", "10"]


def symbol_canvas(th, name):
    """Draws the named symbol ("item_01".."item_08", "wild", "scatter", "bonus", "booster")."""
    cv = Canvas(W, H)
    cr = cv.cr
    if name == "booster":
        draw_booster(cr)
    elif name == "wild":
        draw_wild(cr, th)
    elif name == "scatter":
        draw_scatter(cr, th)
    elif name == "bonus":
        draw_bonus(cr, th)
    else:
        i = int(name.split("_")[1]) - 1
        fns = NORMALS[th["key"]]
        if i < len(fns):
            fns[i](cr, th)
        else:
            royal(cr, th, ROYALS[i - len(fns)], i - len(fns))
    return cv
