// A private PulseAudio daemon for tests: one null sink in a scratch folder,
// reachable only through its own socket, so a test plays through a real sound
// server without touching the user's. MonitorRecorder records what that sink
// plays (its monitor source) with the wall-clock time of each sample.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pa_simple;

namespace vornacle::test {

class SoundServer {
public:
    static constexpr const char* kSinkName = "vornacle_test";

    // Starts the daemon with its state under folder (which must exist) and
    // waits, bounded, until its socket answers. On failure running() is false
    // and failure() says why.
    SoundServer(const std::string& folder, int rate);
    ~SoundServer();  // kills the daemon and reaps it
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& failure() const { return failure_; }
    // The value for PULSE_SERVER.
    std::string address() const { return "unix:" + socket_; }
    // Ends the daemon at once (SIGKILL), as a crash would.
    void kill();

private:
    bool waitUntilAnswering(std::chrono::milliseconds limit);
    std::string logTail() const;

    std::string socket_;
    std::string log_;
    pid_t pid_ = -1;
    std::string failure_;
};

class MonitorRecorder {
public:
    // Connects to the sink's monitor on server (a PULSE_SERVER value) and
    // records stereo float in a thread of its own. ok() is false when the
    // server did not take the stream.
    MonitorRecorder(const std::string& server, int rate);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool ok() const { return stream_ != nullptr; }
    // Waits, bounded, for the first block. An idle null sink renders in
    // blocks of two seconds; the recorder's request for short blocks takes
    // effect only once that block has run out, and nothing is timed well before.
    bool waitUntilRecording(std::chrono::milliseconds limit) const;
    // Stops recording (also when the server went away); the samples stay.
    void stop();
    // Copies of what was recorded so far.
    std::vector<float> left() const;
    std::vector<float> right() const;
    // Index of the recorded frame the sink was playing at time t (may lie
    // beyond what has been read so far). Each read of a short fragment gives
    // one estimate: the sink hands a block to its monitor as it plays it.
    // Those of the reads near t are combined so that reads the scheduler
    // delayed do not count. (The server's own latency figure for a monitor
    // stream is of no use here: it runs off by up to a second while the null
    // sink leaves its idle blocks.)
    double frameAt(std::chrono::steady_clock::time_point t) const;
    int rate() const { return rate_; }

private:
    struct Stamp {
        std::chrono::steady_clock::time_point time;
        double frame;  // the frame being captured at that time
    };
    void run();

    pa_simple* stream_ = nullptr;
    const int rate_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<float> left_, right_;
    std::vector<Stamp> stamps_;
    std::thread thread_;
};

}  // namespace vornacle::test
