// Writes a 4-channel ProTracker module of a given length, for benchmarks:
// four patterns of a walking bass, chords and a lead on three looped samples
// (square, saw, triangle), repeated in the order list until the length is met.
//
// usage: vornacle_make_module OUT.mod SECONDS
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSampleBytes = 64;
constexpr double kSecondsPerPattern = 64 * 6 * 0.02;  // 64 rows, speed 6, 125 BPM
// ProTracker periods of two octaves of C major.
constexpr int kPeriods[] = {428, 381, 339, 320, 285, 254, 226, 214, 190, 170, 160, 143, 127, 113};

void be16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    out.push_back(static_cast<unsigned char>(v & 0xFF));
}

signed char waveSample(int wave, int i) {
    const double phase = static_cast<double>(i) / kSampleBytes;
    switch (wave) {
        case 0:
            return phase < 0.5 ? 80 : -80;  // square
        case 1:
            return static_cast<signed char>(std::lround(-100 + 200 * phase));  // saw
        default:
            return static_cast<signed char>(
                std::lround(100 - 400 * std::fabs(phase - 0.5) * 1.0));  // triangle
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.mod SECONDS\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const int orders =
        std::max(1, std::min(128, static_cast<int>(std::ceil(seconds / kSecondsPerPattern))));
    const int patterns = 4;

    // Header: title[20]; 31 x (name[22], length/2, finetune, volume, loop start/2,
    // loop length/2); song length; restart; order table[128]; "M.K.".
    std::vector<unsigned char> m;
    const std::string title = "vornacle bench";
    for (int i = 0; i < 20; ++i)
        m.push_back(i < static_cast<int>(title.size())
                        ? static_cast<unsigned char>(title[static_cast<size_t>(i)])
                        : 0);
    for (int s = 0; s < 31; ++s) {
        for (int i = 0; i < 22; ++i) m.push_back(0);
        const bool used = s < 3;
        be16(m, used ? kSampleBytes / 2 : 0);
        m.push_back(0);
        m.push_back(used ? 48 : 0);
        be16(m, 0);
        be16(m, used ? kSampleBytes / 2 : 1);
    }
    m.push_back(static_cast<unsigned char>(orders));
    m.push_back(127);
    for (int i = 0; i < 128; ++i)
        m.push_back(static_cast<unsigned char>(i < orders ? i % patterns : 0));
    for (char c : std::string("M.K.")) m.push_back(static_cast<unsigned char>(c));

    // Patterns: 64 rows x 4 channels x (sample/period/effect bytes).
    for (int p = 0; p < patterns; ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int ch = 0; ch < 4; ++ch) {
                int sample = 0, period = 0;
                if (ch == 0 && row % 4 == 0) {  // bass
                    sample = 2;
                    period = kPeriods[(row / 4 + p) % 7] * 2;
                } else if ((ch == 1 || ch == 2) && row % 16 == 0) {  // chord
                    sample = 3;
                    period = kPeriods[(p * 2 + ch * 2) % 14];
                } else if (ch == 3 && row % 2 == 0) {  // lead
                    sample = 1;
                    period = kPeriods[(row * 3 + p * 5) % 14];
                }
                m.push_back(static_cast<unsigned char>((sample & 0xF0) | (period >> 8)));
                m.push_back(static_cast<unsigned char>(period & 0xFF));
                m.push_back(static_cast<unsigned char>((sample & 0x0F) << 4));
                m.push_back(0);
            }
        }
    }
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < kSampleBytes; ++i)
            m.push_back(static_cast<unsigned char>(waveSample(s, i)));

    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || std::fwrite(m.data(), 1, m.size(), f) != m.size()) {
        std::perror(argv[1]);
        return 1;
    }
    std::fclose(f);
    return 0;
}
