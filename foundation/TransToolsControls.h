#pragma once
// The device tools every transmission window shows: version, clock, events and the port tabs
// (status, local, network), built once with the names and captions both windows use.
#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TRadioGroup;
class TSpinEdit;

// Where the windows lay the tools out differently.
struct TTransToolsLook {
    bool WideFields = false;    // read-only fields take the spare width, edEvCount sits low
    bool LockSetFields = false; // the hidden clock set fields are disabled, the date read-only
    bool TimeoutHint = false;   // "(0=domyślny)" next to edTimeout
    bool RemotePortRow = false; // edRPort in a "Port:" row (both hidden)
    QString Note;               // under the local and network settings; empty: none
    // The serial-only window: tsStatus is the group "Stan transmisji" and edPort sits in the
    // group "Port szeregowy" (gbPort); no tabs (pcCfg stays nullptr), no network settings.
    bool SerialOnly = false;
};

struct TTransToolsControls {
    QGroupBox* gbVersion = nullptr;
    QLineEdit* edVer = nullptr;
    QPushButton* bbGetVer = nullptr;
    QGroupBox* gbTime = nullptr;
    QLineEdit* edCzas = nullptr;
    QPushButton* bbGetTime = nullptr;
    QPushButton* bbSynchronize = nullptr;
    QPushButton* bbSetTime = nullptr; // disabled and hidden
    QDateEdit* edDate = nullptr;      // edDate..edSecond: hidden
    TSpinEdit* edHour = nullptr;
    TSpinEdit* edMinute = nullptr;
    TSpinEdit* edSecond = nullptr;
    QGroupBox* gbEvents = nullptr;
    QPushButton* bbGetEventCnt = nullptr;
    QLineEdit* edEventCnt = nullptr;
    QPushButton* bbGetEvents = nullptr;
    TRadioGroup* rgEvCount = nullptr; // "Wszystkie", "Ostatnie"
    TSpinEdit* edEvCount = nullptr;   // range set by the window
    QTabWidget* pcCfg = nullptr;
    QWidget* tsStatus = nullptr; // empty: the window fills it
    QWidget* tsLocal = nullptr;
    QWidget* tsNet = nullptr;
    TSpinEdit* edPort = nullptr;
    QGroupBox* gbPort = nullptr; // the serial-only window
    QGroupBox* gbRemoteHost1 = nullptr;
    QLineEdit* edRIP = nullptr;
    TSpinEdit* edTimeout = nullptr;
    TSpinEdit* edRPort = nullptr; // hidden
    TRadioGroup* rgProtocol = nullptr;
    QCheckBox* cbUseTF = nullptr;
    TSpinEdit* edLPort = nullptr; // hidden

    // The device clock's year (4 digits), month, day, hour, minute and second into the hidden
    // set fields; false (after the box "Niewłaściwe dane w polu daty i czasu!") when they are
    // no date and time, and nothing is set.
    bool ShowClockParts(const int Parts[6]);
    // The hidden set fields on the transmission clock's present moment.
    void SetClockFieldsToNow();

    // Creates the tools as children of Parent; the window places gbVersion, gbTime, gbEvents
    // and pcCfg (serial-only: tsStatus and gbPort) in its own layout.
    void BuildTransTools(QWidget* Parent, const TTransToolsLook& Look);
};
