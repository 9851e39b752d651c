// The QX2950k library: its description, its tables read in place and its editor.
#include "QX2950kDefs.h"
#include "QX2950kForm.h"
#include "QX2950kTrans.h"
#include "devlib/DevDefs.h"
#include "foundation/ModConsts.h"

namespace {

void BuildDeviceTables() {
    using namespace ATFTools;
    DataRecs = QX2950kDefs::DataRecs();
    // The editor's packets name the write operation of each row's pair.
    DataGroups.clear();
    for (const PTolv::TDataOpPair& pair : QX2950kDefs::DataOpPairs)
        DataGroups.push_back({pair.WriteOp, pair.ReadOp, pair.BlockLength});
    TransmissionSets = QX2950kDefs::TransmissionSets();
    CommOps.clear();
    SpecialOps.fill(-1);
    FactoryValues = QX2950kDefs::FactoryValues(ReadGsmSecrets());
    DefaultValues = QX2950kDefs::FieldDefaults();
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TQX2950kForm(Parent);
}

TTransmitWindow* CreateTransmitWindow() {
    return QX2950kTrans::CreateTransmitWindow(QX2950kDefs::DataRecs());
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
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
