// Configurations through a configuration file and through the device image: what the pages
// show after opening is what was saved.
#include "PagesFixture.h"

#include "foundation/ConfigFiles.h"
#include "qx417/QX417Defs.h"

namespace {

using Changes = std::vector<std::pair<QString, QString>>;

// A value of every kind on each of the pages of this group.
const Changes EveryPageChanged = {
    {"rgMode", "1"},
    {"rgTrybKom", "1"},
    {"vLiczbaStref", "1"},
    {"edPIN", "1357"},
    {"edSMSCenter", "+48600111222"},
    {"cbRoaming", "1"},
    {"rbAccessCln", "2"},
    {"rbAccessSrv", "2"},
    {"edUser1Port", "9000"},
    {"edUser1IP", "3232235777"},
    {"edUser2IP", "167772162"},
    {"edNazwaAPN1", "internet.example"},
    {"edUzytkownikAPN1", "uzytkownik"},
    {"edHasloAPN1", "tajne1"},
    {"cmAPNProto1", "1"},
    {"edRemoteIP1", "167772161"},
    {"edRemotePort1", "9001"},
    {"cbUseCipher1", "1"},
    {"cbUzyjAPN2", "1"},
    {"edNazwaAPN2", "zapas.example"},
    {"edHasloAPN2", "tajne2"},
    {"edRemoteIP2", "167772163"},
    {"edRemotePort2", "9002"},
    {"edLocalPort", "9003"},
    {"edCipherKey", "00112233445566778899AABBCCDDEEFF"},
    {"edKonto1", "AB12"},
    {"edKonto2", "CD34567890ABCD"},
    {"edNazwaPartycji1", "Biuro"},
    {"edNazwaPartycji2", "Magazyn"},
    {"cbPart1Kb_1", "0"},
    {"cmWeRo_1", "9"},
    {"cmWeGlownaPart_1", "0"},
    {"cmWeRo_2", "5"},
    {"cbWeR_2", "1"},
    {"cmWeTyp_2", "0"},
    {"edWePob_2", "25"},
    {"edWeWyz_2", "7"},
    {"cmWeRRMonA_2", "12"},
    {"edSBLongWeA_2", "A2"},
    {"edSBLongWeP_2", "P2"},
    {"cmWeRRClnA_2", "1"},
    {"cmWeRo_3", "4"},
    {"vWeN_3", "1"},
    {"vWeZ_3", "1"},
    {"vWeL_3", "1"},
    {"vLLCzas_3", "60"},
    {"vLLNaruszenie_3", "3"},
    {"cbKon2We_3", "1"},
    {"cmWeRo_4", "3"},
    {"cbWeDodPart_4", "1"},
    {"vWeG_4", "1"},
    {"vWeD_4", "1"},
    {"vWeU_4", "1"},
    {"cbWeC_4", "1"},
    {"cmWeRo_10", "7"},
    {"cbWeK_10", "0"},
    {"edWeOpis_10", "Czujka dymu"},
    {"cmWeRo_13", "6"},
    {"cmWeRRMonA_13", "17"},
};

class RoundTrip : public PagesFixture {
protected:
    // Through a configuration file on disk, then into the pages again.
    QStringList ThroughFile(const QStringList& List) {
        const QString file = RootPath("round.cen");
        QStringList scrambled = List;
        scrambled.prepend("Application=" + ConfigMarker);
        EXPECT_TRUE(SaveConfigFile(file, scrambled));
        QStringList read;
        EXPECT_TRUE(LoadConfigFile(file, read));
        ClearChangedPackets();
        form->LoadConfigList(&read);
        EXPECT_TRUE(ChangedPackets.empty());
        return Saved();
    }
    // Through the device image, then into the pages again.
    QStringList ThroughImage(const QStringList& List) {
        QString image;
        ListToImage(List, image);
        QStringList decoded;
        ImageToList(decoded, image);
        form->LoadConfigList(&decoded);
        return Saved();
    }
    // "name: before -> after" for every line that differs.
    static QStringList Differences(const QStringList& A, const QStringList& B) {
        QStringList out;
        for (const QString& line : A) {
            const QString name = NameOfLine(line);
            const QString before = GetValueStr(A, name, "");
            const QString after = GetValueStr(B, name, "");
            if (before != after) out.append(name + ": " + before + " -> " + after);
        }
        return out;
    }

    // What the image codecs change by themselves: a violation time stored as its value
    // minus one reads 0 back as 65536 (the loaded 0 is kept and sent as it stands).
    static QStringList WithoutWordMinusOneZeros(const QStringList& Diffs) {
        QStringList out;
        for (const QString& d : Diffs)
            if (!(d.startsWith("vLLNaruszenie_") && d.endsWith(": 0 -> 65536"))) out.append(d);
        return out;
    }
};

TEST_F(RoundTrip, DefaultConfigurationThroughFileAndImage) {
    Load();
    const QStringList saved = Saved();
    EXPECT_EQ(Differences(saved, ThroughFile(saved)), QStringList{});
    EXPECT_FALSE(form->Modified);
    // The image has no empty key: its sixteen bytes read back as zeros.
    EXPECT_EQ(WithoutWordMinusOneZeros(Differences(saved, ThroughImage(saved))),
              QStringList{"edCipherKey:  -> " + QString(32, '0')});
}

TEST_F(RoundTrip, EveryPageChangedThroughFileAndImage) {
    Load(EveryPageChanged);
    const QStringList saved = Saved();
    // The rules keep every one of these values.
    QStringList lost;
    for (const auto& [name, value] : EveryPageChanged)
        if (GetValueStr(saved, name, "") != value)
            lost.append(name + ": " + value + " -> " + GetValueStr(saved, name, ""));
    EXPECT_EQ(lost, QStringList{});
    EXPECT_EQ(Differences(saved, ThroughFile(saved)), QStringList{});
    EXPECT_FALSE(form->Modified);
    EXPECT_EQ(WithoutWordMinusOneZeros(Differences(saved, ThroughImage(saved))), QStringList{});
}

TEST_F(RoundTrip, FactoryListAsTheInputRulesDeriveIt) {
    // What the input-line rules change in the factory list when it is loaded: with one
    // partition every line is in partition 1, the rows without a notification kind have no
    // code, and lines 13 and 14 have no function, so no "K".
    Load();
    QStringList expected;
    for (int n = 1; n <= 6; ++n)
        expected.append(In("cmWeGlownaPart", n) + ": 1 -> 0");
    for (int n : {13, 14})
        expected.append(In("cbWeK", n) + ": 1 -> 0");
    for (const char* key : {"edSBLongWeA", "edSBLongWeP"})
        for (int n = 1; n <= 14; ++n)
            expected.append(In(key, n) + ": " + GetValueStr(FactoryValues, In(key, n), "") +
                            " -> ");
    QStringList derived;
    for (const QString& d : Differences(FactoryValues, Saved()))
        if (d.startsWith("cmWeGlownaPart") || d.startsWith("cbWeK") || d.startsWith("edSBLongWe"))
            derived.append(d);
    derived.sort();
    expected.sort();
    EXPECT_EQ(derived, expected);
}

TEST_F(RoundTrip, GprsKindInClipSmsModeHasNoSelection) {
    Load({{"rgTrybKom", "0"}, {"cmWeRo_2", "3"}, {"cmWeRRMonA_2", "16"}, {"cmWeRRMonA_3", "3"}});
    EXPECT_EQ(Combo("cmWeRRMonA_2")->currentIndex(), -1);
    EXPECT_EQ(Value("cmWeRRMonA_3"), 3) << "a kind of both lists stays";
    // Saved as "brak": the medium has no such kind.
    EXPECT_EQ(GetValueStr(Saved(), "cmWeRRMonA_2", "?"), QStringLiteral("0"));
}

} // namespace
