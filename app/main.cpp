// Vornacle Player: program entry.

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/VornacleApplication.h"

namespace {
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP close the main window as the window manager's
// close would, so the playlist is written back before the program ends.
void closeOnTerminationSignals(vornacle::MainWindow& mainWindow) {
    // Non-blocking, so that the handler never waits on a full socket (only the
    // first signal is read); not inherited by programs the player starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow, notifier] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        mainWindow.close();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// Painting through X shared memory makes a repaint of an area that the X
// server may still be reading from wait for a round trip to the server: every
// frame of the scrolling title (three a second) blocked the user-interface
// thread on the reply and woke Qt's X event thread to deliver it. The player's
// repaints are a few kilobytes, so they go over the X connection instead,
// which needs no round trip. A variable the user set is left alone, and ours
// is taken out again once the connection is open, so that programs the player
// starts do not inherit it.
class SharedMemoryPaintingOff {
public:
    SharedMemoryPaintingOff() : set_(!qEnvironmentVariableIsSet(kVariable)) {
        if (set_) qputenv(kVariable, "1");
    }
    void connectionOpened() {
        if (set_) qunsetenv(kVariable);
        set_ = false;
    }

private:
    static constexpr const char* kVariable = "QT_XCB_NO_MITSHM";
    bool set_;
};
}  // namespace

int main(int argc, char** argv) {
    SharedMemoryPaintingOff sharedMemoryOff;
    vornacle::VornacleApplication app(argc, argv);
    sharedMemoryOff.connectionOpened();
    QApplication::setApplicationDisplayName(QStringLiteral("Vornacle Player"));
    QApplication::setApplicationName(QStringLiteral("Vornacle Player"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments();
    vornacle::Program program(arguments.size() > 1 ? arguments.at(1) : QString());
    closeOnTerminationSignals(program.mainWindow());
    return QApplication::exec();
}
