#!/usr/bin/env python3
"""Compares two PNG images channel by channel (red, green, blue) with a tolerance.

Usage: imgdiff.py EXPECTED ACTUAL DIFF [TOLERANCE]
Exit 0 when every channel of every pixel differs by at most TOLERANCE (default 2).
Otherwise writes DIFF: matching pixels dimmed to a quarter, differing ones in red, and
prints how many pixels differ and the first of them.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG file')
    pos, idat, width, height, colour_type, depth = 8, b'', 0, 0, 0, 0
    while pos + 8 <= len(data):
        (length,) = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
    if depth != 8 or colour_type not in (2, 6):
        raise ValueError(path + ': only 8-bit RGB or RGBA images are compared')
    bpp = 4 if colour_type == 6 else 3
    raw, stride, rows, prev, at = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    tolerance = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    ew, eh, expected = read_png(sys.argv[1])
    aw, ah, actual = read_png(sys.argv[2])
    if (ew, eh) != (aw, ah):
        print('size differs: expected %dx%d, got %dx%d' % (ew, eh, aw, ah))
        return 1
    bad, first, diff = 0, None, []
    for y in range(eh):
        row = []
        for x in range(ew):
            e, a = expected[y][x], actual[y][x]
            if max(abs(e[i] - a[i]) for i in range(3)) > tolerance:
                bad += 1
                first = first or (x, y, e, a)
                row.append((255, 0, 0))
            else:
                row.append(tuple(v // 4 for v in a))
        diff.append(row)
    if bad == 0:
        return 0
    write_png(sys.argv[3], ew, eh, diff)
    x, y, e, a = first
    print('%d pixels differ; first at (%d, %d): expected %s, got %s' % (bad, x, y, e, a))
    return 1


if __name__ == '__main__':
    sys.exit(main())
