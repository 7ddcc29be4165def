"""Helpers of the window frame test: where a design point shows in a window,
and what an xwd capture of the window shows along the frame's top strip.

  frame_check.py point WIN_W WIN_H FRAME_W FRAME_H X Y [KEEP_W KEEP_H]
      -> window pixel "x y"; KEEP is the rectangle a level laid out in at another
      shape, which the view goes on showing whole
  frame_check.py edges CAPTURE.xwd                        -> exit 0 when no edge of
      the capture is a black band
  frame_check.py strip CAPTURE.xwd FRAME_W FRAME_H       -> exit 0 when the whole
      top strip of a cafe level shows inside the letterboxed frame
  frame_check.py mean CAPTURE.xwd FRAME_W FRAME_H        -> mean brightness (0-255)
      of the middle of the frame
"""
import struct
import sys

DESIGN_W, DESIGN_H = 480.0, 320.0


def letterbox(win_w, win_h, frame_w, frame_h):
    scale = min(win_w / frame_w, win_h / frame_h)
    return scale, (win_w - frame_w * scale) / 2, (win_h - frame_h * scale) / 2


def design_to_window(win_w, win_h, frame_w, frame_h, x, y, keep_w=0, keep_h=0):
    # the view covers the frame with the design area (no border), overflow cut equally,
    # but keeps at least the design width and 16:9 of it on screen, and all of KEEP
    k = min(max(frame_w / DESIGN_W, frame_h / DESIGN_H), frame_w / DESIGN_W,
            frame_h / (DESIGN_W * 9 / 16))
    if keep_w > 0 and keep_h > 0:
        k = min(k, frame_w / keep_w, frame_h / keep_h)
    fx = frame_w / 2 + (x - DESIGN_W / 2) * k
    fy = frame_h / 2 - (y - DESIGN_H / 2) * k
    scale, left, top = letterbox(win_w, win_h, frame_w, frame_h)
    return left + fx * scale, top + fy * scale


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    head = struct.unpack(">25I", data[:100])
    header_size, width, height = head[0], head[4], head[5]
    byte_order, bpp, bytes_per_line, ncolors = head[7], head[11], head[12], head[19]
    if bpp != 32:
        raise SystemExit("capture has %d bits a pixel; expected 32" % bpp)
    pixels = data[header_size + ncolors * 12:]

    def rgb(x, y):
        o = y * bytes_per_line + x * 4
        p = pixels[o:o + 4]
        if byte_order == 0:
            return p[2], p[1], p[0]
        return p[1], p[2], p[3]
    return width, height, rgb


def strip(path, frame_w, frame_h):
    w, h, rgb = read_xwd(path)
    scale, left, top = letterbox(w, h, frame_w, frame_h)
    dark = lambda c: sum(c) < 40
    # the bars beside or above the frame are black
    if left >= 4 and not dark(rgb(int(left / 2), h // 2)):
        raise SystemExit("the bar left of the frame is not black")
    if top >= 4 and not dark(rgb(w // 2, int(top / 2))):
        raise SystemExit("the bar above the frame is not black")
    # the score strip runs across the whole frame just below its top edge, and is
    # drawn (not black) from one end of the frame to the other
    y = int(top + 0.015 * frame_h * scale)
    xs = [int(left + frame_w * scale * f) for f in (0.02, 0.25, 0.75, 0.98)]
    lit = [not dark(rgb(x, y)) for x in xs]
    if not all(lit):
        raise SystemExit("the top strip is not whole at row %d: %s" % (y, lit))


def edges(path):
    # along each edge, two pixels in: a black band is black for most of its length
    w, h, rgb = read_xwd(path)
    black = lambda c: sum(c) < 30
    lines = {
        "left": [(2, int(h * (i + 0.5) / 40)) for i in range(40)],
        "right": [(w - 3, int(h * (i + 0.5) / 40)) for i in range(40)],
        "top": [(int(w * (i + 0.5) / 40), 2) for i in range(40)],
        "bottom": [(int(w * (i + 0.5) / 40), h - 3) for i in range(40)],
    }
    for edge, points in lines.items():
        dark = sum(1 for x, y in points if black(rgb(x, y)))
        if dark > len(points) // 2:
            raise SystemExit("a black band along the %s edge (%d of %d points)" %
                             (edge, dark, len(points)))


def mean(path, frame_w, frame_h):
    w, h, rgb = read_xwd(path)
    scale, left, top = letterbox(w, h, frame_w, frame_h)
    total, n = 0, 0
    for j in range(10):
        for i in range(10):
            x = int(left + frame_w * scale * (0.3 + 0.04 * i))
            y = int(top + frame_h * scale * (0.3 + 0.04 * j))
            total += sum(rgb(x, y)) / 3.0
            n += 1
    return total / n


if __name__ == "__main__":
    if sys.argv[1] == "point":
        a = [float(v) for v in sys.argv[2:]]
        x, y = design_to_window(*a)
        print("%d %d" % (round(x), round(y)))
    elif sys.argv[1] == "mean":
        print("%d" % mean(sys.argv[2], float(sys.argv[3]), float(sys.argv[4])))
    elif sys.argv[1] == "edges":
        edges(sys.argv[2])
    elif sys.argv[1] == "strip":
        strip(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
    else:
        raise SystemExit(__doc__)
