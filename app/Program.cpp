/*
 * Builds the playback engine and every window in the constructor, then wires them together with Qt
 * connections. The panel, the popup menu, the tray icon and the playlist drive the engine, and the
 * engine's signals update the windows. Start-up runs in a strict order: each window exists before
 * anything that uses it is connected, and the engine connections exist before startPlayer restores
 * the volume and loads files. At the end, "Exit" hides and closes the windows, and the main
 * window's closing signal runs shutDown, which stops the ticks, saves the default playlist and
 * closes the output.
 */
#include "app/Program.h"

#include <QAction>
#include <exception>

#include "app/BusyDialog.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/PlayerPanel.h"
#include "app/TrayIcon.h"
#include "audio/PlaybackEngine.h"
#include "effects/EffectsWindow.h"
#include "effects/EqualizerWindow.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "playlist/PlaylistFileError.h"
#include "playlist/PlaylistWindow.h"
#include "playlist/SavePlaylistFile.h"
#include "prefs/PreferencesWindow.h"
#include "radio/RadioWindow.h"
#include "skin/LoadSkin.h"
#include "tags/window/TagInfoWindow.h"

namespace vornacle {

// An empty callback is allowed: step checks it before each call, so the default-constructed
// WindowCreated does nothing.
Program::Program(const QString& commandLineFile, const WindowCreated& created) {
    const auto step = [&created](QWidget& window) {
        if (created) created(window);
    };
    // Set before any engine object is made, so the error-code source is in place for everything
    // that follows.
    setAudioErrorCodeSource(&PlaybackEngine::lastErrorCode);
    engine_ = std::make_unique<PlaybackEngine>();
    mainWindow_ = std::make_unique<MainWindow>();
    // The tray icon is given the main window's popup menu, so the main window must already exist.
    trayIcon_ = std::make_unique<TrayIcon>(*mainWindow_->menu().menu());
    step(*mainWindow_);
    tagInfoWindow_ = std::make_unique<TagInfoWindow>();
    step(*tagInfoWindow_);
    playlistWindow_ = std::make_unique<PlaylistWindow>();
    // The playlist window is handed to the engine before startPlayer loads the default playlist
    // and the command-line file into it.
    engine_->setPlaylist(playlistWindow_.get());
    // Connecting comes before startPlayer on purpose. startPlayer moves the volume slider, and its
    // volumeChanged signal reaches the engine only through these connections. Titles and errors
    // raised while files load reach the windows the same way.
    connectPlayer();
    startPlayer(commandLineFile);
    // This step runs after startPlayer, so a callback sees the playlist window already placed and
    // filled.
    step(*playlistWindow_);
    preferencesWindow_ = std::make_unique<PreferencesWindow>();
    // The tray icon is created in every case but added to the tray only when the preferences ask
    // for it.
    if (preferencesWindow_->showsTrayIcon()) trayIcon_->add();
    engine_->loadPlugins(programFolder() + QStringLiteral("plugins/"));
    step(*preferencesWindow_);
    equalizerWindow_ = std::make_unique<EqualizerWindow>();
    step(*equalizerWindow_);
    radioWindow_ = std::make_unique<RadioWindow>();
    step(*radioWindow_);
    busyDialog_ = std::make_unique<BusyDialog>();
    step(*busyDialog_);
    effectsWindow_ = std::make_unique<EffectsWindow>();
    engine_->playStartupSound(programFolder() + QStringLiteral("intro.mp3"));
    step(*effectsWindow_);
    connectMenu();
    connectWindows();
    // Set once every connection is made, so "Ready" replaces whatever title start-up has shown.
    mainWindow_->panel().showTitle(QStringLiteral("Ready"));
    mainWindow_->show();
}

Program::~Program() {
    // Whatever the shutdown steps managed, the output is closed before the
    // windows go (a capture file is finalised, the sound server let go).
    engine_->closeOutput();
}

// The skin, the audio output, the default playlist, the stored volume and the
// file named on the command line, in this order.
void Program::startPlayer(const QString& commandLineFile) {
    // A skin that is gone or broken leaves the default one after its error box,
    // never a blank window.
    const QString skin = mainWindow_->skinName();
    // The stored skin is loaded first. The default is loaded only when that fails and the failed
    // skin was not already the default. For example, a missing skin "Blue" falls back to the
    // default, while a failing default is not tried twice.
    if (loadSkin(mainWindow_->panel(), skin) != SkinLoadResult::Loaded &&
        skin != QLatin1String(kDefaultSkinName))
        loadSkin(mainWindow_->panel(), QString::fromLatin1(kDefaultSkinName));
    // Where the desktop leaves the place to us, open just below the main window.
    playlistWindow_->move(mainWindow_->x(), mainWindow_->y() + mainWindow_->height());
    // A failed output start is reported over the playlist window but does not stop start-up; the
    // playlist and volume are still restored.
    if (!engine_->startOutput())
        showErrorBox(QStringLiteral("Can't initialize digital sound system"),
                     playlistWindow_.get());
    // The default playlist is loaded before the command-line file is appended, so that file ends
    // up after the saved rows.
    playlistWindow_->loadDefaultPlaylist();
    // Goes through the panel rather than the engine: the slider moves, and its volumeChanged
    // signal carries the stored value on.
    mainWindow_->panel().setVolume(settings::value(settings::kVolume));
    playlistWindow_->appendCommandLineFile(commandLineFile);
}

// The engine and the windows that play: what the user does goes to the
// engine's slots, what the engine says to the windows' slots.
void Program::connectPlayer() {
    // Raw pointers are taken once to keep the connections short; all of them point into unique_ptr
    // members that live as long as the Program.
    PlaybackEngine* engine = engine_.get();
    PlayerPanel* panel = &mainWindow_->panel();
    MainWindow* window = mainWindow_.get();
    PlaylistWindow* playlist = playlistWindow_.get();

    // Each button signal goes straight to an engine slot. The pause button toggles rather than
    // sets, so repeated clicks alternate.
    QObject::connect(panel, &PlayerPanel::previousClicked, engine, &PlaybackEngine::previous);
    QObject::connect(panel, &PlayerPanel::playClicked, engine, &PlaybackEngine::play);
    QObject::connect(panel, &PlayerPanel::stopClicked, engine, &PlaybackEngine::stop);
    QObject::connect(panel, &PlayerPanel::nextClicked, engine, &PlaybackEngine::next);
    QObject::connect(panel, &PlayerPanel::pauseClicked, engine, &PlaybackEngine::togglePause);
    QObject::connect(panel, &PlayerPanel::playlistClicked, playlist, &PlaylistWindow::toggleShown);
    QObject::connect(panel, &PlayerPanel::volumeChanged, engine, &PlaybackEngine::setVolume);
    QObject::connect(panel, &PlayerPanel::balanceChanged, engine, &PlaybackEngine::setBalance);
    QObject::connect(panel, &PlayerPanel::seekStarted, engine, &PlaybackEngine::beginSeek);
    QObject::connect(panel, &PlayerPanel::seekFinished, engine, &PlaybackEngine::finishSeek);
    QObject::connect(panel, &PlayerPanel::seekRequested, engine, &PlaybackEngine::seek);
    QObject::connect(panel, &PlayerPanel::positionMoved, engine, &PlaybackEngine::seekToSlider);
    QObject::connect(panel, &PlayerPanel::titleReleased, engine, &PlaybackEngine::restoreTitle);
    // A row activated in the playlist is played by the engine, not by the playlist window.
    QObject::connect(playlist, &PlaylistWindow::rowActivated, engine,
                     &PlaybackEngine::playSelectedRow);
    QObject::connect(window, &MainWindow::visibilityChanged, engine,
                     &PlaybackEngine::setPositionShown);

    QObject::connect(engine, &PlaybackEngine::titleChanged, panel, &PlayerPanel::showTitle);
    // titleRestored goes to setTitleText, not showTitle, so a restored title changes the display
    // but not the window caption that showTitle also sets.
    QObject::connect(engine, &PlaybackEngine::titleRestored, panel, &PlayerPanel::setTitleText);
    QObject::connect(engine, &PlaybackEngine::titleScrollingChanged, panel,
                     &PlayerPanel::setTitleScrolling);
    QObject::connect(engine, &PlaybackEngine::stateChanged, panel, &PlayerPanel::showState);
    QObject::connect(engine, &PlaybackEngine::elapsedTextChanged, panel, &PlayerPanel::showElapsed);
    QObject::connect(engine, &PlaybackEngine::positionChanged, panel, &PlayerPanel::showPosition);
    QObject::connect(engine, &PlaybackEngine::durationChanged, panel, &PlayerPanel::showDuration);
    QObject::connect(engine, &PlaybackEngine::channelCountChanged, panel,
                     &PlayerPanel::showChannelCount);
    QObject::connect(engine, &PlaybackEngine::analyserIdle, panel, &PlayerPanel::showAnalyserIdle);
    // Whether the analyser runs is switched on the main window, not on the panel.
    QObject::connect(engine, &PlaybackEngine::analyserRunningChanged, window,
                     &MainWindow::setAnalyserRunning);
    // The tag window reads a track's information when the engine reports that it is opening that
    // track.
    QObject::connect(engine, &PlaybackEngine::trackOpening, tagInfoWindow_.get(),
                     &TagInfoWindow::readTrackInfo);
    // Engine errors are shown in a box over the playlist window. The playlist window is also the
    // lambda's context, so the connection ends if that window is destroyed.
    QObject::connect(engine, &PlaybackEngine::error, playlist,
                     [playlist](const QString& message) { showErrorBox(message, playlist); });
}

// The popup menu's commands and the marks that mirror the player's state.
void Program::connectMenu() {
    const MainMenu& menu = mainWindow_->menu();
    PlaybackEngine* engine = engine_.get();
    MainWindow* window = mainWindow_.get();
    // on() looks up the QAction for a command, so each connect below only names the command.
    const auto on = [&menu](MenuCommand command) { return menu.action(command); };

    QObject::connect(on(MenuCommand::Previous), &QAction::triggered, engine,
                     &PlaybackEngine::previous);
    QObject::connect(on(MenuCommand::Play), &QAction::triggered, engine, &PlaybackEngine::play);
    QObject::connect(on(MenuCommand::Pause), &QAction::triggered, engine,
                     &PlaybackEngine::togglePause);
    QObject::connect(on(MenuCommand::Stop), &QAction::triggered, engine, &PlaybackEngine::stop);
    QObject::connect(on(MenuCommand::Next), &QAction::triggered, engine, &PlaybackEngine::next);
    // Repeat uses toggled rather than triggered, so the engine receives the new checked state as a
    // bool.
    QObject::connect(on(MenuCommand::Repeat), &QAction::toggled, engine,
                     &PlaybackEngine::setRepeat);
    // The Pause mark follows the engine: pausedChanged sets it, whichever control caused the
    // pause.
    QObject::connect(engine, &PlaybackEngine::pausedChanged, on(MenuCommand::Pause),
                     &QAction::setChecked);
    QObject::connect(on(MenuCommand::Playlist), &QAction::triggered, playlistWindow_.get(),
                     &PlaylistWindow::toggleShown);
    QObject::connect(on(MenuCommand::StayOnTop), &QAction::toggled, window,
                     &MainWindow::setStayOnTop);
    QObject::connect(on(MenuCommand::ShowPlayer), &QAction::triggered, window,
                     &MainWindow::togglePlayerVisible);
    // The Show-player mark likewise follows the main window's visibility, including a show
    // requested from the tray.
    QObject::connect(window, &MainWindow::visibilityChanged, on(MenuCommand::ShowPlayer),
                     &QAction::setChecked);
    // Exit runs quit with the main window as the connection's context, so the connection lasts as
    // long as that window.
    QObject::connect(on(MenuCommand::Exit), &QAction::triggered, window, [this] { quit(); });

    // Commands that open a window of their own. "About", "Skins", "Sonique
    // plugins" and "Video" open windows and pages still to be built: until
    // then they show nothing rather than another window.
    const std::pair<MenuCommand, QWidget*> windows[] = {
        {MenuCommand::Equalizer, equalizerWindow_.get()},
        {MenuCommand::InternetRadio, radioWindow_.get()},
        {MenuCommand::Dsp, effectsWindow_.get()},
        {MenuCommand::FileInfo, tagInfoWindow_.get()},
        {MenuCommand::Configuration, preferencesWindow_.get()},
    };
    // Each pair links a menu command to a window that show() brings up and raises.
    for (const auto& [command, shown] : windows) {
        QWidget* target = shown;
        // The window pointer is both captured and used as the context, so the connection is
        // dropped when that window goes.
        QObject::connect(on(command), &QAction::triggered, target,
                         [this, target] { show(*target); });
    }
}

// The tray icon, the windows around the engine, and the shutdown.
void Program::connectWindows() {
    MainWindow* window = mainWindow_.get();
    QObject::connect(trayIcon_.get(), &TrayIcon::showPlayerRequested, window,
                     &MainWindow::showPlayer);
    QObject::connect(trayIcon_.get(), &TrayIcon::raisePlayerRequested, window,
                     &MainWindow::raisePlayer);
    QObject::connect(engine_.get(), &PlaybackEngine::channelOpened, equalizerWindow_.get(),
                     &EqualizerWindow::onChannelOpened);
    QObject::connect(engine_.get(), &PlaybackEngine::stationChanged, radioWindow_.get(),
                     &RadioWindow::showStation);
    // Closing the main window is what runs shutDown; quit reaches it by closing the windows.
    QObject::connect(window, &MainWindow::closing, window, [this] { shutDown(); });
}

// Writes the default playlist back unless it could not be read in full. A
// failed write says what failed and the shutdown goes on: the previous
// playlist is still whole.
void Program::savePlaylist() {
    // The default playlist is playlist.m3u in the program folder, beside the plugins folder and
    // the intro sound used at start.
    const QString path = programFolder() + QStringLiteral("playlist.m3u");
    // When mayOverwrite refuses, nothing is written and no message is shown.
    if (!playlistWindow_->model().mayOverwrite(path)) return;
    try {
        // Progress text from the save goes to the busy dialog, which is still up at this point of
        // the shutdown.
        savePlaylistFile(
            path, playlistWindow_->model(),
            [this](const QString& text) { busyDialog_->setText(text); }, mainWindow_.get());
    } catch (const PlaylistFileError& error) {
        // The message uses the error's reason, and falls back to what() when the reason is empty.
        Dialogs::current().showMessage(
            mainWindow_.get(), QStringLiteral("Error"),
            QStringLiteral("Can't save the playlist: %1")
                .arg(
                    QString::fromStdString(error.reason().empty() ? error.what() : error.reason())),
            MessageIcon::kError);
    }
}

// raise() after show() also brings back to the front a window that is already open but covered.
void Program::show(QWidget& window) {
    window.show();
    window.raise();
}

void Program::quit() {
    try {
        // The busy dialog goes up first and the windows are hidden next, so the player disappears
        // at once while the tray icon is removed.
        busyDialog_->show();
        busyDialog_->setText(QStringLiteral("Removing tray icon, please wait..."));
        playlistWindow_->hide();
        mainWindow_->hide();
        trayIcon_->remove();
    } catch (...) {
        // The windows close below whatever happened.
    }
    // The playlist window is closed before the main window, whose closing signal runs shutDown.
    playlistWindow_->close();
    mainWindow_->close();
}

void Program::shutDown() {
    // Every step sits in one try block. The first step that throws skips the rest and shows an
    // error box; the destructor still closes the output.
    try {
        busyDialog_->setText(QStringLiteral("Stopping timers, please wait..."));
        mainWindow_->panel().showTitle(QStringLiteral("Bye!"));
        engine_->stopPositionTick();
        mainWindow_->setAnalyserRunning(false);
        savePlaylist();
        busyDialog_->setText(busyDialog_->text());
        engine_->closeOutput();
        busyDialog_->close();
    } catch (const std::exception&) {
        showErrorBox(QStringLiteral("Error stopping timers!"), mainWindow_.get());
    }
}

}  // namespace vornacle
