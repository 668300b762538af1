#pragma once
// The DSP effects window. Its creation starts the start-up sound.

#include <QString>
#include <QWidget>
#include <functional>

class TDsps : public QWidget {
    Q_OBJECT
public:
    // `setCurrentChannel` receives the start-up sound's handle (0 when the file
    // is missing or cannot be played).
    TDsps(const QString& programFolder, const std::function<void(quint32)>& setCurrentChannel,
          QWidget* parent = nullptr);
};
