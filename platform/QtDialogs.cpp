/*
 * Implements Dialogs with modal Qt dialogs run through exec. When no owner is given, each dialog
 * falls back to the active window. Message boxes are shown, raised and activated before exec so
 * they come to the front. The file dialog translates the request's filter with
 * convertFileDialogFilter and returns the first selected file.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/FileDialogFilter.h"

namespace vornacle {
namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon) {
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
    // kNone, and any value outside the enum, gives no icon.
    return QMessageBox::NoIcon;
}

// The active window may itself be null, which leaves the dialog without a parent.
QWidget* ownerOrActive(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

int runForeground(QMessageBox& box) {
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec();
}

}  // namespace

void QtDialogs::showMessage(QWidget* owner, const QString& caption, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::Ok, ownerOrActive(owner));
    runForeground(box);
}

bool QtDialogs::confirm(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    ownerOrActive(owner));
    // Yes is the default button, so Enter answers Yes; any result other than Yes returns false.
    box.setDefaultButton(QMessageBox::Yes);
    return runForeground(box) == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::chooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(ownerOrActive(request.owner));
    const bool save = request.kind == FileDialogRequest::Kind::kSave;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Single selection, no overwrite prompt, no must-exist check.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    // A folder that does not exist is ignored, so the dialog opens at its own default location.
    if (!request.initialFolder.isEmpty() && QDir(request.initialFolder).exists()) {
        dialog.setDirectory(request.initialFolder);
    }
    const QStringList filters = convertFileDialogFilter(request.filter);
    // When no description and pattern pair survives the conversion, the dialog keeps its default
    // filter.
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selection is treated like a cancel.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* owner, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, ownerOrActive(owner));
    // getColor returns an invalid colour on cancel, and that becomes nothing.
    if (!color.isValid()) return std::nullopt;
    return color;
}

}  // namespace vornacle
