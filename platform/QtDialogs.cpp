#include "platform/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/FileDialogFilter.h"

namespace vornacle {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kInformation:
            return QMessageBox::Information;
        case MessageIcon::kWarning:
            return QMessageBox::Warning;
        case MessageIcon::kError:
            return QMessageBox::Critical;
        case MessageIcon::kQuestion:
            return QMessageBox::Question;
        case MessageIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

QWidget* OwnerOrActive(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

int RunForeground(QMessageBox& box) {
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}

}  // namespace

void QtDialogs::ShowMessage(QWidget* owner, const QString& caption, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, OwnerOrActive(owner));
    RunForeground(box);
}

bool QtDialogs::Confirm(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    OwnerOrActive(owner));
    box.setDefaultButton(QMessageBox::Yes);
    return RunForeground(box) == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::ChooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(OwnerOrActive(request.owner));
    const bool save = request.kind == FileDialogRequest::Kind::kSave;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Single selection, no overwrite prompt, no must-exist check.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (!request.initial_folder.isEmpty() && QDir(request.initial_folder).exists()) {
        dialog.setDirectory(request.initial_folder);
    }
    const QStringList filters = ConvertFileDialogFilter(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.default_extension.isEmpty()) dialog.setDefaultSuffix(request.default_extension);
    if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

std::optional<QColor> QtDialogs::ChooseColor(QWidget* owner, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, OwnerOrActive(owner));
    if (!color.isValid()) return std::nullopt;
    return color;
}

}  // namespace vornacle
