"""Small shared helpers for the audio tools (python3 standard library only).

Signals are lists (or arrays) of floats, one per channel, at 44.1 kHz.
"""
import math
import struct
import subprocess
from array import array

SR = 44100


# ---------------------------------------------------------------- file I/O

def write_wav(path, chans, sr=SR):
    """Write channels (list of equal-length float sequences) as 32-bit float WAV."""
    nch = len(chans)
    n = len(chans[0])
    inter = array('f', [0.0]) * (n * nch)
    for c, ch in enumerate(chans):
        inter[c::nch] = array('f', ch)
    data = inter.tobytes()
    if struct.pack('=h', 1) != struct.pack('<h', 1):  # big-endian host
        swapped = array('f', inter)
        swapped.byteswap()
        data = swapped.tobytes()
    fmt = struct.pack('<HHIIHHH', 3, nch, sr, sr * 4 * nch, 4 * nch, 32, 0)
    with open(path, 'wb') as f:
        f.write(b'RIFF')
        f.write(struct.pack('<I', 4 + 8 + len(fmt) + 8 + len(data)))
        f.write(b'WAVE')
        f.write(b'fmt ' + struct.pack('<I', len(fmt)) + fmt)
        f.write(b'data' + struct.pack('<I', len(data)) + data)


def read_raw_float(path, nch=2):
    """Read interleaved little-endian float32 samples, split into channels."""
    a = array('f')
    with open(path, 'rb') as f:
        a.frombytes(f.read())
    if struct.pack('=h', 1) != struct.pack('<h', 1):
        a.byteswap()
    return [a[c::nch] for c in range(nch)]


def vorbis_to_wav(path, out):
    """Decode an Ogg Vorbis file with libvorbis (oggdec) into a 16-bit WAV.

    libvorbis honours the stream's granule positions, so the length is exact to
    the sample, as in the game's decoder; ffmpeg's own Vorbis decoder can be off
    by a block on short files, so it is not used to decode .ogg files."""
    subprocess.run(['oggdec', '-Q', '-o', out, path], check=True)
    return out


def decode(path):
    """Decode any audio file through ffmpeg into (sample_rate, channels)."""
    probe = subprocess.run(
        ['ffprobe', '-v', 'error', '-select_streams', 'a:0', '-show_entries',
         'stream=sample_rate,channels', '-of', 'csv=p=0', path],
        check=True, capture_output=True, text=True).stdout.strip().split(',')
    sr, nch = int(probe[0]), int(probe[1])
    raw = subprocess.run(
        ['ffmpeg', '-v', 'error', '-i', path, '-f', 'f32le', '-acodec', 'pcm_f32le', '-'],
        check=True, capture_output=True).stdout
    a = array('f')
    a.frombytes(raw)
    if struct.pack('=h', 1) != struct.pack('<h', 1):
        a.byteswap()
    return sr, [a[c::nch] for c in range(nch)]


# ---------------------------------------------------------------- metering

def _biquad(x, b0, b1, b2, a1, a2):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_weight(x, sr=SR):
    """ITU-R BS.1770 K-weighting (shelf + high-pass) for any sample rate."""
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / sr)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    y = _biquad(x, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / sr)
    a0 = 1 + k / q + k * k
    return _biquad(y, 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def gated_loudness(chans, sr=SR, block=0.4, overlap=0.75):
    """Gated loudness in LUFS after BS.1770 (absolute gate -70, relative -10).

    With block=0.4 this is the integrated loudness of the standard. Effects are
    mostly shorter than one such block, so they are measured with block=0.1:
    the same gating over 100 ms blocks, i.e. the loudness while the sound is
    actually sounding. A signal shorter than one block is padded with silence.
    """
    n = max(len(chans[0]), int(round(block * sr)))
    weighted = []
    for ch in chans:
        kw = k_weight(list(ch) + [0.0] * (n - len(ch)), sr)
        sq = [0.0] * (n + 1)
        acc = 0.0
        for i, v in enumerate(kw):
            acc += v * v
            sq[i + 1] = acc
        weighted.append(sq)
    bl = int(round(block * sr))
    hop = max(1, int(round(bl * (1 - overlap))))
    blocks = []
    start = 0
    while start + bl <= n:
        z = sum((sq[start + bl] - sq[start]) / bl for sq in weighted)
        blocks.append(z)
        start += hop
    def lufs(z):
        return -0.691 + 10 * math.log10(z) if z > 0 else -math.inf
    above = [z for z in blocks if lufs(z) > -70]
    if not above:
        return -math.inf
    rel = lufs(sum(above) / len(above)) - 10
    gated = [z for z in above if lufs(z) > rel]
    return lufs(sum(gated) / len(gated))


def sample_peak_db(chans):
    p = max(max(abs(v) for v in ch) for ch in chans)
    return 20 * math.log10(p) if p > 0 else -math.inf


def ffmpeg_ebur128(path):
    """Integrated loudness (LUFS) and true peak (dBTP) as measured by ffmpeg."""
    out = subprocess.run(
        ['ffmpeg', '-nostats', '-hide_banner', '-i', path, '-af',
         'ebur128=peak=true', '-f', 'null', '-'],
        check=True, capture_output=True, text=True).stderr
    summary = out[out.rindex('Summary:'):]
    integrated = peak = None
    for line in summary.splitlines():
        line = line.strip()
        if line.startswith('I:'):
            integrated = float(line.split()[1])
        elif line.startswith('Peak:'):
            v = line.split()[1]
            peak = -math.inf if v == '-inf' else float(v)
    return integrated, peak
