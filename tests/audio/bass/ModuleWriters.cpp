// Tracker modules written byte by byte for the tests: one square-wave sample
// and one short pattern of notes, under a known title.
#include "tests/audio/bass/AudioFixtures.h"

namespace vornacle::test {

namespace {

void be16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back((v >> 8) & 0xFF);
    out.push_back(v & 0xFF);
}
void le16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void le32(std::vector<unsigned char>& out, uint32_t v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}
void text(std::vector<unsigned char>& out, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
}
void zeros(std::vector<unsigned char>& out, size_t n) { out.insert(out.end(), n, 0); }

constexpr int kSampleBytes = 64;  // one period of a square wave, looped
constexpr int kRows = 16;         // pattern rows played (then a pattern break)
int8_t squareSample(int i) { return i < kSampleBytes / 2 ? 96 : -96; }

}  // namespace

// ProTracker "M.K.": title[20]; 31 sample records of name[22], length/2 (BE),
// finetune, volume, loop start/2, loop length/2; song length, restart byte,
// order table[128], "M.K."; patterns of 64 rows x 4 channels x 4 bytes; sample data.
std::vector<unsigned char> makeMod(const std::string& title) {
    std::vector<unsigned char> m;
    text(m, title, 20);
    for (int s = 0; s < 31; ++s) {
        text(m, s == 0 ? "square" : "", 22);
        be16(m, s == 0 ? kSampleBytes / 2 : 0);  // length in words
        m.push_back(0);                          // finetune
        m.push_back(s == 0 ? 64 : 0);            // volume
        be16(m, 0);                              // loop start
        be16(m, s == 0 ? kSampleBytes / 2 : 1);  // loop length (1 = none)
    }
    m.push_back(1);    // song length: one order
    m.push_back(127);  // restart byte
    zeros(m, 128);     // order table: pattern 0
    text(m, "M.K.", 4);
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            const bool note = ch == 0 && row % 4 == 0 && row < kRows;
            const int period = note ? (row % 8 == 0 ? 428 : 340) : 0;  // C-2, E-2
            const int sample = note ? 1 : 0;
            const bool brk = ch == 1 && row == kRows - 1;
            m.push_back(static_cast<unsigned char>((sample & 0xF0) | (period >> 8)));
            m.push_back(static_cast<unsigned char>(period & 0xFF));
            m.push_back(static_cast<unsigned char>(((sample & 0x0F) << 4) | (brk ? 0xD : 0)));
            m.push_back(0);
        }
    }
    for (int i = 0; i < kSampleBytes; ++i) m.push_back(static_cast<unsigned char>(squareSample(i)));
    return m;
}

// FastTracker 2 XM 1.04: "Extended Module: ", name[20], 0x1A, tracker[20],
// version, header size (276), song length, restart, channels, patterns,
// instruments, flags, tempo, BPM, order table[256]; each pattern: header size
// (9), packing (0), rows, data size, unpacked 5-byte cells; each instrument:
// size (263), name[22], type, sample count, sample header size (40), key map,
// envelopes and the rest (zeros), then a 40-byte sample header and
// delta-coded 8-bit sample data.
std::vector<unsigned char> makeXm(const std::string& title) {
    std::vector<unsigned char> m;
    text(m, "Extended Module: ", 17);
    text(m, title, 20);
    m.push_back(0x1A);
    text(m, "vornacle tests", 20);
    le16(m, 0x0104);
    le32(m, 276);
    le16(m, 1);     // song length
    le16(m, 0);     // restart
    le16(m, 2);     // channels
    le16(m, 1);     // patterns
    le16(m, 1);     // instruments
    le16(m, 1);     // linear frequency table
    le16(m, 6);     // tempo
    le16(m, 125);   // BPM
    zeros(m, 256);  // order table: pattern 0

    std::vector<unsigned char> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int ch = 0; ch < 2; ++ch) {
            const bool note = ch == 0 && row % 4 == 0;
            cells.push_back(note ? (row % 8 == 0 ? 49 : 53) : 0);  // C-4, E-4
            cells.push_back(note ? 1 : 0);                         // instrument
            cells.push_back(0);                                    // volume column
            cells.push_back(0);                                    // effect
            cells.push_back(0);                                    // parameter
        }
    }
    le32(m, 9);
    m.push_back(0);
    le16(m, kRows);
    le16(m, static_cast<uint32_t>(cells.size()));
    m.insert(m.end(), cells.begin(), cells.end());

    const size_t instrumentStart = m.size();
    le32(m, 263);
    text(m, "square", 22);
    m.push_back(0);                              // type
    le16(m, 1);                                  // samples
    le32(m, 40);                                 // sample header size
    zeros(m, instrumentStart + 263 - m.size());  // key map (all sample 0), envelopes off
    le32(m, kSampleBytes);                       // length
    le32(m, 0);                                  // loop start
    le32(m, kSampleBytes);                       // loop length
    m.push_back(64);                             // volume
    m.push_back(0);                              // finetune
    m.push_back(1);                              // forward loop, 8-bit
    m.push_back(128);                            // panning
    m.push_back(0);                              // relative note
    m.push_back(0);                              // reserved
    text(m, "square", 22);
    int8_t previous = 0;
    for (int i = 0; i < kSampleBytes; ++i) {
        const int8_t v = squareSample(i);
        m.push_back(static_cast<unsigned char>(static_cast<int8_t>(v - previous)));
        previous = v;
    }
    return m;
}

namespace {

void padTo16(std::vector<unsigned char>& out) {
    while (out.size() % 16 != 0) out.push_back(0);
}

void putLe16At(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}

}  // namespace

// Scream Tracker 3 S3M: title[28], 0x1A, type 16, 2 spare, order count,
// instrument count, pattern count, flags, tracker version, sample format (2 =
// unsigned), "SCRM", global volume, speed, tempo, master volume, ultra-click,
// default-pan flag, 8 spare, special, channel settings[32]; the order list;
// parapointers (offset / 16) to instruments and patterns. Instrument: type 1,
// file name[12], data parapointer (3 bytes), length, loop start, loop end,
// volume, spare, packing, flags (1 = loop), C2 rate, 12 spare, name[28],
// "SCRS". Pattern: packed length, then 64 rows of (what, data...) ended by 0.
std::vector<unsigned char> makeS3m(const std::string& title) {
    std::vector<unsigned char> m;
    text(m, title, 28);
    m.push_back(0x1A);
    m.push_back(16);
    zeros(m, 2);
    le16(m, 2);       // orders (pattern 0, then the end marker)
    le16(m, 1);       // instruments
    le16(m, 1);       // patterns
    le16(m, 0);       // flags
    le16(m, 0x1320);  // made with ST 3.20
    le16(m, 2);       // unsigned samples
    text(m, "SCRM", 4);
    m.push_back(64);    // global volume
    m.push_back(6);     // speed
    m.push_back(125);   // tempo
    m.push_back(0xB0);  // stereo, master volume 48
    m.push_back(0);
    m.push_back(0);
    zeros(m, 8);
    le16(m, 0);
    for (int ch = 0; ch < 32; ++ch)
        m.push_back(ch < 2 ? static_cast<unsigned char>(ch * 8)
                           : 0xFF);  // left 1, right 1, rest unused
    m.push_back(0);                  // order: pattern 0
    m.push_back(255);                // end of song
    const size_t instrumentPointer = m.size();
    le16(m, 0);
    const size_t patternPointer = m.size();
    le16(m, 0);

    padTo16(m);
    putLe16At(m, instrumentPointer, static_cast<uint32_t>(m.size() / 16));
    const size_t instrument = m.size();
    m.push_back(1);
    text(m, "square.raw", 12);
    const size_t dataPointer = m.size();
    zeros(m, 3);
    le32(m, kSampleBytes);
    le32(m, 0);
    le32(m, kSampleBytes);
    m.push_back(64);
    m.push_back(0);
    m.push_back(0);
    m.push_back(1);  // looped
    le32(m, 8363);
    zeros(m, 12);
    text(m, "square", 28);
    text(m, "SCRS", 4);
    (void)instrument;

    padTo16(m);
    putLe16At(m, patternPointer, static_cast<uint32_t>(m.size() / 16));
    const size_t patternStart = m.size();
    le16(m, 0);  // packed length, patched below
    for (int row = 0; row < 64; ++row) {
        if (row < kRows && row % 4 == 0) {
            m.push_back(0x20);                        // channel 0: note and instrument
            m.push_back(row % 8 == 0 ? 0x40 : 0x44);  // C-4, E-4
            m.push_back(1);
        }
        if (row == kRows - 1) {
            m.push_back(0x80 | 1);  // channel 1: effect
            m.push_back(3);         // C: pattern break
            m.push_back(0);
        }
        m.push_back(0);
    }
    putLe16At(m, patternStart, static_cast<uint32_t>(m.size() - patternStart));

    padTo16(m);
    const auto paragraph = static_cast<uint32_t>(m.size() / 16);
    m[dataPointer] = static_cast<unsigned char>((paragraph >> 16) & 0xFF);
    putLe16At(m, dataPointer + 1, paragraph & 0xFFFF);
    for (int i = 0; i < kSampleBytes; ++i)
        m.push_back(static_cast<unsigned char>(squareSample(i) + 128));
    return m;
}

// MultiTracker MTM 1.0: "MTM", version 0x10, title[20], track count, last
// pattern, last order, comment length, sample count, attribute, beats per
// track, channel count, pan positions[32]; sample records of name[22],
// length, loop start, loop end, finetune, volume, attribute; the order
// table[128]; tracks of 64 rows x 3 bytes (note << 2 | instrument >> 4,
// instrument << 4 | effect, parameter); per pattern 32 track numbers (0 =
// empty); the comment; unsigned 8-bit sample data.
std::vector<unsigned char> makeMtm(const std::string& title) {
    std::vector<unsigned char> m;
    text(m, "MTM", 3);
    m.push_back(0x10);
    text(m, title, 20);
    le16(m, 2);      // tracks
    m.push_back(0);  // last pattern
    m.push_back(0);  // last order
    le16(m, 0);      // comment length
    m.push_back(1);  // samples
    m.push_back(0);
    m.push_back(kRows);  // beats per track: the pattern is 16 rows long
    m.push_back(2);      // channels
    for (int ch = 0; ch < 32; ++ch) m.push_back(ch % 2 == 0 ? 3 : 12);
    text(m, "square", 22);
    le32(m, kSampleBytes);
    le32(m, 0);
    le32(m, kSampleBytes);
    m.push_back(0);
    m.push_back(64);
    m.push_back(0);
    zeros(m, 128);  // orders: pattern 0
    for (int track = 0; track < 2; ++track) {
        for (int row = 0; row < 64; ++row) {
            const bool note = track == 0 && row < kRows && row % 4 == 0;
            const int pitch =
                note ? (row % 8 == 0 ? 37 : 41) : 0;  // C-4, E-4 (MTM counts from C-1)
            const int instrument = note ? 1 : 0;
            m.push_back(static_cast<unsigned char>(pitch << 2 | instrument >> 4));
            m.push_back(static_cast<unsigned char>((instrument & 0x0F) << 4));
            m.push_back(0);
        }
    }
    le16(m, 1);  // pattern 0: channel 0 plays track 1, channel 1 track 2
    le16(m, 2);
    zeros(m, 2 * 30);
    for (int i = 0; i < kSampleBytes; ++i)
        m.push_back(static_cast<unsigned char>(squareSample(i) + 128));
    return m;
}

namespace {

void putLe32At(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    putLe16At(out, at, v & 0xFFFF);
    putLe16At(out, at + 2, v >> 16);
}

}  // namespace

// Impulse Tracker IT (sample mode): "IMPM", title[26], highlight, order count,
// instrument count, sample count, pattern count, made-with and compatible
// versions, flags (1 = stereo), special, global volume, mix volume, speed,
// tempo, separation, pitch-wheel depth, message length and offset, reserved,
// channel pans[64] (bit 7 = channel off), channel volumes[64]; the orders;
// 32-bit offsets of instruments, samples and patterns. Sample header: "IMPS",
// file name[12], 0, global volume, flags (1 = data, 16 = loop), volume,
// name[26], convert (1 = signed), default pan, length, loop start, loop end,
// C5 rate, sustain loop start/end, data offset, vibrato (4 bytes). Pattern:
// packed length, rows, 4 spare, then per cell (channel + 1) | 0x80, a mask
// (1 note, 2 instrument, 8 effect) and the values; 0 ends a row.
std::vector<unsigned char> makeIt(const std::string& title) {
    std::vector<unsigned char> m;
    text(m, "IMPM", 4);
    text(m, title, 26);
    le16(m, 0x1004);  // row highlight
    le16(m, 2);       // orders
    le16(m, 0);       // instruments
    le16(m, 1);       // samples
    le16(m, 1);       // patterns
    le16(m, 0x0214);
    le16(m, 0x0200);
    le16(m, 1 | 8);  // stereo, linear slides
    le16(m, 0);
    m.push_back(128);  // global volume
    m.push_back(48);   // mix volume
    m.push_back(6);    // speed
    m.push_back(125);  // tempo
    m.push_back(128);  // separation
    m.push_back(0);
    le16(m, 0);
    le32(m, 0);
    le32(m, 0);
    for (int ch = 0; ch < 64; ++ch) m.push_back(ch < 2 ? 32 : 0x80 | 32);
    for (int ch = 0; ch < 64; ++ch) m.push_back(64);
    m.push_back(0);    // order: pattern 0
    m.push_back(255);  // end of song
    const size_t sampleOffset = m.size();
    le32(m, 0);
    const size_t patternOffset = m.size();
    le32(m, 0);

    putLe32At(m, sampleOffset, static_cast<uint32_t>(m.size()));
    text(m, "IMPS", 4);
    text(m, "square.raw", 12);
    m.push_back(0);
    m.push_back(64);      // global volume
    m.push_back(1 | 16);  // data present, looped
    m.push_back(64);      // volume
    text(m, "square", 26);
    m.push_back(1);   // signed samples
    m.push_back(32);  // default pan (not used)
    le32(m, kSampleBytes);
    le32(m, 0);
    le32(m, kSampleBytes);
    le32(m, 8363);
    le32(m, 0);
    le32(m, 0);
    const size_t dataOffset = m.size();
    le32(m, 0);
    zeros(m, 4);

    putLe32At(m, patternOffset, static_cast<uint32_t>(m.size()));
    const size_t patternStart = m.size();
    le16(m, 0);  // packed length, patched below
    le16(m, kRows);
    zeros(m, 4);
    for (int row = 0; row < kRows; ++row) {
        if (row % 4 == 0) {
            m.push_back(1 | 0x80);                // channel 0, mask follows
            m.push_back(1 | 2);                   // note and instrument (sample)
            m.push_back(row % 8 == 0 ? 60 : 64);  // C-5, E-5
            m.push_back(1);
        }
        m.push_back(0);
    }
    putLe16At(m, patternStart, static_cast<uint32_t>(m.size() - patternStart - 8));

    putLe32At(m, dataOffset, static_cast<uint32_t>(m.size()));
    for (int i = 0; i < kSampleBytes; ++i) m.push_back(static_cast<unsigned char>(squareSample(i)));
    return m;
}

}  // namespace vornacle::test
