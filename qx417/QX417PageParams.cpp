// The parameters page: access code, SIM and SMS centre, remote access, APN connections,
// cipher key and partitions, each group in the panel the page rules show and hide.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// clang-format off
constexpr TControlRow CodeControls[] = {
    {"Kody", 0, 0, TCtl::Section},
    {"edKodDostepu", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Kod dostępu"},
    {"bbChangeKodDostepu", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Zmień i prześlij"},
    {"Ustawienia GSM", 0, 0, TCtl::Section},
    {"edPIN", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "PIN karty SIM"},
    {"edSMSCenter", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Centrum SMS"},
    {"Button1", 0, 0, TCtl::Button},
    {"Button2", 0, 0, TCtl::Button},
    {"Button3", 0, 0, TCtl::Button},
    {"cbRoaming", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Akceptuj roaming"},
};

// The two radio groups take their entries by position: 0 means no remote access in both, and they
// differ in the text for 2. Port starts at 1024, unlike the other port fields of this page, which
// allow 0.
constexpr TControlRow DownloadingControls[] = {
    {"Dostęp zdalny", 0, 0, TCtl::Section},
    {"rbAccessCln", 0, 0, TCtl::Radio, TItems::AccessCln, 0, 0, false,
     "Połączenie inicjowane przez nadajnik (APN publiczny)"},
    {"rbAccessSrv", 0, 0, TCtl::Radio, TItems::AccessSrv, 0, 0, false,
     "Połączenie inicjowane przez Tolverna (APN prywatny)"},
    {"edUser1Port", 0, 0, TCtl::Spin, TItems::None, 1024, 65535, false, "Port"},
    {"edUser1IP", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres 1"},
    {"edUser2IP", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres 2"},
    {"bbDownloading", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Telefony"},
    {"edSBNumDownloading", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Lista telefonów"},
};

// Holds three rows that Apn2Controls does not repeat: the switch to the backup connection, the
// local port and the cipher key. The last two carry no digit in their names.
constexpr TControlRow Apn1Controls[] = {
    {"Połączenie podstawowe", 0, 0, TCtl::Section},
    {"edNazwaAPN1", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Nazwa APN"},
    {"edUzytkownikAPN1", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Użytkownik"},
    {"edHasloAPN1", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Hasło"},
    {"cmAPNProto1", 0, 0, TCtl::Combo, TItems::APNProto, 0, 0, false, "Rodzaj APN"},
    {"edRemoteIP1", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres IP"},
    {"edRemotePort1", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Port"},
    {"cbUseCipher1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Szyfruj dane"},
    {"cbUzyjAPN2", 0, 0, TCtl::Check, TItems::None, 0, 0, false,
     "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
    {"edLocalPort", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Port lokalny"},
    {"edCipherKey", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Klucz szyfrowania"},
};

// Otherwise the same rows as Apn1Controls with 2 as the final digit; keep the two in step.
constexpr TControlRow Apn2Controls[] = {
    {"Połączenie rezerwowe", 0, 0, TCtl::Section},
    {"edNazwaAPN2", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Nazwa APN"},
    {"edUzytkownikAPN2", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Użytkownik"},
    {"edHasloAPN2", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Hasło"},
    {"cmAPNProto2", 0, 0, TCtl::Combo, TItems::APNProto, 0, 0, false, "Rodzaj APN"},
    {"edRemoteIP2", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres IP"},
    {"edRemotePort2", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Port"},
    {"cbUseCipher2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Szyfruj dane"},
};

// PartitionCount numbers by position, so "1 strefa" has the value 0 and "2 strefy" the value 1:
// the value is one less than the count.
constexpr TControlRow PartitionCountControls[] = {
    {"Strefy", 0, 0, TCtl::Section},
    {"vLiczbaStref", 0, 0, TCtl::Radio, TItems::PartitionCount, 0, 0, false, "Liczba stref"},
};
constexpr TControlRow Partition1Controls[] = {
    {"Strefa 1", 0, 0, TCtl::Section},
    {"edKonto1", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Nr konta strefy"},
    {"edNazwaPartycji1", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
};
constexpr TControlRow Partition2Controls[] = {
    {"Strefa 2", 0, 0, TCtl::Section},
    {"edKonto2", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Nr konta strefy"},
    {"edNazwaPartycji2", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
};
// clang-format on

// The red marks of the mandatory fields.
const std::pair<const char*, const char*> Marks[] = {
    {"shPIN", "edPIN"},
    {"shRemoteIP1", "edRemoteIP1"},
    {"shRemoteIP2", "edRemoteIP2"},
    {"shNazwaAPN1", "edNazwaAPN1"},
    {"shNazwaAPN2", "edNazwaAPN2"},
    {"shLocalPort", "edLocalPort"},
    {"shUser1IP", "edUser1IP"},
    {"shKonto1", "edKonto1"},
    {"shKonto2", "edKonto2"},
};

// Parent must already have a layout, because the panel is appended to it; the order of the calls
// is the order on the page.
QWidget* AddPanel(QWidget* Parent, const char* Name, std::span<const TControlRow> Entries) {
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QLatin1String(Name));
    BuildPage(panel, Entries);
    Parent->layout()->addWidget(panel);
    return panel;
}

// Puts a red mark behind Field in its form row.
void AttachMark(QWidget* Page, const char* MarkName, const char* FieldName) {
    auto* field = Page->findChild<QWidget*>(QLatin1String(FieldName));
    if (!field) return;
    // The page holds several form layouts, one inside another panel, so each is asked for the
    // field until one knows it.
    for (auto* form : Page->findChildren<QFormLayout*>()) {
        int row = -1;
        QFormLayout::ItemRole role;
        // For a widget it does not hold, the form reports row -1 and gives no usable role, so role
        // may be read only after the test below.
        form->getWidgetPosition(field, &row, &role);
        if (row < 0) continue;
        // Frees the cell but deletes neither the field nor the row, so the label stays. It has to
        // happen before setWidget, which does not replace the content of an occupied cell.
        form->removeWidget(field);
        // Takes the field's present parent, so it must be read before the field moves into box.
        // The field remains a descendant of Page and can still be found by name.
        auto* box = new QWidget(field->parentWidget());
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        field->setParent(box);
        // The stretch of 1 gives the field the free width; the mark keeps its 8 by 8 pixels.
        line->addWidget(field, 1);
        auto* mark = new QFrame(box);
        mark->setObjectName(QLatin1String(MarkName));
        mark->setFixedSize(8, 8);
        mark->setStyleSheet(QStringLiteral("background: red"));
        line->addWidget(mark);
        // Puts the box with field and mark into the cell the field came from, such as the one
        // beside "PIN karty SIM" for edPIN.
        form->setWidget(row, role, box);
        return;
    }
}

} // namespace

// The layout comes first, since AddPanel appends to Page->layout(). Panels then stack in this
// order: codes, remote access, the two connections side by side, the partition part.
void BuildParamsPage(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    AddPanel(Page, "paParTop", CodeControls);
    AddPanel(Page, "paDownloading", DownloadingControls);
    auto* params3 = new QWidget(Page);
    params3->setObjectName(QStringLiteral("paParams3"));
    auto* apnLayout = new QHBoxLayout(params3);
    layout->addWidget(params3);
    auto* apn1 = new QWidget(params3);
    apn1->setObjectName(QStringLiteral("paAPN1"));
    BuildPage(apn1, Apn1Controls);
    apnLayout->addWidget(apn1);
    auto* apn2 = new QWidget(params3);
    apn2->setObjectName(QStringLiteral("paAPN2"));
    BuildPage(apn2, Apn2Controls);
    apnLayout->addWidget(apn2);

    auto* bottom = new QWidget(Page);
    bottom->setObjectName(QStringLiteral("paParBottom"));
    // Not kept in a variable: bottom owns the layout, and the lines below reach it through
    // bottom->layout().
    new QVBoxLayout(bottom);
    layout->addWidget(bottom);
    auto* partitions = new QWidget(bottom);
    partitions->setObjectName(QStringLiteral("paParams1"));
    auto* partitionLayout = new QHBoxLayout(partitions);
    bottom->layout()->addWidget(partitions);
    // This panel gets no object name, unlike its two neighbours; the radio group in it is found by
    // its own name.
    auto* count = new QWidget(partitions);
    BuildPage(count, PartitionCountControls);
    partitionLayout->addWidget(count);
    // The explicit spans matter: a pair made from a bare array would hold just a pointer and lose
    // the number of rows, and both pairs need one type to form the list.
    for (auto [name, entries] :
         {std::pair{"paOpisPart1", std::span<const TControlRow>(Partition1Controls)},
          std::pair{"paOpisPart2", std::span<const TControlRow>(Partition2Controls)}}) {
        auto* panel = new QWidget(partitions);
        panel->setObjectName(QLatin1String(name));
        BuildPage(panel, entries);
        partitionLayout->addWidget(panel);
    }
    auto* accountLabel =
        new QLabel(QStringLiteral("Nr konta strefy w stacji monitorowania"), bottom);
    accountLabel->setObjectName(QStringLiteral("laKonto1"));
    bottom->layout()->addWidget(accountLabel);
    auto* note = new QLabel(QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"), bottom);
    note->setObjectName(QStringLiteral("laObowiazkowe"));
    note->setStyleSheet(QStringLiteral("color: red"));
    bottom->layout()->addWidget(note);
    // Takes up the spare height, so the panels stay together at the top.
    layout->addStretch();
    // Runs last because AttachMark finds fields by name and rearranges finished form rows. A field
    // missing from the page is passed over. Of the two remote access addresses only the first,
    // edUser1IP, gets a mark.
    for (const auto& [mark, field] : Marks)
        AttachMark(Page, mark, field);
}
