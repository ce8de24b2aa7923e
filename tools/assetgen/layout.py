"""Where the stage screen puts things (design points, y up), shared by the art and the position
tables so that both always agree."""

REEL_X0 = 127          # centre x of reel 0
REEL_DX = 78           # reel spacing
ROW_Y = (254, 185, 116)  # centre y of rows 0 (top), 1, 2 (bottom)
CELL_W, CELL_H = 78, 69

WIN_LEFT = REEL_X0 - CELL_W / 2                # 88
WIN_RIGHT = REEL_X0 + 4 * REEL_DX + CELL_W / 2  # 478
WIN_BOTTOM = ROW_Y[2] - CELL_H / 2             # 81.5
WIN_TOP = ROW_Y[0] + CELL_H / 2                # 288.5
TOPBAR_H = 30

# background "BG_scenes02" is centred here (its own picture is full-screen size)
BG_CENTRE = (284, 186)

SHIFT_X = 44  # added to every x read from a position table

# The spin button sits low enough that the double-up button, shown on its top edge after a win,
# ends below the lowest right-hand side line button of every machine.
SPIN = (508, 37)
SPIN_SIZE = (92, 60)
DOUBLE_UP_SIZE = (84, 24)
MAXLINE = (422, 30)
MAXLINE_SIZE = (62, 34)
LABEL_BALANCE = (74, 305)
# The AUTO button sits above the free-coins button, left of the total bet box.
AUTO = (58, 62)
AUTO_SIZE = (70, 24)
# The autoplay panel: centred on the screen; its rows of choices (local y from the top) under
# the captions drawn on it, and the choice pills' size.
AUTOPLAY_PANEL = (300, 260)
AUTOPLAY_ROWS = [(62, "SPINS"), (118, "STOP ON A SINGLE WIN OF (x TOTAL BET)"),
                 (174, "STOP ON A LOSS OF (x TOTAL BET)")]
AUTOPLAY_CHOICE = (56, 24)

STEP_BTN = 26  # diameter of the plus / minus buttons
BET_BOXES = [(149, 32, "LINE BET"), (239, 32, "LINES"), (334, 32, "BOOST")]
TOTAL_BOX = (212, 62, "TOTAL BET")
WIN_BOX = (399, 62, "WIN")

SIDE_W, SIDE_H = 26, 22        # side line button picture
SIDE_LEFT_X = 61               # left edge of the left column (screen x)
SIDE_RIGHT_X = 481             # left edge of the right column (screen x)

LINE_MARGIN = 5                # transparent margin around a payline picture


def cell_centre(cell1):
    """Screen centre of a 1-based cell number (1-5 top row, 6-10 middle, 11-15 bottom)."""
    c = cell1 - 1
    row, reel = divmod(c, 5)
    return REEL_X0 + REEL_DX * reel, ROW_Y[row]
