#!/usr/bin/env python3
"""Lumo in a real host: Ardour (Debian's ardour package, version 7).

usage: realhost_checks.py scan PLUGIN WORKDIR
       realhost_checks.py session PLUGIN WORKDIR
  scan     Ardour's VST scanner indexes the library: unique ID 6248, 2 inputs,
           2 outputs, an editor, replacing processing.
  session  Ardour's headless Lua tool makes a session on its dummy engine, adds
           a stereo track with Lumo as a Linux VST, sets a parameter, runs
           audio through it, saves; a second process reloads the session and
           finds the parameter again, restored from the plug-in's own state
           chunk (the session file holds that chunk and no parameter values).
Everything Ardour writes stays in WORKDIR (its cache and configuration too).
Exit 77 means skipped: no Ardour here."""
import base64
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

SKIP = 77
ARDOUR_LIB = '/usr/lib/ardour7'
SCANNER = os.path.join(ARDOUR_LIB, 'ardour-vst-scanner')
LUA_TOOL = 'ardour7-lua'
NAME = 'MORVANIX - Lumo - (20161210)'
CEILING_DB = 20 * (-1.0 / 60) * 0.3010299956639812  # 2^(-1/60) in dB, about -0.1
HERE = os.path.dirname(os.path.abspath(__file__))

# The parameter the session sets: "Velocity slow-fast" (slider 3, 1 to 10 in
# steps of 0.001); 0.37 of its range is 4.33.
PARAM_INDEX, PARAM_VALUE, SLIDER, SLIDER_VALUE = 2, 0.37, 3, 4.33


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def environment(work):
    env = dict(os.environ)
    for key, sub in (('HOME', 'home'), ('XDG_CACHE_HOME', 'cache'), ('XDG_CONFIG_HOME', 'config')):
        env[key] = os.path.join(work, sub)
        os.makedirs(env[key], exist_ok=True)
    env['LXVST_PATH'] = env['VST_PATH'] = os.path.join(work, 'vst')
    env['LD_LIBRARY_PATH'] = ARDOUR_LIB + (':' + env['LD_LIBRARY_PATH'] if env.get('LD_LIBRARY_PATH') else '')
    env.pop('DISPLAY', None)  # headless, as a render server runs it
    return env


def run(command, env, timeout):
    try:
        result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        fail('%s did not finish in %d s:\n%s' % (' '.join(command), timeout,
                                                 (e.output or b'').decode(errors='replace')))
    text = result.stdout.decode(errors='replace')
    if result.returncode != 0:
        fail('%s exited %d:\n%s' % (' '.join(command), result.returncode, text))
    return text


def prepare(plugin, work):
    """The plug-in alone in the folder Ardour is pointed at, and a fresh index of it."""
    if not os.path.exists(SCANNER) or not shutil.which(LUA_TOOL):
        print('Ardour 7 is not installed')
        sys.exit(SKIP)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, 'vst'))
    link = os.path.join(work, 'vst', os.path.basename(plugin))
    os.symlink(os.path.abspath(plugin), link)
    env = environment(work)
    log = run([SCANNER, '-f', '-v', link], env, 120)
    entries = glob.glob(os.path.join(env['XDG_CACHE_HOME'], 'ardour7', 'vst', '*.v2i'))
    if len(entries) != 1:
        fail('the scanner left %d index files:\n%s' % (len(entries), log))
    info = ET.parse(entries[0]).getroot().find('VST2Info')
    if info is None:
        fail('the index holds no plug-in:\n%s' % log)
    return env, info.attrib


def check_scan(plugin, work):
    _, info = prepare(plugin, work)
    expect = {'id': '6248', 'name': NAME, 'creator': 'MORVANIX', 'n_inputs': '2', 'n_outputs': '2',
              'is_instrument': '0', 'can_process_replace': '1', 'has_editor': '1'}
    for key, value in expect.items():
        if info.get(key) != value:
            fail('scanner: %s is %r, expected %r (%r)' % (key, info.get(key), value, info))
    print('scan: "%s" by %s, id %s, %s in, %s out, editor' % (
        info['name'], info['creator'], info['id'], info['n_inputs'], info['n_outputs']))


def results(text):
    found = {}
    for line in text.splitlines():
        m = re.match(r'result (\S+) (.*)$', line)
        if m:
            found[m.group(1)] = m.group(2).split()[0] if m.group(2) else ''
    return found


def saved_chunk(session_file):
    """The plug-in's state chunk in the saved session, as floats."""
    root = ET.parse(session_file).getroot()
    for proc in root.iter('Processor'):
        if proc.get('type') == 'lxvst' and proc.get('unique-id') == '6248':
            chunk = proc.find('lxvst/chunk')
            if chunk is None or not (chunk.text or '').strip():
                fail('the saved Lumo insert holds no state chunk')
            data = base64.b64decode(chunk.text.strip())
            return struct.unpack('<%df' % (len(data) // 4), data[:len(data) // 4 * 4]), len(data)
    fail('the saved session has no Lumo insert')


def check_session(plugin, work):
    env, _ = prepare(plugin, work)
    script = os.path.join(HERE, 'ardour_session.lua')
    folder, name = os.path.join(work, 'session'), 'lumo'

    made = results(run([LUA_TOOL, script, 'create', folder, name, NAME, str(PARAM_INDEX),
                        str(PARAM_VALUE), '2'], env, 300))
    if made.get('save') != '0' or made.get('closed') != '1':
        fail('the session was not saved and closed: %r' % made)
    peak = float(made['peak_db'])
    # A sine on the inputs came through the insert and stays under its ceiling.
    if not -60.0 < peak <= CEILING_DB + 0.01:
        fail('track output peaked at %.2f dB' % peak)
    # The stereo-link display only the per-sample section writes: audio ran.
    if float(made['param11']) != 1.0:
        fail('the plug-in processed no audio (link display %s)' % made['param11'])
    if abs(float(made['param%d' % PARAM_INDEX]) - PARAM_VALUE) > 1e-6:
        fail('the parameter reads %s after being set to %s' % (made['param%d' % PARAM_INDEX], PARAM_VALUE))

    chunk, size = saved_chunk(os.path.join(folder, name + '.ardour'))
    if size != 260 or chunk[0] != -1000.0:
        fail('saved chunk: %d bytes, first value %r' % (size, chunk[0]))
    if abs(chunk[SLIDER] - SLIDER_VALUE) > 1e-4:
        fail('saved chunk holds %r for slider %d, expected %r' % (chunk[SLIDER], SLIDER, SLIDER_VALUE))

    log = run([LUA_TOOL, script, 'reload', folder, name], env, 300)
    back = results(log)
    if back.get('reloaded') is None or back.get('closed') != '1':
        fail('the session did not reload:\n%s' % log)
    restored = float(back['param%d' % PARAM_INDEX])
    if abs(restored - PARAM_VALUE) > 1e-6:
        fail('after reloading, the parameter reads %r, expected %r' % (restored, PARAM_VALUE))
    if 'non-automatable' in log:
        fail('Ardour takes parameters as not automatable:\n%s' % log)
    print('session: Lumo inserted, audio peaked at %.2f dB, %d-byte chunk saved, parameter %d '
          'restored as %.6f' % (peak, size, PARAM_INDEX, restored))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ('scan', 'session'):
        print(__doc__)
        sys.exit(2)
    {'scan': check_scan, 'session': check_session}[sys.argv[1]](sys.argv[2], sys.argv[3])


if __name__ == '__main__':
    main()
