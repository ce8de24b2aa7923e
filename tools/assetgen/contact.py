"""The contact sheet: every generated picture as a thumbnail, grouped by machine and screen."""
import os

import cairo

from gfx import write_png, Canvas

COLS = 10
CELL_W, CELL_H = 136, 112
HEAD_H = 30


def write_sheet(path, items):
    groups = []
    for rel, group, cv in items:
        if not groups or groups[-1][0] != group:
            groups.append((group, []))
        groups[-1][1].append((rel, cv))
    # merge groups with the same name keeping first-seen order
    merged = {}
    order = []
    for g, its in groups:
        if g not in merged:
            merged[g] = []
            order.append(g)
        merged[g] += its
    height = 0
    for g in order:
        height += HEAD_H + ((len(merged[g]) + COLS - 1) // COLS) * CELL_H
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, COLS * CELL_W, height)
    cr = cairo.Context(surf)
    cr.set_source_rgb(0.16, 0.16, 0.2)
    cr.paint()
    y = 0
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    for g in order:
        cr.set_source_rgb(0.3, 0.25, 0.5)
        cr.rectangle(0, y, COLS * CELL_W, HEAD_H)
        cr.fill()
        cr.set_source_rgb(1, 0.9, 0.5)
        cr.set_font_size(16)
        cr.move_to(10, y + 21)
        cr.show_text(g.upper())
        y += HEAD_H
        for k, (rel, cv) in enumerate(merged[g]):
            cx, cy = (k % COLS) * CELL_W, y + (k // COLS) * CELL_H
            # checkerboard shows transparency
            for yy in range(0, CELL_H - 16, 8):
                for xx in range(0, CELL_W, 8):
                    cr.set_source_rgb(*((0.24, 0.24, 0.28) if (xx + yy) // 8 % 2 else (0.2, 0.2, 0.24)))
                    cr.rectangle(cx + xx, cy + yy, 8, 8)
                    cr.fill()
            s = min((CELL_W - 8) / cv.pw, (CELL_H - 24) / cv.ph, 1.0)
            cr.save()
            cr.translate(cx + (CELL_W - cv.pw * s) / 2, cy + 4 + (CELL_H - 24 - cv.ph * s) / 2)
            cr.scale(s, s)
            cr.set_source_surface(cv.surface, 0, 0)
            cr.get_source().set_filter(cairo.FILTER_GOOD)
            cr.paint()
            cr.restore()
            cr.set_source_rgb(0.85, 0.85, 0.9)
            cr.set_font_size(8)
            name = os.path.basename(rel).replace("-hd.png", "").replace("-568h@2x.png", "*")
            ext = cr.text_extents(name)
            cr.move_to(cx + max(2, (CELL_W - ext.width) / 2), cy + CELL_H - 6)
            cr.show_text(name[:30])
        y += ((len(merged[g]) + COLS - 1) // COLS) * CELL_H
    surf.flush()
    cv = Canvas.__new__(Canvas)
    cv.surface, cv.pw, cv.ph = surf, surf.get_width(), surf.get_height()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, Canvas.rgba_array(cv))
