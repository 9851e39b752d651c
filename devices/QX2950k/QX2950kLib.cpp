// The QX2950k library: its description, its tables read in place and its editor.
#include "QX2950kDefs.h"
#include "QX2950kForm.h"
#include "QX2950kTrans.h"
#include "devlib/DevDefs.h"
#include "foundation/ModConsts.h"

namespace {

// Assigns the tables whole, so a second run replaces the contents and does not add to them. The
// factory values depend on the result of ReadGsmSecrets.
void BuildDeviceTables() {
    PanelTrans::SetPanelTables(QX2950kTrans::Device());
    ATFTools::DataRecs = QX2950kDefs::DataRecs();
    FactoryValues = QX2950kDefs::FactoryValues(ReadGsmSecrets());
    DefaultValues = QX2950kDefs::FieldDefaults();
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TQX2950kForm(Parent);
}

// Takes the records straight from QX2950kDefs, not from ATFTools::DataRecs.
TTransmitWindow* CreateTransmitWindow() {
    return QX2950kTrans::CreateTransmitWindow(QX2950kDefs::DataRecs());
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    // Built once, on the first call, so the returned reference stays valid. The functions are
    // stored here, not run.
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},
        MakeDevLibraryInfo(13, QStringLiteral("QX-2950/k"), 0x06, 0x02),
        QString(),
        BuildDeviceTables,
        CreateEditor,
        CreateTransmitWindow,
        nullptr,
        QX2950kTrans::GetTransmissionSets};
    return defs;
}
