#pragma once
// The DSP effects window.

#include <QWidget>

namespace vornacle {

class EffectsWindow : public QWidget {
    Q_OBJECT
public:
    explicit EffectsWindow(QWidget* parent = nullptr);
};

}  // namespace vornacle
