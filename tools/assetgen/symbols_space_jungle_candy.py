"""Reel symbols of the space, jungle and candy machines, and the fruit machine's star scatter."""
import math

import cairo

from gfx import (hexc, alpha, linear, radial, rrect, star_path, circle, ellipse, poly, fill_stroke, shadow,
                 glow, sphere)
from symbol_base import CX, CY, INK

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
