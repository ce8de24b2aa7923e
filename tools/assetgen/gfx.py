"""Drawing helpers shared by every picture of the asset generator.

Every picture is drawn in design points on a canvas that is twice as large in pixels
("-hd" art).  Output is deterministic: same code, same fonts, same bytes.
"""
import math
import struct
import zlib

import cairo
import numpy as np

SCALE = 2.0  # pixels per design point

SANS = "DejaVu Sans"
SERIF = "DejaVu Serif"
LIB_SANS = "Liberation Sans"
LIB_SERIF = "Liberation Serif"


class Canvas:
    """A cairo context whose unit is one design point; y grows downwards (image space)."""

    def __init__(self, w_pt, h_pt):
        self.w = w_pt
        self.h = h_pt
        self.pw = int(round(w_pt * SCALE))
        self.ph = int(round(h_pt * SCALE))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.cr = cairo.Context(self.surface)
        self.cr.scale(SCALE, SCALE)
        fo = cairo.FontOptions()
        fo.set_antialias(cairo.ANTIALIAS_GRAY)
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.cr.set_font_options(fo)

    def rgba_array(self):
        """Straight (not premultiplied) RGBA pixels as uint8 [h, w, 4]."""
        self.surface.flush()
        buf = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        stride = self.surface.get_stride()
        arr = buf.reshape(self.ph, stride)[:, : self.pw * 4].reshape(self.ph, self.pw, 4)
        b, g, r, a = (arr[..., i].astype(np.uint32) for i in range(4))
        out = np.zeros((self.ph, self.pw, 4), dtype=np.uint8)
        nz = a > 0
        for dst, src in ((0, r), (1, g), (2, b)):
            ch = np.zeros_like(src)
            ch[nz] = (src[nz] * 255 + a[nz] // 2) // a[nz]
            out[..., dst] = np.minimum(ch, 255).astype(np.uint8)
        out[..., 3] = a.astype(np.uint8)
        return out


def write_png(path, rgba):
    """Writes RGBA pixels as a compact PNG: RGB when fully opaque, zlib level 9, Paeth-free
    'up' filtering (good on gradients, fast in numpy)."""
    h, w, _ = rgba.shape
    opaque = bool(np.all(rgba[..., 3] == 255))
    px = rgba[..., :3] if opaque else rgba
    ctype = 2 if opaque else 6
    rows = px.reshape(h, -1).astype(np.int16)
    up = np.empty_like(rows)
    up[0] = rows[0]
    up[1:] = rows[1:] - rows[:-1]
    up = (up & 0xFF).astype(np.uint8)
    raw = np.empty((h, up.shape[1] + 1), dtype=np.uint8)
    raw[:, 0] = 2  # filter type Up
    raw[:, 1:] = up
    data = zlib.compress(raw.tobytes(), 9)

    def chunk(tag, body):
        c = struct.pack(">I", len(body)) + tag + body
        return c + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", w, h, 8, ctype, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- colours

def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighten(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


# ---------------------------------------------------------------- paths

def rrect(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def star_path(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    cr.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        if i == 0:
            cr.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def circle(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.close_path()


def ellipse(cr, cx, cy, rx, ry, rot=0.0):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(rot)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.close_path()
    cr.restore()


def poly(cr, pts, close=True):
    cr.new_sub_path()
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()


# ---------------------------------------------------------------- painting

def fill_stroke(cr, fill, stroke=None, width=1.5, keep=False):
    """Fills the current path with a colour tuple or pattern, then outlines it."""
    if isinstance(fill, tuple):
        cr.set_source_rgba(*fill)
    else:
        cr.set_source(fill)
    if stroke is not None:
        cr.fill_preserve()
        if isinstance(stroke, tuple):
            cr.set_source_rgba(*stroke)
        else:
            cr.set_source(stroke)
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        if keep:
            cr.stroke_preserve()
        else:
            cr.stroke()
    elif keep:
        cr.fill_preserve()
    else:
        cr.fill()


def shadow(cr, draw_path, dx=0.0, dy=2.0, a=0.35, spread=(3.0, 1.6)):
    """A soft drop shadow: the path stroked wide at falling opacity, then filled."""
    cr.save()
    cr.translate(dx, dy)
    for w, aa in ((spread[0] * 2, a * 0.25), (spread[1] * 2, a * 0.45)):
        draw_path()
        cr.set_source_rgba(0, 0, 0, aa)
        cr.set_line_width(w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    draw_path()
    cr.set_source_rgba(0, 0, 0, a)
    cr.fill()
    cr.restore()


def glow(cr, draw_path, col, widths=(10, 6, 3)):
    cr.save()
    n = len(widths)
    for i, w in enumerate(widths):
        draw_path()
        cr.set_source_rgba(col[0], col[1], col[2], col[3] * (0.18 + 0.22 * i / max(1, n - 1)))
        cr.set_line_width(w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    cr.restore()


def gloss(cr, x, y, w, h, r, a=0.45):
    """Upper-half highlight of a glossy rounded shape."""
    cr.save()
    rrect(cr, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.46, r * 0.8)
    cr.set_source(linear(0, y, 0, y + h * 0.52, [(0, (1, 1, 1, a)), (1, (1, 1, 1, 0.03))]))
    cr.fill()
    cr.restore()


def sphere(cr, cx, cy, r, col, outline=None, lw=1.4):
    circle(cr, cx, cy, r)
    g = radial(cx, cy, r * 0.05, r * 1.05,
               [(0, lighten(col, 0.55)), (0.55, col), (1, darken(col, 0.45))],
               fx=cx - r * 0.35, fy=cy - r * 0.4)
    fill_stroke(cr, g, outline, lw)
    ellipse(cr, cx - r * 0.32, cy - r * 0.42, r * 0.32, r * 0.2, -0.5)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.fill()


def text_extents(cr, text, font, size, bold=True, italic=False):
    cr.select_font_face(font, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    return cr.text_extents(text)


def text(cr, s, cx, cy, size, fill, font=SANS, outline=None, ow=2.0, bold=True, italic=False,
         max_w=None, anchor="c", shadow_a=0.0, glow_col=None):
    """Draws text centred (anchor 'c'), left-aligned ('l') or right-aligned ('r') on cx with its
    ink box vertically centred on cy.  Shrinks to max_w when given."""
    ext = text_extents(cr, s, font, size, bold, italic)
    if max_w and ext.width > max_w:
        size *= max_w / ext.width
        ext = text_extents(cr, s, font, size, bold, italic)
    if anchor == "c":
        x = cx - ext.width / 2 - ext.x_bearing
    elif anchor == "l":
        x = cx - ext.x_bearing
    else:
        x = cx - ext.width - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing

    def path():
        cr.new_path()
        cr.move_to(x, y)
        cr.text_path(s)

    if shadow_a > 0:
        cr.save()
        cr.translate(0, size * 0.08)
        path()
        cr.set_source_rgba(0, 0, 0, shadow_a)
        cr.set_line_width(ow * 2 + 1)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
        cr.fill()
        cr.restore()
    if glow_col is not None:
        glow(cr, path, glow_col, widths=(size * 0.5, size * 0.3, size * 0.15))
    if outline is not None:
        path()
        cr.set_source_rgba(*outline)
        cr.set_line_width(ow * 2)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    path()
    if isinstance(fill, tuple):
        cr.set_source_rgba(*fill)
    else:
        cr.set_source(fill)
    cr.fill()
    return ext


def text_grad(top, bottom, cy, size):
    return linear(0, cy - size * 0.5, 0, cy + size * 0.45, [(0, top), (1, bottom)])


def noise_texture(w, h, seed, amount=0.06):
    """A deterministic grain pattern (cairo surface) to break up flat gradients."""
    rng = np.random.default_rng(seed)
    pw, ph = int(w * SCALE), int(h * SCALE)
    n = rng.random((ph, pw))
    a = (n * amount * 255).astype(np.uint8)
    arr = np.zeros((ph, pw, 4), dtype=np.uint8)
    v = (rng.random((ph, pw)) > 0.5)
    arr[..., 0] = np.where(v, a, 0)
    arr[..., 1] = np.where(v, a, 0)
    arr[..., 2] = np.where(v, a, 0)
    arr[..., 3] = a
    surf = cairo.ImageSurface.create_for_data(bytearray(arr.tobytes()), cairo.FORMAT_ARGB32, pw, ph,
                                              pw * 4)
    return surf


def paint_grain(cv, seed, amount=0.05):
    cr = cv.cr
    surf = noise_texture(cv.w, cv.h, seed, amount)
    cr.save()
    cr.scale(1 / SCALE, 1 / SCALE)
    cr.set_source_surface(surf, 0, 0)
    cr.paint()
    cr.restore()


def coin(cr, cx, cy, r, face=None, squash=1.0, sym="$"):
    """A gold coin seen at an angle (squash = horizontal scale 0..1)."""
    face = face or hexc("#ffcc33")
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(squash, 0.08), 1.0)
    circle(cr, 0, 0, r)
    fill_stroke(cr, linear(-r, -r, r, r, [(0, lighten(face, 0.5)), (0.5, face), (1, darken(face, 0.4))]),
                darken(face, 0.6), max(0.8, r * 0.08))
    circle(cr, 0, 0, r * 0.78)
    fill_stroke(cr, linear(r, r, -r, -r, [(0, lighten(face, 0.35)), (0.6, face), (1, darken(face, 0.3))]),
                alpha(darken(face, 0.45), 0.8), max(0.5, r * 0.05))
    if sym and squash > 0.35:
        text(cr, sym, 0, 0, r * 1.05, darken(face, 0.45), font=SERIF)
    ellipse(cr, -r * 0.35, -r * 0.45, r * 0.35, r * 0.16, -0.6)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.fill()
    cr.restore()
