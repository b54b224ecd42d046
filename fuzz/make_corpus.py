#!/usr/bin/env python3
"""Writes the fuzzer's seed inputs into fuzz/corpus/. Each seed is host flags,
a first chunk (2-byte length, bytes), then operations (one byte each, then
their own bytes), as plugin_fuzzer.cpp reads them."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MARKER = -1000.0

# Slider defaults by slider number: the state chunk carries sliders 1 to 64.
DEFAULTS = {1: 1, 3: 4, 4: 24, 7: 0.1, 15: 0.75, 16: 0.5, 17: 1}

# Value codes (specialValue): 0 zero, 1 NaN, 2 +inf, 3 -inf, 4/5 +-denormal,
# 6 one, 7 minus one, 8 1e30, 9 -max, 10 max, 11 half, 12 -0, 13 1e-30, 14 two,
# 15 raw bits follow.
ZERO, NAN, INF, NINF, DEN, NDEN, ONE, MONE, HUGE, NMAX, MAX, HALF, NZERO, TINY, TWO, RAW = range(16)


def u8(v): return struct.pack('<B', v & 0xFF)
def u16(v): return struct.pack('<H', v & 0xFFFF)
def u32(v): return struct.pack('<I', v & 0xFFFFFFFF)
def f32(v): return struct.pack('<f', v)


def chunk(values):
    return b''.join(f32(v) for v in [MARKER] + values)


def default_chunk():
    return chunk([float(DEFAULTS.get(n, 0)) for n in range(1, 65)])


def raw_float(v): return u8(RAW) + f32(v)
def raw_double(v): return u8(RAW) + struct.pack('<d', v)


# Operations.
def set_chunk(data, preset=0): return u8(0) + u16(len(data)) + data + u8(preset)
def get_chunk(round_trip=True, preset=0): return u8(2) + u8((2 if round_trip else 0) | preset)
def set_param(index, value_code): return u8(3) + u8(index) + (value_code if isinstance(value_code, bytes) else u8(value_code))
def read_param(index_code): return u8(4) + u8(index_code)
def sample_rate(code): return u8(7) + u8(code)  # 0 = 44100
def block_size(n): return u8(8) + u32(n)
def mains(on): return u8(9) + u8(on)
def editor(sub, window=0): return u8(10) + u8(sub) + (u32(window) if sub == 2 else b'')
def request(opcode, index, value, opt_code): return u8(13) + u8(opcode) + u32(index) + u16(value) + u8(opt_code)
def mouse(kind, x, y, buttons): return u8(10) + u8(5) + u8(kind) + u16(x) + u16(y) + u8(buttons)


def key_bytes(up, character, virt, modifier_code):
    """character and virt above a byte (or negative) take four bytes each."""
    wide_char = not 0 <= character < 256
    wide_virt = not 0 <= virt < 256
    mode = (1 if up else 0) | (2 if wide_char else 0) | (4 if wide_virt else 0)
    return (u8(mode) + (u32(character) if wide_char else u8(character)) +
            (u32(virt) if wide_virt else u8(virt)) +
            (modifier_code if isinstance(modifier_code, bytes) else u8(modifier_code)))


def key(up, character, virt=0, modifier_code=ZERO):
    return u8(10) + u8(6) + key_bytes(up, character, virt, modifier_code)


def key_across_close(character):
    """Pressed while open, the editor closed, released after."""
    return u8(10) + u8(7) + key_bytes(False, character, 0, ZERO) + key_bytes(True, character, 0, ZERO)


def events(*kinds, dump=b'\xf0\x7e\xf7'):
    """kinds: 'midi' or 'sysex' for each event of one list."""
    body = b''.join(u8(1) + u32(i) + bytes([0x90, 60, 100, 0]) if k == 'midi' else u8(0)
                    for i, k in enumerate(kinds))
    return u8(12) + u8(len(kinds)) + u8(len(dump)) + dump + body


def process(frames, pattern, double=False, in_place=False):
    """frames: 0..255, up to 8192, up to 100000, or negative (-1..-65535)."""
    if frames < 0:
        mode, size = 3, u16(-frames - 1)
    elif frames < 256:
        mode, size = 0, u8(frames)
    elif frames <= 8192:
        mode, size = 1, u16(frames)
    else:
        mode, size = 2, u32(frames)
    mode |= 4 if in_place else 0
    body = b''.join(p if isinstance(p, bytes) else u8(p) for p in pattern)
    return u8(6 if double else 5) + u8(mode) + size + u8(len(pattern) - 1) + body


def sine(points, amplitude, double=False):
    raw = raw_double if double else raw_float
    return [raw(amplitude * math.sin(2 * math.pi * i / points)) for i in range(points)]


def seed(flags, first_chunk, *ops):
    return u8(flags) + u16(len(first_chunk)) + first_chunk + b''.join(ops)


SEEDS = {
    # A valid 260-byte chunk, then a normal session: rate, block, resume,
    # audio both ways, the chunk handed back, suspend.
    'valid_chunk': seed(0, default_chunk(),
                        sample_rate(0), block_size(512), mains(1),
                        process(512, sine(16, 0.5)), get_chunk(),
                        process(300, sine(8, 0.9, double=True), double=True), mains(0)),
    # Chunks too short to hold the marker and its values.
    'short_chunk': seed(0, b'\x00\x00\x7a',
                        set_chunk(chunk([1.0, 0.0])), mains(1),
                        process(64, sine(8, 0.3)), set_chunk(b'\x00\x00\x7a\xc4\x01'),
                        get_chunk()),
    # The marker followed by NaN everywhere, NaN audio and NaN parameters.
    'nan_chunk': seed(0, chunk([float('nan')] * 64),
                      mains(1), process(128, [NAN, INF, NINF, DEN, ONE, MONE]),
                      set_param(2, NAN), set_param(3, INF), read_param(3),
                      process(128, [HUGE, NMAX, MAX, TINY], double=True), get_chunk()),
    # Editor requests out of order, with no parent and a made-up one.
    'editor': seed(0, default_chunk(),
                   editor(0), editor(4), editor(3), editor(1), editor(3),
                   editor(2, 0x1234567), editor(0), editor(3), editor(4), editor(4),
                   mains(1), process(32, sine(4, 0.5)), editor(2, 1)),
    # The editor in the host's window (under a display): clicks over the
    # presets and sliders, drags out of the window, audio in between.
    'editor_mouse': seed(0, default_chunk(),
                         mains(1), editor(1), editor(3), process(64, sine(8, 0.8)),
                         mouse(0, 100, 470, 1), editor(3), mouse(1, 100, 470, 0),
                         mouse(0, 350, 250, 1), mouse(2, 900, -50, 1), mouse(1, 900, -50, 0),
                         process(64, sine(8, 0.8)), editor(3), editor(4), editor(3), editor(1),
                         mouse(0, 650, 100, 4), editor(3)),
    # The editor drawing what NaN and infinite state made of the display.
    'editor_nan': seed(0, chunk([float('nan'), float('inf'), float('-inf'), 1e30] * 16),
                       mains(1), process(256, [NAN, INF, HUGE, DEN]), editor(1), editor(3),
                       mouse(0, 100, 100, 1), mouse(2, 300, 200, 1), mouse(1, 300, 200, 0),
                       set_param(16, INF), set_param(14, NAN), editor(3), editor(3)),
    # Every parameter to its ends, then indices outside the set.
    'parameters': seed(0, b'',
                       mains(1),
                       *[set_param(i, ONE) for i in range(18)],
                       process(256, sine(32, 0.99)),
                       *[set_param(i, ZERO) for i in range(18)],
                       set_param(18, HALF), set_param(27, HALF), read_param(26), read_param(27),
                       process(200, sine(16, 0.7), in_place=True), get_chunk()),
    # Key requests whose modifier float is no byte at all.
    'key_modifier': seed(0, b'', *[request(op, 65, 1, code) for op in (59, 60)
                                   for code in (NINF, INF, NAN, HUGE, MONE)]),
    # Keys before, while and after the editor is open (under a display), with
    # characters and virtual keys of every width and odd modifier floats.
    'keys': seed(0, default_chunk(),
                 key(False, 97), editor(1), editor(3),
                 key(False, 97, 3, raw_float(4.0)), key(True, 97, 3, raw_float(4.0)),
                 key(False, -1, 0x1FF, NAN), key(True, 0x7FFFFFFF, -5, HUGE),
                 key(False, 0, 255, NINF), mains(1), process(64, sine(8, 0.5)),
                 key_across_close(122), key(True, 122), editor(3), editor(1), editor(1),
                 key(False, 13), editor(4), editor(4), key(True, 13), editor(2, 0x1234567),
                 key(False, 32), editor(1), key_across_close(32), editor(3)),
    # Every request from 0 to 79 once (those that need particular arguments
    # are left to their own operations), with odd indices and floats.
    'requests': seed(0, default_chunk(),
                     *[request(op, [0, 0xFFFFFFFF, 0x80000000, 7][op % 4], op * 997, op % 16)
                       for op in range(80)],
                     mains(1), process(128, sine(16, 0.5))),
    # An event list longer than the two slots the record declares.
    'events': seed(0, b'', mains(1), events('midi', 'sysex', 'midi', 'midi', 'sysex'),
                   process(16, sine(4, 0.5)), events()),
    # The largest block, an empty one and negative ones.
    'blocks': seed(0, default_chunk(),
                   sample_rate(3), mains(1), process(100000, sine(29, 0.95)),
                   process(0, [ZERO]), process(-1, [ONE]), process(-65535, [ONE]),
                   process(8192, [DEN, NDEN], double=True)),
}


def main():
    out = os.path.join(HERE, 'corpus')
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
        print('%s: %d bytes' % (name, len(data)))


if __name__ == '__main__':
    main()
