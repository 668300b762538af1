#include "effects/EqualizerWindow.h"

#include <QCheckBox>

namespace vornacle {

EqualizerWindow::EqualizerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), enabledBox_(new QCheckBox(this)) {
    setObjectName(QStringLiteral("equalizerWindow"));
    setWindowTitle(QStringLiteral("Equalizer"));
    enabledBox_->setObjectName(QStringLiteral("enabledBox"));
    enabledBox_->setText(QStringLiteral("ON"));
}

bool EqualizerWindow::isEqualizerOn() const { return enabledBox_->isChecked(); }

void EqualizerWindow::applyEqualizer() {
    // The bands arrive with the equalizer's effects on the mixer's DSP chain.
}

void EqualizerWindow::onChannelOpened(quint32) {
    if (isEqualizerOn()) applyEqualizer();
}

}  // namespace vornacle
