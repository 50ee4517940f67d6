#!/usr/bin/env python3
"""Writes the SVG sources of the ball icons, ground backgrounds and scenery sprites, and the
ground theme records, from the tables below. The written files are committed; the build only
renders them (assets/art.cmake). Run from the repository root: python3 tools/assetgen/svg_art.py

Everything is drawn from plain shapes and gradients; every theme and ball is one table row."""
import colorsys
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ART = os.path.join(ROOT, 'assets', 'art')
DATA = os.path.join(ROOT, 'assets', 'data')

W, H = 1080, 1920          # background canvas (portrait)
S = 512                    # scenery sprite canvas


# ---------------------------------------------------------------- colour helpers
def hex2rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb2hex(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, round(v * 255))) for v in c)


def shift(h, dh=0.0, ds=1.0, dv=1.0):
    """Hue shift in degrees, saturation and value factors."""
    r, g, b = hex2rgb(h)
    hh, s, v = colorsys.rgb_to_hsv(r, g, b)
    hh = (hh + dh / 360.0) % 1.0
    return rgb2hex(colorsys.hsv_to_rgb(hh, min(1, s * ds), min(1, v * dv)))


def mix(a, b, t):
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def svg_doc(w, h, defs, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>\n{defs}</defs>\n{body}</svg>\n')


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>\n'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ''
    s = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>\n'


def blur(id_, sd):
    return (f'<filter id="{id_}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


# ---------------------------------------------------------------- ball icons
BALLS = [
    # key, name, base, second, pattern, glow colour, glow strength, unlock type, price
    (0, 'Classic', '#4fc3f7', '#e1f5fe', 'glossy', '#81d4fa', 0.2, 0, 0),
    (1, 'Ruby', '#e53950', '#ff9aa8', 'glossy', '#ff5470', 0.35, 1, 200),
    (2, 'Chrome', '#b8c2cc', '#f4f7fa', 'metallic', '#dfe8f0', 0.15, 1, 400),
    (3, 'Beach', '#ffffff', '#ff6b4a', 'striped', '#ffd27a', 0.1, 1, 600),
    (4, 'Checker', '#1d1f2b', '#f5f5f5', 'checker', '#ffffff', 0.1, 1, 800),
    (5, 'Pulse Core', '#2a1254', '#ff4fd8', 'core', '#ff4fd8', 1.0, 2, 20),
    (6, 'Ringed World', '#f2a65a', '#7d4e9e', 'planet', '#ffcf8a', 0.3, 2, 40),
    (7, 'Eight', '#14151c', '#ffffff', 'eight', '#5a6aff', 0.15, 1, 1000),
    (8, 'Neon Wire', '#0a0f1e', '#2ef2ff', 'wire', '#2ef2ff', 0.9, 2, 60),
    (9, 'Crystal', '#a8f0ff', '#5b7cff', 'crystal', '#c4f6ff', 0.6, 2, 80),
    (10, 'Magma', '#2b0f0a', '#ff7a1a', 'lava', '#ff5a00', 0.9, 3, 3),
    (11, 'Frost', '#dff6ff', '#7fc8ff', 'ice', '#bfeaff', 0.5, 3, 5),
    (12, 'Disco', '#c9ced8', '#ffffff', 'disco', '#ffffff', 0.7, 2, 120),
    (13, 'Golden', '#f7c648', '#fff1b8', 'metallic', '#ffd65a', 0.45, 1, 2000),
    (14, 'Galaxy', '#1a0f3d', '#8b5cff', 'galaxy', '#a98bff', 0.6, 4, 5),
    (15, 'Lime Pop', '#8ee000', '#f4ffd0', 'striped', '#c6ff4a', 0.3, 4, 10),
]


def ball_icon(key, base, second, pattern, glow):
    c, r = 128, 100
    d = ''
    d += rad('glow', [(0, glow, 0.55), (0.6, glow, 0.18), (1, glow, 0)], r=0.5)
    d += rad('shade', [(0, '#ffffff', 0.0), (0.7, '#000000', 0.0), (1, '#000000', 0.45)],
             cx=0.42, cy=0.38, r=0.62)
    d += rad('body', [(0, shift(base, 0, 0.85, 1.25), 1), (0.55, base, 1), (1, shift(base, 0, 1.05, 0.55), 1)],
             cx=0.38, cy=0.34, r=0.7, fx=0.34, fy=0.28)
    d += lin('shine', [(0, '#ffffff', 0.85), (1, '#ffffff', 0)])
    d += f'<clipPath id="clip"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath>\n'
    d += blur('soft', 6)
    b = f'<circle cx="{c}" cy="{c}" r="124" fill="url(#glow)"/>\n'
    b += f'<ellipse cx="{c}" cy="{c + 104}" rx="70" ry="10" fill="#000000" opacity="0.25" filter="url(#soft)"/>\n'
    b += f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#body)"/>\n'
    g = '<g clip-path="url(#clip)">\n'
    rnd = random.Random(key * 31 + 7)
    if pattern == 'striped':
        for i in range(-3, 4, 2):
            g += (f'<path d="M{c + i * 30 - 140},{c - 120} l60,0 l120,240 l-60,0 z" fill="{second}" '
                  f'opacity="0.95" transform="rotate(-20 {c} {c})"/>\n')
    elif pattern == 'checker':
        n = 6
        sz = 2 * r / n
        for i in range(n):
            for j in range(n):
                if (i + j) % 2 == 0:
                    g += (f'<rect x="{c - r + i * sz:.1f}" y="{c - r + j * sz:.1f}" width="{sz:.1f}" '
                          f'height="{sz:.1f}" fill="{second}"/>\n')
    elif pattern == 'metallic':
        d += lin('band', [(0, '#ffffff', 0), (0.45, second, 0.9), (0.55, '#ffffff', 0.95), (1, '#ffffff', 0)],
                 x1=0, y1=0, x2=1, y2=1)
        g += f'<rect x="0" y="0" width="256" height="256" fill="url(#band)" opacity="0.7"/>\n'
        g += f'<ellipse cx="{c}" cy="{c + 60}" rx="110" ry="30" fill="{shift(base, 0, 1, 0.55)}" opacity="0.5"/>\n'
    elif pattern == 'core':
        d += rad('core', [(0, '#ffffff', 1), (0.25, second, 1), (0.7, second, 0.25), (1, second, 0)], r=0.5)
        g += f'<circle cx="{c}" cy="{c}" r="80" fill="url(#core)"/>\n'
        for k in range(6):
            a = k * 60
            g += (f'<path d="M{c},{c} L{c + 90},{c - 12} L{c + 90},{c + 12} z" fill="{second}" '
                  f'opacity="0.35" transform="rotate({a} {c} {c})"/>\n')
    elif pattern == 'planet':
        for k, y in enumerate([80, 112, 150, 186]):
            g += (f'<path d="M20,{y} Q128,{y - 18 + 10 * (k % 2)} 236,{y} L236,{y + 16} '
                  f'Q128,{y - 2} 20,{y + 16} z" fill="{second}" opacity="0.55"/>\n')
    elif pattern == 'eight':
        g += f'<circle cx="{c + 8}" cy="{c - 6}" r="46" fill="#ffffff"/>\n'
        g += (f'<text x="{c + 8}" y="{c + 14}" font-family="Noto Sans, sans-serif" font-size="58" '
              f'font-weight="bold" text-anchor="middle" fill="#14151c">8</text>\n')
    elif pattern == 'wire':
        for k in range(-3, 4):
            ry = abs(k) * 28
            g += (f'<ellipse cx="{c}" cy="{c}" rx="{r}" ry="{max(ry, 2)}" fill="none" stroke="{second}" '
                  f'stroke-width="5"/>\n')
            g += (f'<ellipse cx="{c}" cy="{c}" rx="{max(ry, 2)}" ry="{r}" fill="none" stroke="{second}" '
                  f'stroke-width="5"/>\n')
    elif pattern == 'crystal':
        pts = [(c, c - r), (c + r, c), (c, c + r), (c - r, c)]
        for i in range(4):
            a, bb = pts[i], pts[(i + 1) % 4]
            col = [second, shift(base, 0, 1, 0.9), '#ffffff', shift(second, 20, 1, 1.2)][i]
            g += (f'<polygon points="{c},{c} {a[0]},{a[1]} {bb[0]},{bb[1]}" fill="{col}" '
                  f'opacity="{0.35 + 0.12 * i:.2f}"/>\n')
        for i in range(8):
            a = i * 45 + 22
            g += (f'<line x1="{c}" y1="{c}" x2="{c + r * math.cos(math.radians(a)):.1f}" '
                  f'y2="{c + r * math.sin(math.radians(a)):.1f}" stroke="#ffffff" stroke-width="2" opacity="0.6"/>\n')
    elif pattern == 'lava':
        for _ in range(9):
            x, y = rnd.uniform(40, 216), rnd.uniform(40, 216)
            pts = ' '.join(f'{x + rnd.uniform(-40, 40):.0f},{y + rnd.uniform(-40, 40):.0f}' for _ in range(4))
            g += f'<polyline points="{pts}" fill="none" stroke="{second}" stroke-width="7" stroke-linejoin="round"/>\n'
        g += f'<circle cx="{c}" cy="{c}" r="{r}" fill="{second}" opacity="0.15"/>\n'
    elif pattern == 'ice':
        for i in range(6):
            a = math.radians(i * 60)
            x2, y2 = c + 70 * math.cos(a), c + 70 * math.sin(a)
            g += f'<line x1="{c}" y1="{c}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>\n'
            for t in (0.45, 0.75):
                px, py = c + 70 * t * math.cos(a), c + 70 * t * math.sin(a)
                for s in (-1, 1):
                    b2 = a + s * math.radians(40)
                    g += (f'<line x1="{px:.1f}" y1="{py:.1f}" x2="{px + 20 * math.cos(b2):.1f}" '
                          f'y2="{py + 20 * math.sin(b2):.1f}" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n')
        g += f'<circle cx="{c}" cy="{c}" r="{r}" fill="{second}" opacity="0.18"/>\n'
    elif pattern == 'disco':
        n = 10
        sz = 2 * r / n
        for i in range(n):
            for j in range(n):
                v = rnd.uniform(0.55, 1.25)
                col = shift(base, rnd.uniform(-30, 30), 2.2, v) if rnd.random() < 0.2 else shift(base, 0, 1, v)
                g += (f'<rect x="{c - r + i * sz + 1:.1f}" y="{c - r + j * sz + 1:.1f}" width="{sz - 2:.1f}" '
                      f'height="{sz - 2:.1f}" fill="{col}"/>\n')
    elif pattern == 'galaxy':
        d += rad('nebula', [(0, second, 0.9), (0.6, shift(second, 40), 0.4), (1, second, 0)], r=0.5)
        g += f'<ellipse cx="{c}" cy="{c}" rx="100" ry="46" fill="url(#nebula)" transform="rotate(-25 {c} {c})"/>\n'
        for _ in range(40):
            x, y = rnd.uniform(30, 226), rnd.uniform(30, 226)
            g += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(0.8, 2.6):.1f}" fill="#ffffff" opacity="{rnd.uniform(0.5, 1):.2f}"/>\n'
    g += '</g>\n'
    b += g
    b += f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#shade)"/>\n'
    b += f'<ellipse cx="{c - 32}" cy="{c - 44}" rx="38" ry="24" fill="url(#shine)" transform="rotate(-30 {c - 32} {c - 44})"/>\n'
    b += f'<circle cx="{c}" cy="{c}" r="{r - 1}" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="2"/>\n'
    return svg_doc(256, 256, d, b)


def write_balls():
    records = []
    for key, name, base, second, pattern, glow, strength, unlock, price in BALLS:
        fname = f'ball{key:02d}'
        write(os.path.join(ART, 'balls', fname + '.svg'), ball_icon(key, base, second, pattern, glow))
        records.append({
            'key': key, 'name': name, 'color': base,
            'icon': f'art/balls/{fname}.png',
            'model': f'Balls/Ball{key}',
            'look': {'baseColor': base, 'secondColor': second, 'pattern': pattern,
                     'emissiveColor': glow, 'emissiveStrength': strength},
            'unlockType': unlock, 'price': price})
    with open(os.path.join(DATA, 'balls.json'), 'w', encoding='utf-8') as f:
        f.write('{\n  "balls": [\n')
        f.write(',\n'.join('    ' + json.dumps(r) for r in records))
        f.write('\n  ]\n}\n')


# ---------------------------------------------------------------- background layers
def ridge(rnd, y, amp, n, jag=True, smooth=False):
    """Path of a silhouette whose top line wanders around y; filled to the bottom."""
    xs = [i * W / n for i in range(n + 1)]
    ys = [y - rnd.uniform(0.2, 1.0) * amp if (i % 2 == 1 or not jag) else y - rnd.uniform(0, 0.35) * amp
          for i in range(n + 1)]
    p = f'M0,{H} L0,{ys[0]:.0f} '
    if smooth:
        for i in range(1, n + 1):
            mx = (xs[i - 1] + xs[i]) / 2
            p += f'C{mx:.0f},{ys[i - 1]:.0f} {mx:.0f},{ys[i]:.0f} {xs[i]:.0f},{ys[i]:.0f} '
    else:
        for i in range(1, n + 1):
            p += f'L{xs[i]:.0f},{ys[i]:.0f} '
    return p + f'L{W},{H} z'


def layer_svg(kind, rnd, y, col, accent, uid):
    """One silhouette layer of a background."""
    out = ''
    if kind in ('mountains', 'peaks'):
        out += f'<path d="{ridge(rnd, y, 380 if kind == "peaks" else 260, 7)}" fill="{col}"/>\n'
        if kind == 'peaks':
            pass
    elif kind == 'snowpeaks':
        n = 6
        xs = [i * W / n for i in range(n + 1)]
        p = f'M0,{H} L0,{y} '
        for i in range(n):
            px = xs[i] + W / n / 2 + rnd.uniform(-40, 40)
            py = y - rnd.uniform(200, 420)
            p += f'L{px:.0f},{py:.0f} L{xs[i + 1]:.0f},{y - rnd.uniform(0, 60):.0f} '
            out += (f'<path d="M{px - 70:.0f},{py + 110:.0f} L{px:.0f},{py:.0f} L{px + 70:.0f},{py + 110:.0f} '
                    f'L{px + 30:.0f},{py + 90:.0f} L{px:.0f},{py + 120:.0f} L{px - 30:.0f},{py + 90:.0f} z" fill="{mix(accent, "#ffffff", 0.8)}"/>\n')
        out = f'<path d="{p}L{W},{H} z" fill="{col}"/>\n' + out
    elif kind == 'pyramids':
        for _ in range(3):
            x = rnd.uniform(120, W - 120)
            h = rnd.uniform(160, 300)
            out += f'<path d="M{x - h * 1.1:.0f},{y + 30} L{x:.0f},{y - h:.0f} L{x + h * 1.1:.0f},{y + 30} z" fill="{col}"/>\n'
            out += f'<path d="M{x:.0f},{y - h:.0f} L{x + h * 1.1:.0f},{y + 30} L{x + h * 0.3:.0f},{y + 30} z" fill="{accent}" opacity="0.18"/>\n'
    elif kind == 'hills':
        out += f'<path d="{ridge(rnd, y, 140, 5, jag=False, smooth=True)}" fill="{col}"/>\n'
    elif kind == 'dunes':
        out += f'<path d="{ridge(rnd, y, 120, 3, jag=False, smooth=True)}" fill="{col}"/>\n'
    elif kind == 'city':
        x = -20
        while x < W:
            bw = rnd.uniform(70, 150)
            bh = rnd.uniform(250, 700)
            out += f'<rect x="{x:.0f}" y="{y - bh:.0f}" width="{bw:.0f}" height="{H - y + bh:.0f}" fill="{col}"/>\n'
            if rnd.random() < 0.3:
                out += f'<rect x="{x + bw / 2 - 4:.0f}" y="{y - bh - 60:.0f}" width="8" height="60" fill="{col}"/>\n'
                out += f'<circle cx="{x + bw / 2:.0f}" cy="{y - bh - 62:.0f}" r="7" fill="{accent}"/>\n'
            for wy in range(int(y - bh + 30), int(y) - 20, 44):
                for wx in range(int(x + 14), int(x + bw - 20), 28):
                    if rnd.random() < 0.38:
                        out += f'<rect x="{wx}" y="{wy}" width="12" height="18" fill="{accent}" opacity="{rnd.uniform(0.45, 0.95):.2f}"/>\n'
            x += bw + rnd.uniform(4, 24)
    elif kind == 'waves':
        for k in range(4):
            yy = y + k * 90
            amp = 18 + k * 6
            p = f'M0,{H} L0,{yy} '
            for i in range(13):
                x0 = i * 90
                p += f'Q{x0 + 45},{yy - amp} {x0 + 90},{yy} '
            c2 = mix(col, accent, 0.12 * k)
            out += f'<path d="{p}L{W},{H} z" fill="{c2}"/>\n'
            out += f'<path d="{p[p.index("L0"):]}" fill="none" stroke="{accent}" stroke-width="4" opacity="0.35"/>\n'
    elif kind == 'pines':
        out += f'<rect x="0" y="{y}" width="{W}" height="{H - y}" fill="{col}"/>\n'
        x = -30
        while x < W + 30:
            h = rnd.uniform(160, 340)
            w = h * 0.42
            out += (f'<path d="M{x:.0f},{y - h:.0f} L{x + w / 2:.0f},{y - h * 0.55:.0f} L{x + w * 0.3:.0f},{y - h * 0.55:.0f} '
                    f'L{x + w * 0.7:.0f},{y - h * 0.2:.0f} L{x + w * 0.45:.0f},{y - h * 0.2:.0f} L{x + w:.0f},{y + 4:.0f} '
                    f'L{x - w:.0f},{y + 4:.0f} L{x - w * 0.45:.0f},{y - h * 0.2:.0f} L{x - w * 0.7:.0f},{y - h * 0.2:.0f} '
                    f'L{x - w * 0.3:.0f},{y - h * 0.55:.0f} L{x - w / 2:.0f},{y - h * 0.55:.0f} z" fill="{col}"/>\n')
            x += rnd.uniform(50, 110)
    elif kind == 'canopy':
        out += f'<rect x="0" y="{y}" width="{W}" height="{H - y}" fill="{col}"/>\n'
        x = -40
        while x < W + 40:
            r = rnd.uniform(70, 140)
            out += f'<circle cx="{x:.0f}" cy="{y - r * 0.4:.0f}" r="{r:.0f}" fill="{col}"/>\n'
            x += r * 1.1
    elif kind == 'mesas':
        x = -40
        p = f'M0,{H} L0,{y} '
        while x < W:
            w = rnd.uniform(160, 320)
            h = rnd.uniform(150, 420)
            p += f'L{x + 40:.0f},{y:.0f} L{x + 70:.0f},{y - h:.0f} L{x + w - 30:.0f},{y - h:.0f} L{x + w:.0f},{y:.0f} '
            out += f'<rect x="{x + 70:.0f}" y="{y - h + 30:.0f}" width="{w - 100:.0f}" height="10" fill="{accent}" opacity="0.35"/>\n'
            x += w + rnd.uniform(40, 160)
        out = f'<path d="{p}L{W},{y} L{W},{H} z" fill="{col}"/>\n' + out
    elif kind == 'volcano':
        cx = W * rnd.uniform(0.35, 0.65)
        top = y - 520
        out += (f'<path d="M{cx - 560:.0f},{y + 40} L{cx - 90:.0f},{top} Q{cx:.0f},{top + 30} {cx + 90:.0f},{top} '
                f'L{cx + 560:.0f},{y + 40} L{W},{y + 40} L{W},{H} L0,{H} L0,{y + 40} z" fill="{col}"/>\n')
        out += (f'<path d="M{cx - 60:.0f},{top + 8} Q{cx - 40:.0f},{top + 160} {cx - 110:.0f},{top + 320} '
                f'M{cx + 40:.0f},{top + 10} Q{cx + 70:.0f},{top + 200} {cx + 30:.0f},{top + 380}" fill="none" '
                f'stroke="{accent}" stroke-width="14" stroke-linecap="round" opacity="0.9"/>\n')
        out += f'<ellipse cx="{cx:.0f}" cy="{top + 6}" rx="110" ry="40" fill="{accent}" opacity="0.8" filter="url(#b{uid}40)"/>\n'
        for k in range(4):
            out += (f'<circle cx="{cx + rnd.uniform(-120, 120):.0f}" cy="{top - 120 - k * 110:.0f}" '
                    f'r="{70 + k * 30}" fill="{mix(col, "#888888", 0.3)}" opacity="{0.5 - k * 0.1:.2f}" filter="url(#b{uid}20)"/>\n')
    elif kind == 'grid':
        out += f'<rect x="0" y="{y}" width="{W}" height="{H - y}" fill="{col}"/>\n'
        vx = W / 2
        for i in range(-12, 13):
            out += (f'<line x1="{vx}" y1="{y}" x2="{vx + i * 160}" y2="{H}" stroke="{accent}" '
                    f'stroke-width="3" opacity="0.8"/>\n')
        yy, step = y + 8, 10
        while yy < H:
            out += f'<line x1="0" y1="{yy:.0f}" x2="{W}" y2="{yy:.0f}" stroke="{accent}" stroke-width="3" opacity="0.8"/>\n'
            step *= 1.35
            yy += step
        out += f'<rect x="0" y="{y - 6}" width="{W}" height="12" fill="{accent}" filter="url(#b{uid}10)"/>\n'
    elif kind == 'coral':
        out += f'<path d="{ridge(rnd, y, 90, 8, jag=False, smooth=True)}" fill="{col}"/>\n'
        for _ in range(9):
            x = rnd.uniform(0, W)
            h = rnd.uniform(120, 300)
            p = f'M{x:.0f},{y + 30:.0f} '
            for k in range(1, 6):
                p += f'Q{x + (30 if k % 2 else -30):.0f},{y + 30 - h * (k - 0.5) / 5:.0f} {x:.0f},{y + 30 - h * k / 5:.0f} '
            out += f'<path d="{p}" fill="none" stroke="{accent}" stroke-width="12" stroke-linecap="round" opacity="0.75"/>\n'
    elif kind == 'craters':
        out += f'<path d="{ridge(rnd, y, 70, 6, jag=False, smooth=True)}" fill="{col}"/>\n'
        for _ in range(9):
            x = rnd.uniform(60, W - 60)
            yy = rnd.uniform(y + 60, H - 80)
            r = rnd.uniform(30, 90) * (0.6 + (yy - y) / (H - y))
            out += f'<ellipse cx="{x:.0f}" cy="{yy:.0f}" rx="{r:.0f}" ry="{r * 0.35:.0f}" fill="{shift(col, 0, 1, 0.75)}"/>\n'
            out += f'<ellipse cx="{x:.0f}" cy="{yy + r * 0.06:.0f}" rx="{r * 0.8:.0f}" ry="{r * 0.25:.0f}" fill="{shift(col, 0, 1, 0.6)}"/>\n'
    elif kind == 'candy':
        out += f'<path d="{ridge(rnd, y, 110, 4, jag=False, smooth=True)}" fill="{col}"/>\n'
        for _ in range(6):
            x = rnd.uniform(40, W - 40)
            h = rnd.uniform(160, 300)
            out += f'<rect x="{x - 6:.0f}" y="{y - h:.0f}" width="12" height="{h:.0f}" fill="#fff6f0"/>\n'
            out += f'<circle cx="{x:.0f}" cy="{y - h:.0f}" r="52" fill="{accent}"/>\n'
            out += (f'<path d="M{x - 40:.0f},{y - h:.0f} A40,40 0 0 1 {x + 40:.0f},{y - h:.0f} A28,28 0 0 1 {x - 16:.0f},{y - h:.0f} '
                    f'A14,14 0 0 1 {x + 12:.0f},{y - h:.0f}" fill="none" stroke="#ffffff" stroke-width="9" opacity="0.85"/>\n')
    elif kind == 'jungle':
        out += f'<rect x="0" y="{y}" width="{W}" height="{H - y}" fill="{col}"/>\n'
        for _ in range(16):
            x = rnd.uniform(-40, W + 40)
            h = rnd.uniform(140, 380)
            a = rnd.uniform(-50, 50)
            out += (f'<path d="M0,0 Q{h * 0.35:.0f},{-h * 0.5:.0f} 0,{-h:.0f} Q{-h * 0.35:.0f},{-h * 0.5:.0f} 0,0 z" '
                    f'fill="{col}" transform="translate({x:.0f},{y + 20}) rotate({a:.0f})"/>\n')
            out += (f'<path d="M0,0 L0,{-h * 0.95:.0f}" stroke="{accent}" stroke-width="4" opacity="0.35" '
                    f'transform="translate({x:.0f},{y + 20}) rotate({a:.0f})"/>\n')
    elif kind == 'sakura':
        out += f'<path d="{ridge(rnd, y, 120, 5, jag=False, smooth=True)}" fill="{col}"/>\n'
        for _ in range(5):
            x = rnd.uniform(60, W - 60)
            out += f'<path d="M{x:.0f},{y + 20} L{x - 8:.0f},{y - 160} L{x + 8:.0f},{y - 160} z" fill="{shift(col, 0, 1, 0.7)}"/>\n'
            for _ in range(7):
                out += (f'<circle cx="{x + rnd.uniform(-110, 110):.0f}" cy="{y - 180 + rnd.uniform(-70, 60):.0f}" '
                        f'r="{rnd.uniform(40, 75):.0f}" fill="{accent}" opacity="0.92"/>\n')
    return out


def sky_objects(kind, rnd, ph, uid):
    out = ''
    sun = ph['sun']
    if ph.get('stars'):
        for _ in range(110):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.55)
            out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(1.2, 3.8):.1f}" fill="#ffffff" opacity="{rnd.uniform(0.35, 1):.2f}"/>\n'
    if kind == 'sun':
        out += f'<circle cx="{W * 0.68:.0f}" cy="{H * 0.3:.0f}" r="360" fill="url(#sunglow{uid})"/>\n'
        out += f'<circle cx="{W * 0.68:.0f}" cy="{H * 0.3:.0f}" r="120" fill="{sun}"/>\n'
    elif kind == 'moon':
        out += f'<circle cx="{W * 0.3:.0f}" cy="{H * 0.2:.0f}" r="320" fill="url(#sunglow{uid})"/>\n'
        out += f'<circle cx="{W * 0.3:.0f}" cy="{H * 0.2:.0f}" r="96" fill="{sun}"/>\n'
        out += f'<circle cx="{W * 0.3 + 30:.0f}" cy="{H * 0.2 - 20:.0f}" r="18" fill="{shift(sun, 0, 1, 0.88)}"/>\n'
        out += f'<circle cx="{W * 0.3 - 34:.0f}" cy="{H * 0.2 + 28:.0f}" r="12" fill="{shift(sun, 0, 1, 0.88)}"/>\n'
    elif kind == 'synth':
        cx, cy, r = W / 2, H * 0.42, 300
        out += f'<circle cx="{cx}" cy="{cy}" r="520" fill="url(#sunglow{uid})"/>\n'
        out += f'<clipPath id="sc{uid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>\n'
        out += f'<g clip-path="url(#sc{uid})"><rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" fill="url(#sunfill{uid})"/>\n'
        for k in range(6):
            yy = cy + 40 + k * 44
            out += f'<rect x="{cx - r}" y="{yy}" width="{2 * r}" height="{8 + k * 4}" fill="{ph["sky"][2]}"/>\n'
        out += '</g>\n'
    elif kind == 'planet':
        cx, cy = W * 0.7, H * 0.22
        out += f'<circle cx="{cx}" cy="{cy}" r="300" fill="url(#sunglow{uid})"/>\n'
        out += f'<circle cx="{cx}" cy="{cy}" r="150" fill="url(#sunfill{uid})"/>\n'
        out += (f'<ellipse cx="{cx}" cy="{cy}" rx="270" ry="52" fill="none" stroke="{mix(sun, "#ffffff", 0.4)}" '
                f'stroke-width="16" opacity="0.85" transform="rotate(-18 {cx} {cy})"/>\n')
        out += f'<circle cx="{W * 0.2}" cy="{H * 0.38}" r="44" fill="{shift(sun, 150, 0.7, 0.8)}"/>\n'
    elif kind == 'earth':
        cx, cy = W * 0.72, H * 0.2
        out += f'<circle cx="{cx}" cy="{cy}" r="260" fill="url(#sunglow{uid})"/>\n'
        out += f'<circle cx="{cx}" cy="{cy}" r="120" fill="{sun}"/>\n'
        out += (f'<path d="M{cx - 80},{cy - 40} q40,-50 90,-20 q30,30 -10,60 q-40,20 -80,-40 z M{cx + 20},{cy + 40} '
                f'q40,-10 60,20 q-20,40 -60,20 z" fill="{shift(sun, -95, 0.9, 0.85)}"/>\n')
    elif kind == 'aurora':
        for k in range(3):
            y0 = H * (0.12 + k * 0.08)
            p = f'M-50,{y0:.0f} '
            for i in range(6):
                p += f'Q{i * 220 + 110},{y0 + (120 if i % 2 else -120) * (1 - 0.2 * k):.0f} {i * 220 + 220},{y0:.0f} '
            out += (f'<path d="{p}" fill="none" stroke="url(#aur{uid})" stroke-width="{130 - k * 30}" '
                    f'opacity="{0.75 - k * 0.15:.2f}" filter="url(#b{uid}20)"/>\n')
    elif kind == 'rays':
        for k in range(7):
            x = W * (0.05 + k * 0.15)
            out += (f'<path d="M{x:.0f},0 L{x + 70:.0f},0 L{x - 140:.0f},{H * 0.8:.0f} L{x - 260:.0f},{H * 0.8:.0f} z" '
                    f'fill="{sun}" opacity="0.10"/>\n')
        for _ in range(40):
            out += (f'<circle cx="{rnd.uniform(0, W):.0f}" cy="{rnd.uniform(0, H):.0f}" r="{rnd.uniform(4, 14):.0f}" '
                    f'fill="none" stroke="#ffffff" stroke-width="2" opacity="{rnd.uniform(0.2, 0.6):.2f}"/>\n')
    elif kind == 'clouds':
        for _ in range(5):
            x, y = rnd.uniform(-50, W), rnd.uniform(H * 0.08, H * 0.4)
            s = rnd.uniform(0.8, 1.6)
            out += (f'<g transform="translate({x:.0f},{y:.0f}) scale({s:.2f})" fill="{mix(sun, "#ffffff", 0.6)}" opacity="0.85">'
                    f'<ellipse cx="0" cy="0" rx="110" ry="40"/><circle cx="-40" cy="-20" r="50"/>'
                    f'<circle cx="30" cy="-36" r="62"/></g>\n')
    return out


def background_svg(theme, ph, pidx, seed):
    uid = f'{seed}p{pidx}'
    rnd = random.Random(seed)
    sky = ph['sky']
    d = lin(f'sky{uid}', [(0, sky[0], 1), (0.55, sky[1], 1), (1, sky[2], 1)])
    d += rad(f'sunglow{uid}', [(0, ph['sun'], 0.75), (0.35, ph['sun'], 0.25), (1, ph['sun'], 0)])
    d += lin(f'sunfill{uid}', [(0, mix(ph['sun'], '#ffffff', 0.35), 1), (1, shift(ph['sun'], -40, 1.1, 1), 1)])
    d += lin(f'aur{uid}', [(0, ph['accent'], 0), (0.3, ph['accent'], 1), (0.7, shift(ph['accent'], 60), 1),
                           (1, shift(ph['accent'], 60), 0)], x2=1, y2=0)
    d += lin(f'haze{uid}', [(0, ph['layers'][0], 0), (1, ph['layers'][-1], 0.55)])
    for sd in (10, 20, 40):
        d += blur(f'b{uid}{sd}', sd)
    b = f'<rect width="{W}" height="{H}" fill="url(#sky{uid})"/>\n'
    kinds = theme['sky'] if isinstance(theme['sky'], list) else [theme['sky']]
    for kind in kinds:
        b += sky_objects(kind, rnd, ph, uid)
    for k, (kind, y) in enumerate(theme['layers']):
        col = ph['layers'][min(k, len(ph['layers']) - 1)]
        b += layer_svg(kind, rnd, y, col, ph['accent'], uid)
        if k < len(theme['layers']) - 1:
            b += f'<rect x="0" y="{y - 200}" width="{W}" height="{H - y + 200}" fill="url(#haze{uid})" opacity="0.35"/>\n'
    return svg_doc(W, H, d, b)


# ---------------------------------------------------------------- scenery sprites
def sprite_svg(kind, pal, seed):
    """A prop on a transparent 512x512 canvas, standing on the bottom edge."""
    rnd = random.Random(seed)
    a, b_, c = pal  # main, secondary, glow/accent
    d = lin('m', [(0, mix(a, '#ffffff', 0.25), 1), (1, shift(a, 0, 1.05, 0.7), 1)])
    d += lin('s', [(0, mix(b_, '#ffffff', 0.2), 1), (1, shift(b_, 0, 1, 0.7), 1)])
    d += rad('g', [(0, c, 0.8), (0.5, c, 0.25), (1, c, 0)])
    d += blur('bl', 8)
    o = f'<ellipse cx="256" cy="500" rx="150" ry="12" fill="#000000" opacity="0.22" filter="url(#bl)"/>\n'
    if kind == 'tower':
        o += '<rect x="166" y="90" width="180" height="416" rx="6" fill="url(#m)"/>\n'
        o += '<rect x="236" y="40" width="40" height="60" fill="url(#m)"/><circle cx="256" cy="36" r="12" fill="' + c + '"/>\n'
        o += '<circle cx="256" cy="36" r="40" fill="url(#g)"/>\n'
        for y in range(120, 480, 36):
            for x in range(186, 330, 34):
                if rnd.random() < 0.6:
                    o += f'<rect x="{x}" y="{y}" width="20" height="22" rx="2" fill="{c}" opacity="{rnd.uniform(0.5, 1):.2f}"/>\n'
    elif kind == 'block':
        o += '<rect x="96" y="230" width="150" height="276" fill="url(#m)"/><rect x="250" y="170" width="170" height="336" fill="url(#s)"/>\n'
        for y in range(200, 480, 40):
            for x in range(266, 400, 36):
                if rnd.random() < 0.55:
                    o += f'<rect x="{x}" y="{y}" width="22" height="24" fill="{c}" opacity="0.9"/>\n'
        o += f'<rect x="110" y="250" width="120" height="18" fill="{c}" opacity="0.8"/>\n'
    elif kind == 'palm':
        o += '<path d="M250,506 C240,400 250,300 290,190 L306,196 C272,300 266,400 274,506 z" fill="url(#s)"/>\n'
        for ang in (-150, -115, -70, -30, 10, 40):
            o += (f'<path d="M0,0 C60,-50 150,-40 200,20 C140,-10 70,-5 0,0 z" fill="url(#m)" '
                  f'transform="translate(298,192) rotate({ang})"/>\n')
        o += f'<circle cx="286" cy="206" r="14" fill="{c}"/><circle cx="306" cy="212" r="12" fill="{c}"/>\n'
    elif kind == 'cactus':
        o += '<rect x="216" y="120" width="80" height="386" rx="40" fill="url(#m)"/>\n'
        o += '<path d="M216,300 L170,300 Q140,300 140,270 L140,200" fill="none" stroke="url(#m)" stroke-width="56" stroke-linecap="round"/>\n'
        o += '<path d="M296,250 L340,250 Q370,250 370,220 L370,160" fill="none" stroke="url(#m)" stroke-width="50" stroke-linecap="round"/>\n'
        for y in range(150, 480, 40):
            o += f'<line x1="256" y1="{y}" x2="256" y2="{y + 20}" stroke="{b_}" stroke-width="4" opacity="0.6"/>\n'
        o += f'<circle cx="256" cy="124" r="16" fill="{c}"/>\n'
    elif kind == 'rock':
        o += '<path d="M70,506 L110,350 L200,270 L320,260 L420,340 L450,506 z" fill="url(#m)"/>\n'
        o += '<path d="M200,270 L250,380 L320,260 z M110,350 L250,380 L170,506 L70,506 z" fill="url(#s)" opacity="0.6"/>\n'
    elif kind == 'crystal':
        for x, h, w, ang in ((256, 420, 70, 0), (180, 260, 50, -18), (330, 300, 54, 16), (120, 150, 36, -30), (390, 170, 38, 28)):
            o += (f'<g transform="rotate({ang} {x} 506)"><path d="M{x - w},{506} L{x - w},{506 - h * 0.75} L{x},{506 - h} '
                  f'L{x + w},{506 - h * 0.75} L{x + w},506 z" fill="url(#m)"/>'
                  f'<path d="M{x},{506 - h} L{x + w},{506 - h * 0.75} L{x + w},506 L{x},506 z" fill="url(#s)" opacity="0.7"/></g>\n')
        o += '<circle cx="256" cy="200" r="160" fill="url(#g)"/>\n'
    elif kind == 'cloud':
        o = (f'<g fill="url(#m)"><ellipse cx="256" cy="330" rx="200" ry="80"/><circle cx="180" cy="290" r="90"/>'
             f'<circle cx="300" cy="250" r="120"/><circle cx="390" cy="320" r="70"/></g>\n'
             f'<ellipse cx="256" cy="380" rx="190" ry="30" fill="{b_}" opacity="0.4"/>\n')
    elif kind == 'pine':
        o += f'<rect x="236" y="420" width="40" height="86" fill="{b_}"/>\n'
        for k, (y, w) in enumerate(((430, 190), (330, 150), (230, 110))):
            o += f'<path d="M{256 - w},{y} L256,{y - 190} L{256 + w},{y} z" fill="url(#m)"/>\n'
            if c != a:
                o += f'<path d="M{256 - w * 0.45},{y - 105} L256,{y - 190} L{256 + w * 0.45},{y - 105} Q256,{y - 90} {256 - w * 0.45},{y - 105} z" fill="{c}"/>\n'
    elif kind == 'roundtree':
        o += f'<path d="M236,506 L244,300 L268,300 L276,506 z" fill="{b_}"/>\n'
        o += '<circle cx="256" cy="230" r="150" fill="url(#m)"/><circle cx="190" cy="290" r="90" fill="url(#m)"/><circle cx="330" cy="280" r="96" fill="url(#m)"/>\n'
        for _ in range(6):
            o += f'<circle cx="{rnd.uniform(150, 360):.0f}" cy="{rnd.uniform(130, 320):.0f}" r="14" fill="{c}"/>\n'
    elif kind == 'sakura':
        o += f'<path d="M246,506 Q236,380 200,300 M256,506 Q270,380 330,290 M252,430 Q300,400 380,360" stroke="{b_}" stroke-width="26" fill="none" stroke-linecap="round"/>\n'
        for _ in range(16):
            o += f'<circle cx="{rnd.uniform(100, 420):.0f}" cy="{rnd.uniform(130, 330):.0f}" r="{rnd.uniform(45, 75):.0f}" fill="url(#m)" opacity="0.95"/>\n'
        for _ in range(14):
            o += f'<ellipse cx="{rnd.uniform(60, 460):.0f}" cy="{rnd.uniform(100, 480):.0f}" rx="7" ry="4" fill="{c}" transform="rotate({rnd.uniform(0, 180):.0f} 256 256)"/>\n'
    elif kind == 'lantern':
        o += f'<rect x="250" y="80" width="12" height="426" fill="{b_}"/><rect x="180" y="80" width="150" height="14" fill="{b_}"/>\n'
        o += f'<circle cx="200" cy="180" r="110" fill="url(#g)"/><ellipse cx="200" cy="180" rx="52" ry="64" fill="url(#m)"/>\n'
        o += f'<rect x="176" y="110" width="48" height="12" fill="{b_}"/><rect x="176" y="238" width="48" height="12" fill="{b_}"/>\n'
    elif kind == 'snowman':
        o += '<circle cx="256" cy="410" r="100" fill="url(#m)"/><circle cx="256" cy="260" r="72" fill="url(#m)"/><circle cx="256" cy="150" r="52" fill="url(#m)"/>\n'
        o += f'<path d="M256,150 L320,162 L256,166 z" fill="{c}"/><circle cx="238" cy="138" r="7" fill="#222"/><circle cx="272" cy="138" r="7" fill="#222"/>\n'
        o += f'<rect x="206" y="196" width="100" height="18" rx="8" fill="{b_}"/>\n'
    elif kind == 'lavarock':
        o += '<path d="M60,506 L120,330 L230,250 L340,290 L440,400 L460,506 z" fill="url(#m)"/>\n'
        o += f'<path d="M150,506 L200,390 L260,330 M260,330 L330,420 L360,506 M200,390 L300,380" fill="none" stroke="{c}" stroke-width="12" stroke-linecap="round"/>\n'
        o += '<circle cx="256" cy="400" r="180" fill="url(#g)" opacity="0.6"/>\n'
    elif kind == 'pyramid':
        o += '<circle cx="256" cy="300" r="230" fill="url(#g)" opacity="0.6"/>\n'
        o += f'<path d="M256,110 L450,500 L62,500 z" fill="{a}" stroke="{c}" stroke-width="10" stroke-linejoin="round"/>\n'
        o += f'<path d="M256,110 L300,500" stroke="{c}" stroke-width="6"/><path d="M140,340 L372,340 M100,420 L412,420" stroke="{c}" stroke-width="4" opacity="0.7"/>\n'
    elif kind == 'ring':
        o += '<circle cx="256" cy="256" r="240" fill="url(#g)" opacity="0.7"/>\n'
        o += f'<circle cx="256" cy="256" r="170" fill="none" stroke="{c}" stroke-width="26"/><circle cx="256" cy="256" r="120" fill="none" stroke="{b_}" stroke-width="10"/>\n'
    elif kind == 'mesa':
        o += '<path d="M40,506 L110,220 L400,220 L470,506 z" fill="url(#m)"/>\n'
        for y in (280, 350, 420):
            o += f'<rect x="{60 + (y - 220) * 0.24:.0f}" y="{y}" width="{392 - (y - 220) * 0.48 + 40:.0f}" height="16" fill="{b_}" opacity="0.55"/>\n'
    elif kind == 'coral':
        for ang, h in ((-30, 300), (-10, 380), (15, 340), (35, 260)):
            o += f'<path d="M256,506 Q{256 + ang * 3},{506 - h * 0.5} {256 + ang * 6},{506 - h}" fill="none" stroke="url(#m)" stroke-width="40" stroke-linecap="round"/>\n'
            o += f'<circle cx="{256 + ang * 6}" cy="{506 - h}" r="30" fill="{c}"/>\n'
    elif kind == 'seaweed':
        for x0, h in ((180, 420), (260, 480), (340, 380)):
            p = f'M{x0},506 '
            for k in range(1, 7):
                p += f'Q{x0 + (40 if k % 2 else -40)},{506 - h * (k - 0.5) / 6:.0f} {x0},{506 - h * k / 6:.0f} '
            o += f'<path d="{p}" fill="none" stroke="url(#m)" stroke-width="26" stroke-linecap="round"/>\n'
    elif kind == 'jelly':
        o = '<circle cx="256" cy="200" r="200" fill="url(#g)" opacity="0.7"/>\n'
        o += '<path d="M136,210 A120,110 0 0 1 376,210 Q346,232 316,210 Q286,232 256,210 Q226,232 196,210 Q166,232 136,210 z" fill="url(#m)" opacity="0.9"/>\n'
        for x in (170, 220, 270, 320, 360):
            o += f'<path d="M{x},220 q-20,70 0,130 q20,60 0,130" fill="none" stroke="{b_}" stroke-width="8" opacity="0.8"/>\n'
    elif kind == 'synthpalm':
        o += '<path d="M250,506 C240,400 250,300 290,190 L306,196 C272,300 266,400 274,506 z" fill="#140a2a"/>\n'
        for ang in (-150, -115, -70, -30, 10, 40):
            o += (f'<path d="M0,0 C60,-50 150,-40 200,20 C140,-10 70,-5 0,0 z" fill="#140a2a" stroke="{c}" '
                  f'stroke-width="5" transform="translate(298,192) rotate({ang})"/>\n')
    elif kind == 'fern':
        for ang in range(-70, 80, 28):
            o += f'<g transform="translate(256,506) rotate({ang})"><path d="M0,0 Q-30,-200 0,-380 Q30,-200 0,0 z" fill="url(#m)"/>'
            o += ''.join(f'<path d="M0,{-y} l{24 - y / 20:.0f},-26" stroke="{b_}" stroke-width="5"/>' for y in range(60, 340, 40))
            o += '</g>\n'
    elif kind == 'flower':
        o += f'<path d="M256,506 Q240,400 256,260" stroke="{b_}" stroke-width="16" fill="none"/><path d="M250,420 q-70,-20 -90,-70 q60,0 90,60" fill="{b_}"/>\n'
        for k in range(8):
            o += f'<ellipse cx="256" cy="180" rx="34" ry="78" fill="url(#m)" transform="rotate({k * 45} 256 250)"/>\n'
        o += f'<circle cx="256" cy="250" r="40" fill="{c}"/>\n'
    elif kind == 'moonrock':
        o += '<ellipse cx="256" cy="420" rx="200" ry="90" fill="url(#m)"/>\n'
        for x, y, r in ((200, 400, 30), (300, 430, 22), (250, 360, 14)):
            o += f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.5}" fill="{b_}"/>\n'
    elif kind == 'satellite':
        o = '<circle cx="256" cy="256" r="210" fill="url(#g)" opacity="0.4"/>\n'
        o += f'<rect x="60" y="220" width="140" height="70" fill="url(#s)" stroke="{c}" stroke-width="4"/><rect x="312" y="220" width="140" height="70" fill="url(#s)" stroke="{c}" stroke-width="4"/>\n'
        o += f'<rect x="200" y="245" width="112" height="20" fill="{b_}"/><rect x="216" y="200" width="80" height="110" rx="12" fill="url(#m)"/>\n'
        o += f'<path d="M256,200 L256,140" stroke="{c}" stroke-width="6"/><circle cx="256" cy="132" r="12" fill="{c}"/>\n'
    elif kind == 'asteroid':
        o = '<path d="M140,180 L260,110 L380,160 L420,290 L340,400 L190,410 L100,300 z" fill="url(#m)"/>\n'
        for x, y, r in ((220, 220, 34), (320, 300, 26), (200, 330, 20)):
            o += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b_}" opacity="0.8"/>\n'
    elif kind == 'lollipop':
        o += '<rect x="246" y="250" width="20" height="256" rx="8" fill="#fff6f0"/>\n'
        o += '<circle cx="256" cy="170" r="130" fill="url(#m)"/>\n'
        o += f'<path d="M256,170 m-100,0 a100,100 0 0 1 200,0 a75,75 0 0 1 -150,0 a50,50 0 0 1 100,0 a25,25 0 0 1 -50,0" fill="none" stroke="{b_}" stroke-width="18"/>\n'
    elif kind == 'cane':
        o += '<path d="M230,506 L230,200 A90,90 0 0 1 410,200 L410,250" fill="none" stroke="#ffffff" stroke-width="56" stroke-linecap="round"/>\n'
        o += f'<path d="M230,506 L230,200 A90,90 0 0 1 410,200 L410,250" fill="none" stroke="{a}" stroke-width="56" stroke-dasharray="30 30" stroke-linecap="butt"/>\n'
    elif kind == 'cupcake':
        o += f'<path d="M130,330 L382,330 L350,506 L162,506 z" fill="url(#s)"/>\n'
        o += ''.join(f'<line x1="{x}" y1="330" x2="{x + (256 - x) * 0.12:.0f}" y2="506" stroke="{shift(b_, 0, 1, 0.75)}" stroke-width="6"/>' for x in range(160, 380, 36)) + '\n'
        o += '<ellipse cx="256" cy="320" rx="150" ry="60" fill="url(#m)"/><ellipse cx="256" cy="260" rx="110" ry="56" fill="url(#m)"/><ellipse cx="256" cy="200" rx="64" ry="44" fill="url(#m)"/>\n'
        o += f'<circle cx="256" cy="140" r="28" fill="{c}"/>\n'
    elif kind == 'lighthouse':
        o += '<path d="M200,506 L226,150 L286,150 L312,506 z" fill="url(#m)"/>\n'
        o += f'<path d="M210,380 L302,380 L306,430 L206,430 z M220,240 L292,240 L296,290 L216,290 z" fill="{b_}"/>\n'
        o += f'<rect x="216" y="100" width="80" height="56" fill="{c}"/><path d="M206,100 L256,56 L306,100 z" fill="{b_}"/>\n'
        o += '<circle cx="256" cy="128" r="120" fill="url(#g)"/>\n'
    elif kind == 'boat':
        o += f'<path d="M100,420 L412,420 L360,490 L150,490 z" fill="url(#s)"/><path d="M252,120 L252,410 L110,400 z" fill="url(#m)"/><path d="M268,160 L268,410 L380,400 z" fill="url(#m)" opacity="0.85"/>\n'
        o += f'<rect x="250" y="110" width="8" height="310" fill="{b_}"/>\n'
    elif kind == 'iceberg':
        o += '<path d="M80,506 L150,300 L220,200 L300,240 L360,170 L430,506 z" fill="url(#m)"/>\n'
        o += f'<path d="M220,200 L260,506 L150,300 z M360,170 L340,506 L300,240 z" fill="{b_}" opacity="0.45"/>\n'
    else:
        raise ValueError(kind)
    return svg_doc(S, S, d, o)


# ---------------------------------------------------------------- ground themes
# sky: celestial kind; layers: (kind, baseline y) far to near; phase0: base palette;
# hues: hue offsets (degrees) of the phases; props: scenery kinds with their palettes.
THEMES = [
    dict(name='Night City', sky='moon', layers=[('city', 1250), ('city', 1500)],
         sky0=['#0b1030', '#2a1d5c', '#5b2a7a'], sun='#f4f1ff', stars=True, acc='#ffd86b',
         lay=['#1b1b46', '#0d0b25'], tint='#7b6cff', hues=[0, -40, 35, -80],
         props=[('tower', ('#2d2f6b', '#1b1c44', '#ffd86b')), ('block', ('#34306e', '#232050', '#6bf0ff')),
                ('lantern', ('#ffcf6b', '#2a2450', '#ffcf6b')), ('cloud', ('#5b4f99', '#3a3270', '#ffffff'))]),
    dict(name='Ocean', sky=['sun', 'clouds'], layers=[('hills', 1150), ('waves', 1300)],
         sky0=['#5fc8ff', '#a9e6ff', '#ffe7c2'], sun='#fff4c2', stars=False, acc='#ffffff',
         lay=['#3c8fc4', '#1a6fb0'], tint='#2ea8ff', hues=[0, 20, -25, 35], vals=[1, 0.92, 1, 0.72],
         props=[('lighthouse', ('#ffffff', '#e84a4a', '#fff2a0')), ('boat', ('#ffffff', '#2d5d8a', '#ffe08a')),
                ('palm', ('#2fa866', '#8a5a34', '#ffd34a')), ('cloud', ('#ffffff', '#c9e8ff', '#ffffff'))]),
    dict(name='Desert', sky='sun', layers=[('pyramids', 1180), ('dunes', 1240), ('dunes', 1440)],
         sky0=['#ffb25c', '#ffd98a', '#fff1cc'], sun='#fff6d8', stars=False, acc='#fff0c0',
         lay=['#d08a52', '#e39a4e', '#c9743a'], tint='#ff9a3c', hues=[0, -15, -35, 15], vals=[1, 1, 0.95, 0.8],
         props=[('cactus', ('#4caf6d', '#2e7d4f', '#ff7aa8')), ('rock', ('#c97b45', '#9a5a32', '#ffd08a')),
                ('palm', ('#5fb45a', '#8a5a34', '#ffd34a')), ('mesa', ('#d98a4c', '#b06436', '#ffd08a'))]),
    dict(name='Deep Space', sky='planet', layers=[('craters', 1550)],
         sky0=['#05021a', '#1a0a45', '#3b1670'], sun='#ff9a5c', stars=True, acc='#8b7bff',
         lay=['#241a4a'], tint='#9a6bff', hues=[0, 60, -60, 120, 180],
         props=[('asteroid', ('#6a5a8a', '#3d3258', '#a98bff')), ('satellite', ('#c8cce0', '#4a4f7a', '#6bf0ff')),
                ('crystal', ('#8b7bff', '#5a3fd0', '#c8b8ff'))]),
    dict(name='Forest', sky=['sun', 'clouds'], layers=[('pines', 1150), ('pines', 1380)],
         sky0=['#8fd3ff', '#cdeccf', '#f4f9d9'], sun='#fffbe0', stars=False, acc='#ffffff',
         lay=['#3d8a5a', '#1f5c3a'], tint='#3cc46a', hues=[0, -30, 30, -15], vals=[1, 1, 0.95, 0.78],
         props=[('pine', ('#2f8a50', '#6b4426', '#2f8a50')), ('roundtree', ('#4cb860', '#7a5030', '#ff6b5a')),
                ('rock', ('#8a93a0', '#5e6672', '#ffffff')), ('flower', ('#ffe066', '#3f8a3f', '#ff8a3c'))]),
    dict(name='Snowfield', sky='sun', layers=[('snowpeaks', 1150), ('hills', 1400)],
         sky0=['#9cc9ff', '#d6e8ff', '#f5fbff'], sun='#ffffff', stars=False, acc='#ffffff',
         lay=['#8aa8d6', '#dbe8f7'], tint='#8fd0ff', hues=[0, 30, -30, 60], vals=[1, 0.95, 1, 0.8],
         props=[('pine', ('#2e6b5a', '#5a3e2a', '#ffffff')), ('snowman', ('#ffffff', '#e84a4a', '#ff9a3c')),
                ('iceberg', ('#e6f6ff', '#8fc6f0', '#ffffff')), ('crystal', ('#bfe9ff', '#6fb6ef', '#ffffff'))]),
    dict(name='Volcano', sky='clouds', layers=[('volcano', 1250), ('mountains', 1500)],
         sky0=['#2a0a0a', '#6a1a12', '#c2401a'], sun='#5a2a24', stars=False, acc='#ff7a1a',
         lay=['#2a1210', '#170909'], tint='#ff4a1a', hues=[0, 15, -20],
         props=[('lavarock', ('#3a1a14', '#241010', '#ff6a1a')), ('rock', ('#4a2a24', '#2a1612', '#ff8a3a')),
                ('crystal', ('#ff7a3a', '#c2301a', '#ffb36b'))]),
    dict(name='Neon Grid', sky='synth', layers=[('mountains', 1150), ('grid', 1250)],
         sky0=['#050014', '#1a0440', '#3c0a6a'], sun='#ff3fb4', stars=True, acc='#2ef2ff',
         lay=['#1a0a3a', '#0a0420'], tint='#2ef2ff', hues=[0, 60, -60, 120],
         props=[('pyramid', ('#120a30', '#2ef2ff', '#2ef2ff')), ('ring', ('#120a30', '#ff3fb4', '#2ef2ff')),
                ('crystal', ('#2ef2ff', '#7a3fff', '#2ef2ff'))]),
    dict(name='Sakura Hills', sky=['sun', 'clouds'], layers=[('hills', 1150), ('sakura', 1380)],
         sky0=['#ffd1e3', '#ffe8ef', '#fff6ee'], sun='#fffaf0', stars=False, acc='#ff9ec4',
         lay=['#c986a8', '#8e5a78'], tint='#ff8ac0', hues=[0, -25, 25, -50],
         props=[('sakura', ('#ffb3d1', '#6a3d3a', '#ffe0ec')), ('lantern', ('#ff5a4a', '#3a2a2a', '#ffb36b')),
                ('rock', ('#9a8a9a', '#6a5a6a', '#ffffff')), ('flower', ('#ffc0da', '#4f8a4f', '#ffe066'))]),
    dict(name='Aurora', sky='aurora', layers=[('snowpeaks', 1200), ('pines', 1450)],
         sky0=['#020a1e', '#0a2a4a', '#14506a'], sun='#d0fff0', stars=True, acc='#4affb0',
         lay=['#0e2a40', '#061824'], tint='#3affb0', hues=[0, 50, -60, 100, -120],
         props=[('pine', ('#0e3a3a', '#2a1e14', '#dff6ff')), ('iceberg', ('#cfe9ff', '#6fa0c8', '#4affb0')),
                ('crystal', ('#6affd0', '#2a8aa0', '#b0fff0'))]),
    dict(name='Canyon', sky='sun', layers=[('mesas', 1200), ('mesas', 1450)],
         sky0=['#ff9a6a', '#ffc48a', '#ffe6c0'], sun='#fff0d0', stars=False, acc='#ffd7a0',
         lay=['#b5542e', '#7a3218'], tint='#ff6a3a', hues=[0, -20, 20],
         props=[('mesa', ('#c65a30', '#8a3a1c', '#ffd08a')), ('cactus', ('#5a9a50', '#3a6a38', '#ffd34a')),
                ('rock', ('#a84a2a', '#6a2a16', '#ffb36b'))]),
    dict(name='Reef', sky='rays', layers=[('coral', 1300), ('coral', 1550)],
         sky0=['#0a6aa8', '#0a4a88', '#06204a'], sun='#bff6ff', stars=False, acc='#ff7aa0',
         lay=['#0a3a6a', '#062448'], tint='#2ad0ff', hues=[0, 30, -40, 70],
         props=[('coral', ('#ff6a8a', '#c23a5a', '#ffd0a0')), ('seaweed', ('#2ac07a', '#1a7a4a', '#aaffcc')),
                ('jelly', ('#ffa0e0', '#ffd0f0', '#ff7ad0')), ('rock', ('#2a5a8a', '#1a3a5a', '#6ad0ff'))]),
    dict(name='Sunset Drive', sky='synth', layers=[('mountains', 1180), ('grid', 1300)],
         sky0=['#2a0a4a', '#a02a7a', '#ff8a5a'], sun='#ffd34a', stars=True, acc='#ff5ad0',
         lay=['#3a0a5a', '#1a0430'], tint='#ff5ad0', hues=[0, -30, 40, -60],
         props=[('synthpalm', ('#140a2a', '#140a2a', '#ff5ad0')), ('pyramid', ('#1a0430', '#ffd34a', '#ff5ad0')),
                ('ring', ('#1a0430', '#ffd34a', '#ff8a5a'))]),
    dict(name='Jungle', sky='sun', layers=[('canopy', 1150), ('jungle', 1400)],
         sky0=['#a8e6a0', '#d8f5c0', '#fffbd8'], sun='#fffde0', stars=False, acc='#c8ff7a',
         lay=['#2a7a3a', '#134a22'], tint='#4cd04a', hues=[0, -20, 25, -40, 45], vals=[1, 1, 0.95, 1, 0.8],
         props=[('fern', ('#3aa84a', '#1e6a2a', '#c8ff7a')), ('palm', ('#2f9a40', '#6a4426', '#ffd34a')),
                ('flower', ('#ff5a7a', '#2f7a3a', '#ffd34a')), ('roundtree', ('#2f8a3a', '#5a3a20', '#ff8a3c'))]),
    dict(name='Moon Base', sky='earth', layers=[('craters', 1350)],
         sky0=['#000008', '#0a0a22', '#1a1a3a'], sun='#4a9aff', stars=True, acc='#cfd6e6',
         lay=['#8a8f9e'], tint='#b0c0ff', hues=[0, 40, -40],
         props=[('moonrock', ('#a0a4b2', '#6a6e7c', '#ffffff')), ('satellite', ('#e0e4f0', '#5a6080', '#ffd34a')),
                ('asteroid', ('#7a7e8c', '#4a4e5a', '#b0c0ff'))]),
    dict(name='Candy Land', sky='clouds', layers=[('hills', 1150), ('candy', 1400)],
         sky0=['#ffb3e6', '#ffd6f0', '#fff0fa'], sun='#ffffff', stars=False, acc='#ff5aa8',
         lay=['#ff8ac8', '#c85aa0'], tint='#ff6ac0', hues=[0, 60, -60, 150, -120],
         props=[('lollipop', ('#ff5aa8', '#ffffff', '#ffd34a')), ('cane', ('#ff3a5a', '#ffffff', '#ffffff')),
                ('cupcake', ('#ffd0ec', '#8ad8ff', '#ff3a5a')), ('cloud', ('#ffffff', '#ffc8e8', '#ffffff'))]),
]


def phase_palette(t, k):
    dh = t['hues'][k]
    vals = t.get('vals')
    dv = vals[k] if vals else (1.0 if k == 0 else (0.92 if k % 2 else 1.05))
    return dict(sky=[shift(c, dh, 1, dv) for c in t['sky0']], sun=shift(t['sun'], dh * 0.5),
                stars=t['stars'], accent=shift(t['acc'], dh), layers=[shift(c, dh, 1, dv) for c in t['lay']],
                tint=shift(t['tint'], dh))


def write_grounds():
    for ti, t in enumerate(THEMES):
        tdir = os.path.join(ART, 'ground', f'ground{ti:02d}')
        props = []
        for pi, (kind, pal) in enumerate(t['props']):
            fn = f'prop{pi}_{kind}.svg'
            write(os.path.join(tdir, fn), sprite_svg(kind, pal, ti * 100 + pi))
            props.append(f'art/ground/ground{ti:02d}/prop{pi}_{kind}.png')
        phases = []
        for k in range(len(t['hues'])):
            ph = phase_palette(t, k)
            write(os.path.join(tdir, f'bg{k}.svg'), background_svg(t, ph, k, ti * 10 + 3))
            n = len(props)
            scenery = [props[(k + j) % n] for j in range(min(3, n))] if n > 3 else list(props)
            phases.append({'color': ph['tint'], 'sprite': f'art/ground/ground{ti:02d}/bg{k}.png',
                           'scenery': scenery})
        rec = {'name': t['name'], 'background': phases[0]['sprite'], 'phases': phases}
        write(os.path.join(DATA, 'ground', f'Ground{ti}.json'), json.dumps(rec, indent=2) + '\n')


if __name__ == '__main__':
    write_balls()
    write_grounds()
