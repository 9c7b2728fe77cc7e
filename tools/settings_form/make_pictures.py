#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the two pictures of the settings dialog's Advanced page into
resources/settings/:

  dtrange.png    (209 x 165) the DT window of each hinted decoding DT range;
  decpasses.png  (319 x 443) the JT65 decoding passes, top to bottom.

    python3 tools/settings_form/make_pictures.py [output folder]

Needs Debian's python3-pil and fonts-dejavu-core (tools/install-deps.sh).
Run it again after changing a picture and commit the PNG files; the form
shows them at exactly these sizes, so the script refuses text that does not
fit its box.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = '/usr/share/fonts/truetype/dejavu'
INK = (32, 32, 32)
PAPER = (255, 255, 255)
HEAD = (214, 226, 240)
PASS = (232, 240, 250)
SUBTRACT = (250, 236, 214)
RULE = (120, 120, 120)

# hinted decoding DT range -> (low threshold, high threshold) in seconds
DT_WINDOWS = [
    (1, '-0.5', '1'),
    (2, '-1', '2'),
    (3, '-1.5', '3'),
    (4, '-2.5', '4'),
    (5, '-3.5', '5'),
]

# title, lines: one box per decoding pass, in the decoder's order
PASSES = [
    ('Pass 1: wideband decoding', ['one candidate list for both', 'subpasses; subpass 2 adds the',
                                   'frequency mask for the signals', 'not decoded']),
    ('Frequency mask decoding', ['two subpasses, the candidate', 'list recalculated for every',
                                 'subpass']),
    ('RX frequency decoding', ['as a single decode: three passes,', 'candidate list recalculated',
                               'for each pass, at most two', 'candidates in the list']),
    ('Pass 2: wideband decoding', []),
    ('Pass 3: wideband decoding', []),
    ('Pass 4: wideband decoding', []),
]


def font(size, bold=False):
    name = 'DejaVuSans-Bold.ttf' if bold else 'DejaVuSans.ttf'
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def text_width(draw, text, face):
    left, _, right, _ = draw.textbbox((0, 0), text, font=face)
    return right - left


def centred_lines(draw, box, lines, margin=3):
    """lines: [(text, face)], drawn centred in box; refuses what overflows."""
    x0, y0, x1, y1 = box
    heights = [face.getmetrics()[0] + face.getmetrics()[1] for _, face in lines]
    total = sum(heights)
    if total > y1 - y0 - 2 * margin:
        raise SystemExit('text too tall for its box: %r' % ([t for t, _ in lines],))
    y = y0 + (y1 - y0 - total) / 2
    for (text, face), h in zip(lines, heights):
        w = text_width(draw, text, face)
        if w > x1 - x0 - 2 * margin:
            raise SystemExit('text too wide for its box: %r' % text)
        draw.text((x0 + (x1 - x0 - w) / 2, y), text, font=face, fill=INK)
        y += h


def arrow_down(draw, x, y0, y1):
    draw.line([(x, y0), (x, y1 - 4)], fill=INK, width=1)
    draw.polygon([(x - 4, y1 - 5), (x + 4, y1 - 5), (x, y1)], fill=INK)


def arrow_right(draw, x0, x1, y):
    draw.line([(x0, y), (x1 - 4, y)], fill=INK, width=1)
    draw.polygon([(x1 - 5, y - 4), (x1 - 5, y + 4), (x1, y)], fill=INK)


def dt_range():
    width, height = 209, 165
    image = Image.new('RGB', (width, height), PAPER)
    draw = ImageDraw.Draw(image)
    columns = [0, 61, 135, width - 1]
    head_bottom = 39
    row_height = (height - 1 - head_bottom) // len(DT_WINDOWS)
    draw.rectangle([0, 0, width - 1, head_bottom], fill=HEAD)
    bold, plain = font(10, bold=True), font(11)
    heads = [['DT', 'range'], ['DT low', 'threshold, s'], ['DT high', 'threshold, s']]
    for i, words in enumerate(heads):
        centred_lines(draw, (columns[i], 0, columns[i + 1], head_bottom),
                      [(w, bold) for w in words])
    for r, row in enumerate(DT_WINDOWS):
        top = head_bottom + r * row_height
        for i, value in enumerate(row):
            centred_lines(draw, (columns[i], top, columns[i + 1], top + row_height),
                          [(str(value), plain)])
        draw.line([(0, top), (width - 1, top)], fill=RULE)
    bottom = head_bottom + len(DT_WINDOWS) * row_height
    for x in columns:
        draw.line([(x, 0), (x, bottom)], fill=RULE)
    draw.line([(0, 0), (width - 1, 0)], fill=RULE)
    draw.line([(0, bottom), (width - 1, bottom)], fill=RULE)
    return image


def decoding_passes():
    width, height = 319, 443
    image = Image.new('RGB', (width, height), PAPER)
    draw = ImageDraw.Draw(image)
    title, body, small = font(10, bold=True), font(9), font(9)
    gap = 12
    # The three detailed passes get the taller boxes.
    heights = [84, 64, 84, 42, 42, 42]
    spare = height - 1 - sum(heights) - gap * (len(heights) - 1)
    if spare < 0:
        raise SystemExit('the decoding passes do not fit the picture')
    y = spare // 2
    left, right = 2, 222
    sub_left, sub_right = 246, width - 3
    for n, ((name, lines), h) in enumerate(zip(PASSES, heights)):
        box = (left, y, right, y + h)
        draw.rectangle(box, fill=PASS, outline=INK)
        centred_lines(draw, box, [(name, title)] + [(t, body) for t in lines])
        middle = y + h // 2
        sub_box = (sub_left, middle - 21, sub_right, middle + 21)
        draw.rectangle(sub_box, fill=SUBTRACT, outline=INK)
        centred_lines(draw, sub_box, [('subtract', small), ('decoded', small),
                                      ('signals', small)], margin=2)
        arrow_right(draw, right + 1, sub_left - 1, middle)
        if n + 1 < len(PASSES):
            arrow_down(draw, (left + right) // 2, y + h + 1, y + h + gap)
        y += h + gap
    return image


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'resources', 'settings')
    os.makedirs(folder, exist_ok=True)
    for name, picture in (('dtrange.png', dt_range()), ('decpasses.png', decoding_passes())):
        picture.save(os.path.join(folder, name), optimize=True)


if __name__ == '__main__':
    main()
