/*
 * Implements the RadioLabels queries on four named labels. The status, station and stream-title
 * texts are read straight back from the labels, and clear() empties all four at once.
 */
#include "Tform3.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The label is owned by `parent` and takes its object name from a Latin-1 string.
QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
}  // namespace

Tform3::Tform3(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Statuslbl_(namedLabel(this, "Statuslbl")),
      Label3_(namedLabel(this, "Label3")),
      Channellbl_(namedLabel(this, "Channellbl")),
      Label5_(namedLabel(this, "Label5")) {
    setObjectName(QStringLiteral("form3"));
    setWindowTitle(QStringLiteral("Internet radio"));
    auto* layout = new QVBoxLayout(this);
    // The layout order differs from the member order: station first, then stream title, status and
    // Label5.
    for (QLabel* label : {Channellbl_, Label3_, Statuslbl_, Label5_}) layout->addWidget(label);
}

QString Tform3::statusText() const { return Statuslbl_->text(); }
QString Tform3::stationText() const { return Channellbl_->text(); }
QString Tform3::streamTitle() const { return Label3_->text(); }

void Tform3::clear() {
    for (QLabel* label : {Statuslbl_, Label3_, Channellbl_, Label5_}) label->clear();
}
