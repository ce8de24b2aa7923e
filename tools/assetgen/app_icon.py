#!/usr/bin/python3
"""quorrel's application icon: a gold-framed reel window showing three sevens over a coin.

Written to res/icon/quorrel.png (256 x 256 pixels); installed as the desktop icon. Deterministic,
like every picture of the generator. Usage: /usr/bin/python3 tools/assetgen/app_icon.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

from gfx import (Canvas, SERIF, coin, darken, fill_stroke, gloss, hexc, lighten, linear,  # noqa: E402
                 radial, rrect, shadow, text, text_grad, write_png)

ICON = "res/icon/quorrel.png"
SIZE_PT = 128  # 256 pixels at two pixels a point


def draw_icon():
    cv = Canvas(SIZE_PT, SIZE_PT)
    cr = cv.cr
    s = SIZE_PT
    # Plate: a deep purple rounded square with a warm centre.
    rrect(cr, 4, 4, s - 8, s - 8, 26)
    fill_stroke(cr, radial(s / 2, s * 0.42, 4, s * 0.75,
                           [(0, hexc("#9b3fd6")), (0.6, hexc("#4b1380")), (1, hexc("#22063f"))]),
                hexc("#f5c542"), 4)
    # The coin behind the window, peeking out at the bottom.
    coin(cr, s / 2, s * 0.80, 17, sym="$")
    # The reel window: three white cells in a gold frame.
    frame_x, frame_y, frame_w, frame_h = 14, 34, s - 28, 50
    shadow(cr, lambda: rrect(cr, frame_x, frame_y, frame_w, frame_h, 10))
    rrect(cr, frame_x, frame_y, frame_w, frame_h, 10)
    fill_stroke(cr, linear(0, frame_y, 0, frame_y + frame_h,
                           [(0, hexc("#ffe38a")), (0.5, hexc("#f0b429")), (1, hexc("#a86b00"))]),
                darken(hexc("#a86b00"), 0.3), 1.5)
    cell_w = (frame_w - 16) / 3
    for i in range(3):
        x = frame_x + 5 + i * (cell_w + 3)
        rrect(cr, x, frame_y + 5, cell_w, frame_h - 10, 6)
        fill_stroke(cr, linear(0, frame_y, 0, frame_y + frame_h,
                               [(0, hexc("#ffffff")), (1, hexc("#d9d9e6"))]),
                    darken(hexc("#d9d9e6"), 0.35), 1.0)
        text(cr, "7", x + cell_w / 2, frame_y + frame_h / 2, 34,
             text_grad(lighten(hexc("#ff3b3b"), 0.2), darken(hexc("#c40000"), 0.2), frame_y + frame_h / 2, 34),
             font=SERIF, outline=darken(hexc("#7a0000"), 0.2), ow=1.2)
    gloss(cr, frame_x + 3, frame_y + 3, frame_w - 6, frame_h / 2 - 3, 8, a=0.3)
    # The name on top.
    text(cr, "QUORREL", s / 2, 19, 17, text_grad(hexc("#fff4c2"), hexc("#f0b429"), 19, 17),
         outline=hexc("#3a0a5c"), ow=1.6)
    return cv


def main():
    path = os.path.join(ROOT, ICON)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, draw_icon().rgba_array())


if __name__ == "__main__":
    main()
