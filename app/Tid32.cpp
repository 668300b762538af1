#include "Tid32.h"

Tid32::Tid32(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("id32"));
    setWindowTitle(QStringLiteral("ID3 Tag"));
}
