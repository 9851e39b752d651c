// Screenshots of the QX652 and QX658 editors on a real display (scripts/screenshots.sh runs it
// under Xvfb): QX65xShots OUTFOLDER. Every page of the wizard's walk, on GPRS with every group
// in sight and on CLIP/SMS, as "15-QX652-gprs-tsParams.png" and so on, window and screen.
#include "TestPaths.h"
#include "WindowShots.h"

#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"
#include "standalone/qx658/QX658Defs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

#include <optional>

namespace {

// The walk from "Tryb pracy" to "Koniec"; the mandatory fields are filled and every report
// gets a number so that the page checks let it on.
void Walk(TFDevice& Editor, bool Gprs, const QString& Folder, const QString& Name) {
    Editor.Modified = false;
    Editor.NewConfiguration(0, Editor.tsMode);
    Editor.Radio(QStringLiteral("rgTrybKom"))->SetItemIndex(Gprs ? 0 : 1);
    Editor.rgTrybKomClick();
    for (int i = 0; i < 6; ++i) {
        QWidget* page = Editor.PageControl->currentWidget();
        if (page == Editor.tsParams) {
            if (Gprs) Editor.Check(QStringLiteral("cbUzyjAPN2"))->click();
            const std::pair<const char*, const char*> fields[] = {
                {"edPIN", "1234"},           {"edRemoteIP1", "10.0.0.1"},
                {"edRemoteIP2", "10.0.0.2"}, {"edNazwaAPN1", "internet"},
                {"edNazwaAPN2", "backup"},   {"edKonto", "1234"},
                {"edUser1IP", "10.0.0.3"}};
            for (const auto& f : fields)
                Editor.Edit(QLatin1String(f.first))->setText(QLatin1String(f.second));
            Editor.BeginUpdate();
            Editor.PhoneBook[0] = {false,
                                   false,
                                   false,
                                   0xFFFF,
                                   QStringLiteral("+48600100200"),
                                   QStringLiteral("Serwis")};
            Editor.PhoneBook[1] = {
                false, false, false, 0x00FF, QStringLiteral("+48600300400"), QStringLiteral("Dom")};
            Editor.RefreshDependentControls();
            Editor.EndUpdate();
        }
        if (page == Editor.tsWe) {
            // Two lines that report, the first output monostable.
            for (int n = 1; n <= 2; ++n) {
                QComboBox* reaction = Editor.Combo(QStringLiteral("cmWeRR%1").arg(n));
                reaction->setCurrentIndex(
                    reaction->findData(QVariant::fromValue<qlonglong>(Gprs ? 20 : 3)));
                QCheckBox* alarm = Editor.Check(QStringLiteral("cbWeA%1").arg(n));
                if (!alarm->isChecked()) alarm->click();
            }
            Editor.Combo(QStringLiteral("cmWyTyp1"))->setCurrentIndex(0);
            Editor.PhoneBook[0].Mask |= 0x0003;
            for (const TFDevice::TReportList& l : Editor.ReportLists())
                Editor.RefreshNumberList(l, false);
        }
        Shoot(&Editor, Folder, Name + page->objectName());
        if (page == Editor.tsFinish) break;
        Editor.bbForwardClick();
    }
    Editor.Modified = false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::optional<QString> folder = ShotsFolder(argc, argv, "QX65xShots");
    if (!folder) return 2;
    const QString& out = *folder;
    testsupport::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    // The folder has no protocol library: its warning is answered.
    SetMessageHandler([](const TMessageRequest&) { return idOk; });
    for (const TStandaloneModel model : {TStandaloneModel::QX652, TStandaloneModel::QX658}) {
        const bool qx658 = model == TStandaloneModel::QX658;
        InitStandaloneProgram(model, root);
        if (qx658)
            InitQX658Defs();
        else
            InitQX652Defs();
        TFDevice editor({}, qx658 ? QX658Switches() : TQX65xSwitches{});
        editor.show();
        editor.RunCommandLine();
        const QString name = qx658 ? QStringLiteral("16-QX658-") : QStringLiteral("15-QX652-");
        Walk(editor, true, out, name + QStringLiteral("gprs-"));
        Walk(editor, false, out, name + QStringLiteral("sms-"));
        editor.hide();
    }
    return 0;
}
