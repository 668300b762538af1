// Fixtures for the audio library tests: tracker modules written by code, the
// durations ffprobe reports, and the measurements taken on what the capture
// device wrote; with the shared WAV writer, encoders and scratch folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Encoders.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

namespace vornacle::test {

// Duration that ffprobe reports, in seconds (negative when it fails).
// The FLAC decoder plug-in the build makes, in the build folder's plugins/.
std::string flacPluginPath();

double ffprobeSeconds(const std::string& path);
// Duration of an MPEG audio file from ffprobe counting its frames (1152 samples each).
double ffprobeCountedSeconds(const std::string& path);

// A 16-bit stereo WAV as the capture device writes it.
struct Capture {
    int rate = 0;
    std::vector<float> left, right;
};
Capture readCapture(const std::string& path);
double rms(const std::vector<float>& samples, size_t from, size_t to);
// Index of the first/last sample whose magnitude exceeds threshold (npos when none).
size_t firstAbove(const std::vector<float>& samples, float threshold);
size_t lastAbove(const std::vector<float>& samples, float threshold);

// Tracker modules written byte by byte, one per format: a few notes of a
// looped square-wave sample over 16 rows (1.92 s) under a known title.
std::vector<unsigned char> makeMod(const std::string& title);
std::vector<unsigned char> makeXm(const std::string& title);
std::vector<unsigned char> makeS3m(const std::string& title);
std::vector<unsigned char> makeMtm(const std::string& title);
std::vector<unsigned char> makeIt(const std::string& title);

}  // namespace vornacle::test
