// Screenshots of the QX273 editor on a real display (scripts/screenshots.sh standalone runs it
// under Xvfb): QX273Shots OUTFOLDER. Every page of its walk in GPRS mode with the backup
// connection and in CLIP/SMS mode, as the window ("15-QX273-tsParams-gprs.png") and as the
// whole screen ("...-screen.png").
#include "TestPaths.h"
#include "WindowShots.h"

#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

#include <optional>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::optional<QString> folder = ShotsFolder(argc, argv, "QX273Shots");
    if (!folder) return 2;
    const QString& out = *folder;
    testsupport::TempDir dir;
    InitStandaloneProgram(TStandaloneModel::QX273, QString::fromStdString(dir.path().string()));
    InitQX273Defs();
    // The folder has no protocol library: its warning is answered.
    SetMessageHandler([](const TMessageRequest&) { return idOk; });
    TFDevice editor({});
    editor.show();
    editor.RunCommandLine();
    const struct {
        const char* Suffix;
        int Medium;
    } media[] = {{"gprs", 0}, {"sms", 1}};
    for (const auto& m : media) {
        editor.Radio(QStringLiteral("rgTrybKom"))->SetItemIndex(m.Medium);
        editor.rgTrybKomClick();
        // Every firmware group and the backup connection shown.
        QCheckBox* backup = editor.Check(QStringLiteral("cbUzyjAPN2"));
        backup->setChecked(m.Medium == 0);
        editor.cbUzyjAPN2Click();
        editor.Ctl(QStringLiteral("cbRoaming"))->show();
        editor.W(QStringLiteral("paMSISDN"))->show();
        editor.Edit(QStringLiteral("edKonto"))->setText(QStringLiteral("12345678901234"));
        // Lines in use show the widest reactions and their reports.
        for (int n = 1; n <= 8; ++n) {
            QComboBox* reaction = editor.Combo(QStringLiteral("cmWeRR%1").arg(n));
            reaction->setCurrentIndex(n < 4 ? reaction->count() - 5 - n : 0);
            editor.cmWeRRChange(n);
            editor.Edit(QStringLiteral("edWeOpis%1").arg(n))
                ->setText(QStringLiteral("Czujka ruchu %1").arg(n));
            if (n < 4) editor.Check(QStringLiteral("cbAlarm%1").arg(n))->click();
        }
        for (QWidget* page : {editor.tsMode, editor.tsParams, editor.tsWe, editor.tsFinish}) {
            editor.SelectPage(page);
            Shoot(
                &editor, out,
                QStringLiteral("15-QX273-%1-%2").arg(page->objectName(), QLatin1String(m.Suffix)));
        }
    }
    editor.Modified = false;
    editor.hide();
    return 0;
}
