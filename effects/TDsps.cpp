#include "TDsps.h"

#include <QFile>

#include "audio/bass/bass.h"

TDsps::TDsps(const QString& programFolder, const std::function<void(quint32)>& setCurrentChannel,
             QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Dsps"));
    setWindowTitle(QStringLiteral("DSP"));

    // The start-up sound frees itself when it ends; nothing is examined, so a
    // missing "intro.mp3" simply plays nothing.
    const QByteArray intro = QFile::encodeName(programFolder + QStringLiteral("intro.mp3"));
    const HSTREAM channel =
        BASS_StreamCreateFile(FALSE, intro.constData(), 0, 0, BASS_STREAM_AUTOFREE);
    setCurrentChannel(channel);
    BASS_ChannelPlay(channel, FALSE);
}
