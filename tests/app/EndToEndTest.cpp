// The real executable in a temporary program folder, started headless and
// closed as a user closes it; the default playlist must come back written
// correctly and the program must end with exit code 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/MixedPlaylist.h"
#include "tests/app/PlayerSandbox.h"

extern char** environ;

namespace vornacle::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The machine may be busy building; generous limits keep the test steady.
constexpr auto kStartLimit = 60s;
constexpr auto kExitLimit = 60s;

bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A private X server on a free display, for the cases that need real windows
// and key presses.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Empty when the server did not come up.
    const std::string& display() const { return display_; }

    // Runs xdotool on this display; its output, or nothing when it failed.
    std::optional<std::string> xdotool(const std::string& arguments) const {
        const std::string command =
            "DISPLAY=" + display_ + " timeout 60 xdotool " + arguments + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        if (::pclose(pipe) != 0) return std::nullopt;
        return output;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// One run of the player. The process is killed if a test leaves it running.
class PlayerProcess {
public:
    struct Options {
        std::string display;                 // empty: the offscreen platform
        bool file_permissions_bind = false;  // drop root's power to ignore them
    };

    PlayerProcess(const PlayerSandbox& sandbox, const Options& options)
        : log_(sandbox.scratch("player.log")) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            for (const char* replaced :
                 {"QT_QPA_PLATFORM=", "DISPLAY=", "XDG_CONFIG_HOME=", "VORNACLE_AUDIO_DEVICE="})
                if (entry.rfind(replaced, 0) == 0) goto skip;
            environment.push_back(entry);
        skip:;
        }
        environment.push_back("XDG_CONFIG_HOME=" + sandbox.configHome());
        environment.push_back("VORNACLE_AUDIO_DEVICE=null");
        if (options.display.empty())
            environment.push_back("QT_QPA_PLATFORM=offscreen");
        else
            environment.push_back("QT_QPA_PLATFORM=xcb"),
                environment.push_back("DISPLAY=" + options.display);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string executable = sandbox.file("vornacle");

        pid_ = ::fork();
        if (pid_ == 0) {
            const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            if (options.file_permissions_bind) {
                ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
                ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
            }
            char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
            ::execve(executable.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    ~PlayerProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    pid_t pid() const { return pid_; }

    // True once start-up is over: the program catches SIGTERM from the moment
    // its windows are all created.
    bool waitUntilStarted() {
        const auto deadline = Clock::now() + kStartLimit;
        while (Clock::now() < deadline) {
            if (exited()) return false;
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("SigCgt:", 0) == 0 &&
                    (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1)
                    return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    void signal(int signal) const { ::kill(pid_, signal); }

    // The wait status once the process has ended, or nothing at the deadline.
    std::optional<int> waitForExit() {
        const auto deadline = Clock::now() + kExitLimit;
        while (!exited() && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        return status_;
    }

    std::string log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    bool exited() {
        if (status_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
    }

    std::string log_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectCleanExit(PlayerProcess& player) {
    const std::optional<int> status = player.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the player did not end\n" << player.log();
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n"
                                    << player.log();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << player.log();
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox_.installExecutable();
        expected_ = writeMixedDefaultPlaylist(sandbox_);
    }

    // The Xvfb cases need the X server and xdotool.
    bool hasXTools() const { return onPath("Xvfb") && onPath("xdotool"); }

    PlayerSandbox sandbox_;
    std::string expected_;
};

// SIGTERM (the session ending), SIGINT (Ctrl+C in a terminal) and SIGHUP (the
// terminal closed) take the main window's close path.
class EndToEndSignal : public EndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(EndToEndSignal, ClosesTheMainWindowWritesThePlaylistBackAndExitsZero) {
    PlayerProcess player(sandbox_, {});
    ASSERT_TRUE(player.waitUntilStarted()) << player.log();
    const std::string settings = readFile(sandbox_.settingsPath());

    player.signal(GetParam());

    expectCleanExit(player);
    EXPECT_EQ(sandbox_.read("playlist.m3u"), expected_);
    EXPECT_EQ(readFile(sandbox_.settingsPath()), settings) << "shutdown writes no setting";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndToEndSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A row that names a FIFO (or a device) must not hold up the quit: the
// player ends within 2 s of SIGTERM and the row is written back unmeasured.
TEST_F(EndToEnd, AFifoRowNeverHoldsUpTheQuit) {
    const std::string fifo = sandbox_.file("pipe.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    sandbox_.write("playlist.m3u", "#EXTM3U\r\n#EXTINF:5,Pipe\r\n" + fifo + "\r\n");
    PlayerProcess player(sandbox_, {});
    ASSERT_TRUE(player.waitUntilStarted()) << player.log();

    const auto asked = std::chrono::steady_clock::now();
    player.signal(SIGTERM);
    expectCleanExit(player);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_EQ(sandbox_.read("playlist.m3u"), "#EXTM3U\r\n#EXTINF:-001,Pipe\r\n" + fifo + "\r\n");
}

TEST_F(EndToEnd, CtrlXOnTheMainWindowExitsAndWritesThePlaylistBack) {
    if (!hasXTools()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    PlayerProcess player(sandbox_, {.display = x.display()});
    ASSERT_TRUE(player.waitUntilStarted()) << player.log();
    const std::optional<std::string> window = x.xdotool(
        "search --sync --onlyvisible --pid " + std::to_string(player.pid()) + " --name Ready");
    ASSERT_TRUE(window && !window->empty()) << "the main window is not shown\n" << player.log();
    const std::string id = window->substr(0, window->find('\n'));

    ASSERT_TRUE(x.xdotool("windowfocus --sync " + id + " key ctrl+x"));

    expectCleanExit(player);
    EXPECT_EQ(sandbox_.read("playlist.m3u"), expected_);
}

// The folder cannot be written: the player says so in the "Write-Error" box,
// the user confirms it, and the playlist of the last run is still there.
TEST_F(EndToEnd, ReadOnlyProgramFolderKeepsThePreviousPlaylist) {
    if (!hasXTools()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string previous = sandbox_.read("playlist.m3u");
    ::chmod(sandbox_.programFolder().c_str(), 0555);
    PlayerProcess player(sandbox_, {.display = x.display(), .file_permissions_bind = true});
    ASSERT_TRUE(player.waitUntilStarted()) << player.log();

    player.signal(SIGTERM);
    const std::optional<std::string> box =
        x.xdotool("search --sync --onlyvisible --name Write-Error");
    ASSERT_TRUE(box && !box->empty()) << "no Write-Error box\n" << player.log();
    const std::string id = box->substr(0, box->find('\n'));
    ASSERT_TRUE(x.xdotool("windowfocus --sync " + id + " key Return"));

    expectCleanExit(player);
    ::chmod(sandbox_.programFolder().c_str(), 0755);
    EXPECT_EQ(sandbox_.read("playlist.m3u"), previous);
}

}  // namespace
}  // namespace vornacle::test
