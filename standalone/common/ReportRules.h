#pragma once
// What the standalone editors' report rules share: the reporting path a reaction value
// stands for, the default text of a report's code and the look of an edit switched on or off.
#include <QStringList>

class QLineEdit;
class QPushButton;
class QWidget;
class TRadioGroup;

struct TReaction {
    bool Gprs = false;
    bool Clip = false;
    bool Sms = false;
};

// GPRS when K AND 0x18 is not 0; CLIP when K AND 7 is 1, 2 or 3; SMS when it is 2, 3 or 4.
TReaction DecodeReaction(int K);

// The hint of a reaction list in GPRS mode or in CLIP/SMS mode.
QString ReactionHint(bool Gprs);

// An enabled and visible edit (its own flags) that is empty gets its text from Defaults; a
// disabled or hidden one is emptied. Switching a report off forgets its code, switching it on
// brings the default code.
void ApplyDefaultText(QLineEdit* Edit, const QStringList& Defaults);

// Enabled and a tab stop, in the window colour; else disabled in the button-face colour.
void SetEditActive(QLineEdit* Edit, bool Active);

// The widget's own enabled flag, whatever its parents say.
bool OwnEnabled(const QWidget* W);
// No text but blanks.
bool Blank(const QLineEdit* Edit);
// An address edit with no address: empty or "0.0.0.0".
bool EmptyAddress(const QLineEdit* Edit);

// The communication mode list has an item chosen whose object is not 0 (GPRS).
bool GprsModeChosen(const TRadioGroup* Mode);

// The test code is filled in where it is enabled and the switched-on test button has numbers;
// else the faulty control is shown with its message and false comes back.
bool CheckTestSettings(QLineEdit* TestCode, QPushButton* Test, const QLineEdit* TestNumbers);
