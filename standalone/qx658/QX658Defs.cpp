// The QX658 tables: the rows up to edUser2IP are the QX652's; from the test code on each
// entry is one row or one numbered family, member N at Address + (N - First) * Step.
#include "standalone/qx658/QX658Defs.h"

#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "standalone/common/DefsBuilder.h"
#include "standalone/common/DeviceTables.h"
#include "standalone/qx652/QX652Defs.h"

namespace {

constexpr int One = OneRow;

// clang-format off
const std::initializer_list<TRowFamily> TailFamilies = {
    // key             first last kind address step p1  p2
    {"edSBKod8",         One, One,  7, 0x0347,   0,  0, 161},
    {"edSBKodLong",        4,   5,  7, 0x03E8, 161,  0, 161},
    {"edSBLongWeA",        1,   4,  7, 0x052A, 161,  0, 161},
    {"edSBLongWeP",        1,   4,  7, 0x07AE, 161,  0, 161},
    {"edWeOpis",           1,   4,  7, 0x0A32,  20,  0,  20},
    {"edSBNazwa",          1,  10,  7, 0x0A82,  20,  0,  20},
};
// clang-format on

} // namespace

const TDataRecs& QX658DataRecs() {
    static const TDataRecs rows = QX65xDataRecs(TailFamilies);
    return rows;
}

void InitQX658Defs() {
    InitStandaloneTables(TStandaloneModel::QX658);
    DataRecs = QX658DataRecs();
    FactoryValues = QX65xSettingsFactoryLines(QStringLiteral("QX-658"), false);
    DefaultValues = QX65xDefaultLines(false);
}
