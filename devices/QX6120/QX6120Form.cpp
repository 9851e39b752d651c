// The QX6120 library: the panel's tables, the GSM editor over 14 inputs in the panel's
// variant (no GPRS, no cipher, a two-digit test code) and the panel transmission window.
#include "QX6120Defs.h"
#include "QX6120Trans.h"
#include "devlib/DevDefs.h"
#include "devlib/GsmEditor.h"

namespace {

// The variant keeps only a pointer to this report, so it has to live as long as the editors do.
const TGsmReport Report = {"Numer", {"Rodzaj testu", "Kod SMS", "Długość CLIP", "Powtarzaj co"}};

// Switches off the parts of the common editor that this panel lacks and sizes the rest. The 14
// inputs and the two-character test code must agree with the control map in QX6120Tables.cpp.
TGsmEditorVariant MakeEditor() {
    TGsmEditorVariant v;
    v.DeviceOptions = 0x5E;
    v.InputCount = 14;
    v.Download = false;
    v.ExtendedReport = false;
    v.CounterRule = false;
    v.TransmitterSelectsKindZero = false;
    v.SmsEnableAlways = true;
    v.SmsTextFromEventName = true;
    v.OpoznRapMax = 99;
    v.OpoznRapCaption = "Opóźnienie raportu o braku zasilania 220 V (godz.)";
    v.CompactReport = true;
    v.Gprs = false;
    v.TransmitterModeName = "Wyzwalanie SMSami";
    v.TestCodeLength = 2;
    v.TestGroup = PanelTestGroup;
    v.PanelCaptions = true;
    v.Panel = &QX6120Trans::Device();
    v.InputColumns = {"cmWeRo", "cmWeTyp", "edWePob", "edWeWyz", "edWeLicz", "cmWeRR", "edWeOpis"};
    v.InputRowCaption = "We %1";
    v.Report = &Report;
    return v;
}

// The variant is built on first use and shared by later editors.
TMDIChild* CreateEditor(QWidget* Parent) {
    static const TGsmEditorVariant editor = MakeEditor();
    return new TGsmEditor(editor, Parent);
}

// Works on the common map that BuildTables fills, so the tables must be built before a window is
// opened.
TTransmitWindow* CreateTransmitWindow() {
    return QX6120Trans::CreateTransmitWindow(ATFTools::DataRecs);
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},
        MakeDevLibraryInfo(12, QStringLiteral("QX-6120"), 0x04, 0x02),
        QString(),
        QX6120Defs::BuildTables,
        CreateEditor,
        CreateTransmitWindow,
        nullptr,
        QX6120Trans::GetTransmissionSets};
    return defs;
}
