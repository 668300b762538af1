/*
 * Makes the sound files the engine tests play and reads back what the capture device recorded.
 * Tones go to the shared WAV writer, MP3 comes from the shared encoder, and the tracker module is
 * assembled byte by byte. readCapture turns a canonical WAV into mono floats; soundRuns finds loud
 * stretches, splitAtPitchChanges cuts them where the pitch changes, and partsByPitch joins
 * neighbouring pieces of one pitch into parts with their measured frequency and level.
 */
#include "tests/audio/SoundFiles.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tests/support/Encoders.h"
#include "tests/support/WavFile.h"

namespace enginetest {

namespace {

// Writes the low 16 bits of v, high byte first.
void be16(QByteArray& out, quint32 v) {
    out.append(static_cast<char>((v >> 8) & 0xFF));
    out.append(static_cast<char>(v & 0xFF));
}
// A text field of fixed width, zero-padded.
void field(QByteArray& out, const QByteArray& text, int width) {
    // Longer text is cut to width; "sine" in 22 bytes gives 4 letters and 18 zero bytes.
    out.append(text.left(width));
    out.append(QByteArray(width - static_cast<int>(std::min<qsizetype>(text.size(), width)), '\0'));
}

}  // namespace

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeToneWav(const QString& path, const Tone& tone) {
    // Frames are rounded from seconds times rate, so 59.6 s at 8000 Hz gives 476800 frames; any
    // bits value other than 8 gives 16-bit samples.
    vornacle::test::writeWav(
        path.toStdString(),
        {.rate = tone.rate,
         .channels = tone.channels,
         .encoding =
             tone.bits == 8 ? vornacle::test::WavEncoding::U8 : vornacle::test::WavEncoding::S16,
         .frequency = tone.frequency,
         .amplitude = tone.amplitude,
         .rightInverted = false,
         .frames = static_cast<std::size_t>(std::llround(tone.seconds * tone.rate))});
}

void encodeMp3(const QString& wav, const QString& mp3) {
    if (!vornacle::test::encodeMp3(wav.toStdString(), mp3.toStdString(), "-b 128"))
        throw std::runtime_error("lame failed on " + wav.toStdString());
}

// ProTracker "M.K.": title[20]; 31 sample records of name[22], length in words
// (big-endian), finetune, volume, loop start and loop length in words; song
// length, restart byte, order table[128], "M.K."; one pattern of 64 rows x 4
// channels x 4 bytes (sample high nibble | period high bits, period low byte,
// sample low nibble << 4 | effect, parameter); then the sample data.
void writeSineMod(const QString& path, const QString& name, int rows) {
    constexpr int kCycleBytes = 32;
    constexpr int kPeriod = 428;
    QByteArray m;
    field(m, name.toLatin1(), 20);
    for (int s = 0; s < 31; ++s) {
        // Only the first of the 31 records holds a sample; the empty ones get a loop length of 1
        // word.
        const bool used = s == 0;
        field(m, used ? QByteArray("sine") : QByteArray(), 22);
        // Lengths count 2-byte words, so the 32-byte cycle is 16 words, looped whole.
        be16(m, used ? kCycleBytes / 2 : 0);         // length in words
        m.append('\0');                              // finetune
        m.append(static_cast<char>(used ? 64 : 0));  // volume
        be16(m, 0);                                  // loop start
        be16(m, used ? kCycleBytes / 2 : 1);         // loop length (1: no loop)
    }
    m.append('\1');                    // song length: one order
    m.append(static_cast<char>(127));  // restart byte
    m.append(QByteArray(128, '\0'));   // order table: pattern 0
    m.append("M.K.");
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            // With rows 10, notes start on rows 0, 4 and 8.
            const bool note = ch == 0 && row % 4 == 0 && row < rows;  // a few retriggered notes
            // With rows 64 no break is written and the whole pattern plays.
            const bool patternBreak = ch == 1 && row == rows - 1 && rows < 64;
            const int period = note ? kPeriod : 0;
            const int sample = note ? 1 : 0;
            // Sample 1 is split across two bytes: its high nibble (0) sits beside the period's
            // high bits, its low nibble goes into the third byte; period 428 gives bytes 1 and
            // 172.
            m.append(static_cast<char>((sample & 0xF0) | (period >> 8)));
            m.append(static_cast<char>(period & 0xFF));
            m.append(static_cast<char>(((sample & 0x0F) << 4) | (patternBreak ? 0xD : 0)));
            m.append('\0');
        }
    }
    for (int i = 0; i < kCycleBytes; ++i)
        m.append(
            static_cast<char>(std::lround(100 * std::sin(2 * std::numbers::pi * i / kCycleBytes))));
    writeBytes(path, m);
}

Heard readCapture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no capture " + path.toStdString());
    const QByteArray bytes = file.readAll();
    const auto u32 = [&](qsizetype at) {
        return static_cast<quint32>(static_cast<quint8>(bytes[at])) |
               static_cast<quint32>(static_cast<quint8>(bytes[at + 1])) << 8 |
               static_cast<quint32>(static_cast<quint8>(bytes[at + 2])) << 16 |
               static_cast<quint32>(static_cast<quint8>(bytes[at + 3])) << 24;
    };
    // Only the canonical layout is read: rate at offset 24, data length at 40, samples from 44,
    // all little-endian.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(36, 4) != "data")
        throw std::runtime_error("capture is not a canonical WAV");
    Heard heard;
    heard.rate = static_cast<int>(u32(24));
    // The stated length is capped at the bytes present: a header claiming 1000 bytes with 600
    // present gives 150 frames.
    const qsizetype dataBytes = std::min<qsizetype>(u32(40), bytes.size() - 44);
    const auto* pcm = reinterpret_cast<const uchar*>(bytes.constData() + 44);
    const auto sample = [&](qsizetype i) {
        return static_cast<qint16>(pcm[2 * i] | pcm[2 * i + 1] << 8) / 32768.0f;
    };
    // Four bytes per frame, a left and a right 16-bit sample, averaged into one.
    heard.mono.resize(static_cast<std::size_t>(dataBytes / 4));
    for (std::size_t f = 0; f < heard.mono.size(); ++f) {
        const auto i = static_cast<qsizetype>(2 * f);
        heard.mono[f] = (sample(i) + sample(i + 1)) / 2;
    }
    return heard;
}

std::vector<SoundRun> soundRuns(const std::vector<float>& samples, float threshold,
                                std::size_t bridgeFrames) {
    std::vector<SoundRun> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) <= threshold) continue;
        // A loud sample within bridgeFrames of the last run's end extends that run across the gap:
        // with bridgeFrames 441 and a run ending at 1000, a loud sample at 1400 moves its end to
        // 1401.
        if (!runs.empty() && i - runs.back().end <= bridgeFrames)
            runs.back().end = i + 1;
        else
            runs.push_back({i, i + 1});
    }
    return runs;
}

namespace {

std::size_t nearestPitch(double hz, const std::vector<double>& frequencies) {
    std::size_t pitch = 0;
    for (std::size_t i = 1; i < frequencies.size(); ++i)
        if (std::fabs(std::log(hz / frequencies[i])) < std::fabs(std::log(hz / frequencies[pitch])))
            pitch = i;
    return pitch;
}

// A run of sound cut where its pitch changes for good, so that tracks which
// follow each other without silence between them are still told apart. Each
// 20 ms window takes the pitch most of its neighbours (two either side) have,
// so the window where one track meets the next does not count as a change.
std::vector<SoundRun> splitAtPitchChanges(const Heard& heard, const SoundRun& run,
                                          const std::vector<double>& frequencies) {
    // 20 ms windows, 882 frames at 44100 Hz; a shorter tail is not measured, and a run shorter
    // than one window stays whole.
    const std::size_t window = static_cast<std::size_t>(heard.rate) / 50;
    std::vector<std::size_t> raw;
    for (std::size_t at = run.begin; at + window <= run.end; at += window)
        raw.push_back(
            nearestPitch(zeroCrossingHz(heard.mono, at, at + window, heard.rate), frequencies));
    const auto smoothed = [&](std::size_t i) {
        std::vector<std::size_t> votes(frequencies.size(), 0);
        // Votes span windows i-2 to i+2, clipped to raw; on a tie max_element keeps the lowest
        // pitch index.
        for (std::size_t j = i >= 2 ? i - 2 : 0; j <= i + 2 && j < raw.size(); ++j) ++votes[raw[j]];
        return static_cast<std::size_t>(std::max_element(votes.begin(), votes.end()) -
                                        votes.begin());
    };
    std::vector<SoundRun> pieces{{run.begin, run.end}};
    for (std::size_t i = 1; i < raw.size(); ++i) {
        if (smoothed(i) == smoothed(i - 1)) continue;
        const std::size_t cut = run.begin + i * window;
        pieces.back().end = cut;
        pieces.push_back({cut, run.end});
    }
    return pieces;
}

}  // namespace

std::vector<HeardPart> partsByPitch(const Heard& heard, const std::vector<double>& frequencies) {
    std::vector<HeardPart> parts;
    std::size_t longest = 0;
    std::vector<SoundRun> runs;
    // Threshold 0.01; gaps up to 10 ms, 441 frames at 44100 Hz, are bridged.
    for (const SoundRun& run : soundRuns(heard.mono, 0.01f, heard.rate / 100))
        for (const SoundRun& piece : splitAtPitchChanges(heard, run, frequencies))
            runs.push_back(piece);
    for (const SoundRun& run : runs) {
        const std::size_t length = run.end - run.begin;
        const std::size_t pitch =
            nearestPitch(zeroCrossingHz(heard.mono, run.begin, run.end, heard.rate), frequencies);
        // A piece of the same pitch as the part before joins it even across silence; a new pitch
        // starts a new part and resets the longest piece.
        if (parts.empty() || parts.back().pitch != pitch) {
            parts.push_back({.pitch = pitch, .begin = run.begin});
            longest = 0;
        }
        HeardPart& part = parts.back();
        part.end = run.end;
        ++part.pieces;
        // Only sounding lengths are summed, so gaps inside the part are left out though end spans
        // them.
        part.soundingSeconds += heard.seconds(length);
        if (length > longest) {
            longest = length;
            // Trims a quarter of the piece or 0.1 s, whichever is less: a 44100-frame piece at
            // 44100 Hz is measured over frames 4410 to 39690.
            const std::size_t edge = std::min<std::size_t>(length / 4, heard.rate / 10);
            part.frequency =
                zeroCrossingHz(heard.mono, run.begin + edge, run.end - edge, heard.rate);
            part.rms = rms(heard.mono, run.begin + edge, run.end - edge);
        }
    }
    return parts;
}

double rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

double zeroCrossingHz(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                      int rate) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return end > begin ? crossings * static_cast<double>(rate) / static_cast<double>(end - begin)
                       : 0.0;
}

std::size_t firstAbove(const std::vector<float>& samples, float threshold, std::size_t from) {
    for (std::size_t i = from; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return i;
    // A start at or past the end also gives npos.
    return npos;
}

}  // namespace enginetest
