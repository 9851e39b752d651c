// The QX273 controls on the frame's pages. Every page fits a 1024x768 window: the parameters
// in three columns, the input lines as a compact grid with the protections, the power
// reports, the outputs and the activity test beside each other below it.
#include "standalone/qx273/QX273Form.h"

#include "foundation/PageBuilder.h"
#include "standalone/common/PageLayout.h"
#include "standalone/qx273/QX273Defs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace PageLayout;

// The items a choice control starts with, by its family (the name without its number).
TDeviceOptions ChoiceItems(const QString& Family) {
    if (Family == u"cmWeRR") return GprsReportModes;
    if (Family == u"cmRodzPow")
        return {{"brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4}};
    if (Family == u"cmRodzPowGPRS") return {{"NIE", 0}, {"TAK oraz...", 1}, {"TAK lub...", 2}};
    if (Family == u"cmDlugoscCLIP") return {{"Krótki", 0}, {"Średni", 1}, {"Długi", 2}};
    return SharedChoiceItems(Family);
}

int EditLength(const QString& Name) {
    return RowEditLength(QX273DataRecs(), Name);
}

const TLayout& Kit() {
    static const TLayout kit(ChoiceItems, EditLength);
    return kit;
}

// The labels of the forms as wide as the widest, so that nested forms line up.
void AlignLabels(std::initializer_list<QFormLayout*> Forms) {
    QList<QWidget*> labels;
    int widest = 0;
    for (QFormLayout* f : Forms)
        for (int r = 0; r < f->rowCount(); ++r)
            if (QLayoutItem* item = f->itemAt(r, QFormLayout::LabelRole)) {
                labels << item->widget();
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
    for (QWidget* label : labels)
        label->setMinimumWidth(widest);
}

// Left: the codes, then the account, the technical number and the GPRS link settings.
QVBoxLayout* CodesAndGprsColumn(TFDevice* Form_, QWidget* P) {
    auto* column = new QVBoxLayout;
    QGroupBox* codes = Group("gbKody", "Kody", P);
    QFormLayout* codeForm = Form(codes);
    AccessCodeRow(codeForm, Form_, codes);
    Kit().GsmRows(codeForm, codes, Form_, "mkPIN", false);
    column->addWidget(codes);

    // GPRS only.
    QGroupBox* gprs = Group("gbGPRS", "GPRS", P);
    auto* gprsLayout = new QVBoxLayout(gprs);
    auto* account = new QFormLayout;
    account->setVerticalSpacing(3);
    Kit().AddRows(account, gprs, {{"edKonto", TKind::Edit, "Konto"}}, {{"edKonto", "mkKonto"}});
    gprsLayout->addLayout(account);
    auto* msisdn = new QWidget(gprs);
    msisdn->setObjectName(QStringLiteral("paMSISDN"));
    QFormLayout* msisdnForm = Form(msisdn);
    msisdnForm->setContentsMargins(0, 0, 0, 0);
    Kit().AddRows(msisdnForm, msisdn,
                  {{"edNrTech", TKind::Edit, "Nr techniczny"},
                   {"cbMSISDN", TKind::Check, "Rejestruj nr własny MSISDN"}});
    gprsLayout->addWidget(msisdn);
    auto* link = new QFormLayout;
    link->setVerticalSpacing(3);
    Kit().AddRows(link, gprs,
                  {{"edIntGPRS", TKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255, 64},
                   {"edLocalPort", TKind::Spin, "Port lokalny", 0, 65535, 64}},
                  {{"edLocalPort", "mkLocalPort"}});
    gprsLayout->addLayout(link);
    AlignLabels({account, msisdnForm});
    // The key's 32 digits below its label, the whole width of the group.
    auto* keyLabel = new QLabel(QStringLiteral("Klucz szyfrowania"), gprs);
    QWidget* key = Kit().Control({"edCipherKey", TKind::Edit}, QStringLiteral("edCipherKey"), gprs);
    keyLabel->setBuddy(key);
    gprsLayout->addWidget(keyLabel);
    gprsLayout->addWidget(key);
    column->addWidget(gprs);
    column->addStretch();
    return column;
}

// Middle, GPRS only: the primary connection, the switch to the backup and the backup.
QWidget* ConnectionsColumn(QWidget* P) {
    auto* panel = new QWidget(P);
    panel->setObjectName(QStringLiteral("paGPRS"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    Kit().ApnSets(column, panel, "paAPN1", "mk", true);
    column->addStretch();
    return panel;
}

void BuildParamsPage(TFDevice* Form_, QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    l->addWidget(MandatoryNote(p));
    auto* columns = new QHBoxLayout;
    // The codes keep their width when the GPRS columns are hidden.
    auto* left = new QWidget(p);
    left->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QVBoxLayout* leftColumn = CodesAndGprsColumn(Form_, left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    left->setLayout(leftColumn);
    columns->addWidget(left);
    columns->addWidget(ConnectionsColumn(p), 1);
    // Right, GPRS only: remote access and the addresses it admits.
    columns->addWidget(
        Kit().RemoteAccessGroup(p, "gbDownloading", "mkUser1IP", true,
                                "Połączenia inicjowane przez nadajnik są obsługiwane przez "
                                "urządzenia z wersją firmware 2.0B lub wyższą."),
        1);
    columns->addStretch();
    l->addLayout(columns);
    l->addStretch();
}

QGroupBox* InputsGrid(QWidget* P) {
    QGroupBox* inputs = Group("grWejscia", "Linie wejściowe", P);
    Kit().FamilyGrid(
        inputs, "laWe", 8,
        QList<TColumn>{
            {"Opis", {"edWeOpis", TKind::Edit, nullptr, 0, 0, 130}},
            {"Typ", {"cmWeTyp", TKind::Combo, nullptr, 0, 0, 52}},
            {"Czas\npobudzenia\n[x 100 ms]", {"edWePob", TKind::Spin, nullptr, 1, 100, 64}},
            {"Ilość\nwyzwoleń\n(0 = zawsze)", {"edWeWyz", TKind::Spin, nullptr, 0, 255, 64}},
            {"Reakcja", {"cmWeRR", TKind::Combo, nullptr, 0, 0, 128}}} +
            ReportColumns({"Wyzwolenie", "cbAlarm", "Kod alarmu", "edSBLongWeA", 72, "edSBNumA", 88,
                           "bbAlarm"}) +
            ReportColumns({"Powrót", "cbPowrot", "Kod powrotu", "edSBLongWeP", 72, "edSBNumP", 88,
                           "bbPowrot"}));
    // The sixth alarm button has a name of its own.
    inputs->findChild<QWidget*>(QStringLiteral("bbAlarm6"))->setObjectName(QStringLiteral("V6"));
    return inputs;
}

QGroupBox* ProtectionsGroup(QWidget* P) {
    QGroupBox* safety = Kit().ProtectionsGroup(P, "gbZabezp");
    Kit().AddRows(static_cast<QFormLayout*>(safety->layout()), safety,
                  {{"cbSN", TKind::Check, "Raport rozszerzony"}});
    // Hidden in QX273; its value travels like any setting.
    safety->findChild<QWidget*>(QStringLiteral("cbSN"))->hide();
    return safety;
}

// The power reports: switch, code and numbers with their button, one row each.
QGroupBox* PowerReportsGroup(QWidget* P) {
    QGroupBox* power = Group("gbTechAlarms", "Raporty o zasilaniu", P);
    Kit().ReportGrid(
        power,
        {{"cbAlarmV", "Niskie napięcie zasilania", "edSBKodLong4", "edSBNumVA", "bbAlarmV"},
         {"cbPowrotV", "Napięcie zasilania OK", "edSBKodLong5", "edSBNumVP", "bbPowrotV"}},
        60, "GPRS/SMS", "laSBNumV");
    return power;
}

QGroupBox* OutputsGrid(QWidget* P) {
    QGroupBox* outputs = Group("grWyjscia", "Wyjścia", P);
    Kit().FamilyGrid(outputs, "laWy", 4,
                     {{"Rodzaj", {"cmWyMonoBi", TKind::Combo, nullptr, 0, 0, 110}},
                      {"Czas trwania\npoziomu\naktywnego [s]",
                       {"edWyCzas", TKind::Spin, nullptr, 1, 9999, 70}}});
    return outputs;
}

// The summary of the GPRS parameters, filled when the page is shown.
QGroupBox* GprsHints(QWidget* P) {
    QGroupBox* hints = Group("grGPRSHints", "GPRS", P);
    auto* rows = Form(hints);
    for (const auto& h : {std::pair{"txKonto", "Konto:"}, std::pair{"txProto", "Rodzaj APN:"},
                          std::pair{"txIP", "Adres IP:"}}) {
        auto* text = new QLabel(hints);
        text->setObjectName(QLatin1String(h.first));
        rows->addRow(QString::fromUtf8(h.second), text);
    }
    return hints;
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* top = new QHBoxLayout;
    top->addWidget(InputsGrid(p));
    top->addStretch();
    l->addLayout(top);
    auto* columns = new QHBoxLayout;
    auto* first = new QVBoxLayout;
    first->addWidget(ProtectionsGroup(p));
    first->addWidget(PowerReportsGroup(p));
    first->addStretch();
    columns->addLayout(first);
    auto* second = new QVBoxLayout;
    second->addWidget(OutputsGrid(p));
    second->addWidget(GprsHints(p));
    second->addStretch();
    columns->addLayout(second);
    columns->addWidget(Kit().ActivityTestGroup(p, "gbSBTestAkt", TTestChoice::Medium), 1);
    l->addLayout(columns);
    l->addStretch();
}

} // namespace

void TFDevice::BuildPages() {
    Kit().ModePage(tsMode, {{"rgTrybKom", "Podstawowe medium komunikacji"}});
    BuildParamsPage(this, tsParams);
    BuildInOutPage(tsWe);
    // QX273 has no page of other settings: the walk goes from the inputs to the end.
    PageControl->removeWidget(tsWy);
}
