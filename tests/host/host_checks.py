#!/usr/bin/env python3
"""Host-level checks: they run our command-line host (natively, or a Windows
build under Wine) on a plug-in library and check what comes back.

usage: host_checks.py --host "COMMAND..." CHECK ARGS...
  info PLUGIN [--id N] [--params N] [--name TEXT]
  passthrough PLUGIN WORKDIR     bit-exact audio and chunk round trip
  process PLUGIN WORKDIR SIGNAL  renders a signal that steps up in both precisions:
                                 levelled, under the ceiling, repeatable
  exports LIBRARY TOOL           the library exports exactly the entry points
  thirdparty WORKDIR PLUGIN...   loads and renders through each plug-in found
  agree WORKDIR SIGNAL --build HOST PLUGIN... [--param I=V...]
                                 every build renders the same bits
  chunks WORKDIR --build HOST PLUGIN... --param I=V...
                                 each build's chunk loads into every build alike
Exit 77 means skipped (under CI a missing build fails instead)."""
import argparse
import json
import math
import os
import random
import shlex
import struct
import subprocess
import sys

from ci_rule import SKIP, skip_or_fail, under_ci


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def run_host(host, *args):
    command = host + [str(a) for a in args]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    if result.returncode != 0:
        fail('%s exited %d: %s' % (' '.join(command), result.returncode,
                                   result.stderr.decode(errors='replace')))
    return result.stdout.decode('utf-8')


# ---- WAV files of float samples (and 16-bit PCM for reading) ----

def write_wav(path, channels, frames, bits=32, rate=44100):
    """frames: list of per-frame tuples of floats; writes IEEE float samples."""
    code = 'f' if bits == 32 else 'd'
    data = b''.join(struct.pack('<%d%s' % (channels, code), *f) for f in frames)
    fmt = struct.pack('<HHIIHHH', 3, channels, rate, rate * channels * bits // 8,
                      channels * bits // 8, bits, 0)
    fact = struct.pack('<I', len(frames))
    body = (b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt +
            b'fact' + struct.pack('<I', 4) + fact + b'data' + struct.pack('<I', len(data)) + data)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def read_wav(path):
    """Answers (channels, rate, format code, bits, list of frames)."""
    with open(path, 'rb') as f:
        raw = f.read()
    if raw[:4] != b'RIFF' or raw[8:12] != b'WAVE':
        fail(path + ' is not a WAV file')
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(raw):
        tag, size = raw[pos:pos + 4], struct.unpack('<I', raw[pos + 4:pos + 8])[0]
        body = raw[pos + 8:pos + 8 + size]
        if tag == b'fmt ':
            fmt = body
        elif tag == b'data':
            data = body
        pos += 8 + size + (size & 1)
    if fmt is None or data is None:
        fail(path + ' lacks a format or data chunk')
    code, channels, rate = struct.unpack('<HHI', fmt[:8])
    bits = struct.unpack('<H', fmt[14:16])[0]
    if code == 0xFFFE:
        code = struct.unpack('<H', fmt[24:26])[0]
    letter = {(3, 32): 'f', (3, 64): 'd', (1, 16): 'h'}.get((code, bits))
    if letter is None:
        fail('%s: unexpected sample format %d/%d' % (path, code, bits))
    width = bits // 8 * channels
    count = len(data) // width
    values = struct.unpack('<%d%s' % (count * channels, letter), data[:count * width])
    if letter == 'h':
        values = [v / 32768.0 for v in values]
    frames = [tuple(values[i * channels:(i + 1) * channels]) for i in range(count)]
    return channels, rate, code, bits, frames


def float32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def test_frames(count, channels, seed):
    """Random float32 values over the whole range a file holds, with the edges."""
    rng = random.Random(seed)
    special = [float32(v) for v in (0.0, -0.0, 1.0, -1.0, 1e-40, -1e-40, 0.1, 0.5 ** 24)]
    frames = []
    for i in range(count):
        frame = []
        for c in range(channels):
            k = i * channels + c
            frame.append(special[k] if k < len(special) else float32(rng.uniform(-1.0, 1.0)))
        frames.append(tuple(frame))
    return frames


def same_bits(a, b):
    return struct.pack('<d', a) == struct.pack('<d', b)


# ---- checks ----

def check_info(host, args):
    text = run_host(host, 'info', args.plugin)
    try:
        info = json.loads(text)
    except ValueError as e:
        fail('info is not JSON: %s\n%s' % (e, text))
    expect = {'numInputs': 2, 'numOutputs': 2, 'vstVersion': 2400}
    if args.id is not None:
        expect['uniqueId'] = args.id
    if args.params is not None:
        expect['numParams'] = args.params
    if args.name is not None:
        expect['effectName'] = args.name
    for key, value in expect.items():
        if info.get(key) != value:
            fail('info %s is %r, expected %r' % (key, info.get(key), value))
    flags = info['flags']
    if not (flags['canReplacing'] and flags['canDoubleReplacing']):
        fail('replacing flags missing: %r' % flags)
    params = info['parameters']
    if len(params) != info['numParams']:
        fail('%d parameter entries for numParams %d' % (len(params), info['numParams']))
    for p in params:
        if not isinstance(p['name'], str) or not isinstance(p['display'], str):
            fail('parameter %r lacks its texts' % p)
        if p['value'] is None or not 0.0 <= p['value'] <= 1.0:
            fail('parameter %d value %r outside 0..1' % (p['index'], p['value']))
    chunk = info['chunk']
    if chunk['size'] * 2 != len(chunk['hex']):
        fail('chunk size %d does not match its %d hex digits' % (chunk['size'], len(chunk['hex'])))
    print('info: %d in, %d out, id %d, %d parameters, chunk %d bytes' % (
        info['numInputs'], info['numOutputs'], info['uniqueId'], info['numParams'], chunk['size']))


def check_passthrough(host, args):
    os.makedirs(args.workdir, exist_ok=True)
    src = os.path.join(args.workdir, 'in.wav')
    frames = test_frames(3001, 2, 1)
    write_wav(src, 2, frames)
    for block in ('1024', '7', '1'):
        for precision in ('single', 'double'):
            out = os.path.join(args.workdir, 'out-%s-%s.wav' % (precision, block))
            extra = ['--double'] if precision == 'double' else []
            run_host(host, 'process', args.plugin, src, out, '--block', block, *extra)
            channels, rate, code, bits, got = read_wav(out)
            if (channels, rate, code, bits) != (2, 44100, 3, 64 if extra else 32):
                fail('%s: format %r' % (out, (channels, rate, code, bits)))
            if len(got) != len(frames):
                fail('%s: %d frames for %d' % (out, len(got), len(frames)))
            for i, (a, b) in enumerate(zip(frames, got)):
                if not all(same_bits(x, y) for x, y in zip(a, b)):
                    fail('%s: frame %d is %r, sent %r' % (out, i, b, a))
    # A mono file feeds both inputs.
    mono = os.path.join(args.workdir, 'mono.wav')
    write_wav(mono, 1, [(f[0],) for f in frames[:100]])
    out = os.path.join(args.workdir, 'out-mono.wav')
    run_host(host, 'process', args.plugin, mono, out)
    got = read_wav(out)[4]
    if any(not (same_bits(g[0], f[0]) and same_bits(g[1], f[0])) for g, f in zip(got, frames)):
        fail('mono input did not reach both channels unchanged')
    # The chunk given goes in and comes back out as it was.
    chunk_in = os.path.join(args.workdir, 'chunk-in.bin')
    chunk_out = os.path.join(args.workdir, 'chunk-out.bin')
    blob = bytes(random.Random(2).randrange(256) for _ in range(333))
    with open(chunk_in, 'wb') as f:
        f.write(blob)
    run_host(host, 'process', args.plugin, mono, out, '--chunk-in', chunk_in,
             '--chunk-out', chunk_out, '--param', '0=0.25', '--rate', '48000')
    with open(chunk_out, 'rb') as f:
        if f.read() != blob:
            fail('chunk did not come back unchanged')
    if read_wav(out)[1] != 48000:
        fail('--rate did not set the output rate')
    print('passthrough: bit-exact in single and double precision at block sizes 1024, 7 and 1')


def rms_db(samples):
    energy = sum(v * v for v in samples) / max(1, len(samples))
    return 10.0 * math.log10(energy) if energy > 0.0 else float('-inf')


def correlation(a, b):
    ab = sum(x * y for x, y in zip(a, b))
    aa = sum(x * x for x in a)
    bb = sum(y * y for y in b)
    return ab / math.sqrt(aa * bb) if aa > 0.0 and bb > 0.0 else 0.0


# The level processor's work on the signal that steps up 18 dB halfway: the
# output's halves sit close together, far above the quiet input, and follow
# the input's waveform; nothing exceeds the ceiling. Silence, the input
# unchanged, a fixed gain or a made-up tone each fail one of these.
CEILING = 10.0 ** (-0.1 / 20.0)
MIN_STEP_IN_DB = 15.0       # the input's own step, to know the signal is the one meant
MAX_STEP_OUT_DB = 1.5       # the output's halves (at the defaults about 0.25 dB apart)
MIN_RISE_DB = 15.0          # quiet half, output over input (about 22.7 dB)
MIN_CORRELATION = 0.99      # each half, output against input (about 0.999)


def check_levelled(name, source, got):
    half = len(source) // 2
    halves = [(slice(0, half), 'first'), (slice(half, None), 'second')]
    flat = lambda frames: [v for f in frames for v in f]
    level_in = [rms_db(flat(source[part])) for part, _ in halves]
    level_out = [rms_db(flat(got[part])) for part, _ in halves]
    if level_in[1] - level_in[0] < MIN_STEP_IN_DB:
        fail('the signal does not step up: its halves are %.1f and %.1f dB' % tuple(level_in))
    if not all(math.isfinite(level) for level in level_out):
        fail('%s: silence in a half (%.1f, %.1f dB)' % ((name,) + tuple(level_out)))
    if abs(level_out[1] - level_out[0]) > MAX_STEP_OUT_DB:
        fail('%s: the output halves are %.1f and %.1f dB RMS for an input at %.1f and %.1f: '
             'the step is not levelled' % ((name,) + tuple(level_out + level_in)))
    if level_out[0] - level_in[0] < MIN_RISE_DB:
        fail('%s: the quiet half comes out at %.1f dB RMS from %.1f: not brought up' % (
            name, level_out[0], level_in[0]))
    for part, which in halves:
        r = correlation(flat(source[part]), flat(got[part]))
        if r < MIN_CORRELATION:
            fail('%s: the %s half does not follow the input (correlation %.4f)' % (name, which, r))
    peak = max(abs(v) for f in got for v in f)
    if peak > CEILING:
        fail('%s: a sample at %.6f exceeds the ceiling %.6f (-0.1 dB)' % (name, peak, CEILING))
    return level_in, level_out, peak


def check_process(host, args):
    os.makedirs(args.workdir, exist_ok=True)
    source = read_wav(args.signal)[4]
    for precision, extra in (('single', []), ('double', ['--double'])):
        outputs = []
        for run in range(2):
            out = os.path.join(args.workdir, 'out-%s-%d.wav' % (precision, run))
            run_host(host, 'process', args.plugin, args.signal, out, '--block', '512', *extra)
            channels, _, _, _, got = read_wav(out)
            if channels != 2 or len(got) != len(source):
                fail('%s: %d channels, %d frames for %d' % (out, channels, len(got), len(source)))
            if not all(math.isfinite(v) for f in got for v in f):
                fail(out + ' holds non-finite samples')
            outputs.append(got)
        if outputs[0] != outputs[1]:
            fail('two %s-precision renders differ' % precision)
        level_in, level_out, peak = check_levelled(precision, source, outputs[0])
        print('process (%s): in %.1f and %.1f dB RMS, out %.1f and %.1f dB, peak %.2f dB, '
              'repeatable' % ((precision,) + tuple(level_in + level_out) + (20 * math.log10(peak),)))


def check_exports(host, args):
    expected = {'MAIN', 'VSTPluginMain', 'main'}
    tool = args.tool
    if tool.endswith('objdump'):
        text = subprocess.run([tool, '-p', args.library], stdout=subprocess.PIPE,
                              check=True).stdout.decode()
        lines = text.splitlines()
        # Names point at ordinals; ordinals at addresses in the export address table.
        rva = {}
        for line in lines:
            if line.strip().endswith('Export RVA'):
                rva[int(line.split(']')[0].strip(' \t['))] = line.split()[-3]
        start = next(i for i, l in enumerate(lines) if 'Ordinal/Name Pointer' in l)
        ordinal = {}
        for line in lines[start + 1:]:
            if not line.strip():
                break
            ordinal[line.split(']')[1].strip()] = int(line.split(']')[0].strip(' \t['))
        names = set(ordinal)
        if 'main' in ordinal and rva.get(ordinal['main']) != rva.get(ordinal.get('VSTPluginMain')):
            fail('main is not the same function as VSTPluginMain')
        dlls = {l.split(':')[1].strip().lower() for l in lines if 'DLL Name:' in l}
        foreign = {d for d in dlls if d.startswith(('libgcc', 'libstdc', 'libwinpthread'))}
        if foreign:
            fail('the library needs mingw runtime DLLs: %s' % sorted(foreign))
    else:
        text = subprocess.run([tool, '-D', '--defined-only', args.library], stdout=subprocess.PIPE,
                              check=True).stdout.decode()
        symbols = [l.split() for l in text.splitlines() if l.strip()]
        names = {s[-1] for s in symbols if s[-2] in 'TtWi'}
        others = {s[-1] for s in symbols} - names
        if others:
            fail('the library exports more than its entry points: %s' % sorted(others)[:10])
        address = {s[-1]: s[0] for s in symbols}
        if address.get('main') != address.get('VSTPluginMain'):
            fail('main is not the same function as VSTPluginMain')
    if names != expected:
        fail('exports are %s, expected %s' % (sorted(names), sorted(expected)))
    print('exports: %s' % ', '.join(sorted(names)))


def check_thirdparty(host, args):
    found = [p for p in args.plugins if os.path.exists(p)]
    if not found:
        print('no third-party plug-ins installed')
        sys.exit(SKIP)
    for plugin in found:
        info = json.loads(run_host(host, 'info', plugin))
        if info['numOutputs'] < 1 or not info['effectName']:
            fail('%s: implausible info %r' % (plugin, info))
        print('loaded %s: "%s" by "%s", %d in, %d out, %d parameters' % (
            os.path.basename(plugin), info['effectName'], info['vendorString'],
            info['numInputs'], info['numOutputs'], info['numParams']))
    os.makedirs(args.workdir, exist_ok=True)
    src = os.path.join(args.workdir, 'in.wav')
    frames = [(0.3 * math.sin(i * 0.06), 0.3 * math.sin(i * 0.04)) for i in range(44100)]
    write_wav(src, 2, frames)
    for plugin in found:
        out = os.path.join(args.workdir, os.path.basename(plugin) + '.wav')
        run_host(host, 'process', plugin, src, out, '--block', '256')
        channels, _, _, _, got = read_wav(out)
        if len(got) != len(frames):
            fail('%s: %d frames back for %d' % (plugin, len(got), len(frames)))
        if not all(math.isfinite(v) for f in got for v in f):
            fail(plugin + ': non-finite output')
        energy = sum(v * v for f in got for v in f)
        if energy == 0.0:
            fail('silence came back from ' + plugin)
        print('rendered 1 s through %s: %d channels, energy %.3f' % (
            os.path.basename(plugin), channels, energy))


def present_builds(args):
    """The builds of --build whose host and plug-in exist. One not built is left
    out; fewer than two skip the check; under CI any one missing fails it."""
    builds = [(shlex.split(h), p) for h, p in args.build]
    present = [(h, p) for h, p in builds if os.path.exists(p) and os.path.exists(h[-1])]
    missing = [p for h, p in builds if (h, p) not in present]
    if missing and under_ci():
        fail('not built: %s (CI is set: every build must be tested)' % ', '.join(missing))
    if len(present) < 2:
        skip_or_fail('fewer than two builds present')
    return present


def check_agree(_, args):
    present = present_builds(args)
    os.makedirs(args.workdir, exist_ok=True)
    for extra in ([], ['--double']):
        renders = []
        for i, (host, plugin) in enumerate(present):
            out = os.path.join(args.workdir, 'build%d%s.wav' % (i, ''.join(extra)))
            params = [a for p in args.param for a in ('--param', p)]
            run_host(host, 'process', plugin, args.signal, out, *(params + extra))
            renders.append((plugin, read_wav(out)[4]))
        first_plugin, first = renders[0]
        for plugin, frames in renders[1:]:
            if len(frames) != len(first):
                fail('%s renders %d frames, %s %d' % (plugin, len(frames), first_plugin, len(first)))
            for i, (a, b) in enumerate(zip(first, frames)):
                if not all(same_bits(x, y) for x, y in zip(a, b)):
                    fail('%s and %s differ at frame %d: %r, %r%s' % (
                        first_plugin, plugin, i, a, b, ' (double)' if extra else ''))
    print('%d builds render the same bits in single and double precision%s: %s' % (
        len(present), ' with ' + ' '.join(args.param) if args.param else '',
        ', '.join(p for _, p in present)))


def parameters_of(info):
    return [(p['value'], p['display']) for p in info['parameters']]


def check_chunks(_, args):
    """A chunk saved by each build loads into each other build (and itself)
    with the same parameter values and display texts, and comes back out with
    the same bytes."""
    present = present_builds(args)
    os.makedirs(args.workdir, exist_ok=True)
    signal = os.path.join(args.workdir, 'short.wav')
    write_wav(signal, 2, [(0.1, -0.1)] * 256)
    first_host, first_plugin = present[0]
    defaults = parameters_of(json.loads(run_host(first_host, 'info', first_plugin)))
    set_indices = [int(p.split('=')[0]) for p in args.param]
    saved = []
    for i, (host, plugin) in enumerate(present):
        chunk = os.path.join(args.workdir, 'chunk%d.bin' % i)
        params = [a for p in args.param for a in ('--param', p)]
        run_host(host, 'process', plugin, signal, os.path.join(args.workdir, 'out%d.wav' % i),
                 '--chunk-out', chunk, *params)
        with open(chunk, 'rb') as f:
            blob = f.read()
        own = parameters_of(json.loads(run_host(host, 'info', plugin, '--chunk-in', chunk)))
        for index in set_indices:
            if own[index] == defaults[index]:
                fail('%s: parameter %d is still at its default %r after its chunk loads' % (
                    plugin, index, defaults[index]))
        saved.append((plugin, chunk, blob, own))
    for host, plugin in present:
        for source, chunk, blob, expected in saved:
            info = json.loads(run_host(host, 'info', plugin, '--chunk-in', chunk))
            got = parameters_of(info)
            for index, (a, b) in enumerate(zip(expected, got)):
                if a != b:
                    fail('the chunk of %s loads into %s with parameter %d at %r, not %r' % (
                        source, plugin, index, b, a))
            if bytes.fromhex(info['chunk']['hex']) != blob:
                fail('%s gives back another chunk than the one %s saved' % (plugin, source))
    print('%d builds load one another\'s chunks with the same parameters (%s): %s' % (
        len(present), ' '.join(args.param), ', '.join(p for _, p in present)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--host', required=True, help='the host command, words split as a shell does')
    sub = parser.add_subparsers(dest='check', required=True)
    p = sub.add_parser('info')
    p.add_argument('plugin')
    p.add_argument('--id', type=int)
    p.add_argument('--params', type=int)
    p.add_argument('--name')
    p = sub.add_parser('passthrough')
    p.add_argument('plugin')
    p.add_argument('workdir')
    p = sub.add_parser('process')
    p.add_argument('plugin')
    p.add_argument('workdir')
    p.add_argument('signal', help='a signal that steps up 18 dB halfway')
    p = sub.add_parser('exports')
    p.add_argument('library')
    p.add_argument('tool')
    p = sub.add_parser('thirdparty')
    p.add_argument('workdir')
    p.add_argument('plugins', nargs='+')
    p = sub.add_parser('agree')
    p.add_argument('workdir')
    p.add_argument('signal')
    p.add_argument('--build', nargs=2, action='append', required=True, metavar=('HOST', 'PLUGIN'))
    p.add_argument('--param', action='append', default=[], metavar='I=V',
                   help='a parameter the host sets before rendering')
    p = sub.add_parser('chunks')
    p.add_argument('workdir')
    p.add_argument('--build', nargs=2, action='append', required=True, metavar=('HOST', 'PLUGIN'))
    p.add_argument('--param', action='append', required=True, metavar='I=V',
                   help='a parameter set away from its default before the chunk is saved')
    args = parser.parse_args()
    host = shlex.split(args.host)
    {'info': check_info, 'passthrough': check_passthrough, 'process': check_process,
     'exports': check_exports, 'thirdparty': check_thirdparty, 'agree': check_agree,
     'chunks': check_chunks}[args.check](host, args)


if __name__ == '__main__':
    main()
