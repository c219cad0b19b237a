#!/usr/bin/env python3
"""Check the rendered game audio against its targets (lib/targets.py).

Usage: check_levels.py [AUDIO_DIR]     (default: content/audio of this repo)

For every clip of the table it decodes the .ogg (libvorbis) and checks: 44.1 kHz, the
channel count, the duration range, true peak (ffmpeg ebur128) at most -1 dBTP,
loudness within tolerance of the target, no DC offset, silent ends for one-shot
sounds, and for loops a seamless join (no jump at the wrap, no level step, no
dropout). It also checks that clips.json maps exactly the table's names to
existing files. Prints one line per file; exits 1 if anything is off.
"""
import json
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'lib'))
import sndlib  # noqa: E402
import targets  # noqa: E402


def rms_db(x):
    if not x:
        return -math.inf
    ms = sum(v * v for v in x) / len(x)
    return 10 * math.log10(ms) if ms > 0 else -math.inf


def seam_problems(ch, sr):
    """Problems at the wrap of a loop channel (last sample -> first sample)."""
    problems = []
    w = int(0.01 * sr)
    z = list(ch[-w:]) + list(ch[:w])
    d = [z[i + 1] - z[i] for i in range(len(z) - 1)]
    seam = abs(d[w - 1])
    others = d[:w - 1] + d[w:]
    ref = math.sqrt(sum(v * v for v in others) / len(others))
    biggest = max(abs(v) for v in others)
    if seam > max(4 * ref, 1.5 * biggest) + 1e-4:
        problems.append('click at the loop join (jump %.4f, local step rms %.4f)' % (seam, ref))
    blk = int(0.05 * sr)
    levels = [rms_db(ch[k:k + blk]) for k in range(0, len(ch) - blk + 1, blk)]
    for k, level in enumerate(levels):
        if level < -60:
            problems.append('dropout (%.0f dBFS) at %.2f s inside the loop' % (level, k * blk / sr))
            break
    typical = sorted(levels)[len(levels) // 2]
    for where, level in (('start', rms_db(ch[:blk])), ('end', rms_db(ch[-blk:]))):
        if level < typical - 20:
            problems.append('loop %s fades (%.1f dB against a typical %.1f dB): gap at the join'
                            % (where, level, typical))
    return problems


def check_file(name, path, spec):
    """Return (measurements dict, list of problems) for one clip."""
    if path.endswith('.ogg'):
        with tempfile.TemporaryDirectory() as tmp:
            return check_file(name, sndlib.vorbis_to_wav(path, os.path.join(tmp, 'd.wav')), spec)
    problems = []
    sr, chans = sndlib.decode(path)
    n = len(chans[0])
    dur = n / sr
    info = {'duration': dur}
    if sr != 44100:
        problems.append('sample rate %d, not 44100' % sr)
    if len(chans) != spec['channels']:
        problems.append('%d channels, expected %d' % (len(chans), spec['channels']))
    lo, hi = spec['duration']
    if not lo <= dur <= hi:
        problems.append('duration %.3f s outside %.2f-%.2f s' % (dur, lo, hi))
    integrated, true_peak = sndlib.ffmpeg_ebur128(path)
    info['true_peak'] = true_peak
    if true_peak > targets.TRUE_PEAK_MAX:
        problems.append('true peak %.2f dBTP above %.1f' % (true_peak, targets.TRUE_PEAK_MAX))
    if spec['kind'] == 'music':
        loudness = integrated
    else:
        loudness = sndlib.gated_loudness(chans, sr, block=0.1)
    info['loudness'] = loudness
    if not abs(loudness - spec['target']) <= targets.LOUDNESS_TOLERANCE:
        problems.append('loudness %.1f LUFS, target %.1f +/- %.1f'
                        % (loudness, spec['target'], targets.LOUDNESS_TOLERANCE))
    for c, ch in enumerate(chans):
        dc = sum(ch) / n
        if abs(dc) > 0.002:
            problems.append('DC offset %.4f on channel %d' % (dc, c))
        if spec['loop']:
            problems += ['channel %d: %s' % (c, p) for p in seam_problems(ch, sr)]
        else:
            if abs(ch[0]) > 0.01 or abs(ch[-1]) > 0.01:
                problems.append('one-shot does not start and end at silence '
                                '(first %.3f, last %.3f)' % (ch[0], ch[-1]))
    return info, problems


def check_dir(audio_dir):
    """Return (report lines, list of (name, problem))."""
    lines, failures = [], []
    table_path = os.path.join(audio_dir, 'clips.json')
    try:
        with open(table_path, encoding='utf-8') as f:
            table = json.load(f)
    except (OSError, ValueError) as e:
        return lines, [('clips.json', 'unreadable: %s' % e)]
    if not isinstance(table, dict):
        return lines, [('clips.json', 'not a JSON object')]
    if set(table) != set(targets.CLIPS):
        missing = sorted(set(targets.CLIPS) - set(table))
        extra = sorted(set(table) - set(targets.CLIPS))
        failures.append(('clips.json', 'missing %s, unexpected %s' % (missing, extra)))
    known = set()
    for name, spec in targets.CLIPS.items():
        rel = table.get(name, targets.file_name(name))
        known.add(rel)
        path = os.path.join(audio_dir, rel)
        if not os.path.isfile(path):
            failures.append((name, 'file %s missing' % rel))
            continue
        info, problems = check_file(name, path, spec)
        lines.append('%-7s %6.2f s  %6.1f LUFS (target %5.1f)  peak %6.1f dBTP  %s'
                     % (name, info['duration'], info['loudness'], spec['target'],
                        info['true_peak'], 'ok' if not problems else 'FAIL'))
        failures += [(name, p) for p in problems]
    strays = sorted(f for f in os.listdir(audio_dir) if f.endswith('.ogg') and f not in known)
    for f in strays:
        failures.append((f, 'not in the clip table'))
    return lines, failures


def main(argv):
    audio_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, '..', '..', 'content', 'audio')
    lines, failures = check_dir(audio_dir)
    for line in lines:
        print(line)
    for name, problem in failures:
        print('FAIL %s: %s' % (name, problem))
    if failures:
        print('level check: %d problem(s)' % len(failures))
        return 1
    print('level check: all %d clips on target' % len(lines))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
