#!/usr/bin/env python3
"""Makes the menu's pictures from screenshots of the game's own missions: the splash and loading
backgrounds and the mission pictures of the cross promotion.

    make_pictures.py KESTRUNE   (the built game; it renders each mission's briefing offscreen)

Each picture is the briefing camera's view of the target (the right part of the screen, left of
it is the briefing panel), cropped and scaled by whole pixels.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)


def shot(game, mission, seconds, out):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([game, "--data-dir", data, "--mission", str(mission), "--seconds", str(seconds),
                        "--screenshot", out], check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_png(path):
    """An 8-bit RGB or RGBA PNG as (width, height, RGB bytes)."""
    data = open(path, "rb").read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(path + ": only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        prev = line
    return w, h, b"".join(rows)


def crop_scale(img, x0, y0, cw, ch, factor):
    w, _, px = img
    ow, oh = cw // factor, ch // factor
    out = bytearray()
    for oy in range(oh):
        for ox in range(ow):
            acc = [0, 0, 0]
            for dy in range(factor):
                row = (y0 + oy * factor + dy) * w
                for dx in range(factor):
                    i = (row + x0 + ox * factor + dx) * 3
                    acc[0] += px[i]
                    acc[1] += px[i + 1]
                    acc[2] += px[i + 2]
            n = factor * factor
            out += bytes(a // n for a in acc)
    return ow, oh, bytes(out)


def write_png(path, img):
    w, h, px = img
    raw = b"".join(b"\0" + px[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(game):
    with tempfile.TemporaryDirectory() as tmp:
        shots = {}
        for m in range(4):
            shots[m] = os.path.join(tmp, "m%d.png" % m)
            shot(game, m, 4, shots[m])
        # 16:9, as the menu shows them, and clear of the HUD's lines at the top and bottom.
        view = (540, 90, 740, 416, 1)
        for m in range(4):
            write_png(os.path.join(HERE, "promo_mission_%d.png" % (m + 1)), crop_scale(read_png(shots[m]), *view))
        write_png(os.path.join(HERE, "splash.png"), crop_scale(read_png(shots[3]), *view))
        write_png(os.path.join(HERE, "loading.png"), crop_scale(read_png(shots[0]), *view))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
