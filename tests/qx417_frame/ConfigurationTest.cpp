// The data controls against the control-to-memory table: every row has its control, and a
// whole configuration goes through the editor, the image and back unchanged.
#include "FrameFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "qx417/QX417Defs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Configuration = FrameFixture;

// The editor's list as the transfer writes it.
QStringList EditorList(TFDevice& Form) {
    QStringList list;
    SaveControls(&Form, list);
    return list;
}

// Loads List as opening a file does.
void LoadIntoEditor(TFDevice& Form, const QStringList& List) {
    Form.LoadConfigList(&List);
}

TEST_F(Configuration, EveryRowButThePhoneBookHasItsDataControl) {
    TFDevice& f = Start({});
    int bound = 0;
    for (const TDataRec& row : QX417DataRecs()) {
        QWidget* w = f.Control(row.Name);
        if (IsPhoneBookRow(row.Name)) {
            EXPECT_EQ(w, nullptr) << row.Name.toStdString();
            continue;
        }
        ASSERT_NE(w, nullptr) << row.Name.toStdString();
        EXPECT_EQ(w->objectName(), row.Name) << "named exactly as its row";
        EXPECT_FALSE(GetTag(w) & tfSelfHandled) << row.Name.toStdString();
        // Bound to the first row of its name.
        EXPECT_EQ(GetTag(w) & tfAddressMask, FindDataRec(QX417DataRecs(), row.Name)->Address)
            << row.Name.toStdString();
        const bool choice = row.Kind == dkChoiceBitField || row.Kind == dkChoiceByte;
        EXPECT_EQ(bool(GetTag(w) & tfItemObject), choice) << row.Name.toStdString();
        ++bound;
    }
    EXPECT_EQ(bound, QX417DataRecCount - 3 * 50 - 2 * 68);
    // Each name has one control.
    QSet<QString> names;
    for (QWidget* w : FormComponents(&f))
        EXPECT_FALSE(names.contains(w->objectName().toLower())) << w->objectName().toStdString();
}

TEST_F(Configuration, DefaultConfigurationLoadsWithoutMarkingAChange) {
    ClearChangedPackets();
    TFDevice& f = Start({});
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(ChangedPackets.empty());
    const QStringList list = EditorList(f);
    // Telling defaults arrive in their controls.
    EXPECT_EQ(GetValueStr(list, "cmWeRo_3", ""), QStringLiteral("5"));
    EXPECT_EQ(GetValueStr(list, "rgTrybKom", ""), QStringLiteral("1"));
    EXPECT_EQ(GetValueStr(list, "rgMode", ""), QStringLiteral("1"));
    // A report code without a notification to carry it is emptied by the rules.
    EXPECT_EQ(GetValueStr(list, "edSBLongWeA_14", ""), QString());
    EXPECT_EQ(GetValueStr(list, "edKbKod_1", ""), QStringLiteral("7169"));
    EXPECT_EQ(GetValueStr(list, "edLimitCzasuNar2", ""), QStringLiteral("00:00:10"));
    EXPECT_EQ(GetValueStr(list, "edLocalPort", ""), QStringLiteral("8082"));
    EXPECT_EQ(GetValueStr(list, "cbPart1Kb_1", ""), QStringLiteral("1"));
    EXPECT_EQ(Find<QLineEdit>("edKodDostepu")->text(), QStringLiteral("D4B8"));

    // A change after loading is marked.
    Find<QCheckBox>("cbRoaming")->setChecked(true);
    EXPECT_TRUE(f.Modified);
    ASSERT_EQ(ChangedPackets.size(), 1u);
    EXPECT_EQ(ChangedPackets[0], FindDataRec(QX417DataRecs(), "cbRoaming")->Address);
}

TEST_F(Configuration, DefaultConfigurationRoundTripsThroughTheImage) {
    TFDevice& f = Start({});
    QString first;
    ListToImage(EditorList(f), first);
    ASSERT_FALSE(first.isEmpty());

    QStringList decoded;
    ImageToList(decoded, first);
    LoadIntoEditor(f, decoded);
    EXPECT_FALSE(f.Modified);
    QString second;
    ListToImage(EditorList(f), second);
    EXPECT_EQ(second, first);
}

TEST_F(Configuration, ChangedValuesRoundTripThroughTheImage) {
    TFDevice& f = Start({});
    QStringList changed = EditorList(f);
    // Values that fit the page rules: the arming input needs a partition without a keypad,
    // "1+2" an output whose function allows it.
    const std::pair<const char*, const char*> values[] = {
        {"cbPart1Kb_1", "0"},
        {"cmWeRo_5", "9"},
        {"cmWyRo_4", "19"},
        {"cmWeRRMonA_2", "2"},
        {"cmWyLSledzona_1", "13"},
        {"cmWyPart_4", "3"},
        {"cmOdsylanieSMS2", "3"},
        {"rgTrybKom", "0"},
        {"vLiczbaStref", "1"},
        {"rbAccessCln", "2"},
        {"edWeOpis_7", "Garaż"},
        {"edRemoteIP1", "167772161"},
        {"edCipherKey", "00112233445566778899AABBCCDDEEFF"},
        {"edKbKod_20", "1234"},
        {"edUzbPart2M_7", "59"},
        {"edLimitCzasuNar1", "17:59:58"},
        {"cmKbPart_20", "1"},
        {"cmKodPrzymusu2", "1"},
        {"edRemotePort2", "65535"},
    };
    for (const auto& [name, value] : values)
        changed.prepend(QString::fromLatin1(name) + QLatin1Char('=') + QString::fromUtf8(value));
    LoadIntoEditor(f, changed);
    EXPECT_FALSE(f.Modified);
    const QStringList saved = EditorList(f);
    for (const auto& [name, value] : values)
        EXPECT_EQ(GetValueStr(saved, QString::fromLatin1(name), ""), QString::fromUtf8(value))
            << name;

    QString image;
    ListToImage(saved, image);
    QStringList decoded;
    ImageToList(decoded, image);
    LoadIntoEditor(f, decoded);
    const QStringList again = EditorList(f);
    for (const auto& [name, value] : values)
        EXPECT_EQ(GetValueStr(again, QString::fromLatin1(name), ""), QString::fromUtf8(value))
            << name;
}

} // namespace
