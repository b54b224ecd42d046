#!/usr/bin/env python3
"""The test pattern through our host's `editor` command (natively, or a
Windows build under Wine): what the window shows and the parameters after the
clicks.

usage: pattern_check.py --host "COMMAND..." --resources DIR PLUGIN WORKDIR
The pattern plug-in's picture region by region as it was drawn, the mouse
reaching it by window position, the host's key requests reaching it while the
editor is open (and answered 0 once it is closed), a parameter set by the host,
and an image file loaded from a path with letters outside ASCII.
Exit 77 means skipped (no X display, outside CI)."""
import argparse
import json
import os
import shlex
import shutil
import subprocess
import sys

from png_file import read_png

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'host'))
from ci_rule import skip_or_fail  # noqa: E402


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def run_editor(host, plugin, png, *options, env=None):
    command = host + ['editor', plugin, '--png', png] + [str(o) for o in options]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=600, env=env)
    errors = result.stderr.decode(errors='replace')
    if result.returncode != 0:
        fail('%s exited %d: %s' % (' '.join(command), result.returncode, errors))
    if errors.strip():
        print(errors.strip())
    return json.loads(result.stdout.decode('utf-8'))


# ---- the picture against a description ----

class Picture:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.rows = read_png(path)
        self.errors = []

    def pixels(self, left, top, right, bottom):
        return [self.rows[y][x][:3] for y in range(top, bottom) for x in range(left, right)]

    def expect_fill(self, what, box, colour, tolerance=10):
        """Every pixel of box (left, top, right, bottom) within tolerance of colour."""
        worst = max(self.pixels(*box), key=lambda p: max(abs(a - b) for a, b in zip(p, colour)))
        if max(abs(a - b) for a, b in zip(worst, colour)) > tolerance:
            self.errors.append('%s %r: a pixel is %r, expected %r' % (what, box, worst, colour))

    def expect_some(self, what, box, test):
        if not any(test(p) for p in self.pixels(*box)):
            self.errors.append('%s %r: no pixel fits' % (what, box))

    def check(self):
        if self.errors:
            fail('%s differs from what was drawn:\n  %s' % (self.path, '\n  '.join(self.errors)))


def composite_over_black(path):
    """The image's pixels drawn at their own alpha over black."""
    _, _, rows = read_png(path)
    return [[tuple(c * p[3] // 255 for c in p[:3]) for p in row] for row in rows]


def close_to(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def check_pattern(host, args):
    os.makedirs(args.workdir, exist_ok=True)
    windows = host[-1].lower().endswith('.exe')
    # An image file in a folder whose name has letters outside ASCII.
    folder = os.path.join(args.workdir, 'bilder-\u00e9t\u00e9')
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(args.resources, '50x50_Lin.png')
    image = os.path.join(folder, 'z\u00e4hler.png')
    shutil.copyfile(source, image)
    env = dict(os.environ)
    env['LUMO_PATTERN_IMAGE'] = ('Z:' + os.path.abspath(image).replace('/', '\\')) if windows else image
    png = os.path.join(args.workdir, 'pattern.png')
    # A left click, then a right click with shift: the last one is reported,
    # beside the parameter that the host set before the editor opened. Then
    # two keys: 'a' alone, and 'Z' with virtual key 11 and modifier bits 5.
    result = run_editor(host, args.plugin, png, '--frames', 8, '--click', '200,150',
                        '--click', '520,400,10', '--param', '4=0.25',
                        '--key', '97', '--key', '90,11,5', env=env)

    values = [p['value'] for p in result['parameters']]
    right_shift = 8 | 16  # the kit's right-button and shift bits
    expected = [0.520, 0.400, right_shift / 256.0, 0.02, 0.25,
                0.090, 5 / 256.0, 11 / 256.0, 0.02, 0.02]
    if len(values) != len(expected) or not all(abs(v - e) < 1e-6 for v, e in zip(values, expected)):
        fail('the parameters after the clicks and keys are %r, expected %r' % (values, expected))
    answers = [(k['downOpen'], k['upOpen'], k['downClosed'], k['upClosed']) for k in result['keys']]
    if answers != [(1, 1, 0, 0)] * 2:
        fail('the key answers (down, up while open; down, up once closed) are %r' % answers)

    pic = Picture(png)
    if (pic.width, pic.height) != (701, 501):
        fail('%s is %d x %d' % (png, pic.width, pic.height))
    black = (0, 0, 0)
    pic.expect_fill('status box (green: every answer right)', (605, 455, 685, 485), (0, 255, 0))
    pic.expect_fill('red box', (13, 13, 107, 57), (255, 0, 0))
    pic.expect_fill('blue box inside its outline', (123, 13, 217, 57), (0, 0, 255))
    pic.expect_fill('yellow outline', (124, 59, 216, 60), (255, 255, 0), 60)
    pic.expect_fill('green box from colours past 255', (233, 13, 327, 57), (0, 255, 0))
    pic.expect_fill('half-transparent white', (343, 13, 437, 57), (128, 128, 128), 16)
    pic.expect_fill('ellipse centre', (485, 28, 515, 42), (255, 0, 255))
    pic.expect_fill('outside the ellipse', (451, 11, 456, 15), black)
    pic.expect_some('line on row 80', (340, 79, 360, 82), lambda p: close_to(p, (0, 255, 255), 40))
    pic.expect_fill('point', (650, 200, 651, 201), (255, 255, 0), 40)
    pic.expect_fill('around the point', (640, 190, 648, 198), black)
    pic.expect_some('text', (10, 380, 200, 420), lambda p: min(p) > 128)
    cell = pic.pixels(315, 315, 335, 335)
    if not sum(p[2] for p in cell) > sum(p[0] for p in cell) + 30 * len(cell):
        pic.errors.append('meter cell (resource 10) is not blue')
    pic.expect_fill('empty handle drew nothing', (400, 300, 450, 350), black)
    pic.expect_fill('mark of the last press', (517, 397, 523, 403), (255, 128, 0))
    pic.expect_fill('no mark at the first press', (195, 145, 205, 155), black)
    pic.expect_fill('ground', (10, 100, 290, 290), black)
    expected_file = composite_over_black(source)
    for y in range(50):
        for x in range(50):
            if not close_to(pic.rows[300 + y][500 + x], expected_file[y][x], 12):
                pic.errors.append('image file at (%d, %d) is %r, expected %r' % (
                    500 + x, 300 + y, pic.rows[300 + y][500 + x][:3], expected_file[y][x]))
                break
    pic.check()
    print('pattern: 701 x 501, every region as drawn, the image file from a non-ASCII path, '
          'clicks by window position, keys while open')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True, help='the host command, words split as a shell does')
    parser.add_argument('--resources', required=True)
    parser.add_argument('plugin')
    parser.add_argument('workdir')
    args = parser.parse_args()
    if not os.environ.get('DISPLAY'):
        skip_or_fail('no X display (run under xvfb-run)')
    host = shlex.split(args.host)
    check_pattern(host, args)


if __name__ == '__main__':
    main()
