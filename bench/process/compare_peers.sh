#!/usr/bin/env bash
# Times Lumo and two peer limiters that Debian ships (LSP's limiter stereo and
# ZaMaximX2) through our own host on one stereo WAV, in one run, and prints
# each one's wall time as a multiple of real time. The pass-through plug-in of
# the host tests gives the host's own cost (file reading and writing), which
# the net figures leave out.
#
#   bench/process/compare_peers.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR defaults to build/linux (the linux preset); SECONDS of audio at
# 44.1 kHz default to 60. Each plug-in runs 3 times; the fastest run counts.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/linux}
seconds=${2:-60}
host=$build/tools/host/lumo-host
lumo=$build/output.so
passthrough=$build/tests/host/passthrough.so
lsp=$(dpkg -L lsp-plugins-vst 2>/dev/null | grep -E '/limiter-stereo\.so$' | head -1 || true)
zam=$(dpkg -L zam-plugins 2>/dev/null | grep -E '/ZaMaximX2-vst\.so$' | head -1 || true)

for f in "$host" "$lumo" "$passthrough"; do
  [ -f "$f" ] || { echo "missing $f (build the linux preset first)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
signal=$work/signal.wav

# Two tones under a slow swell with a little noise, 16-bit stereo.
python3 - "$signal" "$seconds" <<'PY'
import math, random, struct, sys, wave
path, seconds = sys.argv[1], float(sys.argv[2])
rate = 44100
random.seed(1)
frames = bytearray()
for i in range(int(rate * seconds)):
    swell = 0.5 + 0.4 * math.sin(i * 0.0003)
    left = swell * (0.6 * math.sin(i * 0.031) + 0.05 * (2 * random.random() - 1))
    right = swell * (0.5 * math.sin(i * 0.047 + 1.0) + 0.05 * (2 * random.random() - 1))
    frames += struct.pack('<hh', int(left * 32767), int(right * 32767))
with wave.open(path, 'wb') as w:
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(bytes(frames))
PY

# Every stage of Lumo on: mid/side, noise floor, tracker, tone, AutoEQ, slow
# averaging, loudness (parameter indices as the host numbers them).
every_stage="--param 0=1 --param 1=1 --param 4=1 --param 5=1 --param 7=1 --param 13=1 --param 17=1"

python3 - "$host" "$signal" "$work/out.wav" "$seconds" \
  "host alone (pass-through)|$passthrough" \
  "Lumo, defaults|$lumo" \
  "Lumo, every stage on|$lumo $every_stage" \
  "LSP limiter stereo|$lsp" \
  "ZaMaximX2|$zam" <<'PY'
import subprocess, sys, time
host, signal, out, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
rows = []
for spec in sys.argv[5:]:
    name, command = spec.split('|', 1)
    args = command.split()
    if not args:
        print(f'{name:28s} not installed')
        continue
    best = None
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run([host, 'process', args[0], signal, out] + args[1:], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        t = time.perf_counter() - start
        best = t if best is None else min(best, t)
    rows.append((name, best))
base = rows[0][1]
print(f'{seconds:g} s of stereo audio at 44.1 kHz, one core, fastest of 3 runs')
print(f'{"":28s} {"wall s":>8s} {"x real time":>12s} {"net x real time":>16s}')
for name, t in rows:
    net = seconds / (t - base) if t > base else float('inf')
    print(f'{name:28s} {t:8.3f} {seconds / t:12.1f} {net if name != rows[0][0] else float("nan"):16.1f}')
PY
