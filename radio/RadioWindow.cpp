/*
 * Stacks four named labels in a vertical layout and fills three of them from a StationState.
 * Nothing here ever sets the bit-rate label.
 */
#include "radio/RadioWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/NamedWidget.h"

namespace vornacle {

RadioWindow::RadioWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      stationLabel_(makeNamed<QLabel>(this, "stationLabel")),
      streamTitleLabel_(makeNamed<QLabel>(this, "streamTitleLabel")),
      statusLabel_(makeNamed<QLabel>(this, "statusLabel")),
      bitrateLabel_(makeNamed<QLabel>(this, "bitrateLabel")) {
    setObjectName(QStringLiteral("radioWindow"));
    setWindowTitle(QStringLiteral("Internet radio"));
    auto* layout = new QVBoxLayout(this);
    // The order of this list is the order on screen, from top to bottom.
    for (QLabel* label : {stationLabel_, streamTitleLabel_, statusLabel_, bitrateLabel_})
        layout->addWidget(label);
}

void RadioWindow::showStation(const StationState& station) {
    stationLabel_->setText(station.station);
    streamTitleLabel_->setText(station.streamTitle);
    statusLabel_->setText(station.status);
    // The bit-rate label is only emptied, and only when the state reports no playback; while
    // playing it keeps whatever text it had.
    if (!station.isPlaying()) bitrateLabel_->clear();
}

}  // namespace vornacle
