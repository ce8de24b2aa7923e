"""Paylines, side line buttons and the position table of every machine, derived from its stage
description file so that pictures, buttons and table always agree."""
import math
import plistlib

import cairo

from gfx import Canvas, hexc, lighten, darken, alpha, linear, circle, poly, fill_stroke, text, SANS
from themes import LINE_COLOURS
import layout as L


def _int(v):
    """Leading-integer rule of the stage files ("12abc" -> 12, junk -> 0)."""
    s = str(v).strip()
    n, sign, i = 0, 1, 0
    if s[:1] in "+-":
        sign = -1 if s[0] == "-" else 1
        i = 1
    digits = ""
    while i < len(s) and s[i].isdigit():
        digits += s[i]
        i += 1
    return sign * int(digits) if digits else 0


def read_stage(path):
    with open(path, "rb") as f:
        d = plistlib.load(f)
    m = _int(d.get("MaxLineSystemNum", 0))
    nl = _int(d.get("SideLeftLineSystemNum", 0))
    nr = _int(d.get("SideRightLineSystemNum", 0))
    img = d.get("ImageInfo", {})

    def recs(key, n):
        sec = img.get(key, {})
        return [(sec["item%d" % i]["ImageName"], _int(sec["item%d" % i]["LineIdx"])) for i in range(n)]

    def thr(key, n):
        return [_int(d[key]["item%d" % i]) for i in range(n)]

    lines = []
    for k in range(m):
        px = d["LineSystemInfo"]["item%d" % k]["pixels"]
        lines.append([_int(px["pixel%d" % j]) for j in range(1, 6)])
    return dict(M=m, left_recs=recs("LeftImgInfo", nl), right_recs=recs("RightImgInfo", nr),
                left_thr=thr("LeftLineIdxs", nl), right_thr=thr("RightLineIdxs", nr), lines=lines)


def _record_for(recs, t):
    for name, idx in recs:
        if idx == t:
            return name
    return recs[-1][0]


def side_column(n):
    """(top y of the first button, diffy) for a column of n buttons, as integers."""
    if n <= 0:
        return int(L.WIN_TOP), 0
    step = (L.WIN_TOP - L.WIN_BOTTOM) / n
    c0 = L.WIN_TOP - step / 2
    return int(c0 + L.SIDE_H / 2), int(step)


def side_buttons(stage):
    """[(side, index, threshold, image base name, screen rect (x, ytop))] for both columns."""
    out = []
    for side, recs, thr, x in (("L", stage["left_recs"], stage["left_thr"], L.SIDE_LEFT_X),
                               ("R", stage["right_recs"], stage["right_thr"], L.SIDE_RIGHT_X)):
        ytop, dy = side_column(len(thr))
        for i, t in enumerate(thr):
            out.append((side, i, t, _record_for(recs, t), (x, ytop - dy * i)))
    return out


def line_path(stage, p):
    """Screen points of payline p (1-based): from its side button (when it has one) or the window
    edge, through the five cell centres, to the far edge."""
    cells = stage["lines"][p - 1]
    pts = [L.cell_centre(c) for c in cells]
    btn = {t: (side, rect) for side, _, t, _, rect in side_buttons(stage)}
    start = (L.WIN_LEFT + 2, pts[0][1])
    end = (L.WIN_RIGHT - 2, pts[-1][1])
    if p in btn:
        side, (bx, by) = btn[p]
        cy = by - L.SIDE_H / 2
        if side == "L":
            start = (bx + L.SIDE_W - 2, cy)
        else:
            end = (bx + 2, cy)
    return [start] + pts + [end], p in btn


def line_picture(stage, p):
    """The picture "Line %02d" of payline p and its top-left corner in screen points."""
    pts, has_btn = line_path(stage, p)
    col = LINE_COLOURS[(p - 1) % len(LINE_COLOURS)]
    m = L.LINE_MARGIN + (0 if has_btn else 3)
    xs = [x for x, _ in pts]
    ys = [y for _, y in pts]
    x0, x1 = math.floor(min(xs) - m), math.ceil(max(xs) + m)
    y0, y1 = math.floor(min(ys) - m), math.ceil(max(ys) + m)
    cv = Canvas(x1 - x0, y1 - y0)
    cr = cv.cr
    local = [(x - x0, y1 - y) for x, y in pts]

    def path():
        cr.new_path()
        cr.move_to(*local[0])
        for q in local[1:]:
            cr.line_to(*q)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for w, a in ((8, 0.18), (6, 0.35)):
        path()
        cr.set_source_rgba(*alpha(col, a))
        cr.set_line_width(w)
        cr.stroke()
    path()
    cr.set_source_rgba(*darken(col, 0.55))
    cr.set_line_width(4.2)
    cr.stroke()
    path()
    cr.set_source_rgba(*col)
    cr.set_line_width(2.8)
    cr.stroke()
    path()
    cr.set_source_rgba(*alpha(lighten(col, 0.7), 0.9))
    cr.set_line_width(0.9)
    cr.stroke()
    for q in local[1:-1]:
        circle(cr, q[0], q[1], 2.6)
        fill_stroke(cr, lighten(col, 0.5), darken(col, 0.55), 0.9)
    if not has_btn:
        circle(cr, local[0][0] + 4, local[0][1], 6)
        fill_stroke(cr, col, darken(col, 0.6), 1.0)
        text(cr, str(p), local[0][0] + 4, local[0][1], 6.5, (1, 1, 1, 1), font=SANS, outline=darken(col, 0.6), ow=0.7)
    return cv, (x0, y1)


def side_button_picture(side, threshold, lit):
    w, h = L.SIDE_W, L.SIDE_H
    cv = Canvas(w, h)
    cr = cv.cr
    col = LINE_COLOURS[(threshold - 1) % len(LINE_COLOURS)]
    if not lit:
        col = hexc("#4a4a55")
    tip = 6
    if side == "L":
        shape = [(1, 2), (w - tip, 2), (w - 1, h / 2), (w - tip, h - 2), (1, h - 2)]
    else:
        shape = [(tip, 2), (w - 1, 2), (w - 1, h - 2), (tip, h - 2), (1, h / 2)]
    cr.save()
    cr.translate(0, 1)
    poly(cr, shape)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.fill()
    cr.restore()
    poly(cr, shape)
    fill_stroke(cr, linear(0, 2, 0, h - 2, [(0, lighten(col, 0.45)), (0.5, col), (1, darken(col, 0.45))]),
                hexc("#fff2c0") if lit else hexc("#20202a"), 1.2)
    if lit:
        poly(cr, [(3, 3.5), (w - 5, 3.5), (w - 5, h / 2 - 1), (3, h / 2 - 1)] if side == "L"
             else [(tip + 1, 3.5), (w - 3, 3.5), (w - 3, h / 2 - 1), (tip + 1, h / 2 - 1)])
        cr.set_source_rgba(1, 1, 1, 0.3)
        cr.fill()
    cx = (w - tip / 2) / 2 + (0 if side == "L" else tip / 2)
    text(cr, str(threshold), cx, h / 2, 11, (1, 1, 1, 1) if lit else hexc("#9a9aa8"), font=SANS,
         outline=darken(col, 0.6) if lit else hexc("#15151a"), ow=1.0, max_w=w - tip - 4)
    return cv


def position_table(stage):
    """The "%s_pts.plist" dictionary: every x is stored 44 points left of the screen place because
    the reader adds that shift back; y and diffy are stored as they are."""
    def pt(x, y):
        return {"x": "%g" % (x - L.SHIFT_X), "y": "%g" % y}
    tab = {"btSpin": pt(*L.SPIN), "btMaxLine": pt(*L.MAXLINE), "labelBalance": pt(*L.LABEL_BALANCE)}
    for key, n, x in (("btSide1", len(stage["left_thr"]), L.SIDE_LEFT_X),
                      ("btSide2", len(stage["right_thr"]), L.SIDE_RIGHT_X)):
        ytop, dy = side_column(n)
        e = pt(x, ytop)
        e["diffy"] = "%d" % dy
        tab[key] = e
    info = {}
    for p in range(1, stage["M"] + 1):
        _, (x, y) = line_picture(stage, p)
        info["line%d" % p] = pt(x, y)
    tab["lineInfo"] = info
    return tab
