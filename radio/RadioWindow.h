#pragma once
// The internet radio window: the station that plays, its stream title, the
// connection's status and the stream's bit rate.

#include <QWidget>

#include "audio/StationState.h"

class QLabel;

namespace vornacle {

class RadioWindow : public QWidget {
    Q_OBJECT
public:
    explicit RadioWindow(QWidget* parent = nullptr);

public slots:
    // Shows what the engine says plays; an empty state empties every label.
    void showStation(const vornacle::StationState& station);

private:
    QLabel* stationLabel_;
    QLabel* streamTitleLabel_;
    QLabel* statusLabel_;
    QLabel* bitrateLabel_;
};

}  // namespace vornacle
