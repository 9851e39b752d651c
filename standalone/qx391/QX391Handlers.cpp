// The QX391 controls' handlers: the change handlers of the rules and the key filters of the
// edits (a refused key is dropped).
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "foundation/SpinRanges.h"
#include "platform/ExitHandler.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/EditorKeyFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

// Only ASCII passes, which QChar's own letter test would not ensure: "ą" is U+0105, or 261, above
// "z" at 122, and is refused.
bool IsAsciiLetterOrDigit(QChar C) {
    const char16_t c = C.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// The combo and check box handlers hang on activated and clicked, which Qt sends for the user's
// action and not for setCurrentIndex or setChecked. Filling the controls from a configuration
// therefore does not run them. The controls are looked up by name here, so BuildPages must have
// run.
void TFDevice::ConnectRules() {
    // Control names count from 1. The pages create 14 input rows and 4 output rows, so
    // DeviceCounts must not exceed these, or the look-ups below would ask for controls that do not
    // exist.
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        connect(Combo(Nm("cmWeRo", n)), &QComboBox::activated, this,
                [this, n] { cmWeRoChange(n); });
        connect(Combo(Nm("cmWeRR", n)), &QComboBox::activated, this,
                [this, n] { cmWeRRChange(n); });
        connect(Check(Nm("cbWeA", n)), &QCheckBox::clicked, this,
                [this, n] { cbWeReportClick(n, true); });
        connect(Check(Nm("cbWeP", n)), &QCheckBox::clicked, this,
                [this, n] { cbWeReportClick(n, false); });
        // A description is reported once, when the user leaves the edit, and not at each key; an
        // exit during an update reports nothing.
        SetOnExit(W(Nm("edWeOpis", n)), [this](QWidget* Sender) {
            if (!IsUpdating()) OnControlChange(Sender);
        });
    }
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        // The lambda keeps the pointer f by value; it points to a string literal, so it stays
        // valid after the loop.
        for (const char* f : {"cmWyRo", "cmWyTyp"})
            connect(Combo(Nm(f, n)), &QComboBox::activated, this, [this, n, f] {
                // The row's dependent controls are settled first, so the change is reported with
                // the row already consistent.
                ApplyOutputFunction(n);
                OnControlChange(W(Nm(f, n)));
            });
        connect(Combo(Nm("cmWyRR", n)), &QComboBox::activated, this, [this, n] {
            UpdateOutputLine(n);
            OnControlChange(W(Nm("cmWyRR", n)));
        });
        for (const char* f : {"cbWyA", "cbWyP"})
            connect(Check(Nm(f, n)), &QCheckBox::clicked, this, [this, n, f] {
                // During an update the row is left alone and no change is reported.
                if (IsUpdating()) return;
                UpdateOutputLine(n);
                OnControlChange(W(Nm(f, n)));
            });
    }
    connect(Combo(QStringLiteral("cmTestAction")), &QComboBox::activated, this, [this] {
        UpdateTestSettings();
        OnControlChange(W(QStringLiteral("cmTestAction")));
    });
    // The ring switch and the test action share UpdateTestSettings, since both decide the state of
    // the same settings.
    connect(Check(QStringLiteral("cbTestOnRing")), &QCheckBox::clicked, this, [this] {
        UpdateTestSettings();
        OnControlChange(W(QStringLiteral("cbTestOnRing")));
    });
    connect(Check(QStringLiteral("cbBezZabezp")), &QCheckBox::clicked, this,
            [this] { cbBezZabezpClick(); });
    // Both boxes run the same handler, so a change to that handler affects roaming as well as the
    // second APN.
    for (const char* n : {"cbUzyjAPN2", "cbRoaming"})
        connect(Check(QLatin1String(n)), &QCheckBox::clicked, this, [this] { cbUzyjAPN2Click(); });
    for (const char* n : {"rbAccessCln", "rbAccessSrv"})
        connect(Radio(QLatin1String(n)), &TRadioGroup::Clicked, this, [this] {
            OnDownloadChange();
            UpdateMandatoryMarks();
        });
    connect(Radio(QStringLiteral("rgMode")), &TRadioGroup::Clicked, this,
            [this] { rgModeClick(); });
    connect(Radio(QStringLiteral("rgTrybKom")), &TRadioGroup::Clicked, this,
            [this] { rgTrybKomClick(); });
    // The minimum rules of the test intervals run on every change, also a loaded one.
    for (const char* n : {"edHBGodz", "edDlugoscCLIP", "edHBGodzGPRS"})
        connect(Spin(QLatin1String(n)), &TSpinEdit::Changed, this, [this] { TestMinimumRules(); });
    // The list of spins is taken once, here, so a spin created later would not be covered. The
    // callback separates a load from an edit: with a range of 30 to 255, a loaded 10 stays as it
    // is until the user edits the spin.
    RestoreSpinRangesOnEdit(LooseRangeSpins(), this, [this] { return IsUpdating(); });
}

// Only sorts the edits by the kind of text they take; nothing is connected until the last call
// hands the whole set over. An edit added to a page gets its filter only if it is also listed
// here.
void TFDevice::ConnectKeyFilters() {
    TEditorKeyFilters filters;
    filters.Pin = Edit(QStringLiteral("edPIN"));
    filters.CipherKey = Edit(QStringLiteral("edCipherKey"));
    filters.PhoneNumbers = {Edit(QStringLiteral("edSMSCenter"))};
    filters.Account = Edit(QStringLiteral("edKonto"));
    filters.AccountKey = IsAsciiLetterOrDigit;
    for (int n = 1; n <= DeviceCounts.Inputs; ++n)
        filters.Codes << Edit(Nm("edSBLongWeA", n)) << Edit(Nm("edSBLongWeP", n));
    for (int n = 1; n <= DeviceCounts.Outputs; ++n)
        filters.Codes << Edit(Nm("edSBLongWyA", n)) << Edit(Nm("edSBLongWyP", n));
    // These four are the codes of the power reports, edSBKodLong2 to edSBKodLong5; there is no
    // number 1 in this family.
    for (int n = 2; n <= 5; ++n)
        filters.Codes << Edit(Nm("edSBKodLong", n));
    filters.Codes << Edit(QStringLiteral("edSBKod8"));
    for (const char* f : {"cbWeA", "cbWeP"})
        for (int n = 1; n <= DeviceCounts.Inputs; ++n)
            filters.FocusColoured << Check(Nm(f, n));
    for (const char* f : {"cbWyA", "cbWyP"})
        for (int n = 1; n <= DeviceCounts.Outputs; ++n)
            filters.FocusColoured << Check(Nm(f, n));
    for (const char* n : {"cbAV", "cbPV", "cbA230", "cbP230", "cbUseCipher1", "cbUseCipher2"})
        filters.FocusColoured << Check(QLatin1String(n));
    ConnectEditorKeyFilters(*this, filters);
}
