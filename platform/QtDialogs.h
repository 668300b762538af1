#pragma once

#include "platform/Dialogs.h"

namespace vornacle {

// The real dialogs: QMessageBox, QFileDialog and QColorDialog, modal.
// A message without owner is owned by the active window.
class QtDialogs final : public Dialogs {
public:
    void showMessage(QWidget* owner, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    bool confirm(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
};

}  // namespace vornacle
