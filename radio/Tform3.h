#pragma once
// The internet radio window. Its labels tell the rest of the player whether a
// station is playing (the status label is empty otherwise).

#include <QWidget>

#include "audio/EngineInterfaces.h"

class QLabel;

class Tform3 : public QWidget, public RadioLabels {
    Q_OBJECT
public:
    explicit Tform3(QWidget* parent = nullptr);

    QString statusText() const override;
    QString stationText() const override;
    QString streamTitle() const override;
    void clear() override;

private:
    QLabel* Statuslbl_;
    QLabel* Label3_;
    QLabel* Channellbl_;
    QLabel* Label5_;
};
