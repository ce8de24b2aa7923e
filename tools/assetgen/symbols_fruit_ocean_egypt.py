"""Reel symbols of the fruit, ocean and Egypt machines, and the royals (A, K, Q, J, 10) they share."""
import math

import cairo

from gfx import (hexc, lighten, darken, alpha, linear, radial, rrect, star_path, circle, ellipse, poly,
                 fill_stroke, shadow, sphere, text, text_grad, coin, SANS, SERIF)
from symbol_base import CX, CY, INK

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
