// Configuration files through the editor: the header keys and their order, the checks of an
// opened file, and what a refused file leaves of the editor.
#include "FilesFixture.h"

#include "BadConfigFiles.h"
#include "ImageFields.h"

#include "foundation/CommonTools.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using ConfigFile = FilesFixture;

QString ValueOf(const QString& Line) {
    return Line.mid(Line.indexOf(QLatin1Char('=')) + 1);
}

TEST_F(ConfigFile, SavedCompleteConfigurationHasItsHeaderFirstAndTheCodeLast) {
    TFDevice& f = Start();
    MakeComplete();
    ASSERT_TRUE(f.Complete);
    Find<QPlainTextEdit>("edOpis")->setPlainText(QStringLiteral("Sklep\nul. Długa 5"));
    const QString file = Path("Sklep.CEN");
    chosenFiles.push_back(file);
    f.acSaveAs->trigger();

    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(dialogs[0].Title, QStringLiteral("Zapisz jako:"));
    EXPECT_EQ(f.FileName, file);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("[Sklep.CEN]")))
        << f.windowTitle().toStdString();
    EXPECT_FALSE(f.Modified);

    // The file itself is scrambled.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("Tolvern2009"));

    const QStringList lines = ReadConfigFile(file);
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Application=Tolvern2009"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ConfigID=+"))) << lines[1].toStdString();
    EXPECT_EQ(ValueOf(lines[1]), ConfigId());
    EXPECT_EQ(ValueOf(lines[1]).size(), 20);
    EXPECT_EQ(lines[2], QStringLiteral("CfgVersion=1"));
    EXPECT_EQ(lines[3], QStringLiteral("Device=41"));
    const int n = lines.size();
    EXPECT_EQ(lines[n - 4], QStringLiteral("InfoCount=2"));
    EXPECT_EQ(lines[n - 3], QStringLiteral("InfoText0=Sklep"));
    EXPECT_EQ(lines[n - 2], QStringLiteral("InfoText1=ul. Długa 5"));
    EXPECT_EQ(lines[n - 1], QStringLiteral("CACode=D4B8"));
    // User code 1 always has partition 1 and every right; the return notification follows
    // the trigger.
    EXPECT_EQ(GetValueStr(lines, "cmKbPart_1", ""), QStringLiteral("0"));
    EXPECT_EQ(GetValueStr(lines, "cbKbZ_1", ""), QStringLiteral("1"));
    EXPECT_EQ(GetValueStr(lines, "cmWeRRMonP_3", "x"), GetValueStr(lines, "cmWeRRMonA_3", "y"));
}

TEST_F(ConfigFile, IncompleteConfigurationIsSavedWithAMinusIdentifier) {
    TFDevice& f = Start();
    ASSERT_FALSE(f.Complete);
    EXPECT_FALSE(f.acSaveAs->isEnabled());
    const QString file = Path("nowy.CEN");
    ASSERT_TRUE(f.SaveConfig(file, true));
    const QStringList lines = ReadConfigFile(file);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ConfigID=-"))) << lines[1].toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("CACode=D4B8"));
}

// The QX417 writes its description line by line: an empty one counts 0, an empty line stays.
TEST_F(ConfigFile, TheDescriptionIsWrittenLineByLineEmptyOnesToo) {
    TFDevice& f = Start();
    const struct {
        const char* Text;
        QStringList Lines;
    } cases[] = {{"", {"InfoCount=0"}},
                 {"a\n\nb", {"InfoCount=3", "InfoText0=a", "InfoText1=", "InfoText2=b"}}};
    for (const auto& c : cases) {
        Find<QPlainTextEdit>("edOpis")->setPlainText(QString::fromUtf8(c.Text));
        const QString file = Path("opis.CEN");
        ASSERT_TRUE(f.SaveConfig(file, true));
        const QStringList lines = ReadConfigFile(file);
        EXPECT_EQ(lines.mid(lines.size() - 1 - c.Lines.size()),
                  c.Lines + QStringList{QStringLiteral("CACode=D4B8")})
            << c.Text;
    }
}

TEST_F(ConfigFile, ReopenedFileGivesBackItsValuesIdentifierAndDescription) {
    TFDevice& f = Start();
    MakeComplete();
    Find<QPlainTextEdit>("edOpis")->setPlainText(QStringLiteral("Opis"));
    const QString id = ConfigId();
    const QString file = Path("a.CEN");
    ASSERT_TRUE(f.SaveConfig(file, true));

    ASSERT_TRUE(f.NewConfig(f.tsMode));
    EXPECT_TRUE(ConfigId().startsWith(QLatin1Char('-')));
    EXPECT_TRUE(Find<QLineEdit>("edPIN")->text().isEmpty() ||
                Find<QLineEdit>("edPIN")->text() != QStringLiteral("1111"));

    chosenFiles.push_back(file);
    f.acFileOpen->trigger();
    EXPECT_EQ(f.FileName, file);
    EXPECT_EQ(Find<QLineEdit>("edPIN")->text(), QStringLiteral("1111"));
    EXPECT_EQ(Find<QPlainTextEdit>("edOpis")->toPlainText(), QStringLiteral("Opis"));
    // Not modified since: the file's own "+" identifier stays.
    EXPECT_EQ(ConfigId(), id);
    EXPECT_TRUE(f.Complete);
    EXPECT_FALSE(f.Modified);
}

struct TRefusal {
    const char* Name;
    const char* Key;
    const char* Value;
    const char* Message; // start of the message
};

class RefusedFile : public FilesFixture, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(RefusedFile, ChangesNothingOfTheEditor) {
    const TRefusal& r = GetParam();
    TFDevice& f = Start();
    MakeComplete();
    const QString good = Path("good.CEN");
    ASSERT_TRUE(f.SaveConfig(good, true));
    f.SetCurrentFile(good);
    f.UpdateTitle(true);
    const QString caption = f.windowTitle();
    const QString id = ConfigId();

    QStringList lines = ReadConfigFile(good);
    SetValueStr(lines, QLatin1String(r.Key), QLatin1String(r.Value));
    SetValueStr(lines, QStringLiteral("edPIN"), QStringLiteral("2222"));
    const QString bad = Path("bad.CEN");
    WriteConfigFile(bad, lines);

    boxes.shown.clear();
    chosenFiles.push_back(bad);
    f.acFileOpen->trigger();

    ASSERT_EQ(boxes.shown.size(), 1) << boxes.Texts().join('|').toStdString();
    EXPECT_TRUE(boxes.shown[0].Text.startsWith(QString::fromUtf8(r.Message)))
        << boxes.shown[0].Text.toStdString();
    EXPECT_EQ(boxes.shown[0].Kind, TMsgKind::Error);
    EXPECT_EQ(f.FileName, good);
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_EQ(Find<QLineEdit>("edPIN")->text(), QStringLiteral("1111"));
    EXPECT_EQ(ConfigId(), id);
    EXPECT_FALSE(f.Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(TRefusal{"Version2", "CfgVersion", "2", "Niewłaściwa wersja pliku"},
                      TRefusal{"NoVersion", "CfgVersion", "", "Niewłaściwa wersja pliku"},
                      TRefusal{"Device26", "Device", "26", "Błędny typ urządzenia"},
                      TRefusal{"OtherMarker", "Application", "Inny", "Niewłaściwy format pliku"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ConfigFile, LaterDevicesAreAccepted) {
    TFDevice& f = Start();
    const QString file = Path("later.CEN");
    ASSERT_TRUE(f.SaveConfig(file, true));
    QStringList lines = ReadConfigFile(file);
    SetValueStr(lines, QStringLiteral("Device"), QStringLiteral("42"));
    WriteConfigFile(file, lines);
    boxes.shown.clear();
    EXPECT_TRUE(f.OpenConfig(file));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();
}

TEST_F(ConfigFile, BadFilesAreRefusedOrLoadedWithValuesOfTheirFields) {
    TFDevice& f = Start();
    MakeComplete();
    const QString saved = Path("saved.CEN");
    ASSERT_TRUE(f.SaveConfig(saved, true));
    const auto list = [&] {
        const QString file = Path("state.CEN");
        EXPECT_TRUE(f.SaveConfig(file, false));
        return ReadConfigFile(file);
    };
    badfiles::TProgram program{QStringLiteral("Tolvern2009"), 41, 26, ReadConfigFile(saved)};
    program.Misfits = badfiles::ImageMisfits;
    program.PastFields = badfiles::PastFields;
    badfiles::RunBadConfigFiles(
        program,
        {[&](const QString& File) { return f.OpenConfig(File); }, list,
         [&] {
             return QStringList{f.FileName, f.windowTitle(), f.Modified ? "modified" : ""};
         }},
        boxes, root.path());
}

} // namespace
