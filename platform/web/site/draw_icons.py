"""Draws the installed game's icons from the game's own 32 x 32 icon, each of
its pixels a square of pixels (no smoothing), into a folder, on the page's
blue (--zarnok-blue in platform/web/page.css):
    python3 draw_icons.py assets/zarnok.png build-web/site '#rrggbb'
icon-192.png and icon-512.png as the icon is, transparent around it;
icon-maskable-512.png and apple-touch-icon.png on the page's blue, the icon
inside the part a platform's mask keeps. The same files on every run."""

import struct
import sys
import zlib

def read_png(path):
    """The RGBA rows of a PNG as the game's drawing program writes it: 8-bit
    RGBA, not interlaced, every row unfiltered."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "%s: not 8-bit RGBA" % path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        row = raw[y * (width * 4 + 1):(y + 1) * (width * 4 + 1)]
        assert row[0] == 0, "%s: a filtered row" % path
        rows.append([tuple(row[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return rows


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def icon_on(icon, size, scale, background):
    """The icon enlarged scale times in the middle of a square of size pixels."""
    margin = (size - len(icon) * scale) // 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            iy, ix = (y - margin) // scale, (x - margin) // scale
            pixel = icon[iy][ix] if 0 <= iy < len(icon) and 0 <= ix < len(icon) and y >= margin and x >= margin \
                else (0, 0, 0, 0)
            row.append(pixel if pixel[3] else background)
        rows.append(row)
    return rows


def main():
    icon, folder, blue = read_png(sys.argv[1]), sys.argv[2], sys.argv[3].lstrip("#")
    blue = (int(blue[0:2], 16), int(blue[2:4], 16), int(blue[4:6], 16), 255)
    assert len(icon) == 32 and len(icon[0]) == 32, "the icon is 32 x 32"
    clear = (0, 0, 0, 0)
    write_png(folder + "/icon-192.png", icon_on(icon, 192, 6, clear))
    write_png(folder + "/icon-512.png", icon_on(icon, 512, 16, clear))
    # A mask keeps at least the circle of 0.4 of the size around the middle.
    write_png(folder + "/icon-maskable-512.png", icon_on(icon, 512, 9, blue))
    # A home screen on an iPhone shows no transparency: the page's blue instead.
    write_png(folder + "/apple-touch-icon.png", icon_on(icon, 180, 5, blue))


if __name__ == "__main__":
    main()
