#!/usr/bin/env python3
"""Draws the palette item images of XrTpCatalogRes.dll as RGBA PNG files into images/.

Run it again after changing a drawing; the PNG files are checked in so that the build needs no
Python. Each image is drawn from simple shapes on a transparent ground."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


CLEAR = (0, 0, 0, 0)
DARK = (40, 44, 52, 255)
LENS = (70, 130, 200, 255)
WARM = (250, 200, 60, 255)
BEAM = (250, 230, 150, 160)
WEB = (200, 90, 40, 255)


def camera(x, y):
    if 13 <= y <= 15 and 6 <= x <= 11:
        return DARK  # the viewfinder
    if 16 <= y <= 25 and 4 <= x <= 27:
        cx, cy = 15.5, 20.5
        return LENS if (x - cx) ** 2 + (y - cy) ** 2 <= 12 else DARK
    return CLEAR


def point_light(x, y, size=64):
    c = size / 2 - 0.5
    r = math.hypot(x - c, y - c)
    if r <= size * 0.18:
        return WARM
    angle = math.atan2(y - c, x - c)
    if size * 0.25 <= r <= size * 0.45 and abs(math.sin(4 * angle)) < 0.12:
        return DARK  # eight rays
    return CLEAR


def distant_light(x, y):
    # Three parallel arrows falling to the lower right.
    for offset in (-16, 0, 16):
        d = (y - x - offset) / math.sqrt(2)
        along = (x + y) / 2
        if abs(d) <= 1.5 and 10 <= along <= 50:
            return WARM
        if 44 <= along <= 54 and abs(d) <= (54 - along) * 0.5:
            return DARK
    return CLEAR


def spot_light(x, y):
    if 8 <= y <= 18 and 26 <= x <= 37:
        return DARK  # the housing
    if 18 < y <= 58 and abs(x - 31.5) <= 5 + (y - 18) * 0.55:
        return BEAM
    return CLEAR


def web_light(x, y):
    c = 31.5
    r = math.hypot(x - c, y - c)
    angle = math.atan2(y - c, x - c)
    if r <= 28 and (abs(r % 9 - 4.5) < 0.8 or abs(math.sin(3 * angle)) < 0.06 * 28 / max(r, 1)):
        return WEB
    return point_light(x, y) if r <= 64 * 0.18 else CLEAR


def web_badge(x, y):
    c = 15.5
    r = math.hypot(x - c, y - c)
    if r <= 15:
        return WEB if r >= 12 or abs(math.sin(3 * math.atan2(y - c, x - c))) < 0.15 else (255, 255, 255, 255)
    return CLEAR


IMAGES = {
    "camera_tool_32.png": (32, camera),
    "distant_light_64.png": (64, distant_light),
    "point_light_64.png": (64, point_light),
    "spot_light_64.png": (64, spot_light),
    "web_light_64.png": (64, web_light),
    "web_light_badge_32.png": (32, web_badge),
}

if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    for name, (size, draw) in IMAGES.items():
        with open(os.path.join(HERE, "images", name), "wb") as out:
            out.write(png(size, size, draw))
