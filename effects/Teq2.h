#pragma once
// The equalizer window. Its "ON" switch decides whether a new channel gets the
// equalizer; the bands are applied by applyEqualizer.

#include <QWidget>

class QCheckBox;

class Teq2 : public QWidget {
    Q_OBJECT
public:
    explicit Teq2(QWidget* parent = nullptr);

    bool equalizerOn() const;
    // Puts the eight bands on the current channel.
    void applyEqualizer();

private:
    QCheckBox* chkEqualizer_;
};
