#include "radio/RadioWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vornacle {
namespace {
QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
}  // namespace

RadioWindow::RadioWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      stationLabel_(namedLabel(this, "stationLabel")),
      streamTitleLabel_(namedLabel(this, "streamTitleLabel")),
      statusLabel_(namedLabel(this, "statusLabel")),
      bitrateLabel_(namedLabel(this, "bitrateLabel")) {
    setObjectName(QStringLiteral("radioWindow"));
    setWindowTitle(QStringLiteral("Internet radio"));
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {stationLabel_, streamTitleLabel_, statusLabel_, bitrateLabel_})
        layout->addWidget(label);
}

void RadioWindow::showStation(const StationState& station) {
    stationLabel_->setText(station.station);
    streamTitleLabel_->setText(station.streamTitle);
    statusLabel_->setText(station.status);
    if (!station.isPlaying()) bitrateLabel_->clear();
}

}  // namespace vornacle
