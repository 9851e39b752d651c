#pragma once
// The access-code dialog (and, in the device libraries, the MAC-address dialog): a
// fixed-length entry typed in overtype mode.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Which build of the dialog: the programs' (current code shown, "Akceptuj" only), the
// device libraries' ("Nowy kod:", Cancel and OK) or the standalone programs' (as the
// libraries', in a window of its own size).
enum class TDevCodeBuild { Program, Library, Standalone };
extern TDevCodeBuild DevCodeBuild;

class TDevCodeForm : public QDialog {
    Q_OBJECT
public:
    // Allowed: the characters the entry takes (empty: every character from 32 up).
    TDevCodeForm(TDevCodeBuild Build, const QString& Allowed, int Length,
                 QWidget* Parent = nullptr);

    QLabel* laKod;
    QLineEdit* edKod;
    QLabel* laCurrCode; // program build only
    QLabel* txCurrCode; // program build only
    QPushButton* bbOK;
    QPushButton* bbCancel;

    // Left-fills the entry with "0" to its length (on leaving it).
    void PadCode();

    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TDevCodeBuild m_build;
};

// Program build: Code is shown as the current code; the entry starts with Initial when it
// has exactly Length characters all in Allowed, else with Length zeros. Code := the entry
// afterwards, also after a cancel; true on OK.
bool InputCode(const QString& Caption, QString& Code, const QString& Initial,
               const QString& Allowed, int Length);
// Standalone build: MaxLength characters of CharSet (empty: every character from 32 up),
// starting from MaxLength zeros; Code := the entry afterwards, also after a cancel; true
// on OK.
bool InputCode(const QString& Caption, QString& Code, int MaxLength, const QString& CharSet);
// Four characters, starting from "0000"; Code := the entry afterwards; true on OK.
bool InputAccessCode(const QString& Caption, QString& Code);
// Twelve hexadecimal digits, starting from Mac left-filled with "0"; true on OK.
bool InputMacAddress(const QString& Caption, QString& Mac);
