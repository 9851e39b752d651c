/*
 * Asks for a file or folder through the installed hook or, when none is set, a Qt dialog.
 * RunFileDialog makes that choice at each call, folder requests included, and callers see a cancel
 * as an empty string.
 */
#include "foundation/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// An empty std::function tests as false, which is how RunFileDialog knows to use the Qt dialog.
TFileDialogHook fileDialog;

QString DefaultFileDialog(const TFileDialogRequest& Request) {
    QFileDialog dialog(QApplication::activeWindow(), Request.Title);
    if (Request.ChooseFolder) {
        dialog.setObjectName(QStringLiteral("FolderDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setDirectory(Request.Folder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().front();
    }
    dialog.setObjectName(Request.Save ? QStringLiteral("SaveDialog")
                                      : QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening insists on an existing file.
    dialog.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(Request.Filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("CEN"));
    dialog.setDirectory(Request.Folder);
    // Comes after setDirectory, so a bare name is looked up in the requested folder.
    if (!Request.FileName.isEmpty()) dialog.selectFile(Request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

} // namespace

TFileDialogHook SetConfigFileDialog(TFileDialogHook Hook) {
    // The old hook is moved out before being overwritten, so a caller can put it back later.
    TFileDialogHook previous = std::move(fileDialog);
    fileDialog = std::move(Hook);
    return previous;
}

QString RunFileDialog(const TFileDialogRequest& Request) {
    return fileDialog ? fileDialog(Request) : DefaultFileDialog(Request);
}
