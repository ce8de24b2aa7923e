"""Canvas size and ink shared by every reel symbol.

Every symbol is drawn on a 70 x 62 point canvas (reel cells are 78 x 69 points), bold shapes with
dark outlines and highlights so that it reads at reel size and still fits its cell at 1.2 x.
"""
W, H = 70, 62
CX, CY = 35, 31
INK = (0.12, 0.06, 0.04, 1)
