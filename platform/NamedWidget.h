#pragma once
// A child widget with an object name, so that tests and style sheets find it.

#include <QString>
#include <QWidget>

namespace vornacle {

template <typename Widget>
Widget* makeNamed(QWidget* parent, const char* objectName) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

}  // namespace vornacle
