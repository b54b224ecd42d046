#!/usr/bin/env python3
"""The editor's picture on a Windows build under Wine against the pictures in
tests/gui/pictures, which GDI+ drew straight into the back buffer before the
frame's draw cache came in: the cache must give the same picture, to the
rounding of its blending (a few steps per channel). The logo's veil is left
out: its opacity depends on how many frames were drawn, which the timing of
the run decides.

usage: editor_picture_check.py --host "COMMAND..." PLUGIN WORKDIR PICTURES
Exit 77 means skipped (no host or plug-in built)."""
import argparse
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'editor_binding'))
from png_file import PngError, read_png  # noqa: E402

SKIP = 77
TOLERANCE = 3         # steps per channel
VEIL = (0, 90, 120, 200)  # left, top, right, bottom

# Picture name, then the host's options: a fresh editor, and one with the
# mid/side mode, the glue and an equaliser row switched on, a value bar
# dragged and the pointer left over it.
SESSIONS = [
    ('editor_fresh', ['--frames', '10']),
    ('editor_busy', ['--frames', '10', '--param', '0=1', '--click', '280,270',
                     '--click', '350,290', '--click', '120,205']),
]


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def compare(name, got, want):
    if got[:2] != want[:2]:
        fail('%s: the picture is %dx%d, not %dx%d' % (name, got[0], got[1], want[0], want[1]))
    worst, where, count = 0, None, 0
    for y, (row, ref) in enumerate(zip(got[2], want[2])):
        for x, (p, q) in enumerate(zip(row, ref)):
            if VEIL[0] <= x < VEIL[2] and VEIL[1] <= y < VEIL[3]:
                continue
            d = max(abs(p[i] - q[i]) for i in range(3))
            if d:
                count += 1
            if d > worst:
                worst, where = d, (x, y, p[:3], q[:3])
    if worst > TOLERANCE:
        fail('%s: %d pixels differ, the most by %d at %d,%d (%s, not %s)'
             % ((name, count, worst) + where))
    print('%s: %d pixels differ, by at most %d' % (name, count, worst))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True)
    parser.add_argument('plugin')
    parser.add_argument('work')
    parser.add_argument('pictures')
    args = parser.parse_args()
    host = shlex.split(args.host)
    if not os.path.exists(args.plugin) or not os.path.exists(host[-1]):
        print('skipped: %s or %s is not built' % (host[-1], args.plugin))
        sys.exit(SKIP)
    os.makedirs(args.work, exist_ok=True)
    for name, options in SESSIONS:
        png = os.path.join(args.work, name + '.png')
        command = host + ['editor', args.plugin, '--png', png] + options
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
        if result.returncode != 0:
            fail('%s exited %d: %s' % (' '.join(command), result.returncode,
                                       result.stderr.decode(errors='replace')))
        try:
            compare(name, read_png(png), read_png(os.path.join(args.pictures, name + '.png')))
        except PngError as error:
            fail(str(error))
    print('ok')


if __name__ == '__main__':
    main()
