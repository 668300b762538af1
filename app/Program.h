#pragma once
// The program: the playback engine and every window, created once in a fixed
// order at start-up and alive until the end, all connected here; and the two
// shutdown steps ("Exit" and the main window's closing).

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vornacle {

class BusyDialog;
class EffectsWindow;
class EqualizerWindow;
class MainWindow;
class PlaybackEngine;
class PlaylistWindow;
class PreferencesWindow;
class RadioWindow;
class TagInfoWindow;
class TrayIcon;

class Program {
public:
    // Called right after each window's creation step, in start-up order
    // (tests follow the order and the state each step leaves behind).
    using WindowCreated = std::function<void(QWidget& window)>;

    // Creates the engine and every window in start-up order; the audio output
    // is open and the title display shows "Ready" when it returns.
    explicit Program(const QString& commandLineFile, const WindowCreated& created = {});
    ~Program();

    PlaybackEngine& engine() { return *engine_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    PlaylistWindow& playlistWindow() { return *playlistWindow_; }
    BusyDialog& busyDialog() { return *busyDialog_; }
    TrayIcon& trayIcon() { return *trayIcon_; }

    // "Exit" in the popup menus (Ctrl+X).
    void quit();
    // The main window closes: stop the ticks, save the playlist, close the output.
    void shutDown();

private:
    void startPlayer(const QString& commandLineFile);
    void connectPlayer();
    void connectMenu();
    void connectWindows();
    void savePlaylist();
    void show(QWidget& window);

    std::unique_ptr<PlaybackEngine> engine_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::unique_ptr<TagInfoWindow> tagInfoWindow_;
    std::unique_ptr<PlaylistWindow> playlistWindow_;
    std::unique_ptr<PreferencesWindow> preferencesWindow_;
    std::unique_ptr<EqualizerWindow> equalizerWindow_;
    std::unique_ptr<RadioWindow> radioWindow_;
    std::unique_ptr<BusyDialog> busyDialog_;
    std::unique_ptr<EffectsWindow> effectsWindow_;
};

}  // namespace vornacle
