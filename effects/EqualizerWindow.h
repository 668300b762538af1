#pragma once
// The equalizer window. Its "ON" switch decides whether a new channel gets the
// equalizer; the bands are applied by applyEqualizer.

#include <QWidget>

class QCheckBox;

namespace vornacle {

class EqualizerWindow : public QWidget {
    Q_OBJECT
public:
    explicit EqualizerWindow(QWidget* parent = nullptr);

    bool isEqualizerOn() const;

public slots:
    // Puts the eight bands on the current channel.
    void applyEqualizer();
    // A new channel, before it is heard: it gets the bands when "ON" is ticked.
    void onChannelOpened(quint32 channel);

private:
    QCheckBox* enabledBox_;
};

}  // namespace vornacle
