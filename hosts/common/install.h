#pragma once
// Unit install: the installer window of both hosts ("/INSTAL"). It copies the host program
// with its device libraries, protocol libraries and user templates into a product folder under
// the chosen target, stamps the installation code into the copy and registers the ".qrv"
// files for the freedesktop desktops.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace Hosts {

class TInstallForm : public QDialog {
    Q_OBJECT
public:
    // SourceProgram: the program to copy; empty: the running one.
    explicit TInstallForm(const QString& SourceProgram = QString(), QWidget* Parent = nullptr);

    QTextEdit* Memo;
    QLineEdit* edTargetFolder;
    QToolButton* btTargetFolder; // the folder dialog
    QLineEdit* edCode;
    QPushButton* bbCancel;
    QPushButton* bbInstall;

    void bbInstallClick();
    void edTargetFolderChange();
    void bbCancelClick();
    void ChooseTargetFolder();

private:
    // Stopped: a folder or copy step failed and said why; Failed: the stamp or its time.
    enum class TInstallResult { Stopped, Failed, Succeeded };
    TInstallResult Install();

    QString m_source;
};

// Creates Path (one level) unless it exists; "Nie mozna utworzyć folderu ..." on failure.
bool ForceFolder(const QString& Path);
// Copies Source over Target through a temporary file, keeping the mode bits;
// "Błąd kopiowania pliku ..." on failure (also when Source is Target).
bool CopyFileChecked(const QString& Source, const QString& Target);
// The association of "*.qrv" with Program below $XDG_DATA_HOME and $XDG_CONFIG_HOME: its
// desktop entry, the MIME type and the default application. False (silently) on any failure.
bool RegisterFileAssociation(const QString& Program);
// Program quoted for a desktop entry's Exec key; empty when it holds a control character.
QString DesktopExecQuoted(const QString& Program);

} // namespace Hosts
