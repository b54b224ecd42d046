#!/usr/bin/env python3
"""The real editor window, through the test host's editor command: what the
window shows, and clicks through the window that change the sliders which the
host then reads as parameters.

usage: editor_window_check.py --host "COMMAND..." PLUGIN WORKDIR
Exit 77 means skipped (no host or plug-in built, or no X display outside CI)."""
import argparse
import json
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'editor_binding'))
from png_file import PngError, read_png  # noqa: E402 (the shared reader lives beside the binding's checks)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'host'))
from ci_rule import skip_or_fail  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 701, 501


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


class Run:
    """One editor session: the picture it saved and the parameters after it."""

    def __init__(self, host, plugin, png, *options):
        command = host + ['editor', plugin, '--png', png] + [str(o) for o in options]
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=600)
        if result.returncode != 0:
            fail('%s exited %d:\n%s\n%s' % (' '.join(command), result.returncode,
                                            result.stdout.decode(errors='replace'),
                                            result.stderr.decode(errors='replace')))
        self.report = json.loads(result.stdout.decode('utf-8'))
        try:
            self.width, self.height, self.rows = read_png(png)
        except PngError as error:
            fail(str(error))

    def display(self, index):
        return self.report['parameters'][index]['display']

    def area(self, left, top, right, bottom):
        return [self.rows[y][left:right] for y in range(top, bottom)]


def expect(condition, message):
    if not condition:
        fail(message)


def lit(pixel, floor=60):
    return max(pixel[:3]) >= floor


def check(host, plugin, work):
    os.makedirs(work, exist_ok=True)
    png = lambda name: os.path.join(work, name + '.png')

    fresh = Run(host, plugin, png('fresh'), '--frames', 10)
    expect((fresh.report['width'], fresh.report['height']) == (WIDTH, HEIGHT),
           'the editor reports %sx%s' % (fresh.report['width'], fresh.report['height']))
    expect((fresh.width, fresh.height) == (WIDTH, HEIGHT), 'the picture is not 701 x 501')
    expect(fresh.display(3) == '24.00', 'a fresh instance shows boost %s' % fresh.display(3))
    # Before any audio every meter segment shows in full: each cell's centre is lit.
    for x in (275, 325, 375, 425):
        for y in (362, 405, 455):
            expect(lit(fresh.rows[y][x]), 'meter cell at %d,%d is dark' % (x, y))
    # The border's right and lower lines reach column 700 and row 500.
    expect(any(lit(fresh.rows[y][700], 40) for y in range(100, 400)), 'no border at column 700')
    expect(any(lit(fresh.rows[500][x], 40) for x in range(100, 600)), 'no border at row 500')

    # A left click on "Classical" writes the preset; the host reads it back.
    classical = Run(host, plugin, png('classical'), '--frames', 10, '--click', '50,10')
    for index, text in ((0, '1.00'), (2, '3.00'), (3, '18.00'), (9, '2.00')):
        expect(classical.display(index) == text, 'after Classical parameter %d shows %s, not %s'
               % (index, classical.display(index), text))
    # The mark moves from Pop / Rock to Classical; the meters stay as they were.
    expect(classical.area(20, 5, 118, 23) != fresh.area(20, 5, 118, 23),
           'the Classical button looks the same after its click')
    expect(classical.area(20, 26, 118, 44) != fresh.area(20, 26, 118, 44),
           'Pop / Rock is still marked after Classical was clicked')
    expect(classical.area(250, 330, 450, 480) == fresh.area(250, 330, 450, 480),
           'the meters changed with a preset click')

    # A toggle acts once per press: one press turns the tracker on, two leave it off.
    once = Run(host, plugin, png('tracker'), '--click', '300,210')
    twice = Run(host, plugin, png('tracker_twice'), '--click', '300,210', '--click', '300,210')
    expect(once.display(4) == '1.00', 'one click on the tracker shows %s' % once.display(4))
    expect(twice.display(4) == '0.00', 'two clicks on the tracker show %s' % twice.display(4))

    # A right click on the velocity bar restores its default; shift with it does nothing.
    right = Run(host, plugin, png('velocity'), '--param', '2=0', '--click', '100,205,2')
    shifted = Run(host, plugin, png('velocity_shift'), '--param', '2=0', '--click', '100,205,10')
    expect(right.display(2) == '4.00', 'a right click gives velocity %s' % right.display(2))
    expect(shifted.display(2) == '1.00', 'a shifted right click gives %s' % shifted.display(2))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True)
    parser.add_argument('plugin')
    parser.add_argument('work')
    args = parser.parse_args()
    host = shlex.split(args.host)
    if not os.path.exists(args.plugin) or not os.path.exists(host[-1]):
        print('skipped: %s or %s is not built' % (host[-1], args.plugin))
        sys.exit(SKIP)
    if not os.environ.get('DISPLAY'):
        skip_or_fail('no X display (run under xvfb-run)')
    check(host, args.plugin, args.work)
    print('ok')


if __name__ == '__main__':
    main()
