#pragma once
// The open and save dialogs of configuration files, behind one replaceable hook so that
// tests choose the file. The hook returns the chosen file or empty.
#include <QString>

#include <functional>

// The filters of the configuration files' open and save dialogs.
inline const QString ConfigOpenFilter =
    QStringLiteral("Pliki konfiguracyjne (*.CEN *.cen);;Wszystkie pliki (*)");
inline const QString ConfigSaveFilter =
    QStringLiteral("Pliki konfiguracjne (*.CEN *.cen);;Wszystkie pliki (*)");

struct TFileDialogRequest {
    bool Save = false;
    QString Title, Folder, FileName;
    QString Filter;            // name filters separated by ";;"
    bool ChooseFolder = false; // a folder, which the dialog may create; Save and Filter unused
};
using TFileDialogHook = std::function<QString(const TFileDialogRequest&)>;

// Installs Hook (an empty one restores the file dialog) and returns the previous one.
TFileDialogHook SetConfigFileDialog(TFileDialogHook Hook);

// The installed hook, else the file dialog ("OpenDialog" / "SaveDialog", default
// extension ".CEN"; "FolderDialog" for a folder).
QString RunFileDialog(const TFileDialogRequest& Request);
