#include "Teq2.h"

#include <QCheckBox>

Teq2::Teq2(QWidget* parent) : QWidget(parent, Qt::Window), chkEqualizer_(new QCheckBox(this)) {
    setObjectName(QStringLiteral("eq2"));
    setWindowTitle(QStringLiteral("Equalizer"));
    chkEqualizer_->setObjectName(QStringLiteral("chkEqualizer"));
    chkEqualizer_->setText(QStringLiteral("ON"));
}

bool Teq2::equalizerOn() const { return chkEqualizer_->isChecked(); }

void Teq2::applyEqualizer() {
    // The bands arrive with the equalizer's effects on the mixer's DSP chain.
}
