/*
 * Creates the widgets for a device's version, clock, events and connection settings, and moves
 * date and time values into the clock fields. BuildTransTools has to run first, because the two
 * clock methods use the field pointers it fills in. The look flags choose between two connection
 * layouts: a plain serial port group, or tabs for status, local and network settings. The widgets
 * get Qt parents, which own them, so the struct holds plain pointers that are valid only while the
 * parent lives.
 */
#include "TransToolsControls.h"
#include "foundation/Misc.h"
#include "foundation/TransShell.h"
#include "platform/Components.h"

#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The captions contain Polish letters, so the literals are decoded explicitly as UTF-8.
QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

} // namespace

bool TTransToolsControls::ShowClockParts(const int Parts[6]) {
    // QDate checks the calendar, leap years included: 2024-02-29 is valid and 2023-02-29 is not.
    // The time parts are checked by hand below, so second 60 is refused.
    const QDate date(Parts[0], Parts[1], Parts[2]);
    if (!date.isValid() || Parts[3] < 0 || Parts[3] > 23 || Parts[4] < 0 || Parts[4] > 59 ||
        Parts[5] < 0 || Parts[5] > 59) {
        ShowError(S("Niewłaściwe dane w polu daty i czasu!"));
        return false;
    }
    // Reached only after all six parts have passed, so a rejected clock value never leaves the
    // fields half changed.
    edDate->setDate(date);
    edHour->SetValue(Parts[3]);
    edMinute->SetValue(Parts[4]);
    edSecond->SetValue(Parts[5]);
    return true;
}

void TTransToolsControls::SetClockFieldsToNow() {
    // The clock is read once and every field is taken from that value; separate reads could
    // straddle a minute or midnight and mix two moments.
    const QDateTime now = ToQDateTime(TransmitClock().Now());
    edDate->setDate(now.date());
    edHour->SetValue(now.time().hour());
    edMinute->SetValue(now.time().minute());
    edSecond->SetValue(now.time().second());
}

void TTransToolsControls::BuildTransTools(QWidget* Parent, const TTransToolsLook& Look) {
    // Factor 1 against the buttons' default 0 gives the read-only edit the spare width; with 0
    // everywhere the layout shares it by the widgets' size policies.
    const int stretch = Look.WideFields ? 1 : 0;

    gbVersion = Named<QGroupBox>("gbVersion", S("Wersja urządzenia"), Parent);
    edVer = Named<QLineEdit>("edVer", gbVersion);
    edVer->setReadOnly(true);
    bbGetVer = Named<QPushButton>("bbGetVer", S("Odczytaj"), gbVersion);
    auto* verRow = new QHBoxLayout(gbVersion);
    verRow->addWidget(edVer, stretch);
    verRow->addWidget(bbGetVer);

    gbTime = Named<QGroupBox>("gbTime", S("Czas"), Parent);
    edCzas = Named<QLineEdit>("edCzas", gbTime);
    edCzas->setReadOnly(true);
    bbGetTime = Named<QPushButton>("bbGetTime", S("Odczytaj"), gbTime);
    bbSynchronize = Named<QPushButton>("bbSynchronize", S("Ustaw wg komputera"), gbTime);
    bbSetTime = Named<QPushButton>("bbSetTime", S("Ustaw"), gbTime);
    bbSetTime->setEnabled(false);
    bbSetTime->hide();
    edDate = Named<QDateEdit>("edDate", gbTime);
    edDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    if (Look.LockSetFields) edDate->setReadOnly(true);
    edHour = Named<TSpinEdit>("edHour", gbTime);
    // These ranges match the limits in ShowClockParts, so a value accepted there also fits its
    // field.
    edHour->SetRange(0, 23);
    edMinute = Named<TSpinEdit>("edMinute", gbTime);
    edMinute->SetRange(0, 59);
    edSecond = Named<TSpinEdit>("edSecond", gbTime);
    edSecond->SetRange(0, 59);
    // The set fields are kept but never shown.
    for (QWidget* w : {static_cast<QWidget*>(edDate), static_cast<QWidget*>(edHour),
                       static_cast<QWidget*>(edMinute), static_cast<QWidget*>(edSecond)}) {
        // Hiding and disabling are separate: every look hides the set fields, but only
        // LockSetFields also disables them.
        if (Look.LockSetFields) w->setEnabled(false);
        w->hide();
    }
    auto* timeRow = new QHBoxLayout(gbTime);
    timeRow->addWidget(edCzas, stretch);
    timeRow->addWidget(bbGetTime);
    timeRow->addWidget(bbSynchronize);
    timeRow->addWidget(bbSetTime);

    gbEvents = Named<QGroupBox>("gbEvents", S("Zdarzenia"), Parent);
    bbGetEventCnt = Named<QPushButton>("bbGetEventCnt", S("Liczba zdarzeń"), gbEvents);
    edEventCnt = Named<QLineEdit>("edEventCnt", gbEvents);
    edEventCnt->setReadOnly(true);
    bbGetEvents = Named<QPushButton>("bbGetEvents", S("Pobierz zdarzenia"), gbEvents);
    rgEvCount = Named<TRadioGroup>("rgEvCount", gbEvents);
    rgEvCount->SetItems({S("Wszystkie"), S("Ostatnie")});
    edEvCount = Named<TSpinEdit>("edEvCount", gbEvents);
    auto* evBox = new QGridLayout(gbEvents);
    evBox->addWidget(bbGetEventCnt, 0, 0);
    evBox->addWidget(edEventCnt, 0, 1);
    evBox->addWidget(bbGetEvents, 1, 0);
    evBox->addWidget(rgEvCount, 1, 1);
    if (Look.WideFields) {
        // Column 1, with the event count and the radio group, takes the spare width, while this
        // field keeps to the bottom of its cell.
        evBox->addWidget(edEvCount, 1, 2, Qt::AlignBottom);
        evBox->setColumnStretch(1, 1);
    } else {
        evBox->addWidget(edEvCount, 1, 2);
    }

    if (Look.SerialOnly) {
        tsStatus = Named<QGroupBox>("tsStatus", S("Stan transmisji"), Parent);
        gbPort = Named<QGroupBox>("gbPort", S("Port szeregowy"), Parent);
        edPort = Named<TSpinEdit>("edPort", gbPort);
        edPort->SetRange(1, 255);
        // Changed by its arrows only.
        if (auto* text = edPort->findChild<QLineEdit*>()) text->setReadOnly(true);
        (new QHBoxLayout(gbPort))->addWidget(edPort);
        // Leaves pcCfg, tsLocal, tsNet and the network fields at nullptr, so code shared by both
        // layouts must test them before use. Note, TimeoutHint and RemotePortRow have no effect in
        // this layout.
        return;
    }
    pcCfg = Named<QTabWidget>("pcCfg", Parent);
    // Gets no layout or contents here; in either layout the window itself fills tsStatus.
    tsStatus = Named<QWidget>("tsStatus", pcCfg);
    pcCfg->addTab(tsStatus, S("Stan transmisji"));

    tsLocal = Named<QWidget>("tsLocal", pcCfg);
    auto* local = new QFormLayout(tsLocal);
    edPort = Named<TSpinEdit>("edPort", tsLocal);
    edPort->SetRange(1, 255);
    local->addRow(S("Numer portu szeregowego:"), edPort);
    // The network tab creates its own label for the same text, since a widget can have only one
    // parent.
    if (!Look.Note.isEmpty()) local->addRow(new QLabel(Look.Note, tsLocal));
    pcCfg->addTab(tsLocal, S("Połączenie lokalne"));

    tsNet = Named<QWidget>("tsNet", pcCfg);
    auto* net = new QVBoxLayout(tsNet);
    gbRemoteHost1 = Named<QGroupBox>("gbRemoteHost1", S("Urządzenie zdalne"), tsNet);
    auto* host = new QFormLayout(gbRemoteHost1);
    edRIP = Named<QLineEdit>("edRIP", gbRemoteHost1);
    edTimeout = Named<TSpinEdit>("edTimeout", gbRemoteHost1);
    edTimeout->SetRange(0, 255);
    edRPort = Named<TSpinEdit>("edRPort", gbRemoteHost1);
    edRPort->SetRange(0, 65535);
    // Hidden but still created, so its value can be set and read in the tabbed layout.
    edRPort->hide();
    host->addRow(S("Adres IP:"), edRIP);
    if (Look.TimeoutHint) {
        // A form row takes one field, so the edit and its hint are joined in a nested layout that
        // addRow then places as a whole.
        auto* timeoutRow = new QHBoxLayout;
        timeoutRow->addWidget(edTimeout);
        timeoutRow->addWidget(new QLabel(S("(0=domyślny)"), gbRemoteHost1));
        host->addRow(S("Timeout:"), timeoutRow);
    } else {
        host->addRow(S("Timeout:"), edTimeout);
    }
    if (Look.RemotePortRow) {
        host->addRow(S("Port:"), edRPort);
        // addRow made this label itself, and hiding edRPort does not hide it; without this call
        // "Port:" would stand next to an empty space.
        host->labelForField(edRPort)->hide();
    }
    rgProtocol = Named<TRadioGroup>("rgProtocol", tsNet);
    rgProtocol->setTitle(S("Protokół"));
    rgProtocol->SetItems({S("Użyj protokołu UDP"), S("Użyj protokołu TCP")});
    cbUseTF = Named<QCheckBox>("cbUseTF", S("Szyfruj transmisję"), tsNet);
    edLPort = Named<TSpinEdit>("edLPort", tsNet);
    edLPort->SetRange(0, 65535);
    edLPort->hide();
    net->addWidget(gbRemoteHost1);
    net->addWidget(rgProtocol);
    net->addWidget(cbUseTF);
    // Being hidden, it takes no room in the column although it belongs to the layout.
    net->addWidget(edLPort);
    if (!Look.Note.isEmpty()) net->addWidget(new QLabel(Look.Note, tsNet));
    // Collects the spare height at the bottom, so the settings stay together at the top of the
    // tab.
    net->addStretch(1);
    pcCfg->addTab(tsNet, S("Połączenie sieciowe"));
}
