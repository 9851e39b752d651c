#pragma once
// The user agreement window: the agreement text, the choice "Akceptuję umowę" /
// "Nie akceptuję umowy" (nothing chosen at first) and "Dalej >", enabled once a choice
// is made, which closes the window with OK.
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

class TLicenceForm : public QDialog {
    Q_OBJECT
public:
    explicit TLicenceForm(QWidget* Owner = nullptr);

    // 0 accepted, 1 not accepted, -1 nothing chosen.
    int ItemIndex() const;

    QPlainTextEdit* meLicence;
    QGroupBox* rgAccept;
    QRadioButton* rbAccept;
    QRadioButton* rbReject;
    QPushButton* btNext;

private:
    QButtonGroup* m_choice;
};
