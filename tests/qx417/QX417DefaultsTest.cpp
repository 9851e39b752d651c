// The default configuration and the choice lists.
#include "qx417/QX417Defs.h"

#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"

#include <gtest/gtest.h>

namespace {

QStringList DefaultLines() {
    return QX417DefaultConfigText().split(QLatin1Char('\r'));
}

} // namespace

TEST(QX417Defaults, HoldsOneLinePerRowThenTheAccessCodeAndTheIdentifier) {
    const QStringList lines = DefaultLines();
    // One line for each of the 1351 table rows plus the two lines that belong to no row.
    ASSERT_EQ(lines.size(), 1353);
    EXPECT_EQ(lines[1351], "CACode=D4B8");
    EXPECT_EQ(lines[1352], "edConfigID=");
    const TDataRecs& rows = QX417DataRecs();
    // The order matters as well as the names: line i must belong to row i.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(lines[qsizetype(i)].startsWith(rows[i].Name + "="))
            << lines[qsizetype(i)].toStdString();
}

TEST(QX417Defaults, TellingValues) {
    const QStringList list = DefaultLines();
    // The values of the edSBLong family are hexadecimal and count up with the input: edSBLongWeA_1
    // is 11, so the fourteenth is 11 + D = 1E. Several entries are empty on purpose, which is a
    // value of its own and not the same as a missing line.
    const std::pair<const char*, const char*> cases[] = {
        {"edCzasWyj2", "40"},      {"edWeOp1", "20"},         {"edHBGodz", "0"},
        {"edHBMin", "30"},         {"edHBMinGPRS", "10"},     {"edWePob_14", "4"},
        {"edWyczas_4", "10"},      {"edOpoznAl2", "120"},     {"edLimitCzasuNar1", "00:00:10"},
        {"edCzestSMS2", "1"},      {"edHBIlPow", "10"},       {"edDlugoscCLIP", "60"},
        {"cbTestOnRing", "1"},     {"edMaxSMSTest", "48"},    {"edMaxSMSTech", "30"},
        {"rbAccessSrv", "1"},      {"rgTrybKom", "1"},        {"rgMode", "1"},
        {"edOpoznRap", "30"},      {"edCzulosc", "10"},       {"cmWeRo_1", "4"},
        {"cmWeRo_4", "5"},         {"cmWeRo_12", "1"},        {"cmWeRo_14", "0"},
        {"cmWeGlownaPart_6", "1"}, {"cmWeGlownaPart_7", "0"}, {"cmWeTyp_9", "1"},
        {"cbWeK_3", "1"},          {"edWeWyz_1", "10"},       {"cbResetPPoz2", "1"},
        {"edLocalPort", "8082"},   {"edRemotePort2", "8083"}, {"edUser1Port", "8085"},
        {"edRemoteIP1", "0"},      {"edPIN", "8462"},         {"edSBLongWeA_1", "11"},
        {"edSBLongWeA_14", "1E"},  {"edSBLongWeP_14", "5E"},  {"edKbKod_1", "7169"},
        {"edKbKod_20", "0000"},    {"cbKbZ_1", "1"},          {"cbKbZ_2", "0"},
        {"cbPart1Kb_1", "1"},      {"edEvSMS_5", "D6"},       {"edEvSMS_18", "C1"},
        {"edEvSMS_1", ""},         {"edCipherKey", ""},       {"edNazwaAPN1", ""},
        {"edKonto2", ""},          {"edSMSCenter", ""},       {"vMonitoring3", "0"},
        {"edRozbPart1H_1", "0"},   {"vLLNaruszenie_1", "0"},  {"CACode", "D4B8"},
    };
    for (const auto& [name, value] : cases)
        EXPECT_EQ(GetValueStr(list, name, "<none>"), value) << name;
}

TEST(QX417Defaults, StartUpFillsTheFactoryValues) {
    // The factory values are filled by this call, so it has to come before the checks. They hold
    // the same number of entries as the default text has lines, the access code among them.
    InitQX417Defs();
    EXPECT_EQ(FactoryValues.size(), 1353);
    EXPECT_EQ(GetDefaultValue("CACode", ""), QX417DefaultAccessCode);
    EXPECT_EQ(GetDefaultValue("edUser1Port", ""), "8085");
}

TEST(QX417Choices, ListsCarryTheirValues) {
    EXPECT_EQ(InputFunctionChoices.size(), 10);
    EXPECT_EQ(OutputFunctionChoices.size(), 20);
    EXPECT_EQ(MonitoringNotifyChoices.size(), 14);
    EXPECT_STREQ(OutputFunctionChoices[10].Text, "\"gong\"");
    // The entry at position 10 carries the value 16, so a position in the list must not be stored
    // in place of the value. The other lists are checked through their values for the same reason.
    EXPECT_EQ(OutputFunctionChoices[10].Value, 16);
    EXPECT_STREQ(InputFunctionChoices[3].Text, "śledząca");
    EXPECT_EQ(PartitionChoices.back().Value, 3);
    EXPECT_EQ(UserSmsChoices.back().Value, 2);
    EXPECT_EQ(UserNotifyChoices[4].Value, 4);
}
