#!/usr/bin/env python3
"""Writes the game's vector sprites (data/sprites/*.svg), their catalogue
(data/sprites/CATALOGUE.txt) and the animation clips (data/animations.json).

The SVGs keep to what the game's small rasteriser draws: plain shapes, paths,
linear and radial gradients, groups with transforms, fill/stroke/opacity.
No filters, masks, clip paths, <use>, text or CSS.

Run: python3 data/sprites/make_art.py   (standard library only)
"""
import colorsys
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- colours


def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return '#%02x%02x%02x' % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def ripen(a, b, t):
    """Mixes in hue, so green ripens through yellow to red instead of through brown."""
    ha, sa, va = colorsys.rgb_to_hsv(*(x / 255 for x in rgb(a)))
    hb, sb, vb = colorsys.rgb_to_hsv(*(x / 255 for x in rgb(b)))
    dh = (hb - ha + 0.5) % 1.0 - 0.5
    out = colorsys.hsv_to_rgb((ha + dh * t) % 1.0, sa + (sb - sa) * t, va + (vb - va) * t)
    return '#%02x%02x%02x' % tuple(round(x * 255) for x in out)


def shade(c, f):
    return mix(c, '#000000', f)


def tint(c, f):
    return mix(c, '#ffffff', f)


# ---------------------------------------------------------------- SVG writer


def num(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def pct(v):
    """Gradient coordinates as percentages of the shape's box (bare fractions are misread as user units)."""
    return num(v * 100) + '%'


def el(tag, **attrs):
    parts = ['%s="%s"' % (k.rstrip('_').replace('_', '-'), num(v) if isinstance(v, (int, float)) else v)
             for k, v in attrs.items() if v is not None]
    return '<%s %s/>' % (tag, ' '.join(parts))


def g(children, **attrs):
    head = ' '.join('%s="%s"' % (k.replace('_', '-'), v) for k, v in attrs.items() if v is not None)
    inner = '\n'.join('  ' + line for c in children for line in c.split('\n'))
    return '<g%s>\n%s\n</g>' % (' ' + head if head else '', inner)


def tr(x=0, y=0, s=1, r=0, sx=None, sy=None):
    """A transform attribute: translate, then rotate (degrees), then scale."""
    out = []
    if x or y:
        out.append('translate(%s %s)' % (num(x), num(y)))
    if r:
        out.append('rotate(%s)' % num(r))
    if sx is not None or sy is not None:
        out.append('scale(%s %s)' % (num(sx if sx is not None else s), num(sy if sy is not None else s)))
    elif s != 1:
        out.append('scale(%s)' % num(s))
    return ' '.join(out) or None


def poly_d(points, close=True):
    d = 'M' + ' L'.join('%s,%s' % (num(x), num(y)) for x, y in points)
    return d + (' Z' if close else '')


def rounded_poly_d(points, radius):
    """A closed polygon whose corners are rounded by quadratic curves."""
    n = len(points)
    segs = []
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        def toward(ax, ay, bx, by):
            length = math.hypot(bx - ax, by - ay)
            k = min(radius, length / 2) / length
            return ax + (bx - ax) * k, ay + (by - ay) * k
        a = toward(cx, cy, px, py)
        b = toward(cx, cy, nx, ny)
        segs.append((a, (cx, cy), b))
    d = 'M%s,%s' % (num(segs[0][2][0]), num(segs[0][2][1]))
    for a, c, b in segs[1:] + segs[:1]:
        d += ' L%s,%s Q%s,%s %s,%s' % (num(a[0]), num(a[1]), num(c[0]), num(c[1]), num(b[0]), num(b[1]))
    return d + ' Z'


def hex_points(cx, cy, r, squash=1.0):
    """Flat-topped hexagon: corners at 0, 60, ... 300 degrees."""
    return [(cx + r * math.cos(math.radians(a)), cy - r * squash * math.sin(math.radians(a)))
            for a in range(0, 360, 60)]


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ('M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s Z' % tuple(
        num(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
                         x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))


class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []

    def _id(self):
        return 'g%d' % (len(self.defs) + 1)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">\n%s\n</linearGradient>' % (
            gid, pct(x1), pct(y1), pct(x2), pct(y2), self._stops(stops)))
        return 'url(#%s)' % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">\n%s\n</radialGradient>' % (
            gid, pct(cx), pct(cy), pct(r), pct(cx if fx is None else fx), pct(cy if fy is None else fy),
            self._stops(stops)))
        return 'url(#%s)' % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = ' stop-opacity="%s"' % num(s[2]) if len(s) > 2 else ''
            out.append('  <stop offset="%s" stop-color="%s"%s/>' % (num(off), col, op))
        return '\n'.join(out)

    def soft(self, colour, light=0.3, dark=0.15):
        """The house gradient: lit from the top."""
        return self.linear([(0, tint(colour, light)), (0.55, colour), (1, shade(colour, dark))])

    def add(self, *items):
        self.body.extend(items)
        return self

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            num(self.w), num(self.h), num(self.vw), num(self.vh))
        parts = [head]
        if self.defs:
            parts.append('<defs>\n%s\n</defs>' % '\n'.join(self.defs))
        parts.extend(self.body)
        parts.append('</svg>')
        return '\n'.join(parts) + '\n'


# The outline colour of everything: a warm dark brown, so art reads on any background.
INK = '#5a3a22'
LEAF = '#4cb648'


def outline(colour):
    return shade(colour, 0.5)


def shape(svg, tag, colour, sw=3, stroke=None, **attrs):
    return el(tag, fill=svg.soft(colour), stroke=stroke or outline(colour), stroke_width=sw,
              stroke_linejoin='round', **attrs)


def shine(cx, cy, rx, ry, rot=0, opacity=0.45):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, fill='#ffffff', opacity=opacity,
              transform='rotate(%s %s %s)' % (num(rot), num(cx), num(cy)) if rot else None)


def sparkle(cx, cy, r):
    return el('path', d=poly_d(star_points(cx, cy, r, r * 0.28, n=4)), fill='#ffffff', stroke='#ffd84a',
              stroke_width=1.2, stroke_linejoin='round')


def leaf(svg, x, y, angle, length, width, colour=LEAF, sw=2.5):
    """A pointed leaf growing from (x, y); angle 0 points up."""
    L, W = length, width
    d = 'M0,0 C%s,%s %s,%s 0,%s C%s,%s %s,%s 0,0 Z' % (
        num(W), num(-L * 0.3), num(W), num(-L * 0.75), num(-L), num(-W), num(-L * 0.75), num(-W), num(-L * 0.3))
    return g([el('path', d=d, fill=svg.soft(colour, 0.3), stroke=outline(colour), stroke_width=sw,
                 stroke_linejoin='round'),
              el('path', d='M0,%s L0,%s' % (num(-L * 0.15), num(-L * 0.8)), stroke=tint(colour, 0.35),
                 stroke_width=sw * 0.6, stroke_linecap='round', fill='none')],
             transform=tr(x, y, r=angle))


# ---------------------------------------------------------------- registry

SPRITES = {}      # name -> (description, builder)
ALIASES = []      # (alias, target)


def sprite(name, description):
    def register(fn):
        SPRITES[name] = (description, fn)
        return fn
    return register


def alias(name, target):
    ALIASES.append((name, target))


# ---------------------------------------------------------------- board cells
# A cell is 94 x 82, the size of a board hexagon (outer radius 47); the drawn
# hexagon is a little smaller so neighbours show a seam.

HEX_W, HEX_H = 94, 82
HEX_R = 44


def hex_d(r=HEX_R, cx=HEX_W / 2, cy=HEX_H / 2, corner=7):
    return rounded_poly_d(hex_points(cx, cy, r), corner)


def hex_cell(svg, colour, rim=None, sw=3, inner=True):
    """A soft hexagon tile with a lit inner bevel."""
    items = [el('path', d=hex_d(), fill=svg.soft(colour, 0.35, 0.12), stroke=rim or outline(colour),
                stroke_width=sw, stroke_linejoin='round')]
    if inner:
        items.append(el('path', d=hex_d(HEX_R - 7, corner=5), fill='none', stroke=tint(colour, 0.45),
                        stroke_width=2, opacity=0.7))
    return items


SOIL = '#e6bf84'
STONE = '#b4b8bc'


def soil_furrows():
    return [el('path', d='M%s,%s q10,-4 20,0' % (num(x), num(y)), fill='none', stroke=shade(SOIL, 0.22),
               stroke_width=2, stroke_linecap='round', opacity=0.6)
            for x, y in ((22, 30), (52, 26), (34, 46), (60, 52), (26, 60))]


def board_cell(svg):
    return hex_cell(svg, SOIL) + soil_furrows()


@sprite('hex_normal', 'ordinary board cell: tilled soil hexagon, needs one piece')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*board_cell(s))


@sprite('hex_fixed', 'fixed board cell: grey cobblestone hexagon, never takes a piece')
def _():
    s = Svg(HEX_W, HEX_H)
    s.add(*hex_cell(s, STONE))
    for cx, cy, rx, ry in ((32, 30, 11, 8), (58, 28, 10, 7), (46, 50, 13, 9), (24, 52, 7, 6), (68, 50, 8, 7)):
        s.add(el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, fill=s.soft(tint(STONE, 0.2), 0.3), stroke=shade(STONE, 0.35),
                 stroke_width=2))
    return s


def fill2_chips(svg, count, done=False):
    """Stacked hexagon chips: how many more pieces a fill-twice cell takes."""
    items = []
    colour = '#5fb6ea'
    for i in range(count):
        y = 48 - i * 11
        items.append(el('path', d=rounded_poly_d(hex_points(47, y + 4, 17, 0.55), 4), fill=shade(colour, 0.35)))
        items.append(el('path', d=rounded_poly_d(hex_points(47, y, 17, 0.55), 4), fill=svg.soft(colour, 0.45),
                        stroke=outline(colour), stroke_width=2.5, stroke_linejoin='round'))
    if done:
        items.append(el('path', d='M33,42 L43,52 L62,30', fill='none', stroke='#ffffff', stroke_width=9,
                        stroke_linecap='round', stroke_linejoin='round'))
        items.append(el('path', d='M33,42 L43,52 L62,30', fill='none', stroke='#44b03a', stroke_width=5,
                        stroke_linecap='round', stroke_linejoin='round'))
    return items


def fill2_ring(svg):
    return [el('path', d=hex_d(HEX_R - 5, corner=5), fill='none', stroke='#3d93c9', stroke_width=3,
               stroke_dasharray='8 5', stroke_linejoin='round')]


@sprite('hex_fill2', 'fill-twice board cell: soil with a blue dashed rim and two stacked chips')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*board_cell(s), *fill2_ring(s), *fill2_chips(s, 2))


@sprite('hex_fill2_half', 'fill-twice board cell covered once: one chip left')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*board_cell(s), *fill2_ring(s), *fill2_chips(s, 1))


@sprite('hex_fill2_done', 'fill-twice board cell covered twice: tick on a filled chip')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*board_cell(s), *fill2_ring(s), *fill2_chips(s, 1, done=True))


def vortex(svg, cx, cy, r):
    """A three-armed swirl; spun by the black-hole clips."""
    items = [el('circle', cx=cx, cy=cy, r=r, fill=svg.radial([(0, '#000000'), (0.55, '#2b1446'), (1, '#6b3fa0')]),
                stroke='#2a1238', stroke_width=2.5)]
    for k in range(3):
        a0 = k * 120
        pts = []
        for i in range(13):
            a = math.radians(a0 + i * 22)
            rr = r * (0.95 - i * 0.065)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        d = 'M%s,%s' % (num(pts[0][0]), num(pts[0][1])) + ''.join(
            ' L%s,%s' % (num(x), num(y)) for x, y in pts[1:])
        items.append(el('path', d=d, fill='none', stroke='#c59cff', stroke_width=3.5, stroke_linecap='round',
                        stroke_linejoin='round', opacity=0.85))
    items.append(el('circle', cx=cx, cy=cy, r=r * 0.18, fill='#000000'))
    return items


@sprite('hex_blackhole', 'black-hole board cell: soil with a purple swirl; swallows what lies on it')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*board_cell(s), *vortex(s, 47, 41, 29))


@sprite('hex_blank', 'plain white hexagon, tinted in code (editor round cells)')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*hex_cell(s, '#f4f4f4', rim='#8d8d8d'))


@sprite('hex_shadow', 'soft dark hexagon drawn under a piece hexagon')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(HEX_R + 1, cy=HEX_H / 2 + 3), fill='#3b2a1a', opacity=0.3))


@sprite('hex_projection', 'dark lower rim under a board cell, gives the board depth')
def _():
    s = Svg(HEX_W, HEX_H + 6)
    return s.add(el('path', d=hex_d(HEX_R + 1, cy=HEX_H / 2 + 6), fill='#7a5230', opacity=0.55))


@sprite('hex_frame_white', 'white hexagon outline around a board cell')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(HEX_R + 1), fill='none', stroke='#ffffff', stroke_width=3, opacity=0.8))


@sprite('hex_press_frame', 'yellow glowing hexagon outline: a piece hexagon under the finger')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(HEX_R), fill='none', stroke='#fff2a0', stroke_width=7, opacity=0.6),
                 el('path', d=hex_d(HEX_R), fill='none', stroke='#ffcf2e', stroke_width=3.5))


@sprite('hex_tray', 'tray slot: pale green grass hexagon left where a piece sits in the tray')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(), fill=s.soft('#a6db7e', 0.3), stroke='#5f9e43', stroke_width=3,
                    stroke_linejoin='round', opacity=0.9))


@sprite('hex_ghost', 'hint ghost hexagon: white, translucent, dashed outline')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(), fill='#ffffff', fill_opacity=0.45, stroke='#ffffff', stroke_width=3.5,
                    stroke_dasharray='9 6', stroke_linejoin='round'))


@sprite('hex_light', 'landing flash over a hexagon: white-yellow hexagonal glow')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(el('path', d=hex_d(HEX_R + 2), fill=s.radial([(0, '#ffffff', 0.95), (0.6, '#fff6b8', 0.7),
                                                               (1, '#ffe066', 0.2)]),
                    stroke='#ffffff', stroke_width=3, opacity=0.9))


@sprite('hex_piece', 'piece hexagon: cream tile that carries a crop')
def _():
    s = Svg(HEX_W, HEX_H)
    return s.add(*hex_cell(s, '#fff0c8', rim='#b0803f'))


# ---------------------------------------------------------------- crops
# Each crop is drawn at full size in local units with its base at (0, 0) and
# growing upward; a stage scales it (k) and ripens its colour (t). Every crop
# has its own outline, so crops tell apart without colour.

CROPS = [  # (Crop value, name, ripe colour, unripe colour)
    (1, 'strawberry', '#ea3a48', '#b8e07a'),
    (2, 'tomato', '#ff6a2b', '#8fd05a'),
    (3, 'raspberry', '#e0457e', '#c8e68a'),
    (4, 'blueberry', '#4d6fe0', '#a8d89a'),
    (5, 'radish', '#ee4f86', '#f6cfdc'),
    (6, 'mushroom', '#c7702f', '#ecd3a8'),
    (7, 'potato', '#c89455', '#ecdcae'),
    (8, 'watermelon', '#3aa04a', '#a6df86'),
    (9, 'onion', '#a056c0', '#e8def0'),
    (10, 'corn', '#ffcc2e', '#e2ee9c'),
]
STAGES = {1: (0.58, 0.12), 2: (0.8, 0.55), 3: (1.0, 1.0)}  # stage -> (size, ripeness)


def body(svg, d, c, sw):
    return el('path', d=d, fill=svg.soft(c), stroke=outline(c), stroke_width=sw, stroke_linejoin='round')


def draw_strawberry(svg, c, t, sw):
    d = 'M0,0 C-18,-6 -34,-30 -32,-52 C-30,-66 -14,-70 0,-64 C14,-70 30,-66 32,-52 C34,-30 18,-6 0,0 Z'
    seed = mix('#f4f6c8', '#ffe066', t)
    items = [body(svg, d, c, sw)]
    for x, y in ((-16, -48), (0, -52), (16, -48), (-21, -34), (-7, -38), (7, -38), (21, -34), (-11, -22),
                 (5, -23), (-1, -10), (13, -13)):
        items.append(el('ellipse', cx=x, cy=y, rx=2.2, ry=3.2, fill=seed, stroke=outline(c), stroke_width=0.8))
    items.append(shine(-15, -50, 5, 9, -25))
    items += [leaf(svg, 0, -63, a, 17, 6, sw=sw * 0.8) for a in (-72, -36, 36, 72, 0)]
    items.append(el('path', d='M0,-70 L2,-80', stroke=shade(LEAF, 0.3), stroke_width=sw * 1.3,
                    stroke_linecap='round', fill='none'))
    return items


def draw_tomato(svg, c, t, sw):
    d = ('M0,-2 C-22,-2 -38,-14 -38,-34 C-38,-56 -22,-66 -10,-63 C-6,-67 6,-67 10,-63 '
         'C22,-66 38,-56 38,-34 C38,-14 22,-2 0,-2 Z')
    return [body(svg, d, c, sw),
            el('path', d='M-14,-60 C-18,-40 -16,-20 -8,-8', fill='none', stroke=shade(c, 0.15), stroke_width=2,
               opacity=0.5),
            el('path', d='M14,-60 C18,-40 16,-20 8,-8', fill='none', stroke=shade(c, 0.15), stroke_width=2,
               opacity=0.5),
            shine(-20, -44, 7, 10, 20),
            el('path', d=rounded_poly_d(star_points(0, -63, 17, 6, rot=-90), 2), fill=svg.soft(LEAF, 0.3),
               stroke=outline(LEAF), stroke_width=sw * 0.8, stroke_linejoin='round'),
            el('path', d='M0,-64 L1,-76', stroke=shade(LEAF, 0.3), stroke_width=sw * 1.4, stroke_linecap='round',
               fill='none')]


def draw_raspberry(svg, c, t, sw):
    items = [el('path', d='M0,-2 C-16,-2 -30,-22 -30,-44 C-30,-62 -16,-68 0,-68 C16,-68 30,-62 30,-44 '
                          'C30,-22 16,-2 0,-2 Z', fill=shade(c, 0.25), stroke=outline(c), stroke_width=sw)]
    drupe = svg.radial([(0, tint(c, 0.5)), (0.6, c), (1, shade(c, 0.2))], cx=0.35, cy=0.35, r=0.7)
    for y, count in ((-58, 4), (-46, 5), (-34, 5), (-22, 4), (-11, 3)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 11.5
            items.append(el('circle', cx=x, cy=y, r=7, fill=drupe, stroke=outline(c), stroke_width=sw * 0.5))
            items.append(el('circle', cx=x - 2.2, cy=y - 2.2, r=1.8, fill='#ffffff', opacity=0.7))
    items += [leaf(svg, 0, -64, a, 13, 5, sw=sw * 0.7) for a in (-64, -22, 22, 64)]
    return items


def draw_blueberry(svg, c, t, sw):
    berry = svg.radial([(0, tint(c, 0.55)), (0.55, c), (1, shade(c, 0.25))], cx=0.35, cy=0.3, r=0.75)
    items = [el('path', d='M-22,-70 C-8,-64 6,-64 22,-72', fill='none', stroke='#8a5a32', stroke_width=sw * 1.2,
                stroke_linecap='round'),
             leaf(svg, -14, -67, -60, 22, 8, sw=sw * 0.8), leaf(svg, 14, -67, 55, 22, 8, sw=sw * 0.8)]
    for cx, cy, r in ((-15, -42, 17), (16, -45, 17), (0, -21, 20)):
        items.append(el('circle', cx=cx, cy=cy, r=r, fill=berry, stroke=outline(c), stroke_width=sw))
        items.append(el('path', d=rounded_poly_d(star_points(cx, cy - r * 0.5, r * 0.3, r * 0.13), 1),
                        fill=shade(c, 0.5)))
        items.append(shine(cx - r * 0.45, cy - r * 0.1, r * 0.16, r * 0.28, 20, 0.4))
    return items


def draw_radish(svg, c, t, sw):
    d = 'M0,-4 C-6,-10 -24,-20 -24,-36 C-24,-50 -12,-56 0,-56 C12,-56 24,-50 24,-36 C24,-20 6,-10 0,-4 Z'
    fill = svg.linear([(0, tint(c, 0.3)), (0.55, c), (0.85, tint(c, 0.6)), (1, '#fff6f8')])
    return [leaf(svg, -4, -52, -28, 32, 10, sw=sw * 0.8), leaf(svg, 4, -52, 28, 32, 10, sw=sw * 0.8),
            leaf(svg, 0, -54, 0, 34, 10, sw=sw * 0.8),
            el('path', d='M0,-6 C1,-3 3,-1 5,0', fill='none', stroke='#e8c7cf', stroke_width=sw * 0.8,
               stroke_linecap='round'),
            el('path', d=d, fill=fill, stroke=outline(c), stroke_width=sw, stroke_linejoin='round'),
            shine(-12, -40, 5, 8, 25)]


def draw_mushroom(svg, c, t, sw):
    cream = '#fff1d6'
    return [el('path', d='M-12,0 C-15,-12 -13,-24 -10,-30 L10,-30 C13,-24 15,-12 12,0 Z', fill=svg.soft(cream, 0.2),
               stroke='#a88a5a', stroke_width=sw, stroke_linejoin='round'),
            el('ellipse', cx=0, cy=-27, rx=30, ry=5, fill='#e8d2aa', stroke='#a88a5a', stroke_width=sw * 0.6),
            body(svg, 'M-40,-28 C-40,-56 -22,-72 0,-72 C22,-72 40,-56 40,-28 C28,-22 -28,-22 -40,-28 Z', c, sw),
            el('circle', cx=-20, cy=-47, r=6.5, fill=cream, opacity=0.95),
            el('circle', cx=5, cy=-60, r=7, fill=cream, opacity=0.95),
            el('circle', cx=22, cy=-40, r=5, fill=cream, opacity=0.95),
            el('circle', cx=-2, cy=-38, r=4, fill=cream, opacity=0.95),
            shine(-24, -58, 4, 7, 35)]


def draw_potato(svg, c, t, sw):
    d = ('M-36,-18 C-40,-34 -26,-46 -8,-44 C4,-50 24,-48 34,-36 C42,-24 36,-6 20,-4 '
         'C6,0 -10,-2 -22,-4 C-32,-6 -34,-10 -36,-18 Z')
    items = [leaf(svg, 2, -45, -35, 16, 6, sw=sw * 0.7), leaf(svg, 6, -46, 30, 16, 6, sw=sw * 0.7),
             body(svg, d, c, sw)]
    for x, y in ((-22, -28), (-2, -34), (18, -30), (-10, -14), (14, -14)):
        items.append(el('path', d='M%s,%s q3,-3 6,0' % (num(x - 3), num(y)), fill='none', stroke=outline(c),
                        stroke_width=2, stroke_linecap='round'))
    for x, y, r in ((-28, -20, 2), (4, -22, 1.6), (26, -22, 2), (-6, -40, 1.6)):
        items.append(el('circle', cx=x, cy=y, r=r, fill=shade(c, 0.3), opacity=0.5))
    items.append(shine(-18, -36, 8, 4, -10, 0.35))
    return items


def draw_watermelon(svg, c, t, sw):
    rx, ry, cy = 42, 28, -30
    items = [el('path', d='M16,-54 C22,-66 34,-66 32,-74 C30,-80 22,-78 24,-72', fill='none',
                stroke=shade(LEAF, 0.2), stroke_width=sw * 0.8, stroke_linecap='round'),
             leaf(svg, 4, -55, 40, 24, 12, sw=sw * 0.8),
             el('ellipse', cx=0, cy=cy, rx=rx, ry=ry, fill=svg.soft(c, 0.45), stroke=outline(c), stroke_width=sw)]
    stripe = shade(c, 0.45)
    for x in (-28, -14, 0, 14, 28):
        half = ry * math.sqrt(1 - (x / rx) ** 2) - 3
        steps = 6
        pts = ['M%s,%s' % (num(x), num(cy - half))]
        for i in range(1, steps + 1):
            wob = 3.5 if i % 2 else -3.5
            pts.append('L%s,%s' % (num(x + wob * (1 - abs(x) / rx)), num(cy - half + 2 * half * i / steps)))
        items.append(el('path', d=' '.join(pts), fill='none', stroke=stripe, stroke_width=4.5,
                        stroke_linecap='round', stroke_linejoin='round'))
    items.append(shine(-20, -44, 10, 5, -15, 0.4))
    return items


def draw_onion(svg, c, t, sw):
    d = ('M0,-6 C-24,-6 -34,-22 -32,-38 C-30,-52 -14,-58 -4,-68 L4,-68 '
         'C14,-58 30,-52 32,-38 C34,-22 24,-6 0,-6 Z')
    items = [el('path', d='M%s,-6 L%s,0' % (num(x), num(x * 1.6)), stroke='#cdb88e', stroke_width=sw * 0.8,
                stroke_linecap='round', fill='none') for x in (-6, -2, 2, 6)]
    items += [leaf(svg, -2, -66, -12, 24, 4.5, sw=sw * 0.7), leaf(svg, 2, -66, 14, 20, 4.5, sw=sw * 0.7),
              body(svg, d, c, sw)]
    for path in ('M-4,-62 C-20,-50 -22,-22 -8,-9', 'M4,-62 C20,-50 22,-22 8,-9', 'M0,-64 C-2,-44 -2,-24 0,-8'):
        items.append(el('path', d=path, fill='none', stroke=tint(c, 0.45), stroke_width=2, opacity=0.8))
    items.append(shine(-16, -38, 5, 9, 15))
    return items


def draw_corn(svg, c, t, sw):
    rx, ry, cy = 16, 34, -46
    items = [leaf(svg, -2, -6, -30, 54, 13, sw=sw * 0.8), leaf(svg, 2, -6, 30, 54, 13, sw=sw * 0.8),
             el('ellipse', cx=0, cy=cy, rx=rx, ry=ry, fill=svg.soft(c), stroke=outline(c), stroke_width=sw)]
    for row in range(8):
        y = -74 + row * 7.5
        half = rx * math.sqrt(max(0, 1 - ((y - cy) / ry) ** 2)) - 4
        x = -half
        while x <= half + 0.1:
            items.append(el('rect', x=x - 2.6, y=y - 2.6, width=5.2, height=5.2, rx=2, fill=tint(c, 0.3),
                            stroke=shade(c, 0.3), stroke_width=0.8))
            x += 7
    items += [el('path', d='M0,-79 C-4,-86 -8,-86 -10,-90', fill='none', stroke='#b4763a', stroke_width=2,
                 stroke_linecap='round'),
              el('path', d='M0,-79 C3,-87 7,-87 9,-91', fill='none', stroke='#b4763a', stroke_width=2,
                 stroke_linecap='round'),
              leaf(svg, 0, -6, -8, 36, 10, colour='#5fc45a', sw=sw * 0.8)]
    return items


def soil_mound():
    return [el('ellipse', cx=50, cy=90, rx=30, ry=8, fill='#a8743f', stroke='#7a4f27', stroke_width=2),
            el('ellipse', cx=46, cy=88, rx=20, ry=4, fill='#c48d52')]


def crop_sprite(name, ripe, unripe, stage):
    size, ripeness = STAGES[stage]
    s = Svg(100, 100)
    colour = ripen(unripe, ripe, ripeness)
    if stage < 3:
        s.add(*soil_mound())
    else:
        s.add(el('ellipse', cx=50, cy=92, rx=28, ry=5, fill='#000000', opacity=0.18))
    draw = globals()['draw_' + name]
    s.add(g(draw(s, colour, ripeness, 3 / size), transform=tr(50, 90, s=size)))
    if stage == 3:
        s.add(sparkle(80, 18, 8))
    return s


for _value, _name, _ripe, _unripe in CROPS:
    for _stage, _look in ((1, 'young sprout'), (2, 'growing, half ripe'), (3, 'ripe, ready to harvest')):
        SPRITES['crop_%s_%d' % (_name, _stage)] = (
            '%s, growth stage %d: %s' % (_name, _stage, _look),
            lambda n=_name, r=_ripe, u=_unripe, st=_stage: crop_sprite(n, r, u, st))



# ---------------------------------------------------------------- icons (100 x 100)

ICON = 100
GLYPH_INK = '#34506b'   # outline of the white glyphs that sit on buttons


def glyph(svg, d, fill='#ffffff', sw=5, extra=()):
    """A white button glyph with a dark outline and a soft drop shadow."""
    return [el('path', d=d, fill='#000000', opacity=0.18, transform=tr(2, 4)),
            el('path', d=d, fill=fill, stroke=GLYPH_INK, stroke_width=sw, stroke_linejoin='round',
               stroke_linecap='round'), *extra]


def icon(name, description):
    def register(fn):
        def build():
            s = Svg(ICON, ICON)
            return s.add(*fn(s))
        SPRITES[name] = (description, build)
        return fn
    return register


DIAMOND = '#3fc4ff'


def diamond_items(svg, cx=50, cy=52, w=72, h=62):
    top, mid, bottom = cy - h * 0.42, cy - h * 0.12, cy + h * 0.52
    outer = [(cx - w / 2, mid), (cx - w * 0.28, top), (cx + w * 0.28, top), (cx + w / 2, mid), (cx, bottom)]
    facet = shade(DIAMOND, 0.35)
    return [el('path', d=poly_d(outer), fill=svg.linear([(0, tint(DIAMOND, 0.55)), (0.5, DIAMOND),
                                                          (1, shade(DIAMOND, 0.3))]),
               stroke='#1b5d8c', stroke_width=4, stroke_linejoin='round'),
            el('path', d=poly_d([(cx - w / 2, mid), (cx + w / 2, mid)], close=False), stroke=facet, stroke_width=2),
            el('path', d=poly_d([(cx - w * 0.28, top), (cx - w * 0.14, mid), (cx, bottom)], close=False),
               stroke=facet, stroke_width=2, fill='none'),
            el('path', d=poly_d([(cx + w * 0.28, top), (cx + w * 0.14, mid), (cx, bottom)], close=False),
               stroke=facet, stroke_width=2, fill='none'),
            el('path', d=poly_d([(cx - w * 0.14, mid), (cx, top), (cx + w * 0.14, mid)], close=False),
               stroke=facet, stroke_width=2, fill='none'),
            el('path', d=poly_d([(cx - w * 0.4, mid - 2), (cx - w * 0.24, top + 3), (cx - w * 0.08, top + 3),
                                 (cx - w * 0.2, mid - 2)]), fill='#ffffff', opacity=0.55),
            sparkle(cx + w * 0.36, top + 2, 8)]


@icon('icon_diamond', 'blue faceted diamond: the currency')
def _(s):
    return diamond_items(s)


def flower_items(svg, cx, cy, r, petal, centre, empty=False):
    items = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        px, py = cx + r * 0.52 * math.cos(a), cy + r * 0.52 * math.sin(a)
        items.append(el('ellipse', cx=px, cy=py, rx=r * 0.36, ry=r * 0.44,
                        fill=svg.soft(petal, 0.3) if not empty else '#ffffff',
                        fill_opacity=None if not empty else 0.35, stroke=outline(petal), stroke_width=3.5,
                        transform='rotate(%s %s %s)' % (num(i * 72), num(px), num(py))))
    items.append(el('circle', cx=cx, cy=cy, r=r * 0.3, fill=svg.soft(centre, 0.3) if not empty else '#ffffff',
                    fill_opacity=None if not empty else 0.35, stroke=outline(centre), stroke_width=3.5))
    if not empty:
        items.append(shine(cx - r * 0.1, cy - r * 0.1, r * 0.1, r * 0.07, 0, 0.6))
    return items


@icon('icon_flower', 'pink five-petal flower: earned for a first finish')
def _(s):
    return [leaf(s, 50, 92, -40, 28, 10), leaf(s, 50, 92, 40, 28, 10)] + flower_items(s, 50, 46, 48, '#ff7eb6',
                                                                                     '#ffd23f')


@icon('icon_flower_empty', 'grey outline flower: not earned yet')
def _(s):
    return flower_items(s, 50, 50, 52, '#9a9a9a', '#9a9a9a', empty=True)


GOLD = '#ffc634'


@icon('icon_cup', 'golden trophy cup: a finished chapter')
def _(s):
    cup = 'M24,14 H76 C76,44 66,58 50,62 C34,58 24,44 24,14 Z'
    handles = 'M26,22 C8,22 10,46 32,48 M74,22 C92,22 90,46 68,48'
    return [el('path', d=handles, fill='none', stroke=shade(GOLD, 0.5), stroke_width=9, stroke_linecap='round'),
            el('path', d=handles, fill='none', stroke=GOLD, stroke_width=4.5, stroke_linecap='round'),
            el('rect', x=44, y=60, width=12, height=14, fill=s.soft(GOLD), stroke=outline(GOLD), stroke_width=3),
            el('path', d=round_rect_d(28, 72, 44, 16, 5), fill=s.soft('#c9863a'), stroke=outline('#c9863a'),
               stroke_width=3.5),
            el('path', d=cup, fill=s.soft(GOLD), stroke=outline(GOLD), stroke_width=4, stroke_linejoin='round'),
            el('path', d=poly_d(star_points(50, 34, 11, 4.5)), fill='#fff3b0', stroke=shade(GOLD, 0.3),
               stroke_width=1.5, stroke_linejoin='round'),
            shine(34, 28, 4, 9, 10), sparkle(80, 14, 8)]


def lock_items(svg, colour='#ffb938'):
    return [el('path', d='M32,46 V32 C32,10 68,10 68,32 V46', fill='none', stroke='#5d6b78', stroke_width=13,
               stroke_linecap='round'),
            el('path', d='M32,46 V32 C32,10 68,10 68,32 V46', fill='none', stroke='#c9d3dc', stroke_width=6,
               stroke_linecap='round'),
            el('path', d=round_rect_d(20, 42, 60, 48, 10), fill=svg.soft(colour), stroke=outline(colour),
               stroke_width=4),
            el('circle', cx=50, cy=61, r=7, fill=shade(colour, 0.6)),
            el('path', d='M47,64 L45,78 H55 L53,64 Z', fill=shade(colour, 0.6)),
            shine(30, 52, 4, 6, 0, 0.5)]


@icon('icon_lock', 'padlock: something still locked')
def _(s):
    return lock_items(s)


@icon('icon_lock_grey', 'grey padlock: locked item inside a list')
def _(s):
    return lock_items(s, '#a8b0b8')


@icon('icon_gift', 'red gift box with a yellow bow: a reward level')
def _(s):
    red, ribbon = '#ff5a5a', '#ffd23f'
    return [el('path', d='M50,30 C36,8 16,18 30,30 Z M50,30 C64,8 84,18 70,30 Z', fill=s.soft(ribbon),
               stroke=outline(ribbon), stroke_width=3.5, stroke_linejoin='round'),
            el('path', d=round_rect_d(18, 44, 64, 46, 6), fill=s.soft(red), stroke=outline(red), stroke_width=4),
            el('path', d=round_rect_d(12, 28, 76, 20, 6), fill=s.soft(tint(red, 0.1)), stroke=outline(red),
               stroke_width=4),
            el('rect', x=43, y=28, width=14, height=62, fill=s.soft(ribbon), stroke=outline(ribbon), stroke_width=3),
            shine(26, 36, 6, 3, 0, 0.5)]


def gear_d(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_poly_d(pts, 2.5)


@icon('icon_settings', 'white gear: settings')
def _(s):
    return glyph(s, gear_d(50, 50, 40, 30)) + [el('circle', cx=50, cy=50, r=12, fill='#8fb8d8', stroke=GLYPH_INK,
                                                  stroke_width=5)]


@icon('icon_back', 'white arrow pointing left: back')
def _(s):
    return glyph(s, 'M12,50 L44,18 V36 H86 V64 H44 V82 Z')


@icon('icon_again', 'white circular arrow: start the round again')
def _(s):
    return glyph(s, 'M50,14 C30,14 14,30 14,50 C14,70 30,86 50,86 C66,86 80,76 84,62 L68,58 '
                    'C66,66 58,72 50,72 C38,72 28,62 28,50 C28,38 38,28 50,28 C56,28 61,30 65,34 L56,42 H86 V12 '
                    'L76,22 C70,17 60,14 50,14 Z')


@icon('icon_hint', 'glowing yellow light bulb: show a hint')
def _(s):
    bulb = '#ffe14a'
    return [el('circle', cx=50, cy=40, r=40, fill=s.radial([(0, '#fff6a0', 0.9), (1, '#fff6a0', 0)])),
            el('path', d='M30,40 C30,20 70,20 70,40 C70,54 60,58 60,68 H40 C40,58 30,54 30,40 Z',
               fill=s.soft(bulb, 0.5), stroke=outline('#e0a800'), stroke_width=4, stroke_linejoin='round'),
            el('path', d='M44,62 L46,44 L50,50 L54,44 L56,62', fill='none', stroke='#e08a00', stroke_width=2.5,
               stroke_linejoin='round'),
            el('path', d=round_rect_d(38, 68, 24, 16, 4), fill=s.soft('#a9b7c4'), stroke='#56636e', stroke_width=3.5),
            el('path', d='M40,76 H60', stroke='#56636e', stroke_width=2.5),
            el('path', d=round_rect_d(44, 84, 12, 6, 3), fill='#56636e'),
            shine(40, 34, 4, 8, 20, 0.7)]


NOTE_D = 'M36,74 C36,84 16,86 16,76 C16,68 30,64 36,68 V22 L80,12 V62 C80,72 60,74 60,64 C60,56 74,52 80,56 V28 L42,36 V74 Z'
SPEAKER_D = 'M12,38 H30 L52,18 V82 L30,62 H12 Z'


def slash(colour='#ff4d4d'):
    return [el('path', d='M18,18 L82,82', stroke='#ffffff', stroke_width=15, stroke_linecap='round'),
            el('path', d='M18,18 L82,82', stroke=colour, stroke_width=9, stroke_linecap='round')]


@icon('icon_music_on', 'white music note: music is on')
def _(s):
    return glyph(s, NOTE_D)


@icon('icon_music_off', 'white music note crossed out in red: music is off')
def _(s):
    return glyph(s, NOTE_D) + slash()


def waves():
    return [el('path', d=d, fill='none', stroke='#ffffff', stroke_width=6, stroke_linecap='round')
            for d in ('M62,36 C68,42 68,58 62,64', 'M72,26 C84,38 84,62 72,74')] + [
            el('path', d=d, fill='none', stroke=GLYPH_INK, stroke_width=2, stroke_linecap='round', opacity=0.6)
            for d in ('M62,36 C68,42 68,58 62,64', 'M72,26 C84,38 84,62 72,74')]


@icon('icon_sound_on', 'white speaker with sound waves: sound effects are on')
def _(s):
    return glyph(s, SPEAKER_D) + waves()


@icon('icon_sound_off', 'white speaker with a red cross: sound effects are off')
def _(s):
    cross = 'M64,38 L84,62 M84,38 L64,62'
    return glyph(s, SPEAKER_D) + [el('path', d=cross, stroke='#ffffff', stroke_width=14, stroke_linecap='round'),
                                  el('path', d=cross, stroke='#ff4d4d', stroke_width=8, stroke_linecap='round')]


@icon('icon_close', 'white cross: close a board')
def _(s):
    return glyph(s, 'M22,34 L34,22 L50,38 L66,22 L78,34 L62,50 L78,66 L66,78 L50,62 L34,78 L22,66 L38,50 Z')


@icon('icon_play', 'white play triangle: play')
def _(s):
    return glyph(s, rounded_poly_d([(30, 14), (84, 50), (30, 86)], 8))


@icon('icon_plus', 'green round plus badge: buy more diamonds')
def _(s):
    green = '#59c23a'
    return [el('circle', cx=50, cy=50, r=40, fill=s.soft(green), stroke=outline(green), stroke_width=5),
            el('path', d='M50,28 V72 M28,50 H72', stroke='#ffffff', stroke_width=13, stroke_linecap='round'),
            shine(36, 32, 10, 6, -30, 0.4)]


@icon('icon_check', 'green tick')
def _(s):
    return [el('path', d='M16,52 L40,76 L86,24', fill='none', stroke='#ffffff', stroke_width=20,
               stroke_linecap='round', stroke_linejoin='round'),
            el('path', d='M16,52 L40,76 L86,24', fill='none', stroke='#44b03a', stroke_width=11,
               stroke_linecap='round', stroke_linejoin='round')]


@icon('icon_star', 'golden star: rate the game')
def _(s):
    return [el('path', d=rounded_poly_d(star_points(50, 54, 44, 20), 5), fill=s.soft(GOLD), stroke=outline(GOLD),
               stroke_width=4.5, stroke_linejoin='round'), shine(38, 40, 5, 9, 30, 0.6)]


def quest_items(svg):
    paper = '#fff6dc'
    items = [el('path', d=round_rect_d(18, 14, 64, 78, 8), fill=svg.soft('#c98a4b'), stroke=outline('#c98a4b'),
                stroke_width=4),
             el('path', d=round_rect_d(25, 24, 50, 62, 4), fill=paper, stroke='#d8c59a', stroke_width=2),
             el('path', d=round_rect_d(36, 8, 28, 14, 5), fill=svg.soft('#a9b7c4'), stroke='#56636e',
                stroke_width=3)]
    for y in (38, 54, 70):
        items.append(el('path', d='M31,%s l4,4 l8,-8' % num(y), fill='none', stroke='#44b03a', stroke_width=3.5,
                        stroke_linecap='round', stroke_linejoin='round'))
        items.append(el('path', d='M48,%s H68' % num(y), stroke='#b9a47a', stroke_width=3.5, stroke_linecap='round'))
    return items


@icon('icon_quest', 'clipboard with ticked lines: quests')
def _(s):
    return quest_items(s)


@icon('icon_quest_ready', 'quest clipboard with a red star badge: a quest reward waits')
def _(s):
    return quest_items(s) + [el('circle', cx=78, cy=22, r=17, fill=s.soft('#ff4d4d'), stroke='#ffffff',
                                stroke_width=4),
                             el('path', d=poly_d(star_points(78, 23, 10, 4)), fill='#ffffff')]


@icon('icon_daily', 'calendar page with one day marked: the daily challenge')
def _(s):
    red = '#ff6b5b'
    items = [el('path', d=round_rect_d(12, 18, 76, 72, 10), fill='#ffffff', stroke='#56636e', stroke_width=4),
             el('path', d='M12,40 V28 Q12,18 22,18 H78 Q88,18 88,28 V40 Z', fill=s.soft(red), stroke=outline(red),
                stroke_width=4, stroke_linejoin='round')]
    for x in (30, 70):
        items.append(el('path', d=round_rect_d(x - 4, 8, 8, 20, 4), fill='#a9b7c4', stroke='#56636e',
                        stroke_width=3))
    for row in range(3):
        for col in range(4):
            x, y = 22 + col * 16, 48 + row * 13
            marked = (row, col) == (1, 2)
            items.append(el('rect', x=x, y=y, width=10, height=9, rx=2, fill='#ffd23f' if marked else '#dfe6ec',
                            stroke='#e0a800' if marked else None, stroke_width=2 if marked else None))
    return items


@icon('icon_mail', 'white envelope: write to us')
def _(s):
    return glyph(s, round_rect_d(10, 22, 80, 58, 8), extra=[
        el('path', d='M14,28 L50,56 L86,28', fill='none', stroke=GLYPH_INK, stroke_width=5, stroke_linejoin='round')])


@icon('icon_shop', 'wicker basket of diamonds: the shop')
def _(s):
    wicker = '#d39a52'
    items = diamond_items(s, 38, 40, 36, 32) + diamond_items(s, 62, 36, 40, 36)
    items += [el('path', d='M10,50 H90 L80,88 H20 Z', fill=s.soft(wicker), stroke=outline(wicker), stroke_width=4,
                 stroke_linejoin='round')]
    for y in (62, 74):
        items.append(el('path', d='M14,%s H86' % num(y), stroke=shade(wicker, 0.3), stroke_width=2.5))
    return items


@icon('icon_sync', 'white cloud with two turning arrows: sync game data')
def _(s):
    cloud = ('M26,76 C10,76 8,54 24,52 C22,34 46,28 54,42 C60,30 82,34 80,52 C94,54 92,76 78,76 Z')
    arrows = [el('path', d='M38,60 C38,50 54,46 60,54', fill='none', stroke='#3d93c9', stroke_width=5,
                 stroke_linecap='round'),
              el('path', d=poly_d([(62, 46), (64, 58), (53, 56)]), fill='#3d93c9'),
              el('path', d='M64,64 C62,72 46,74 42,66', fill='none', stroke='#3d93c9', stroke_width=5,
                 stroke_linecap='round'),
              el('path', d=poly_d([(38, 74), (36, 62), (47, 65)]), fill='#3d93c9')]
    return glyph(s, cloud, extra=arrows)


@icon('icon_bell', 'white bell: notifications')
def _(s):
    return glyph(s, 'M50,12 C54,12 56,15 56,18 C70,22 74,34 74,48 C74,62 78,68 86,74 H14 C22,68 26,62 26,48 '
                    'C26,34 30,22 44,18 C44,15 46,12 50,12 Z',
                 extra=[el('path', d='M40,78 C40,92 60,92 60,78 Z', fill='#ffffff', stroke=GLYPH_INK,
                           stroke_width=4)])


@icon('icon_support', 'white speech bubble with three dots: support')
def _(s):
    return glyph(s, 'M20,16 H80 Q90,16 90,26 V62 Q90,72 80,72 H42 L24,88 L28,72 H20 Q10,72 10,62 V26 Q10,16 20,16 Z',
                 extra=[el('circle', cx=x, cy=44, r=6, fill=GLYPH_INK) for x in (32, 50, 68)])


@icon('icon_video', 'film screen with a play triangle: watch a video for a reward')
def _(s):
    purple = '#8f6bff'
    return [el('path', d=round_rect_d(8, 20, 84, 62, 12), fill=s.soft(purple), stroke=outline(purple),
               stroke_width=4),
            el('path', d=round_rect_d(16, 28, 68, 46, 6), fill='#2e2450'),
            el('path', d=rounded_poly_d([(42, 36), (64, 51), (42, 66)], 4), fill='#ffffff'),
            shine(24, 30, 8, 3, 0, 0.3)]


@icon('icon_quit', 'white door with an arrow out: quit the level')
def _(s):
    return glyph(s, 'M16,12 H58 V88 H16 Z', extra=[
        el('circle', cx=48, cy=52, r=4, fill=GLYPH_INK),
        el('path', d='M60,50 H90 M78,38 L90,50 L78,62', fill='none', stroke='#ffffff', stroke_width=12,
           stroke_linecap='round', stroke_linejoin='round'),
        el('path', d='M60,50 H90 M78,38 L90,50 L78,62', fill='none', stroke='#ff8a3d', stroke_width=6,
           stroke_linecap='round', stroke_linejoin='round')])


@icon('level_state_1', 'round-1 mark on a finished level: a seedling')
def _(s):
    return soil_mound_at(50, 86) + [leaf(s, 50, 82, -45, 34, 13), leaf(s, 50, 82, 45, 34, 13)]


@icon('level_state_2', 'round-2 mark on a finished level: a leafy young plant')
def _(s):
    return soil_mound_at(50, 86) + [leaf(s, 50, 82, a, ln, 13) for a, ln in ((-60, 30), (60, 30), (-22, 46),
                                                                             (22, 46), (0, 58))]


@icon('level_state_3', 'round-3 mark on a finished level: a ripe corn cob')
def _(s):
    return [g(draw_corn(s, '#ffcc2e', 1, 3.4), transform=tr(50, 94, s=0.92)), sparkle(80, 16, 9)]


def soil_mound_at(cx, cy):
    return [el('ellipse', cx=cx, cy=cy, rx=32, ry=9, fill='#a8743f', stroke='#7a4f27', stroke_width=2.5),
            el('ellipse', cx=cx - 4, cy=cy - 2, rx=20, ry=4, fill='#c48d52')]


@icon('dot_on', 'page indicator point, the current page')
def _(s):
    s.w = s.h = 32
    return [el('circle', cx=50, cy=50, r=38, fill=s.soft('#ffd23f'), stroke='#b07a00', stroke_width=8),
            shine(38, 36, 12, 8, -30, 0.6)]


@icon('dot_off', 'page indicator point, another page')
def _(s):
    s.w = s.h = 32
    return [el('circle', cx=50, cy=50, r=34, fill='#ffffff', fill_opacity=0.55, stroke='#6b7f60', stroke_width=8,
               opacity=0.9)]


def arrow(s, flip):
    yellow = '#ffc634'
    d = 'M70,8 L20,55 L70,102 L84,88 L50,55 L84,22 Z'
    return [g([el('path', d=d, fill='#000000', opacity=0.2, transform=tr(3, 5)),
               el('path', d=rounded_poly_d([(70, 8), (18, 55), (70, 102), (86, 86), (52, 55), (86, 24)], 8),
                  fill=s.soft(yellow, 0.4), stroke=outline(yellow), stroke_width=5, stroke_linejoin='round')],
              transform='translate(100 0) scale(-1 1)' if flip else None)]


@sprite('arrow_left', 'chunky yellow arrow pointing left: previous page')
def _():
    s = Svg(90, 110, 100, 110)
    return s.add(*arrow(s, False))


@sprite('arrow_right', 'chunky yellow arrow pointing right: next page')
def _():
    s = Svg(90, 110, 100, 110)
    return s.add(*arrow(s, True))



# ---------------------------------------------------------------- pieces and obstacles

for _value, _name, _ripe, _unripe in CROPS:
    SPRITES['hex_piece_' + _name] = (
        'piece hexagon in a pale %s tint, under the %s figure' % (_name, _name),
        lambda c=_ripe: (lambda s: s.add(*hex_cell(s, tint(c, 0.62), rim=shade(c, 0.35))))(Svg(HEX_W, HEX_H)))


def overlay(build):
    def make():
        s = Svg(HEX_W, HEX_H)
        return s.add(*build(s))
    return make


SPRITES['obs_fill2_two'] = ('fill-twice overlay: dashed blue rim and two chips (takes two more pieces)',
                            overlay(lambda s: fill2_ring(s) + fill2_chips(s, 2)))
SPRITES['obs_fill2_one'] = ('fill-twice overlay: dashed blue rim and one chip (takes one more piece)',
                            overlay(lambda s: fill2_ring(s) + fill2_chips(s, 1)))
SPRITES['obs_fill2_done'] = ('fill-twice overlay: tick, the cell is full',
                             overlay(lambda s: fill2_ring(s) + fill2_chips(s, 1, done=True)))
SPRITES['obs_blackhole'] = ('black-hole overlay: purple swirl, spun by its clips',
                            overlay(lambda s: vortex(s, 47, 41, 30)))


# ---------------------------------------------------------------- buttons and panels
# Stretchable: plain rounded shapes whose look survives a change of aspect.

BUTTONS = {'green': '#62c93c', 'yellow': '#ffc634', 'blue': '#45aaf2', 'red': '#ff6250'}


def button_items(svg, colour, w, h, r):
    lip = shade(colour, 0.3)
    return [el('path', d=round_rect_d(4, 10, w - 8, h - 12, r), fill=lip, stroke=shade(colour, 0.55),
               stroke_width=4),
            el('path', d=round_rect_d(4, 4, w - 8, h - 18, r), fill=svg.soft(colour, 0.35, 0.1),
               stroke=shade(colour, 0.55), stroke_width=4),
            el('path', d=round_rect_d(18, 12, w - 36, (h - 18) * 0.36, r * 0.6), fill='#ffffff', opacity=0.35)]


for _colour, _value in BUTTONS.items():
    SPRITES['btn_' + _colour] = (
        'wide rounded %s button (300 x 110, stretchable)' % _colour,
        lambda c=_value: (lambda s: s.add(*button_items(s, c, 300, 110, 38)))(Svg(300, 110)))


@sprite('btn_grey', 'wide rounded grey button: disabled (300 x 110, stretchable)')
def _():
    s = Svg(300, 110)
    return s.add(*button_items(s, '#b8bec4', 300, 110, 38))


@sprite('btn_round', 'round yellow button for an icon (120 x 120)')
def _():
    s = Svg(120, 120)
    return s.add(*button_items(s, '#ffc634', 120, 120, 54))


@sprite('btn_round_green', 'round green button for an icon (120 x 120)')
def _():
    s = Svg(120, 120)
    return s.add(*button_items(s, '#62c93c', 120, 120, 54))


@sprite('btn_close', 'round red button with a white cross: closes a board (90 x 90)')
def _():
    s = Svg(90, 90, 120, 120)
    cross = 'M42,38 L78,74 M78,38 L42,74'
    return s.add(*button_items(s, '#ff6250', 120, 120, 54),
                 el('path', d=cross, stroke=shade('#ff6250', 0.55), stroke_width=17, stroke_linecap='round'),
                 el('path', d=cross, stroke='#ffffff', stroke_width=10, stroke_linecap='round'))


WOOD = '#c98a4b'
CREAM = '#fff6e0'


@sprite('board_panel', 'pop-up board: cream card in a wooden frame (600 x 720, stretchable)')
def _():
    s = Svg(600, 720)
    return s.add(el('path', d=round_rect_d(6, 14, 588, 700, 48), fill=shade(WOOD, 0.35)),
                 el('path', d=round_rect_d(6, 6, 588, 700, 48), fill=s.soft(WOOD, 0.25), stroke=shade(WOOD, 0.5),
                    stroke_width=5),
                 el('path', d=round_rect_d(30, 30, 540, 652, 30), fill=s.linear([(0, '#fffbef'), (1, '#fbe9c2')]),
                    stroke=shade(WOOD, 0.3), stroke_width=4),
                 el('path', d=round_rect_d(48, 44, 504, 40, 20), fill='#ffffff', opacity=0.5))


@sprite('board_ribbon', 'red title ribbon across the top of a board (480 x 120, title label on top)')
def _():
    s = Svg(480, 120)
    red = '#ff6250'
    dark = shade(red, 0.35)
    return s.add(el('path', d='M8,40 H90 V104 H8 L32,72 Z', fill=dark, stroke=shade(red, 0.55), stroke_width=4,
                    stroke_linejoin='round'),
                 el('path', d='M472,40 H390 V104 H472 L448,72 Z', fill=dark, stroke=shade(red, 0.55),
                    stroke_width=4, stroke_linejoin='round'),
                 el('path', d='M60,16 Q240,-4 420,16 V92 Q240,72 60,92 Z', fill=s.soft(red, 0.3),
                    stroke=shade(red, 0.55), stroke_width=5, stroke_linejoin='round'),
                 el('path', d='M76,26 Q240,8 404,26', fill='none', stroke='#ffffff', stroke_width=5, opacity=0.45,
                    stroke_linecap='round'))


@sprite('msg_bg', 'dark translucent pill behind a short message (400 x 80, stretchable)')
def _():
    s = Svg(400, 80)
    return s.add(el('path', d=round_rect_d(2, 2, 396, 76, 38), fill='#1d2a33', opacity=0.78))


@sprite('pixel_white', 'plain white square, tinted and stretched in code (masks, dimmers)')
def _():
    s = Svg(8, 8)
    return s.add(el('rect', x=0, y=0, width=8, height=8, fill='#ffffff'))


def bar(svg, w, h, colour, track):
    if track:
        return [el('path', d=round_rect_d(2, 2, w - 4, h - 4, (h - 4) / 2), fill=svg.linear(
            [(0, shade(colour, 0.35)), (1, shade(colour, 0.1))]), stroke=shade(colour, 0.55), stroke_width=3)]
    return [el('path', d=round_rect_d(4, 4, w - 8, h - 8, (h - 8) / 2), fill=svg.soft(colour, 0.35, 0.1),
               stroke=shade(colour, 0.45), stroke_width=2),
            el('path', d=round_rect_d(14, 8, w - 28, (h - 8) * 0.3, (h - 8) * 0.15), fill='#ffffff', opacity=0.45)]


@sprite('progress_bg', 'progress bar track, brown (400 x 44, stretchable)')
def _():
    s = Svg(400, 44)
    return s.add(*bar(s, 400, 44, '#b07a45', True))


@sprite('progress_bg_locked', 'progress bar track, grey: a locked chapter (400 x 44)')
def _():
    s = Svg(400, 44)
    return s.add(*bar(s, 400, 44, '#a0a6ab', True))


@sprite('progress_fill', 'progress bar fill, glossy green; drawn over the track with a fill amount (400 x 44)')
def _():
    s = Svg(400, 44)
    return s.add(*bar(s, 400, 44, '#7bd64a', False))


def card(svg, colour, rim, w=640, h=180):
    return [el('path', d=round_rect_d(4, 12, w - 8, h - 14, 34), fill=shade(rim, 0.2)),
            el('path', d=round_rect_d(4, 4, w - 8, h - 14, 34), fill=svg.linear([(0, tint(colour, 0.45)),
                                                                                  (1, colour)]),
               stroke=rim, stroke_width=5),
            el('path', d=round_rect_d(20, 14, w - 40, 24, 12), fill='#ffffff', opacity=0.4)]


@sprite('chapter_open', 'chapter list item, open: fresh green card (640 x 180, stretchable)')
def _():
    s = Svg(640, 180)
    return s.add(*card(s, '#c9ef9a', '#5aa83a'),
                 *[leaf(s, x, 176, a, 26, 8, sw=2) for x, a in ((40, -30), (52, 20), (600, 25), (588, -20))])


@sprite('chapter_finished', 'chapter list item, finished: golden card with sparkles (640 x 180)')
def _():
    s = Svg(640, 180)
    return s.add(*card(s, '#ffe27a', '#d99a1e'), sparkle(600, 36, 12), sparkle(40, 140, 9))


@sprite('chapter_locked', 'chapter list item, locked: grey card (640 x 180)')
def _():
    s = Svg(640, 180)
    return s.add(*card(s, '#d4d8dc', '#8d959c'))


@sprite('quest_item_claimed', 'list item of a claimed quest: soft lilac card (640 x 180)')
def _():
    s = Svg(640, 180)
    return s.add(*card(s, '#e6dcff', '#9a86d8'))


def level_tile(svg, colour, rim):
    w, h, r = 140, 124, 66
    return [el('path', d=rounded_poly_d(hex_points(w / 2, h / 2 + 4, r), 14), fill=shade(rim, 0.2)),
            el('path', d=rounded_poly_d(hex_points(w / 2, h / 2, r), 14), fill=svg.soft(colour, 0.35, 0.1),
               stroke=rim, stroke_width=5),
            el('path', d=rounded_poly_d(hex_points(w / 2, h / 2 - 2, r - 12), 10), fill='none',
               stroke='#ffffff', stroke_width=3, opacity=0.45)]


@sprite('level_item_open', 'level tile, playable: bright green hexagon (140 x 124)')
def _():
    s = Svg(140, 124)
    return s.add(*level_tile(s, '#7bd64a', '#3f8f28'))


@sprite('level_item_finished', 'level tile, finished: golden hexagon (140 x 124)')
def _():
    s = Svg(140, 124)
    return s.add(*level_tile(s, '#ffc634', '#c07f10'))


@sprite('level_item_locked', 'level tile, locked: grey hexagon (140 x 124)')
def _():
    s = Svg(140, 124)
    return s.add(*level_tile(s, '#bfc5ca', '#7f878e'))


# ---------------------------------------------------------------- backgrounds

def cloud_d(x, y, k):
    return ('M%s,%s c%s,0 %s,%s %s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s Z' % tuple(
        num(v) for v in (x, y, -40 * k, -36 * k, -20 * k, -40 * k, -30 * k, 2 * k, -34 * k, 24 * k, -40 * k,
                         60 * k, -16 * k, 0, -40 * k, 40 * k, -26 * k, 70 * k, -16 * k, 16 * k, -20 * k,
                         40 * k, 30 * k, 30 * k, 30 * k)))


def fluffy_cloud(svg, cx, cy, k, opacity=1):
    parts = [(0, 0, 40), (-44, 12, 28), (44, 12, 30), (-20, -20, 30), (22, -16, 32)]
    base = [el('ellipse', cx=cx + dx * k, cy=cy + dy * k + 4 * k, rx=r * k, ry=r * k, fill='#b9d6ea')
            for dx, dy, r in parts]
    top = [el('ellipse', cx=cx + dx * k, cy=cy + dy * k, rx=r * k, ry=r * k, fill='#ffffff') for dx, dy, r in parts]
    return [g(base + top + [el('rect', x=cx - 60 * k, y=cy + 8 * k, width=120 * k, height=30 * k, rx=15 * k,
                               fill='#ffffff')], opacity=num(opacity) if opacity != 1 else None)]


def hills(svg, y, amp, colour, seed, w=768, h=1364):
    pts = 'M0,%s' % num(y)
    for i in range(6):
        x0 = i * w / 6
        pts += ' Q%s,%s %s,%s' % (num(x0 + w / 12), num(y - amp * (1 if (i + seed) % 2 else 0.4)), num(x0 + w / 6),
                                  num(y))
    pts += ' V%s H0 Z' % num(h)
    return el('path', d=pts, fill=svg.linear([(0, tint(colour, 0.2)), (1, shade(colour, 0.15))]))


def tuft(x, y, colour='#3f9a35'):
    return el('path', d='M%s,%s l-6,-14 l8,8 l2,-16 l4,16 l8,-10 l-4,16 Z' % (num(x), num(y)), fill=colour)


def little_flower(svg, x, y, petal):
    return g([el('circle', cx=x + 6 * math.cos(math.radians(a)), cy=y + 6 * math.sin(math.radians(a)), r=5,
                 fill=petal) for a in range(0, 360, 72)] + [el('circle', cx=x, cy=y, r=3.5, fill='#ffd23f')])


@sprite('bg_farm', 'main view background, 768 x 1364 portrait: sky, sun, clouds, hills, barn and crop fields')
def _():
    s = Svg(768, 1364)
    s.add(el('rect', x=0, y=0, width=768, height=1364, fill=s.linear([(0, '#5ec8ff'), (0.45, '#bfeaff'),
                                                                      (1, '#e8f8ff')])),
          el('circle', cx=620, cy=170, r=150, fill=s.radial([(0, '#fff8c0', 0.9), (1, '#fff8c0', 0)])),
          el('circle', cx=620, cy=170, r=62, fill=s.soft('#ffd84a', 0.4), stroke='#f5b400', stroke_width=4))
    s.add(*fluffy_cloud(s, 160, 200, 1.3), *fluffy_cloud(s, 430, 330, 0.9, 0.9), *fluffy_cloud(s, 690, 420, 0.7,
                                                                                            0.85))
    s.add(hills(s, 700, 90, '#9fdc6c', 0), hills(s, 780, 70, '#7cc653', 1))
    # Barn on the far hill.
    red = '#e0483e'
    s.add(el('path', d='M90,700 V600 L160,540 L230,600 V700 Z', fill=s.soft(red, 0.2), stroke=shade(red, 0.5),
             stroke_width=4, stroke_linejoin='round'),
          el('path', d='M76,606 L160,530 L244,606', fill='none', stroke='#ffffff', stroke_width=10,
             stroke_linecap='round', stroke_linejoin='round'),
          el('path', d='M130,700 V640 H190 V700 M130,640 L190,700 M190,640 L130,700', fill='none', stroke='#ffffff',
             stroke_width=6, stroke_linejoin='round'))
    # Fields: rows of crops that shrink toward the hills.
    s.add(el('path', d='M0,860 Q384,800 768,860 V1364 H0 Z', fill=s.linear([(0, '#c9915a'), (1, '#a8743f')])))
    for i in range(7):
        y = 900 + i * 66
        s.add(el('path', d='M-20,%s Q384,%s 788,%s' % (num(y), num(y - 40 + i * 4), num(y)), fill='none',
                 stroke='#8c5a2e', stroke_width=6 + i, stroke_linecap='round', opacity=0.5))
        for x in range(20 + (i % 2) * 30, 768, 60):
            s.add(leaf(s, x, y - 6, -30, 18 + i * 3, 6 + i, sw=2), leaf(s, x + 4, y - 6, 30, 18 + i * 3, 6 + i, sw=2))
    # Fence across the meadow.
    for x in range(10, 780, 56):
        s.add(el('path', d=round_rect_d(x, 790, 18, 70, 6), fill=s.soft('#f5f0e6', 0.2), stroke='#9b8a70',
                 stroke_width=3))
    s.add(el('rect', x=0, y=806, width=768, height=12, fill='#efe6d4', stroke='#9b8a70', stroke_width=3),
          el('rect', x=0, y=834, width=768, height=12, fill='#efe6d4', stroke='#9b8a70', stroke_width=3))
    for x, y, c in ((300, 760, '#ff7eb6'), (480, 770, '#ffffff'), (680, 750, '#ffd23f'), (560, 740, '#ff7eb6')):
        s.add(little_flower(s, x, y, c))
    return s


# Each chapter's field has its own light: the sky, the meadow and a touch of its own.
FIELD_MOODS = {
    1: ('a spring morning', ('#8fdcff', '#d8f4ff', '#b6e88a', '#7cc653'), None),
    2: ('a sunny meadow', ('#6fd0ff', '#c8eeff', '#a5e07a', '#6fbf4a'), None),
    3: ('an orchard in warm afternoon light, fruit trees behind the fence',
        ('#ffb978', '#ffe6c2', '#bcd96a', '#86b23e'), 'orchard'),
    4: ('a river bend, water glinting beyond the fence', ('#7fd6ff', '#d6f3ff', '#9fdc8a', '#5cae62'), 'river'),
    5: ('a moonlit field at night: moon, stars and fireflies', ('#15214a', '#34488a', '#2f6040', '#1c3d2a'),
        'night'),
    6: ('a golden harvest field at sunset', ('#ff9f5a', '#ffe08a', '#d8c25a', '#ad9136'), 'harvest'),
}


def level_field(sky_top, sky_low, grass_top, grass_low, touch):
    s = Svg(768, 1364)
    night = touch == 'night'
    s.add(el('rect', x=0, y=0, width=768, height=1364, fill=s.linear([(0, sky_top), (0.2, sky_low),
                                                                      (0.21, grass_top), (1, grass_low)])))
    if night:
        s.add(el('circle', cx=620, cy=110, r=70, fill=s.radial([(0, '#fff6c8', 0.7), (1, '#fff6c8', 0)])),
              el('circle', cx=620, cy=110, r=38, fill='#fff3c4', stroke='#e8d48a', stroke_width=3),
              el('circle', cx=606, cy=98, r=7, fill='#e8d48a', opacity=0.6),
              el('circle', cx=632, cy=122, r=5, fill='#e8d48a', opacity=0.6))
        for x, y, r in ((60, 60, 3), (180, 130, 2.5), (300, 50, 3), (420, 150, 2), (500, 70, 2.5), (720, 190, 2),
                        (250, 200, 2), (90, 210, 2.5), (700, 40, 3)):
            s.add(sparkle(x, y, r * 2.2))
    else:
        s.add(*fluffy_cloud(s, 130, 120, 0.8, 0.9), *fluffy_cloud(s, 600, 90, 0.6, 0.8))
    glow = '#7fa8ff' if night else '#d6f5a8'
    s.add(el('ellipse', cx=384, cy=640, rx=420, ry=360, fill=s.radial([(0, glow, 0.35 if night else 0.8),
                                                                        (1, glow, 0)])))
    if touch == 'orchard':
        for x in range(30, 780, 120):
            s.add(el('rect', x=x - 5, y=200, width=10, height=40, fill='#8a5a2e'),
                  el('circle', cx=x, cy=190, r=34, fill=s.soft('#5fae3e', 0.25), stroke='#3f7f2a', stroke_width=3),
                  el('circle', cx=x - 12, cy=184, r=6, fill='#ff5a4a'), el('circle', cx=x + 14, cy=196, r=6,
                                                                           fill='#ffb020'))
    if touch == 'river':
        s.add(el('path', d='M0,304 Q200,292 384,306 T768,300 V346 Q560,356 384,340 T0,350 Z',
                 fill=s.linear([(0, '#6cc8f0'), (1, '#3d9fd6')]), stroke='#2f86b8', stroke_width=3))
        for x in (90, 300, 520, 680):
            s.add(el('path', d='M%s,322 h36' % num(x), stroke='#ffffff', stroke_width=4, stroke_linecap='round',
                     opacity=0.7))
    fence, rail, post = ('#8c93b8', '#6d7398', '#5a5f80') if night else ('#f5f0e6', '#efe6d4', '#9b8a70')
    for x in range(6, 780, 48):
        s.add(el('path', d=round_rect_d(x, 236, 16, 64, 6), fill=s.soft(fence, 0.2), stroke=post, stroke_width=3))
    s.add(el('rect', x=0, y=250, width=768, height=10, fill=rail, stroke=post, stroke_width=3),
          el('rect', x=0, y=274, width=768, height=10, fill=rail, stroke=post, stroke_width=3))
    blade = shade(grass_low, 0.75)
    for x, y in ((40, 420), (720, 500), (60, 900), (700, 860), (120, 1300), (640, 1320), (380, 330)):
        s.add(tuft(x, y, blade), tuft(x + 14, y + 4, shade(grass_top, 0.7)))
    if night:
        for x, y in ((80, 480), (700, 600), (40, 820), (730, 760), (360, 380)):
            s.add(el('circle', cx=x, cy=y, r=10, fill='#fff59a', opacity=0.25),
                  el('circle', cx=x, cy=y, r=3.5, fill='#fffbd0'))
    elif touch == 'harvest':
        for x, y in ((50, 470), (720, 540), (30, 960), (740, 900)):
            s.add(leaf(s, x, y, -12, 34, 8, colour='#e8b93a', sw=2), leaf(s, x + 8, y, 14, 30, 8, colour='#e8b93a',
                                                                         sw=2))
    else:
        for x, y, c in ((90, 460, '#ff7eb6'), (690, 560, '#ffffff'), (30, 980, '#ffd23f'), (740, 930, '#ff7eb6')):
            s.add(little_flower(s, x, y, c))
    return s


@sprite('bg_level', 'level screen background, 768 x 1364: sky strip, fence and a calm meadow')
def _():
    return level_field(*FIELD_MOODS[2][1], None)


def field_sprite(chapter, description, colours, touch):
    sprite('bg_level_%d' % chapter, 'level screen background of chapter %d, 768 x 1364: %s' % (chapter, description))(
        lambda: level_field(*colours, touch))


for _chapter, (_description, _colours, _touch) in FIELD_MOODS.items():
    field_sprite(_chapter, _description, _colours, _touch)


@sprite('top_bar', 'level screen top bar: a wooden plank with a leafy trim (768 x 178, stretchable)')
def _():
    s = Svg(768, 178)
    s.add(el('rect', x=0, y=0, width=768, height=160, fill=s.soft(WOOD, 0.25)),
          el('rect', x=0, y=150, width=768, height=14, fill=shade(WOOD, 0.55)))
    for y in (52, 104):
        s.add(el('path', d='M0,%s H768' % num(y), stroke=shade(WOOD, 0.4), stroke_width=4, opacity=0.6))
    for x in range(24, 768, 96):
        for y in (26, 78, 130):
            s.add(el('circle', cx=x + (y % 2) * 20, cy=y, r=4, fill='#8a8f94', stroke='#55595d', stroke_width=1.5))
    for x in range(0, 800, 38):
        s.add(leaf(s, x, 166, -25, 22, 9, sw=2), leaf(s, x + 16, 168, 20, 20, 8, sw=2))
    s.add(el('path', d='M0,8 H768', stroke='#ffffff', stroke_width=5, opacity=0.3))
    return s


@sprite('ContentBg2', 'screen mask over the strips above and below a tall screen\'s band: dark wood, '
                     'a leafy trim along its lower edge, which meets the band (768 x 120, stretchable)')
def _():
    s = Svg(768, 120)
    s.add(el('rect', x=0, y=0, width=768, height=120, fill=s.soft(shade(WOOD, 0.7), 0.2)),
          el('rect', x=0, y=100, width=768, height=12, fill=shade(WOOD, 0.45)))
    for y in (34, 68):
        s.add(el('path', d='M0,%s H768' % num(y), stroke=shade(WOOD, 0.4), stroke_width=4, opacity=0.6))
    for x in range(0, 800, 38):
        s.add(leaf(s, x, 112, -25, 18, 8, sw=2), leaf(s, x + 16, 114, 20, 16, 7, sw=2))
    return s


@sprite('tray_bg', 'piece tray: wooden crate panel under the board (768 x 420, stretchable)')
def _():
    s = Svg(768, 420)
    s.add(el('path', d='M0,40 Q0,8 32,8 H736 Q768,8 768,40 V420 H0 Z', fill=s.soft(WOOD, 0.2),
             stroke=shade(WOOD, 0.5), stroke_width=5))
    for y in (110, 210, 310):
        s.add(el('path', d='M4,%s H764' % num(y), stroke=shade(WOOD, 0.35), stroke_width=4, opacity=0.7))
    for x, y in ((30, 40), (738, 40), (30, 390), (738, 390)):
        s.add(el('circle', cx=x, cy=y, r=7, fill='#8a8f94', stroke='#55595d', stroke_width=2))
    s.add(el('path', d='M24,22 H744', stroke='#ffffff', stroke_width=6, stroke_linecap='round', opacity=0.35),
          el('path', d=round_rect_d(24, 30, 720, 370, 24), fill='#000000', opacity=0.08))
    return s



# ---------------------------------------------------------------- weather, light, hand

@sprite('weather_cloud', 'fluffy white cloud: the weather of round 1 (260 x 160)')
def _():
    s = Svg(260, 160)
    return s.add(*fluffy_cloud(s, 130, 88, 1.6))


@sprite('weather_rain', 'cloud with falling rain drops: the cloud while it waters the crops (260 x 240)')
def _():
    s = Svg(260, 240)
    drop = 'M0,0 C5,8 8,12 8,16 C8,21 4,24 0,24 C-4,24 -8,21 -8,16 C-8,12 -5,8 0,0 Z'
    for x, y in ((70, 150), (110, 180), (150, 156), (190, 184), (90, 206), (170, 212), (130, 214)):
        s.add(el('path', d=drop, fill=s.soft('#5fb6ea', 0.4), stroke='#2f7fb5', stroke_width=2,
                 transform=tr(x, y, s=0.9)))
    return s.add(*fluffy_cloud(s, 130, 88, 1.6))


@sprite('weather_sun', 'shining sun with rays: the weather of round 2 (220 x 220)')
def _():
    s = Svg(220, 220)
    s.add(el('circle', cx=110, cy=110, r=108, fill=s.radial([(0, '#fff6a0', 0.9), (1, '#fff6a0', 0)])))
    for i in range(12):
        a = i * 30
        s.add(el('path', d=rounded_poly_d([(-10, -58), (0, -96), (10, -58)], 4), fill=s.soft('#ffb52e', 0.4),
                 stroke='#e08a00', stroke_width=3, stroke_linejoin='round', transform=tr(110, 110, r=a)))
    return s.add(el('circle', cx=110, cy=110, r=54, fill=s.soft('#ffd84a', 0.45), stroke='#e89a00', stroke_width=5),
                 shine(92, 90, 14, 20, 30, 0.5))


@sprite('flash_light', 'round white-gold glow with soft rays: flashes and bursts (200 x 200)')
def _():
    s = Svg(200, 200)
    for i in range(8):
        s.add(el('path', d='M-9,0 L0,-96 L9,0 Z', fill='#fff6c0', opacity=0.55, transform=tr(100, 100, r=i * 45)))
    return s.add(el('circle', cx=100, cy=100, r=70, fill=s.radial([(0, '#ffffff', 1), (0.45, '#fff3a0', 0.8),
                                                                    (1, '#ffe066', 0)])))


@sprite('hand_pointer', 'cartoon hand with the index finger up; the fingertip is the top centre (120 x 150)')
def _():
    s = Svg(120, 150)
    skin, cuff = '#ffd2a6', '#45aaf2'
    hand = ('M48,10 C48,2 64,2 64,10 V62 C64,56 78,56 78,64 V70 C78,64 92,64 92,72 V78 C92,72 106,72 106,80 '
            'V108 C106,128 92,138 74,138 H62 C46,138 38,128 30,114 L16,90 C12,82 22,74 30,82 L48,98 Z')
    return s.add(el('path', d=hand, fill='#000000', opacity=0.18, transform=tr(4, 6)),
                 el('path', d=hand, fill=s.soft(skin, 0.35), stroke='#9c5f34', stroke_width=5,
                    stroke_linejoin='round'),
                 el('path', d='M64,64 V80 M78,70 V84 M92,78 V88', stroke='#9c5f34', stroke_width=3.5,
                    stroke_linecap='round'),
                 el('path', d=round_rect_d(54, 132, 56, 16, 5), fill=s.soft(cuff), stroke=outline(cuff),
                    stroke_width=4),
                 shine(54, 24, 3, 8, 0, 0.6))


# ---------------------------------------------------------------- characters

def farmer(svg, cheer):
    skin, shirt, overall, hat = '#ffd2a6', '#ff6250', '#45aaf2', '#ffd56b'
    items = [el('ellipse', cx=150, cy=348, rx=90, ry=10, fill='#000000', opacity=0.18)]
    arm = [('M92,200 C60,150 52,120 60,90', 'M208,200 C240,150 248,120 240,90')] if cheer else [
        ('M96,200 C70,230 70,260 80,280', 'M204,200 C236,210 250,180 256,150')]
    for d in arm[0]:
        items.append(el('path', d=d, fill='none', stroke=shade(shirt, 0.5), stroke_width=30, stroke_linecap='round'))
        items.append(el('path', d=d, fill='none', stroke=shirt, stroke_width=22, stroke_linecap='round'))
    hands = ((60, 86), (240, 86)) if cheer else ((80, 284), (256, 146))
    for x, y in hands:
        items.append(el('circle', cx=x, cy=y, r=17, fill=svg.soft(skin), stroke='#9c5f34', stroke_width=4))
    items += [
        el('path', d='M92,196 C92,170 208,170 208,196 V300 C208,330 92,330 92,300 Z', fill=svg.soft(shirt),
           stroke=shade(shirt, 0.5), stroke_width=5),
        el('path', d='M104,230 H196 V306 C196,326 104,326 104,306 Z', fill=svg.soft(overall), stroke=outline(overall),
           stroke_width=5, stroke_linejoin='round'),
        el('path', d='M112,232 L104,186 M188,232 L196,186', stroke=outline(overall), stroke_width=14,
           stroke_linecap='round'),
        el('path', d='M112,232 L104,186 M188,232 L196,186', stroke=overall, stroke_width=8, stroke_linecap='round'),
        el('path', d=round_rect_d(132, 250, 36, 26, 6), fill=tint(overall, 0.3), stroke=outline(overall),
           stroke_width=3),
        el('circle', cx=112, cy=238, r=5, fill='#ffd23f'), el('circle', cx=188, cy=238, r=5, fill='#ffd23f'),
        el('path', d=round_rect_d(110, 316, 34, 30, 12), fill='#8a5a32', stroke='#5a3a22', stroke_width=4),
        el('path', d=round_rect_d(156, 316, 34, 30, 12), fill='#8a5a32', stroke='#5a3a22', stroke_width=4),
        el('circle', cx=150, cy=122, r=62, fill=svg.soft(skin, 0.3), stroke='#9c5f34', stroke_width=5),
        el('ellipse', cx=124, cy=124, rx=7, ry=10, fill='#3a2a1e'), el('ellipse', cx=176, cy=124, rx=7, ry=10,
                                                                         fill='#3a2a1e'),
        el('circle', cx=126, cy=120, r=2.5, fill='#ffffff'), el('circle', cx=178, cy=120, r=2.5, fill='#ffffff'),
        el('ellipse', cx=110, cy=146, rx=12, ry=7, fill='#ff8a8a', opacity=0.6),
        el('ellipse', cx=190, cy=146, rx=12, ry=7, fill='#ff8a8a', opacity=0.6),
        el('path', d='M128,152 Q150,176 172,152' if cheer else 'M132,154 Q150,168 168,154',
           fill='#c0392b' if cheer else 'none', stroke='#5a2a1a', stroke_width=4, stroke_linecap='round',
           stroke_linejoin='round'),
        el('ellipse', cx=150, cy=76, rx=104, ry=22, fill=svg.soft(hat, 0.3), stroke='#a8741e', stroke_width=5),
        el('path', d='M96,76 C96,26 204,26 204,76 Z', fill=svg.soft(hat, 0.3), stroke='#a8741e', stroke_width=5,
           stroke_linejoin='round'),
        el('path', d='M97,64 C120,72 180,72 203,64 L204,76 C180,84 120,84 96,76 Z', fill='#ff6250'),
        leaf(svg, 190, 62, 40, 26, 8, sw=2.5)]
    return items


@sprite('role_farmer', 'the farmer: friendly character in a straw hat and overalls, waving (300 x 360)')
def _():
    s = Svg(300, 360)
    return s.add(*farmer(s, False))


@sprite('role_farmer_cheer', 'the farmer cheering with both arms up (300 x 360)')
def _():
    s = Svg(300, 360)
    return s.add(*farmer(s, True))


@sprite('harvest_basket', 'wicker harvest basket brimming with crops: collects the harvest (240 x 180)')
def _():
    s = Svg(240, 180)
    wicker = '#d39a52'
    s.add(el('path', d='M50,70 C50,10 190,10 190,70', fill='none', stroke=shade(wicker, 0.5), stroke_width=14,
             stroke_linecap='round'),
          el('path', d='M50,70 C50,10 190,10 190,70', fill='none', stroke=wicker, stroke_width=8,
             stroke_linecap='round'))
    for name, x, y, k in (('watermelon', 84, 92, 0.6), ('corn', 150, 96, 0.6), ('tomato', 116, 96, 0.55),
                          ('strawberry', 176, 98, 0.45), ('blueberry', 60, 100, 0.45)):
        ripe = next(c for _, n, c, _u in CROPS if n == name)
        s.add(g(globals()['draw_' + name](s, ripe, 1, 3 / k), transform=tr(x, y - 14, s=k)))
    s.add(el('path', d='M20,80 H220 L196,170 H44 Z', fill=s.soft(wicker), stroke=outline(wicker), stroke_width=5,
             stroke_linejoin='round'))
    for y in (104, 128, 150):
        s.add(el('path', d='M%s,%s H%s' % (num(26 + (y - 80) * 0.26), num(y), num(214 - (y - 80) * 0.26)),
                 stroke=shade(wicker, 0.3), stroke_width=3))
    return s.add(el('path', d=round_rect_d(14, 72, 212, 18, 9), fill=s.soft(tint(wicker, 0.15)),
                    stroke=outline(wicker), stroke_width=4))


@sprite('logo', 'title emblem: a honeycomb of crop hexagons above an empty red ribbon for the title label '
                '(600 x 380)')
def _():
    s = Svg(600, 380)
    names = ('corn', 'strawberry', 'tomato', 'blueberry', 'watermelon', 'radish', 'mushroom')
    spots = [(300, 140)] + [(300 + 88 * math.cos(math.radians(a)), 140 + 88 * math.sin(math.radians(a)))
                            for a in (-90, -30, 30, 90, 150, 210)]
    for (x, y), name in zip(spots, names):
        ripe = next(c for _, n, c, _u in CROPS if n == name)
        s.add(el('path', d=rounded_poly_d(hex_points(x, y + 5, 50), 9), fill=shade(WOOD, 0.4)),
              el('path', d=rounded_poly_d(hex_points(x, y, 50), 9), fill=s.soft(tint(ripe, 0.6), 0.3),
                 stroke=shade(ripe, 0.4), stroke_width=5),
              g(globals()['draw_' + name](s, ripe, 1, 3 / 0.62), transform=tr(x, y + 30, s=0.62)))
    red = '#ff6250'
    s.add(el('path', d='M30,284 H120 V366 H30 L58,325 Z', fill=shade(red, 0.35), stroke=shade(red, 0.55),
             stroke_width=5, stroke_linejoin='round'),
          el('path', d='M570,284 H480 V366 H570 L542,325 Z', fill=shade(red, 0.35), stroke=shade(red, 0.55),
             stroke_width=5, stroke_linejoin='round'),
          el('path', d='M80,264 Q300,238 520,264 V350 Q300,324 80,350 Z', fill=s.soft(red, 0.3),
             stroke=shade(red, 0.55), stroke_width=6, stroke_linejoin='round'),
          el('path', d='M100,276 Q300,252 500,276', fill='none', stroke='#ffffff', stroke_width=6, opacity=0.45,
             stroke_linecap='round'),
          sparkle(520, 60, 16), sparkle(90, 110, 12))
    return s



# ---------------------------------------------------------------- names the game's code uses
# The screens ask for these names; each is a byte-for-byte copy of the sprite it names.

for _alias, _target in (('HexaMap', 'hex_normal'), ('HexaMap_2', 'hex_blank'), ('HexaBgGray', 'hex_fixed'),
                        ('HexaShadow2', 'hex_shadow'), ('HexaGreenBg', 'hex_tray'), ('HexaBg', 'hex_piece'),
                        ('HexaSelectBg', 'level_item_open'), ('HexaSelectBg2', 'level_item_finished'),
                        ('HexaSelectGray', 'level_item_locked'), ('ItemBg1', 'chapter_open'),
                        ('ItemBg2', 'chapter_finished'), ('ItemBg3', 'quest_item_claimed'),
                        ('ItemBgGray', 'chapter_locked'), ('Cup', 'icon_cup'), ('Flower', 'icon_flower'),
                        ('Flower2', 'icon_flower'), ('Lock', 'icon_lock'), ('Lock2', 'icon_lock'),
                        ('Lock3', 'icon_lock_grey'), ('Gift', 'icon_gift'), ('Diamond', 'icon_diamond'), ('ProgressBg1', 'progress_bg'),
                        ('ProgressBg2', 'progress_bg_locked'), ('State1', 'level_state_1'),
                        ('State2', 'level_state_2'), ('State3', 'level_state_3')):
    alias(_alias, _target)
for _value, _name, _ripe, _unripe in CROPS:
    alias('HexaBg%d' % _value, 'hex_piece_' + _name)


# ---------------------------------------------------------------- animation clips
# A clip is "<Skeleton>/<Animation>": the skeleton names the animated object
# (a crop template, "Obstacle", "Cloud", ...), the animation is the name the
# game plays on it. Keys: t, sprite, scale, alpha, x, y, rotation (degrees).

CLIPS = {}


def clip(name, duration, keys, loop=False):
    CLIPS[name] = {'duration': duration, 'loop': loop, 'keys': keys}


def k(t, sprite=None, **values):
    key = {'t': t}
    if sprite:
        key['sprite'] = sprite
    key.update(values)
    return key


def crop_clips(crop):
    """Idle per stage (CM_CZ_5..7), growth out of a stage (CM_CZ_1..3), the harvest pose (CM_CZ_4)."""
    name = crop.capitalize()
    stage = lambda n: 'crop_%s_%d' % (crop, n)
    for st in (1, 2, 3):
        clip('%s/CM_CZ_%d' % (name, st + 4), 1.2, [
            k(0.0, stage(st), scale=1.0, rotation=0, alpha=1.0, x=0, y=0), k(0.4, scale=1.03, rotation=-3),
            k(0.8, scale=0.99, rotation=3), k(1.2, scale=1.0, rotation=0)])
    for st in (1, 2):
        clip('%s/CM_CZ_%d' % (name, st), 0.8, [
            k(0.0, stage(st), scale=1.0, alpha=1.0, x=0, y=0, rotation=0), k(0.15, scale=0.82),
            k(0.3, stage(st + 1), scale=0.7), k(0.5, scale=1.15), k(0.65, scale=0.95), k(0.8, scale=1.0)])
    clip('%s/CM_CZ_3' % name, 0.8, [
        k(0.0, stage(3), scale=1.0, alpha=1.0, x=0, y=0, rotation=0), k(0.15, scale=0.85),
        k(0.4, scale=1.2, y=6), k(0.6, scale=0.95, y=0), k(0.8, scale=1.0)])
    clip('%s/CM_CZ_4' % name, 0.5, [
        k(0.0, stage(3), scale=1.0, rotation=0, alpha=1.0, x=0, y=0), k(0.125, scale=1.06, rotation=-5),
        k(0.25, scale=1.0, rotation=0), k(0.375, scale=1.06, rotation=5), k(0.5, scale=1.0, rotation=0)], loop=True)


for _value, _name, _ripe, _unripe in CROPS:
    crop_clips(_name)

# Board obstacles: fill-twice marks (SLYS_*) and the black hole (XWST_*).
clip('Obstacle/SLYS_sl3', 0.3, [k(0.0, 'obs_fill2_two', scale=0.8, alpha=0.0), k(0.2, scale=1.08, alpha=1.0),
                                k(0.3, scale=1.0)])
clip('Obstacle/SLYS_sl1', 0.35, [k(0.0, 'obs_fill2_two', scale=1.0, alpha=1.0), k(0.15, scale=1.15),
                                 k(0.2, 'obs_fill2_one', scale=0.85), k(0.35, scale=1.0)])
clip('Obstacle/SLYS_sl4', 0.3, [k(0.0, 'obs_fill2_one', scale=1.0, alpha=1.0), k(0.15, scale=1.05),
                                k(0.3, scale=1.0)])
clip('Obstacle/SLYS_sl2', 0.4, [k(0.0, 'obs_fill2_one', scale=1.0, alpha=1.0), k(0.15, 'obs_fill2_done', scale=1.2),
                                k(0.4, scale=1.0)])
clip('Obstacle/XWST_dj', 2.0, [k(0.0, 'obs_blackhole', rotation=0, scale=1.0, alpha=1.0), k(2.0, rotation=-360)],
     loop=True)
clip('Obstacle/XWST_xc', 0.6, [k(0.0, 'obs_blackhole', rotation=0, scale=1.0, alpha=1.0),
                               k(0.3, rotation=-360, scale=1.25), k(0.6, rotation=-720, scale=1.0)])

# Weather at the end of rounds 1 and 2 (its particles run from 0.5 s for 1.5 s and 2 s).
clip('Cloud/animation', 2.6, [k(0.0, 'weather_cloud', x=-520, y=0, alpha=0.0, scale=0.9),
                              k(0.5, x=0, alpha=1.0, scale=1.0), k(0.55, 'weather_rain'), k(2.0, x=20),
                              k(2.05, 'weather_cloud'), k(2.6, x=560, alpha=0.0)])
clip('Sun/animation', 3.0, [k(0.0, 'weather_sun', y=-200, scale=0.6, alpha=0.0, rotation=0),
                            k(0.5, y=0, scale=1.0, alpha=1.0), k(2.5, scale=1.05, rotation=45),
                            k(3.0, y=-200, scale=0.6, alpha=0.0, rotation=60)])

# The harvest basket of round 3: comes in, bobs while crops fly to it, leaves.
clip('Harvest/NCPTSH', 0.6, [k(0.0, 'harvest_basket', x=-500, alpha=0.0, scale=1.0), k(0.45, x=20, alpha=1.0),
                             k(0.6, x=0)])
clip('Harvest/NCPTSH2', 0.8, [k(0.0, 'harvest_basket', x=0, scale=1.0, alpha=1.0), k(0.4, scale=1.05),
                              k(0.8, scale=1.0)], loop=True)
clip('Harvest/NCPTSH3', 0.6, [k(0.0, 'harvest_basket', x=0, scale=1.0, alpha=1.0), k(0.2, scale=1.15),
                              k(0.6, x=500, scale=1.0, alpha=0.0)])

# Characters: settlement (SLJS_*), reward (ZSJM_*), main view cover (FMDH_*).
def character(skeleton, sprite_name, enter, idle, leave, enter_time=0.5):
    clip('%s/%s' % (skeleton, enter), enter_time, [k(0.0, sprite_name, scale=0.0, alpha=0.0, y=0),
                                                   k(enter_time * 0.6, scale=1.1, alpha=1.0), k(enter_time, scale=1.0)])
    clip('%s/%s' % (skeleton, idle), 1.6, [k(0.0, sprite_name, y=0, scale=1.0, alpha=1.0, rotation=0),
                                           k(0.8, y=6, rotation=2), k(1.6, y=0, rotation=0)], loop=True)
    clip('%s/%s' % (skeleton, leave), 0.4, [k(0.0, sprite_name, scale=1.0, alpha=1.0), k(0.1, scale=1.1),
                                            k(0.4, scale=0.0, alpha=0.0)])


character('Role', 'role_farmer', 'SLJS_TC', 'SLJS_DJ', 'SLJS_TZ')
character('RewardRole', 'role_farmer_cheer', 'ZSJM_TC', 'ZSJM_DJ', 'ZSJM_TZ')
clip('Puppet/FMDH_chuchang', 1.0, [k(0.0, 'role_farmer', y=-300, alpha=0.0, scale=1.0, rotation=0),
                                   k(0.6, y=20, alpha=1.0), k(0.8, 'role_farmer_cheer', y=0), k(1.0, 'role_farmer')])
clip('Puppet/FMDH_dj', 2.0, [k(0.0, 'role_farmer', y=0, rotation=0, scale=1.0, alpha=1.0), k(1.0, y=8, rotation=-2),
                             k(2.0, y=0, rotation=0)], loop=True)

# Main view quest button: idle breathing, or a wiggle while a reward waits.
clip('QuestBtn/HXDJ', 2.0, [k(0.0, 'icon_quest', scale=1.0, rotation=0, alpha=1.0), k(1.0, scale=1.05),
                            k(2.0, scale=1.0)], loop=True)
clip('QuestBtn/JLDJ', 1.0, [k(0.0, 'icon_quest_ready', scale=1.0, rotation=0, alpha=1.0),
                            k(0.1, scale=1.12, rotation=-10), k(0.2, rotation=10), k(0.3, rotation=-8),
                            k(0.4, scale=1.0, rotation=0), k(1.0)], loop=True)

# Bursts and flashes.
clip('UnlockAni/JSHB', 1.0, [k(0.0, 'flash_light', scale=0.2, alpha=1.0, rotation=0), k(0.3, scale=1.4),
                             k(1.0, scale=2.0, alpha=0.0, rotation=90)])
clip('DiamondLight/ZS', 0.5, [k(0.0, 'flash_light', scale=0.3, alpha=0.0, rotation=0),
                              k(0.15, scale=1.0, alpha=1.0), k(0.5, scale=1.4, alpha=0.0, rotation=45)])
clip('Light/flash', 0.2, [k(0.0, 'hex_light', alpha=0.0, scale=1.0), k(0.06, alpha=1.0), k(0.2, alpha=0.0)])
clip('Lock/shake', 0.6, [k(0.0, 'icon_lock', rotation=0, scale=1.0, alpha=1.0), k(0.1, rotation=-12, scale=1.1),
                         k(0.2, rotation=12), k(0.3, rotation=-8), k(0.4, rotation=8), k(0.6, rotation=0, scale=1.0)])
clip('Hand/tap', 0.6, [k(0.0, 'hand_pointer', scale=1.0, alpha=1.0), k(0.2, scale=0.85), k(0.6, scale=1.0)],
     loop=True)
clip('Settlement/FlowerPop', 0.5, [k(0.0, 'icon_flower', scale=0.0, rotation=-20, alpha=1.0),
                                   k(0.25, scale=1.3, rotation=0), k(0.38, scale=0.9), k(0.5, scale=1.0)])
clip('Settlement/CupPop', 0.6, [k(0.0, 'icon_cup', scale=0.0, y=-40, alpha=0.0), k(0.3, scale=1.3, y=0, alpha=1.0),
                                k(0.45, scale=0.9), k(0.6, scale=1.0)])


# ---------------------------------------------------------------- output

def write_all():
    texts = {name: build().text() for name, (_, build) in SPRITES.items()}
    texts.update({name: texts[target] for name, target in ALIASES})
    for name, text in texts.items():
        with open(os.path.join(HERE, name + '.svg'), 'w') as f:
            f.write(text)
    with open(os.path.join(HERE, 'CATALOGUE.txt'), 'w') as f:
        f.write('Sprites: data/sprites/<name>.svg, native size in design units.\n'
                'All are drawn by make_art.py (python3 data/sprites/make_art.py rewrites them, this list and\n'
                'data/animations.json); change the script, not the SVGs.\n\n')
        width = max(len(n) for n in texts)
        for name in sorted(SPRITES):
            f.write('%s  %s\n' % (name.ljust(width), SPRITES[name][0]))
        f.write('\nNames the screens use, each the same art as the sprite it names:\n\n')
        for name, target in sorted(ALIASES):
            f.write('%s  = %s\n' % (name.ljust(width), target))
        f.write('\nAnimation clips in data/animations.json, named "<Skeleton>/<Animation>":\n\n')
        for name in sorted(CLIPS):
            c = CLIPS[name]
            f.write('%s  %.2f s%s\n' % (name.ljust(width + 4), c['duration'], ', loops' if c['loop'] else ''))
    with open(os.path.join(HERE, '..', 'animations.json'), 'w') as f:
        f.write(clips_json())


def clips_json():
    """The clips with one key per line, so a diff shows which key moved."""
    rows = []
    for name in sorted(CLIPS):
        c = CLIPS[name]
        keys = ',\n'.join('      ' + json.dumps(key) for key in c['keys'])
        rows.append('    %s: {"duration": %s, "loop": %s, "keys": [\n%s\n    ]}' % (
            json.dumps(name), json.dumps(c['duration']), json.dumps(c['loop']), keys))
    return '{"clips": {\n%s\n}}\n' % ',\n'.join(rows)


if __name__ == '__main__':
    write_all()
