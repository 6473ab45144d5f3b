"""What a listener hears of a synthetic voice beyond its words, measured on the voice as
built (numpy, deterministic):

- its timbre: the mean MFCCs of its speech frames (c1..c12; c0, the loudness, left out,
  and no pitch), by which the report's nearest-centroid classifier tells the speakers
  apart;
- its vocal tract: the median first and second formants (LPC) over the voiced frames;
- its buzz: how periodic the 4-7.5 kHz band is at the pitch lag over the voiced frames
  (a pulse excitation repeats there exactly, natural speech about 0.16),

and the post-process that takes the buzz out: in voiced frames part of the high band is
replaced by noise under the same envelope, as in a mixed excitation."""

import wave

try:
    import numpy as np
except ModuleNotFoundError:
    raise SystemExit("build_assets: the voice measures need numpy: install python3-numpy "
                     "(tools/packages.txt) and run the build with the Python that has it")

# Analysis rate: the band of the buzz measure fits under its Nyquist frequency.
RATE = 16000
# hts_engine's frames are 5 ms.
FRAME_SECONDS = 0.005
BUZZ_BAND = (4000.0, 7500.0)
# The periodicity is measured over windows of this length around each voiced frame.
BUZZ_WINDOW = 0.03
MFCC_COUNT, MEL_BANDS = 12, 26
# No formant lies under this many times the pitch (what does is the source's harmonics).
FORMANT_FLOOR = 1.3
# Frames within this many dB of the loudest count as speech for the timbre.
SPEECH_RANGE = 35.0
# The bands whose periodic part is traded for noise, and how long the envelope that
# shapes the noise is smoothed: past the longest pitch period, so the noise does not
# take on the pulses' rhythm.
NOISE_BANDS, NOISE_EDGE = (4000.0, 4800.0, 5700.0, 6700.0, 8000.0, 10000.0, 12500.0), 400.0
ENVELOPE_SECONDS = 0.012


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit PCM")
        rate, channels = w.getframerate(), w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return rate, data.reshape(-1, channels).mean(axis=1)


def write_wav(path, rate, samples):
    pcm = np.clip(np.round(samples * 32768.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_lf0(path):
    """Pitch per 5 ms frame in Hz, 0 where unvoiced."""
    values = np.fromfile(path, dtype="<f4").astype(np.float64)
    return np.where(values > -1e9, np.exp(np.maximum(values, -50.0)), 0.0)


def fast_length(n):
    """A length at least n that the FFT takes quickly (a power of two)."""
    return 1 << max(0, int(n - 1).bit_length())


def band_gain(n, rate, low, high, edge):
    freqs = np.fft.rfftfreq(n, 1.0 / rate)
    ramp = np.clip((freqs - (low - edge / 2)) / edge, 0, 1) * np.clip(((high + edge / 2) - freqs) / edge, 0, 1)
    return 0.5 - 0.5 * np.cos(np.pi * ramp)


def band(samples, rate, low, high, edge=200.0, spectrum=None):
    """The samples between low and high Hz (raised-cosine edges of `edge` Hz), by FFT;
    `spectrum` is their rfft when already at hand."""
    n = fast_length(len(samples))
    spectrum = np.fft.rfft(samples, n) if spectrum is None else spectrum
    return np.fft.irfft(spectrum * band_gain(n, rate, low, high, edge), n)[:len(samples)]


def smooth(values, width):
    """A Hann-weighted moving average of `width` samples (by FFT: the widths are long)."""
    width = max(1, int(width))
    kernel = np.hanning(width + 2)[1:-1]
    kernel /= kernel.sum()
    n = fast_length(len(values) + width)
    full = np.fft.irfft(np.fft.rfft(values, n) * np.fft.rfft(kernel, n), n)
    start = (width - 1) // 2
    return full[start:start + len(values)]


def frame_values(per_frame, frame, n):
    """A per-frame series (`frame` samples each) held over the samples."""
    index = np.minimum((np.arange(n) / frame).astype(int), len(per_frame) - 1)
    return per_frame[index] if len(per_frame) else np.zeros(n)


def unbuzz(samples, rate, pitch, frame, share, seed):
    """Replaces `share` of the high band's energy in voiced frames by noise under the same
    smoothed envelope, band by band so that its spectral shape stays. `pitch` is per frame
    of `frame` samples (0 unvoiced); the noise is seeded."""
    if share <= 0 or not len(samples):
        return samples
    rng = np.random.default_rng(seed)
    voiced = np.clip(smooth(frame_values((pitch > 0).astype(np.float64), frame, len(samples)), 0.01 * rate), 0, 1)
    # Equal power: the band keeps its level while its periodic part gives way.
    keep, add = np.sqrt(1.0 - share * voiced), np.sqrt(share * voiced)
    edges = [e for e in NOISE_BANDS if e < rate / 2 - NOISE_EDGE] + [rate / 2 - 100]
    out = samples.copy()
    n = fast_length(len(samples))
    spectrum = np.fft.rfft(samples, n)
    white = rng.standard_normal(len(samples))
    white_spectrum = np.fft.rfft(white, n)
    for low, high in zip(edges, edges[1:]):
        part = band(samples, rate, low, high, NOISE_EDGE, spectrum)
        envelope = np.sqrt(np.maximum(smooth(part * part, ENVELOPE_SECONDS * rate), 0.0))
        noise = band(white, rate, low, high, NOISE_EDGE, white_spectrum)
        noise /= np.sqrt(np.mean(noise * noise)) or 1.0
        out += (keep - 1.0) * part + add * envelope * noise
    return out


def resample(samples, rate, to):
    if rate == to:
        return samples
    n = int(round(len(samples) * to / rate))
    spectrum = np.fft.rfft(samples)
    keep = min(len(spectrum), n // 2 + 1)
    out = np.zeros(n // 2 + 1, dtype=complex)
    out[:keep] = spectrum[:keep]
    return np.fft.irfft(out, n) * (n / len(samples))


def frames(samples, length, hop):
    count = max(0, 1 + (len(samples) - length) // hop)
    index = np.arange(length)[None, :] + hop * np.arange(count)[:, None]
    return samples[index] if count else np.zeros((0, length))


def mel_filters(rate, nfft):
    def mel(f):
        return 2595.0 * np.log10(1.0 + f / 700.0)

    edges = 700.0 * (10 ** (np.linspace(mel(0), mel(rate / 2), MEL_BANDS + 2) / 2595.0) - 1.0)
    freqs = np.fft.rfftfreq(nfft, 1.0 / rate)
    filters = np.zeros((MEL_BANDS, len(freqs)))
    for i in range(MEL_BANDS):
        lo, mid, hi = edges[i:i + 3]
        filters[i] = np.maximum(0, np.minimum((freqs - lo) / (mid - lo), (hi - freqs) / (hi - mid)))
    return filters


def mfcc_mean(x):
    """Mean c1..c12 over the speech frames (25 ms every 10 ms)."""
    length, hop, nfft = int(0.025 * RATE), int(0.010 * RATE), 512
    f = frames(np.append(x[0], x[1:] - 0.97 * x[:-1]), length, hop) * np.hamming(length)
    if not len(f):
        return [0.0] * MFCC_COUNT
    power = np.abs(np.fft.rfft(f, nfft)) ** 2
    energy = 10 * np.log10(power.sum(axis=1) + 1e-12)
    speech = energy > energy.max() - SPEECH_RANGE
    logmel = np.log(power[speech] @ mel_filters(RATE, nfft).T + 1e-10)
    k = np.arange(MEL_BANDS)
    dct = np.cos(np.pi * np.arange(1, MFCC_COUNT + 1)[:, None] * (k[None, :] + 0.5) / MEL_BANDS)
    return list((logmel @ dct.T).mean(axis=0))


def formants(x, pitch):
    """Median F1 and F2 over the voiced frames: roots of a 14th-order LPC at 10 kHz,
    pre-emphasised from 50 Hz, narrower than 400 Hz. A root under FORMANT_FLOOR times the
    frame's pitch is the voice's source, not its tract: above about 170 Hz the LPC spends
    a root on the strong first harmonics, and taking it for F1 read a high voice's F1 near
    its pitch and its F1 as F2: 40-60 % off on vowels of known formants at 175-260 Hz,
    where the floor reads F1 within about 6 % and F2 within 2 %."""
    rate = 10000
    y = resample(x, RATE, rate)
    y = np.append(y[0], y[1:] - 0.97 * y[:-1])
    length, hop, order = int(0.025 * rate), int(FRAME_SECONDS * rate), 14
    window = np.hamming(length)
    f1s, f2s = [], []
    for i, f0 in enumerate(pitch):
        start = i * hop - length // 2
        if f0 <= 0 or start < 0 or start + length > len(y):
            continue
        seg = y[start:start + length] * window
        r = np.correlate(seg, seg, "full")[length - 1:length + order]
        if r[0] <= 1e-9:
            continue
        try:
            toeplitz = np.array([[r[abs(row - col)] for col in range(order)] for row in range(order)])
            a = np.linalg.solve(toeplitz, r[1:])
        except np.linalg.LinAlgError:
            continue
        roots = np.roots(np.concatenate(([1.0], -a)))
        roots = roots[np.imag(roots) > 0]
        freq = np.angle(roots) * rate / (2 * np.pi)
        bandwidth = -np.log(np.abs(roots)) * rate / np.pi
        found = np.sort(freq[(freq > max(200.0, FORMANT_FLOOR * f0)) & (bandwidth < 400)])
        if len(found) >= 2:
            f1s.append(found[0])
            f2s.append(found[1])
    return (float(np.median(f1s)), float(np.median(f2s))) if f1s else (0.0, 0.0)


def buzz(x, pitch):
    """Mean normalised autocorrelation of the 4-7.5 kHz band at the pitch lag (the best
    within 3 % of it) over the voiced frames."""
    b = band(x, RATE, *BUZZ_BAND)
    half = int(BUZZ_WINDOW * RATE / 2)
    values = []
    for i, f0 in enumerate(pitch):
        centre = int(i * FRAME_SECONDS * RATE)
        if f0 <= 0 or centre - half < 0:
            continue
        lag = RATE / f0
        best = None
        for t in range(int(lag * 0.97), int(np.ceil(lag * 1.03)) + 1):
            if centre + half + t > len(b):
                break
            u, v = b[centre - half:centre + half], b[centre - half + t:centre + half + t]
            norm = np.sqrt(np.dot(u, u) * np.dot(v, v))
            if norm > 1e-12:
                c = np.dot(u, v) / norm
                best = c if best is None else max(best, c)
        if best is not None:
            values.append(best)
    return float(np.mean(values)) if values else 0.0


def measure(wav, lf0, offset, speed=1.0):
    """{mfcc, f1, f2, buzz} of a voice; lf0 is hts_engine's pitch track of the audio the
    wav was cut from, `offset` seconds in, played at `speed` with frames of 5 ms/`speed`
    before (5 ms in the wav)."""
    rate, samples = read_wav(wav)
    x = resample(samples, rate, RATE)
    track = read_lf0(lf0)
    count = int(len(x) / (RATE * FRAME_SECONDS))
    index = np.round(offset / (FRAME_SECONDS * speed)).astype(int) + np.arange(count)
    pitch = np.where(index < len(track), track[np.minimum(index, len(track) - 1)], 0.0) * speed
    f1, f2 = formants(x, pitch)
    return {"mfcc": [round(v, 4) for v in mfcc_mean(x)], "f1": round(f1), "f2": round(f2),
            "buzz": round(buzz(x, pitch), 3)}
