// Tracker modules written byte by byte for the tests: one square-wave sample
// and one short pattern of notes, under a known title.
#include "AudioFixtures.h"

namespace vornacle::test {

namespace {

void be16(std::vector<unsigned char> &out, uint32_t v)
{
    out.push_back((v >> 8) & 0xFF);
    out.push_back(v & 0xFF);
}
void le16(std::vector<unsigned char> &out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void le32(std::vector<unsigned char> &out, uint32_t v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}
void text(std::vector<unsigned char> &out, const std::string &s, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
}
void zeros(std::vector<unsigned char> &out, size_t n) { out.insert(out.end(), n, 0); }

constexpr int kSampleBytes = 64;          // one period of a square wave, looped
constexpr int kRows = 16;                 // pattern rows played (then a pattern break)
int8_t squareSample(int i) { return i < kSampleBytes / 2 ? 96 : -96; }

} // namespace

// ProTracker "M.K.": title[20]; 31 sample records of name[22], length/2 (BE),
// finetune, volume, loop start/2, loop length/2; song length, restart byte,
// order table[128], "M.K."; patterns of 64 rows x 4 channels x 4 bytes; sample data.
std::vector<unsigned char> makeMod(const std::string &title)
{
    std::vector<unsigned char> m;
    text(m, title, 20);
    for (int s = 0; s < 31; ++s) {
        text(m, s == 0 ? "square" : "", 22);
        be16(m, s == 0 ? kSampleBytes / 2 : 0); // length in words
        m.push_back(0);                         // finetune
        m.push_back(s == 0 ? 64 : 0);           // volume
        be16(m, 0);                             // loop start
        be16(m, s == 0 ? kSampleBytes / 2 : 1); // loop length (1 = none)
    }
    m.push_back(1);   // song length: one order
    m.push_back(127); // restart byte
    zeros(m, 128);    // order table: pattern 0
    text(m, "M.K.", 4);
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            const bool note = ch == 0 && row % 4 == 0 && row < kRows;
            const int period = note ? (row % 8 == 0 ? 428 : 340) : 0; // C-2, E-2
            const int sample = note ? 1 : 0;
            const bool brk = ch == 1 && row == kRows - 1;
            m.push_back(static_cast<unsigned char>((sample & 0xF0) | (period >> 8)));
            m.push_back(static_cast<unsigned char>(period & 0xFF));
            m.push_back(static_cast<unsigned char>(((sample & 0x0F) << 4) | (brk ? 0xD : 0)));
            m.push_back(0);
        }
    }
    for (int i = 0; i < kSampleBytes; ++i)
        m.push_back(static_cast<unsigned char>(squareSample(i)));
    return m;
}

// FastTracker 2 XM 1.04: "Extended Module: ", name[20], 0x1A, tracker[20],
// version, header size (276), song length, restart, channels, patterns,
// instruments, flags, tempo, BPM, order table[256]; each pattern: header size
// (9), packing (0), rows, data size, unpacked 5-byte cells; each instrument:
// size (263), name[22], type, sample count, sample header size (40), key map,
// envelopes and the rest (zeros), then a 40-byte sample header and
// delta-coded 8-bit sample data.
std::vector<unsigned char> makeXm(const std::string &title)
{
    std::vector<unsigned char> m;
    text(m, "Extended Module: ", 17);
    text(m, title, 20);
    m.push_back(0x1A);
    text(m, "vornacle tests", 20);
    le16(m, 0x0104);
    le32(m, 276);
    le16(m, 1);  // song length
    le16(m, 0);  // restart
    le16(m, 2);  // channels
    le16(m, 1);  // patterns
    le16(m, 1);  // instruments
    le16(m, 1);  // linear frequency table
    le16(m, 6);  // tempo
    le16(m, 125); // BPM
    zeros(m, 256); // order table: pattern 0

    std::vector<unsigned char> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int ch = 0; ch < 2; ++ch) {
            const bool note = ch == 0 && row % 4 == 0;
            cells.push_back(note ? (row % 8 == 0 ? 49 : 53) : 0); // C-4, E-4
            cells.push_back(note ? 1 : 0);                        // instrument
            cells.push_back(0);                                   // volume column
            cells.push_back(0);                                   // effect
            cells.push_back(0);                                   // parameter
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
    m.push_back(0); // type
    le16(m, 1);     // samples
    le32(m, 40);    // sample header size
    zeros(m, instrumentStart + 263 - m.size()); // key map (all sample 0), envelopes off
    le32(m, kSampleBytes); // length
    le32(m, 0);            // loop start
    le32(m, kSampleBytes); // loop length
    m.push_back(64);       // volume
    m.push_back(0);        // finetune
    m.push_back(1);        // forward loop, 8-bit
    m.push_back(128);      // panning
    m.push_back(0);        // relative note
    m.push_back(0);        // reserved
    text(m, "square", 22);
    int8_t previous = 0;
    for (int i = 0; i < kSampleBytes; ++i) {
        const int8_t v = squareSample(i);
        m.push_back(static_cast<unsigned char>(static_cast<int8_t>(v - previous)));
        previous = v;
    }
    return m;
}

} // namespace vornacle::test
