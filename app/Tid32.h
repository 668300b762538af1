#pragma once
// The tag information window. Created hidden at start-up; it owns the tag
// lookup that titles new playlist entries.

#include <QWidget>

class Tid32 : public QWidget {
    Q_OBJECT
public:
    explicit Tid32(QWidget* parent = nullptr);
};
