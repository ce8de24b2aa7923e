"""Reel symbols: eight normal symbols, wild, scatter and bonus per theme, and the shared booster.

Every symbol is drawn on a 70 x 62 point canvas (reel cells are 78 x 69 points), bold shapes with
dark outlines and highlights so that it reads at reel size and still fits its cell at 1.2 x.
"""
import math

from gfx import (Canvas, hexc, lighten, darken, alpha, linear, radial, rrect, star_path, circle, ellipse, poly,
                 fill_stroke, shadow, glow, text, text_grad, SANS)
from symbol_base import W, H, CX, CY, INK
from symbols_fruit_ocean_egypt import (fruit_seven, fruit_bar, fruit_bell, fruit_melon, fruit_grapes, fruit_plum,
                                       fruit_orange, fruit_cherry, royal, ocean_chest, ocean_fish, ocean_anchor,
                                       ocean_shell_scatter, egypt_eye, egypt_ankh, egypt_scarab, egypt_pyramid_scatter)
from symbols_space_jungle_candy import (space_rocket, space_planet, space_ufo, space_alien_scatter, jungle_mask,
                                        jungle_gem, jungle_banana, jungle_paw_scatter, candy_cupcake, candy_lollipop,
                                        candy_wrapped, candy_donut_scatter, fruit_star_scatter)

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
