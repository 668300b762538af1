#pragma once
// The configuration window. Created hidden at start-up; its pages are filled in
// as the preferences are built.

#include <QWidget>

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};
