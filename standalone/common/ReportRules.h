#pragma once
// What the standalone editors' report rules share: the reporting path a reaction value
// stands for, the default text of a report's code, the look of an edit switched on or off,
// the protections switch, the hints of the communication mode and the mandatory marks.
#include <QStringList>

#include <functional>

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

// The caption of the group's chosen item; empty when none is chosen.
QString ChosenText(const TRadioGroup* Group);

// The communication mode list has an item chosen whose object is not 0 (GPRS).
bool GprsModeChosen(const TRadioGroup* Mode);

// The test code is filled in where it is enabled and the switched-on test button has numbers;
// else the faulty control is shown with its message and false comes back.
bool CheckTestSettings(QLineEdit* TestCode, QPushButton* Test, const QLineEdit* TestNumbers);

// The factory value of a numeric field, 0 when it has none.
double FactoryNumber(const QString& Name);

// The protections switch On: the protection spins of Form at their limits (the reset count and
// the SMS frequency lowest, the test repeats and the SMS count highest) and disabled; off, at
// Default's values and enabled.
void ApplyProtections(const QWidget* Form, bool On,
                      const std::function<double(const QString& Name)>& Default);

// The look of Form in the communication mode chosen: the test group's hint, the hint of the
// reaction lists cmWeRR1 to cmWeRR<Inputs>, and the GprsOnly controls shown in GPRS mode only.
struct TModeHints {
    const char* TestGroup;
    const char* GprsTestHint;
    const char* GsmTestHint;
    int Inputs;
    QList<const char*> GprsOnly;
};
void ApplyModeHints(const QWidget* Form, bool Gprs, const TModeHints& Hints);

// The red marks of the parameters page, each named MarkPrefix + its field's name without
// "ed": those of the remote addresses, the APN names, the local port and ExtraFields shown
// while their field is enabled itself, those of the account and the PIN always.
void ShowMandatoryMarks(const QWidget* Form, const char* MarkPrefix,
                        const QList<const char*>& ExtraFields = {});
