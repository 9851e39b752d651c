// The QX539 library: its description, data sets, table variant and editor variant. Built twice:
// the interface-4 library, and with QX539_INTERFACE 6 the newer one (QX539_2k9) with two
// communication modes, a protocol and cipher switch per GPRS connection and a firmware gate.
#include "QX539Defs.h"
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/GsmDefs.h"
#include "devlib/GsmEditor.h"

#ifndef QX539_INTERFACE
#define QX539_INTERFACE 4
#endif

namespace {

constexpr bool Six = QX539_INTERFACE == 6;

// Field defaults of the technical SMS texts: event codes.
const char* const TechnicalTexts[] = {"B1", "C1", "E2", "E7", "E3", "E8"};

// The newer build's factory values where they differ.
const char* const FactoryOverrides6[] = {"edOpoznRap=10", "edUser1Port=8085", "rgTrybKom=1"};

TGsmTableVariant MakeTables() {
    TGsmTableVariant v;
    v.TechnicalTexts = TechnicalTexts;
    if (Six) {
        v.PerConnectionGprs = true;
        v.FactoryOverrides = FactoryOverrides6;
    }
    return v;
}

TGsmEditorVariant MakeEditor() {
    TGsmEditorVariant v;
    v.PerConnectionGprs = Six;
    return v;
}

const TGsmEditorVariant Editor = MakeEditor();

// The data sets in table order (the chooser offers those that an operation uses).
const TSetRow Sets[] = {
    {0x1, "Wejścia"},
    {0x2, "Wyjścia"},
    {0x4, "Powiązania"},
    {0x8, "Klawiatura"},
    {0x10, "Informacje tekstowe"},
    {0x20, "Stacje bazowe - Konfiguracja"},
    {0x200, "Stacje bazowe - Numery"},
    {0x40, "Szyfrowanie i downloading"},
    {0x80, "Inne"},
    {0x100, "Stacje bazowe - Kody SMS"},
    {0x400, "GPRS"},
};

void BuildDeviceTables() {
    BuildGsmTables(MakeTables(), GsmTransmissionSets(Sets));
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TGsmEditor(Editor, Parent);
}

TTransmitWindow* CreateTransmitWindow() {
    return CreateATTransmitWindow(Six ? CheckFirmwareVersion : nullptr);
}

} // namespace

bool CheckFirmwareVersion(const QString& Version, QString& Message) {
    Message = QString::fromUtf8("Do obsługi tej wersji nadajnika użyj programu TolvernIII.");
    return Version.mid(2, 2) >= QStringLiteral("06");
}

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, Six ? 6u : 4u},
        MakeDevLibraryInfo(18, QStringLiteral("QX-539"), 0x3E, 0x0C),
        QStringLiteral("D4B8"),
        BuildDeviceTables,
        CreateEditor,
        CreateTransmitWindow,
        FillGsmConnectionParams};
    return defs;
}
