"""The six machine themes: names, palettes and the look of their shared pieces."""
from gfx import hexc, SANS, SERIF, LIB_SANS, LIB_SERIF

THEMES = [
    dict(tag="stage1", title="LUCKY FRUITS", key="fruit",
         bg_top=hexc("#5a0a1e"), bg_bot=hexc("#1e0208"), accent=hexc("#ffcc33"), accent2=hexc("#e8263c"),
         frame=hexc("#b0122c"), frame_dark=hexc("#4a0510"), metal=hexc("#f2c14e"),
         reel=hexc("#fff7e8"), reel_edge=hexc("#e9d3b0"), font=SERIF,
         line_font=LIB_SANS),
    dict(tag="stage2", title="OCEAN TREASURE", key="ocean",
         bg_top=hexc("#0a4f7a"), bg_bot=hexc("#03192e"), accent=hexc("#5ff0e6"), accent2=hexc("#ff8a65"),
         frame=hexc("#0f7aa0"), frame_dark=hexc("#052c45"), metal=hexc("#e8f4ff"),
         reel=hexc("#e6fbff"), reel_edge=hexc("#a8dcea"), font=SANS,
         line_font=LIB_SANS),
    dict(tag="stage3", title="PHARAOH'S GOLD", key="egypt",
         bg_top=hexc("#1c3f8f"), bg_bot=hexc("#0a1738"), accent=hexc("#ffd24a"), accent2=hexc("#2aa0c8"),
         frame=hexc("#c8933a"), frame_dark=hexc("#5a3a10"), metal=hexc("#ffd86b"),
         reel=hexc("#fbf0d6"), reel_edge=hexc("#dcc08a"), font=SERIF,
         line_font=LIB_SERIF),
    dict(tag="stage4", title="GALAXY SPINS", key="space",
         bg_top=hexc("#261a5c"), bg_bot=hexc("#05030f"), accent=hexc("#46e6ff"), accent2=hexc("#ff4fd8"),
         frame=hexc("#5a6b8c"), frame_dark=hexc("#161c2e"), metal=hexc("#c9d6ea"),
         reel=hexc("#1a1840"), reel_edge=hexc("#3a3680"), font=SANS,
         line_font=LIB_SANS),
    dict(tag="stage5", title="JUNGLE QUEST", key="jungle",
         bg_top=hexc("#1f6b2a"), bg_bot=hexc("#06200b"), accent=hexc("#ffe14d"), accent2=hexc("#ff7a1a"),
         frame=hexc("#8a5a2b"), frame_dark=hexc("#3a220c"), metal=hexc("#e2b65c"),
         reel=hexc("#f4f9e6"), reel_edge=hexc("#c6dca0"), font=SANS,
         line_font=LIB_SANS),
    dict(tag="stage6", title="SWEET CANDY", key="candy",
         bg_top=hexc("#ff7cc0"), bg_bot=hexc("#9a2a74"), accent=hexc("#fff06a"), accent2=hexc("#4fe0c0"),
         frame=hexc("#ff5aa8"), frame_dark=hexc("#8a1656"), metal=hexc("#fff0f8"),
         reel=hexc("#fff6fb"), reel_edge=hexc("#f7c6e0"), font=SANS,
         line_font=LIB_SANS),
]

# Distinct payline colours (25), bright enough on every theme's reels.
LINE_COLOURS = [hexc(c) for c in (
    "#ff2d2d", "#2d8cff", "#22cc44", "#ffcc00", "#ff44cc", "#00d8d8", "#ff8800", "#9955ff",
    "#88ee22", "#ff5577", "#3355ff", "#00bb88", "#ffaa33", "#cc33ff", "#33ccff", "#ee3333",
    "#66ff99", "#ff66aa", "#ffee44", "#4477cc", "#ff7744", "#aa66ff", "#22eecc", "#ddaa00",
    "#ff3399")]
