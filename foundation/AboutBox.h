#pragma once
// The about box, which doubles as the start-up splash: the program icon, the product name
// (the application title), the version, the legal-rights text, the comments, an OK button
// and a status bar hidden at first. Stays on top, in the middle of the screen.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <optional>

// The version block of the running program, compile-time constants each program passes to
// SetProgramVersionInfo at start-up.
struct TVersionInfo {
    QString FileVersion; // shown as it is; when empty the fixed version below
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    QString LegalCopyright;
    QString Comments;
};

void SetProgramVersionInfo(std::optional<TVersionInfo> Info);
// Empty until a program sets it; the about box then leaves those labels empty.
const std::optional<TVersionInfo>& ProgramVersionInfo();

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* Owner = nullptr);

    // While On the OK button is hidden.
    void SetSplash(bool On);
    // Shows the status bar with Text and the window, and paints it at once.
    void ShowStatus(const QString& Text);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* Event) override;
};
