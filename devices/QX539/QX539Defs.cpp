// The QX539 library: its description, data sets, table variant and editor variant.
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/GsmDefs.h"
#include "devlib/GsmEditor.h"

namespace {

// Field defaults of the technical SMS texts: event codes.
const char* const TechnicalTexts[] = {"B1", "C1", "E2", "E7", "E3", "E8"};

TGsmTableVariant MakeTables() {
    TGsmTableVariant v;
    v.TechnicalTexts = TechnicalTexts;
    return v;
}

const TGsmEditorVariant Editor{};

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
    return CreateATTransmitWindow();
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},   MakeDevLibraryInfo(18, QStringLiteral("QX-539"), 0x3E, 0x0C),
        QStringLiteral("D4B8"), BuildDeviceTables,
        CreateEditor,           CreateTransmitWindow,
        FillGsmConnectionParams};
    return defs;
}
