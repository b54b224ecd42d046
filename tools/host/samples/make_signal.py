#!/usr/bin/env python3
"""Writes the host's demo signal: 3 s of stereo 16-bit 44.1 kHz WAV, a tone
and noise mix that starts quiet and steps up 18 dB halfway, so that a level
processor has something to do. Deterministic: the same file every run."""
import math
import random
import struct
import sys
import wave

RATE = 44100
SECONDS = 3


def main(path):
    rng = random.Random(6248)
    frames = bytearray()
    noise = 0.0
    for i in range(RATE * SECONDS):
        t = i / RATE
        gain = 0.0316 if t < SECONDS / 2 else 0.25  # -30 dB, then -12 dB
        noise = 0.95 * noise + 0.05 * rng.uniform(-1.0, 1.0)  # soft, low-passed noise
        left = gain * (math.sin(2 * math.pi * 220.0 * t) + 0.8 * noise)
        right = gain * (math.sin(2 * math.pi * 330.0 * t) - 0.8 * noise)
        for v in (left, right):
            frames += struct.pack('<h', max(-32768, min(32767, round(v * 32768))))
    with wave.open(path, 'wb') as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tone_noise.wav')
