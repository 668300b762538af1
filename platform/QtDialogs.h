#pragma once

#include "platform/Dialogs.h"

namespace vornacle {

// The real dialogs: QMessageBox, QFileDialog and QColorDialog, modal.
// A message without owner is owned by the active window.
class QtDialogs final : public Dialogs {
public:
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    bool Confirm(QWidget* owner, const QString& caption, const QString& text) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial) override;
};

}  // namespace vornacle
