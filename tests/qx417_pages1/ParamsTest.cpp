// The parameters page: remote access, the backup connection, the keys of its edits, the
// cipher key and the partition-count switch.
#include "PagesFixture.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "qx417/QX417Defs.h"

#include <QTabWidget>

namespace {

using Params = PagesFixture;

// Each case sets both radio groups and expects what the pair yields. The addresses open when
// rbAccessCln is not 0 or rbAccessSrv is 2, the port when either group is not 0, and the phones
// only when rbAccessCln is 2. So 0/1 opens the port alone, while 2/0 opens everything.
TEST_F(Params, RemoteAccessEnablesAddressesPortAndPhones) {
    struct Case {
        int Cln, Srv;
        bool Addresses, Port, Phones;
    };
    for (const Case& c : {Case{0, 0, false, false, false}, Case{0, 2, true, true, false},
                          Case{0, 1, false, true, false}, Case{1, 0, true, true, false},
                          Case{2, 0, true, true, true}}) {
        TChanges changes{{"rbAccessCln", "2"}};
        // Entry 4 lands in PhoneBook[3] and starts with right 7 set and a number, so a case that
        // closes the phones must actively take the right away and empty the downloading number.
        AddBook(changes, {{4, "600000001", "", {}, {7}}});
        Load(changes);
        Find<TRadioGroup>("rbAccessCln")->SetItemIndex(c.Cln);
        Find<TRadioGroup>("rbAccessSrv")->SetItemIndex(c.Srv);
        // Clicked is emitted once, after both indexes are in place, so the handler works from the
        // final pair and not from a half-set one.
        emit Find<TRadioGroup>("rbAccessSrv")->Clicked();
        const std::string at = std::to_string(c.Cln) + "/" + std::to_string(c.Srv);
        EXPECT_EQ(W("edUser1IP")->isEnabled(), c.Addresses) << at;
        EXPECT_EQ(W("edUser2IP")->isEnabled(), c.Addresses) << at;
        EXPECT_EQ(Shown("shUser1IP"), c.Addresses) << at;
        EXPECT_EQ(W("edUser1Port")->isEnabled(), c.Port) << at;
        EXPECT_EQ(W("bbDownloading")->isEnabled(), c.Phones) << at;
        EXPECT_EQ(PhoneBook[3].RightsSet.IsSet(7), c.Phones) << at;
        EXPECT_EQ(Edit("edSBNumDownloading")->text().isEmpty(), !c.Phones) << at;
        EXPECT_TRUE(form->Modified);
        // PhoneBook outlives the loop pass, so the entry is emptied before the next case loads its
        // own.
        PhoneBook[3] = TPhoneEntry{};
    }
}

// The panel has two ways to appear: the user's click, which marks the configuration as modified,
// and a loaded value of 1, which must give the same view without a click.
TEST_F(Params, BackupConnectionShowsItsPanel) {
    Load();
    EXPECT_FALSE(Shown("paAPN2"));
    Click("cbUzyjAPN2");
    EXPECT_TRUE(Shown("paAPN2"));
    EXPECT_TRUE(form->Modified);
    Load({{"cbUzyjAPN2", "1"}});
    EXPECT_TRUE(Shown("paAPN2")) << "a load derives it";
}

// The texts go in through Type, key by key, because setText would bypass the handling of key
// presses that is tested here.
TEST_F(Params, TypedKeys) {
    Load();
    struct Case {
        const char* Edit;
        QString Typed;
        QString Result;
    };
    // A plus sign is taken only as the first character, so "+48a6+01" loses the letter and the
    // second plus. Account edits keep the case of letters but drop the hyphen, the space and the
    // non-ASCII letter; of 19 characters typed into edKonto2 the first 14 stay. The access code is
    // turned into capitals.
    const Case cases[] = {
        {"edSMSCenter", "+48a6+01", "+48601"},
        {"edSMSCenter", "5+", "5"},
        {"edKonto1", "Ab-12 ż9", "Ab129"},
        {"edKonto2", "ABCDEFGHIJ123456789", "ABCDEFGHIJ1234"},
        {"edNazwaPartycji1", "Biuro [1]", "Biuro 1"},
        {"edKodDostepu", "ab12", "AB12"},
        {"edPIN", "12x4", "124"},
    };
    for (const Case& c : cases) {
        QLineEdit* e = Edit(c.Edit);
        e->setFocus();
        e->clear();
        Type(e, c.Typed);
        EXPECT_EQ(e->text().trimmed(), c.Result) << c.Edit << " " << c.Typed.toStdString();
    }
}

TEST_F(Params, AccountEditsHoldWhatTheirFieldHolds) {
    // The expected limit is taken from the data record of the edit, so the test follows the table
    // that describes the field.
    const TDataRec* row = FindDataRec(QX417DataRecs(), "edKonto1");
    ASSERT_NE(row, nullptr);
    Load();
    for (const char* name : {"edKonto1", "edKonto2"})
        EXPECT_EQ(Edit(name)->maxLength(), row->Param2 - 1) << "a length byte and the text";
    // A full account survives the image unchanged.
    Edit("edKonto1")->setText("ABCDEFGHIJ1234");
    QString image;
    // ListToImage encodes the saved lines and ImageToList decodes them again, so a text longer
    // than its field would show up as a difference here.
    ListToImage(Saved(), image);
    QStringList decoded;
    ImageToList(decoded, image);
    EXPECT_EQ(GetValueStr(decoded, "edKonto1", ""), QStringLiteral("ABCDEFGHIJ1234"));
}

// Two steps are checked: typing keeps hexadecimal digits only and capitalises them, so "a9g1"
// becomes "A91"; leaving the edit then pads on the left with 29 zeros to 32 digits, the text form
// of sixteen bytes.
TEST_F(Params, CipherKeyIsPaddedOnLeaving) {
    Load();
    QLineEdit* key = Edit("edCipherKey");
    key->setFocus();
    key->clear();
    Type(key, "a9g1");
    EXPECT_EQ(key->text(), QStringLiteral("A91"));
    Edit("edPIN")->setFocus();
    // The signal is emitted by hand, so the padding runs even where an offscreen window delivers
    // no focus change.
    emit key->editingFinished();
    EXPECT_EQ(key->text(), QString(29, '0') + "A91");
}

TEST_F(Params, SecretsAreNotEchoed) {
    Load();
    // Password masks the text at all times, while PasswordEchoOnEdit shows the characters during
    // typing and masks them afterwards.
    EXPECT_EQ(Edit("edHasloAPN1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit("edHasloAPN2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit("edPIN")->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_EQ(Edit("edCipherKey")->echoMode(), QLineEdit::PasswordEchoOnEdit);
}

TEST_F(Params, OperatorButtonsHiddenWithoutSettings) {
    Load();
    for (int b = 1; b <= 3; ++b)
        EXPECT_FALSE(Shown(QStringLiteral("Button%1").arg(b))) << b;
}

// The presets come from [SMSC]; a preset without a usable number has no button.
TEST_F(Params, OperatorButtonsWriteTheSmsCentreOfTheSettings) {
    // The settings are written before Load, which starts the editor, so the presets are already
    // there when the buttons are set up.
    TIniFile& ini = SettingsFile();
    ini.WriteString("SMSC", "Name1", "X");
    ini.WriteString("SMSC", "Number1", "+48111222333");
    ini.WriteString("SMSC", "Number2", " +48 222 333 444 "); // no name: the number alone
    ini.WriteString("SMSC", "Name3", "Bez numeru");
    ini.WriteString("SMSC", "Number3", "+48-333"); // not a number the edit takes
    Load();
    struct Case {
        int Button;
        const char* Caption; // nullptr: hidden
        const char* Number;
    };
    for (const Case& c : {Case{1, "X: +48111222333", "+48111222333"},
                          Case{2, "+48222333444", "+48222333444"}, Case{3, nullptr, ""}}) {
        auto* button = Find<QPushButton>(QStringLiteral("Button%1").arg(c.Button));
        if (!c.Caption) {
            EXPECT_FALSE(Shown(button->objectName())) << c.Button;
            continue;
        }
        EXPECT_TRUE(Shown(button->objectName())) << c.Button;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.Caption));
        // Emptying the edit first proves that the number comes from this button and not from the
        // one clicked in the previous case.
        Edit("edSMSCenter")->clear();
        button->click();
        EXPECT_EQ(Edit("edSMSCenter")->text(), QString::fromUtf8(c.Number));
    }
}

TEST_F(Params, OnePartitionUnchecksThePartition2Options) {
    Load({{"vLiczbaStref", "1"}, {"cbPart2Kb_2", "1"}, {"cbStanUzbP2Kb_3", "1"}});
    // Without these preconditions the checks for unchecked and hidden controls below would pass
    // even if the switch did nothing.
    ASSERT_TRUE(Box("cbPart2Kb_2")->isChecked());
    ASSERT_TRUE(Shown("paOpisPart2"));
    auto* count = Find<TRadioGroup>("vLiczbaStref");
    count->SetItemIndex(0);
    emit count->Clicked();
    EXPECT_FALSE(Box("cbPart2Kb_2")->isChecked());
    EXPECT_FALSE(Box("cbStanUzbP2Kb_3")->isChecked());
    EXPECT_FALSE(Shown("paOpisPart2"));
    // Going back to two partitions shows the panel again, but the options cleared by the first
    // switch stay off: the reset loses them for good.
    count->SetItemIndex(1);
    emit count->Clicked();
    EXPECT_FALSE(Box("cbPart2Kb_2")->isChecked()) << "not restored";
    EXPECT_TRUE(Shown("paOpisPart2"));
}

} // namespace
