#include "Program.h"

#include <exception>

#include "TForm1.h"
#include "TForm2.h"
#include "Tid32.h"
#include "TrayIcon.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "effects/TDsps.h"
#include "effects/Teq2.h"
#include "platform/ErrorBox.h"
#include "platform/ProgramFolder.h"
#include "playlist/SavePlaylistFile.h"
#include "prefs/TDialog1.h"
#include "prefs/TForm5.h"
#include "radio/Tform3.h"

Program::Program(const QString& commandLineFile, const WindowCreated& created) {
    const auto step = [&created](QWidget& window) {
        if (created) created(window);
    };
    vornacle::setAudioErrorCodeSource([] { return BASS_ErrorGetCode(); });
    form1_ = std::make_unique<TForm1>(commandLineFile);
    step(*form1_);
    id32_ = std::make_unique<Tid32>();
    step(*id32_);
    form2_ = std::make_unique<TForm2>(*form1_, *id32_);
    step(*form2_);
    form5_ = std::make_unique<TForm5>([this] { form1_->trayIcon().add(); });
    step(*form5_);
    eq2_ = std::make_unique<Teq2>();
    step(*eq2_);
    form3_ = std::make_unique<Tform3>();
    step(*form3_);
    dialog1_ = std::make_unique<TDialog1>();
    step(*dialog1_);
    wirePeers();
    dsps_ = std::make_unique<TDsps>(vornacle::programFolder(), [this](quint32 channel) {
        form2_->engine().setCurrentChannel(channel);
    });
    step(*dsps_);
    form1_->showText(QStringLiteral("Ready"));
    form1_->show();
}

Program::~Program() {
    // Whatever the shutdown steps managed, the output is closed before the
    // windows go (a capture file is finalised, the sound server let go).
    BASS_Free();
    BASS_PluginFree(0);
}

void Program::wirePeers() {
    PlaybackEngine& engine = form2_->engine();
    engine.setRadio(form3_.get());
    engine.setHooks(
        {.equalizerOn = [this] { return eq2_->equalizerOn(); },
         .applyEqualizer = [this] { eq2_->applyEqualizer(); },
         .readTrackInfo = [this](const QString& file) { id32_->readTrackInfo(file); },
         .errorBox =
             [this](const QString& message) { vornacle::showErrorBox(message, form2_.get()); }});
    TForm1::Peers& peers = form1_->peers();
    peers.radio = form3_.get();
    peers.togglePlaylist = [this] { form2_->toggleShown(); };
    peers.playlistVisible = [this] { return form2_->isVisible(); };
    peers.showWindow = [this](const QString& what) { showWindow(what); };
    peers.exitCommand = [this] { quit(); };
    peers.closing = [this] { shutDown(); };
}

void Program::showWindow(const QString& what) {
    QWidget* window = nullptr;
    if (what == QLatin1String("equalizer"))
        window = eq2_.get();
    else if (what == QLatin1String("radio"))
        window = form3_.get();
    else if (what == QLatin1String("dsp"))
        window = dsps_.get();
    else if (what == QLatin1String("fileinfo"))
        window = id32_.get();
    else
        window = form5_.get();  // about, configuration, skins, plug-in pages
    window->show();
    window->raise();
}

void Program::quit() {
    try {
        dialog1_->show();
        dialog1_->setText(QStringLiteral("Removing tray icon, please wait..."));
        form2_->hide();
        form1_->hide();
        form1_->trayIcon().remove();
    } catch (...) {
        // The windows close below whatever happened.
    }
    form2_->close();
    form1_->close();
}

void Program::shutDown() {
    try {
        dialog1_->setText(QStringLiteral("Stopping timers, please wait..."));
        form1_->showText(QStringLiteral("Bye!"));
        form1_->stopTimer(TimerId::Position);
        form1_->stopTimer(TimerId::Spectrum);
        vornacle::savePlaylistFile(
            vornacle::programFolder() + QStringLiteral("playlist.m3u"), form2_->model(),
            [this](const QString& text) { dialog1_->setText(text); }, form1_.get());
        dialog1_->setText(dialog1_->text());
        BASS_Free();
        BASS_PluginFree(0);
        dialog1_->close();
    } catch (const std::exception&) {
        vornacle::showErrorBox(QStringLiteral("Error stopping timers!"), form1_.get());
    }
}
