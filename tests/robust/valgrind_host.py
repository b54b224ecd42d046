#!/usr/bin/env python3
"""Memcheck over whole host sessions: our host opens the plug-in, hands it a
state chunk, renders audio in both precisions, takes the chunk back, opens the
editor under Xvfb, clicks in it, closes it and destroys the instance. Every
run must end with no invalid access and no lost memory (third-party libraries'
process-long allocations aside, see the suppressions file).

usage: valgrind_host.py --host HOST --valgrind VALGRIND --supp FILE
                        [--xvfb-run XVFB_RUN] PLUGIN WORKDIR
Exit 77 means skipped (no valgrind)."""
import argparse
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'host'))
from ci_rule import under_ci  # noqa: E402
from host_checks import fail, read_wav, write_wav  # noqa: E402

SKIP = 77


def memcheck(args, *command, display=False):
    tool = [args.valgrind, '--error-exitcode=1', '--leak-check=full',
            '--errors-for-leak-kinds=definite,indirect,possible',
            '--show-leak-kinds=definite,indirect,possible', '--keep-debuginfo=yes',
            '--num-callers=50', '--suppressions=' + args.supp]
    line = tool + [args.host] + [str(c) for c in command]
    if display:
        line = [args.xvfb_run, '-a', '-s', '-screen 0 1024x768x24'] + line
    result = subprocess.run(line, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=900)
    report = result.stderr.decode(errors='replace')
    if result.returncode != 0:
        fail('memcheck of %s exited %d:\n%s' % (' '.join(map(str, command)), result.returncode, report))
    summary = [l for l in report.splitlines() if 'ERROR SUMMARY' in l]
    print('%s: %s' % (command[0], summary[-1].split('== ')[-1] if summary else 'no summary'))
    return result.stdout.decode(errors='replace')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True)
    parser.add_argument('--valgrind', required=True)
    parser.add_argument('--supp', required=True)
    parser.add_argument('--xvfb-run')
    parser.add_argument('plugin')
    parser.add_argument('workdir')
    args = parser.parse_args()
    if not os.path.exists(args.valgrind):
        print('no valgrind')
        sys.exit(SKIP)
    if not args.xvfb_run and under_ci():
        fail('no xvfb-run for the editor session (CI is set: it must not be left out)')
    os.makedirs(args.workdir, exist_ok=True)
    work = lambda name: os.path.join(args.workdir, name)

    write_wav(work('in.wav'), 2, [(0.4 * math.sin(i * 0.03), 0.3 * math.sin(i * 0.021))
                                  for i in range(22050)])
    # A chunk with state of its own (boost, tracker, AutoEQ), made without
    # memcheck; the sessions below must hand it back unchanged.
    subprocess.run([args.host, 'process', args.plugin, work('in.wav'), work('plain.wav'),
                    '--param', '3=0.5', '--param', '4=1', '--param', '7=1',
                    '--chunk-out', work('chunk-a.bin')], check=True, stdout=subprocess.PIPE)
    with open(work('chunk-a.bin'), 'rb') as f:
        chunk = f.read()

    for precision, extra in (('single', []), ('double', ['--double'])):
        out, back = work('out-%s.wav' % precision), work('chunk-%s.bin' % precision)
        memcheck(args, 'process', args.plugin, work('in.wav'), out, '--block', '512',
                 '--chunk-in', work('chunk-a.bin'), '--chunk-out', back, *extra)
        with open(back, 'rb') as f:
            if f.read() != chunk:
                fail('the %s-precision session changed the chunk it was given' % precision)
        frames = read_wav(out)[4]
        if len(frames) != 22050 or not all(math.isfinite(v) for f in frames for v in f):
            fail('%s: %d frames, or samples not finite' % (out, len(frames)))

    if args.xvfb_run:
        # Presets, a toggle and a drag across the window while it redraws.
        memcheck(args, 'editor', args.plugin, '--png', work('editor.png'), '--frames', '12',
                 '--click', '100,470', '--click', '350,250', '--click', '650,100,5',
                 '--param', '4=1', display=True)
        if not os.path.getsize(work('editor.png')):
            fail('the editor session saved no picture')
    print('memcheck: sessions clean%s' % ('' if args.xvfb_run else
                                          ', the editor session left out (no xvfb-run)'))


if __name__ == '__main__':
    main()
