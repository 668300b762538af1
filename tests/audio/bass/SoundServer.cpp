#include "tests/audio/bass/SoundServer.h"

#include <fcntl.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace vornacle::test {

namespace fs = std::filesystem;

namespace {

constexpr int kExitCannotRun = 127;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The daemon's environment: ours, with every place it keeps state pointed into
// the scratch folder and no way to reach the user's session (bus, display,
// own sound server).
std::vector<std::string> daemonEnvironment(const std::string& folder) {
    const std::vector<std::pair<std::string, std::string>> overrides = {
        {"HOME", folder + "/home"},
        {"XDG_RUNTIME_DIR", folder + "/runtime"},
        {"XDG_CONFIG_HOME", folder + "/home/.config"},
        {"PULSE_RUNTIME_PATH", folder + "/runtime/pulse"},
        {"PULSE_STATE_PATH", folder + "/state"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/no-bus"},
    };
    const std::vector<std::string> dropped = {"PULSE_SERVER", "PULSE_SINK", "PULSE_SOURCE",
                                              "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [&](auto& o) { return o.first == name; });
        if (!replaced && std::find(dropped.begin(), dropped.end(), name) == dropped.end())
            env.push_back(entry);
    }
    for (const auto& [name, value] : overrides) env.push_back(name + "=" + value);
    return env;
}

bool socketAnswers(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SoundServer::SoundServer(const std::string& folder, int rate)
    : socket_(folder + "/native"), log_(folder + "/server.log") {
    for (const char* sub : {"home", "runtime", "runtime/pulse", "state"})
        fs::create_directories(folder + "/" + sub);
    // The protocol module comes last: once the socket answers, the sink is
    // there and is the default. No rewinds: when a sink rewinds to mix in a
    // stream that just started, its monitor cannot take back the silence it
    // already recorded, and the recording would lose the stream's first
    // milliseconds that a listener does hear.
    const std::string script = folder + "/server.pa";
    writeText(script, "load-module module-null-sink sink_name=" + std::string(kSinkName) +
                          " format=float32le rate=" + std::to_string(rate) +
                          " channels=2 norewinds=1\n" + "set-default-sink " + kSinkName + "\n" +
                          "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                          socket_ + "\n");

    // Run as root, the daemon only warns; --system would be a different,
    // system-wide setup. No realtime or priority changes, no shared memory
    // (nothing to leave behind), never exit when idle.
    std::vector<std::string> args = {"pulseaudio",
                                     "-n",
                                     "--daemonize=no",
                                     "--system=no",
                                     "--exit-idle-time=-1",
                                     "--disable-shm=yes",
                                     "--use-pid-file=no",
                                     "--realtime=no",
                                     "--high-priority=no",
                                     "--log-target=stderr",
                                     "-F",
                                     script};
    std::vector<std::string> env = daemonEnvironment(folder);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        failure_ = std::string("fork failed: ") + std::strerror(errno);
        return;
    }
    if (pid == 0) {
        // Only async-signal-safe calls here. The daemon dies with the thread
        // that started it (a test's, which lives as long as the process),
        // even when the test process crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(kExitCannotRun);
    }
    pid_ = pid;
    if (!waitUntilAnswering(std::chrono::seconds(10))) kill();
}

SoundServer::~SoundServer() { kill(); }

void SoundServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool SoundServer::waitUntilAnswering(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (WIFEXITED(status) && WEXITSTATUS(status) == kExitCannotRun)
                failure_ =
                    "the pulseaudio program could not be run (is the pulseaudio package "
                    "installed?)";
            else
                failure_ = "pulseaudio stopped at start-up: " + logTail();
            return false;
        }
        if (socketAnswers(socket_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    failure_ = "pulseaudio did not answer on " + socket_ + " within " +
               std::to_string(limit.count()) + " ms: " + logTail();
    return false;
}

std::string SoundServer::logTail() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 800 ? all.substr(all.size() - 800) : all;
}

// ---- MonitorRecorder ---------------------------------------------------------

namespace {
constexpr size_t kReadFrames = 441;  // 10 ms at 44.1 kHz: fine enough for the timeline
}

MonitorRecorder::MonitorRecorder(const std::string& server, int rate) : rate_(rate) {
    pa_sample_spec format{};
    format.format = PA_SAMPLE_FLOAT32LE;
    format.rate = static_cast<uint32_t>(rate);
    format.channels = 2;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(kReadFrames * 2 * sizeof(float));
    const std::string monitor = std::string(SoundServer::kSinkName) + ".monitor";
    int error = 0;
    stream_ = pa_simple_new(server.c_str(), "Vornacle tests", PA_STREAM_RECORD, monitor.c_str(),
                            "What the sink plays", &format, nullptr, &attr, &error);
    if (stream_ != nullptr) thread_ = std::thread([this] { run(); });
}

MonitorRecorder::~MonitorRecorder() {
    stop();
    if (stream_ != nullptr) pa_simple_free(stream_);
}

void MonitorRecorder::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void MonitorRecorder::run() {
    std::vector<float> block(2 * kReadFrames);
    double framesRead = 0;
    while (!stopping_) {
        int error = 0;
        if (pa_simple_read(stream_, block.data(), block.size() * sizeof(float), &error) < 0)
            return;  // the server went away
        const auto now = std::chrono::steady_clock::now();
        framesRead += kReadFrames;
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < kReadFrames; ++i) {
            left_.push_back(block[2 * i]);
            right_.push_back(block[2 * i + 1]);
        }
        stamps_.push_back({now, framesRead});
    }
}

bool MonitorRecorder::waitUntilRecording(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (!stamps_.empty()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<float> MonitorRecorder::left() const {
    std::lock_guard lock(mutex_);
    return left_;
}

std::vector<float> MonitorRecorder::right() const {
    std::lock_guard lock(mutex_);
    return right_;
}

double MonitorRecorder::frameAt(std::chrono::steady_clock::time_point t) const {
    std::lock_guard lock(mutex_);
    std::vector<double> estimates;
    for (const Stamp& s : stamps_) {
        const double seconds = std::chrono::duration<double>(t - s.time).count();
        if (std::abs(seconds) <= 0.25) estimates.push_back(s.frame + seconds * rate_);
    }
    if (estimates.empty()) return -1;
    // A late read only ever makes its estimate too low, so an upper
    // percentile is the one to trust; the very top may be a fluke.
    const auto pick = estimates.begin() + static_cast<long>(estimates.size() * 9 / 10);
    std::nth_element(estimates.begin(), pick, estimates.end());
    return *pick;
}

}  // namespace vornacle::test
