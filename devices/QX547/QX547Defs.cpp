// The QX547 library: the QX539's tables and editor without the cipher and incoming
// connections, the protocol choice and the extended report, with its own data-set bits,
// defaults and SMS texts.
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/GsmDefs.h"
#include "devlib/GsmEditor.h"

namespace {

const char* const FactoryDifferences[] = {
    "edHBMinGPRS=30", "cmDlugoscCLIP=0", "edOpoznRap=1",    "edProbGPRS=1",
    "edIntGPRS=1",    "edLocalPort=0",   "edRemotePort1=0", "edRemotePort2=0",
};

// The SMS texts of this device are plain words, not event codes.
const char* const TechnicalTexts[] = {"Uzbrojenie",  "Rozbrojenie",         "Brak 230V",
                                      "Powrot 230V", "Niskie napiecie AKU", "Napiecie AKU OK"};

TGsmTableVariant MakeTables() {
    TGsmTableVariant v;
    v.Download = false;
    v.ExtendedReport = false;
    v.SetInne = 0x40;
    v.SetSBNum = 0x100;
    v.SetGprs = 0x200;
    v.SetSzyfr = 0;
    v.GprsLength = 50;
    v.KontoAddress = 50;
    v.FactoryOverrides = FactoryDifferences;
    v.TechnicalTexts = TechnicalTexts;
    v.InputCodes = false;
    return v;
}

TGsmEditorVariant MakeEditor() {
    TGsmEditorVariant v;
    v.Download = false;
    v.ExtendedReport = false;
    v.CounterRule = false;
    v.TransmitterSelectsKindZero = false;
    v.SmsEnableAlways = true;
    v.SmsTextFromEventName = true;
    v.GprsHoursOwnRule = false;
    v.OpoznRapMax = 99;
    v.OpoznRapCaption = "Opóźnienie raportu o braku zasilania 230 V (godz.)";
    v.CompactReport = true;
    return v;
}

// The data sets in table order (the chooser offers those that an operation uses).
const TSetRow Sets[] = {
    {0x1, "Wejścia"},
    {0x2, "Wyjścia"},
    {0x4, "Powiązania"},
    {0x8, "Klawiatura"},
    {0x10, "Informacje tekstowe"},
    {0x20, "Stacje bazowe - Konfiguracja"},
    {0x100, "Stacje bazowe - Numery"},
    {0x40, "Inne"},
    {0x80, "Stacje bazowe - Kody SMS"},
    {0x200, "GPRS"},
};

void BuildDeviceTables() {
    BuildGsmTables(MakeTables(), GsmTransmissionSets(Sets));
}

TMDIChild* CreateEditor(QWidget* Parent) {
    static const TGsmEditorVariant editor = MakeEditor();
    return new TGsmEditor(editor, Parent);
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},
        MakeDevLibraryInfo(15, QStringLiteral("QX-547"), 0x06, 0x04),
        QStringLiteral("D4B8"),
        BuildDeviceTables,
        CreateEditor,
        CreateATTransmitWindow,
        nullptr};
    return defs;
}
