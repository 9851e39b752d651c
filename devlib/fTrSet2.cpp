/*
 * Lets the user choose what a transfer covers and turns the choice into a 16-bit mask with flags.
 * ChooseTransmissionSets gathers the offered sets and the changed mask, then calls Setup, runs the
 * dialog and, after OK, GetSelection. The ticks in the list are the selection itself: RadioClick
 * rewrites them for the chosen button, and TickedMask reads them back. Setup must come before the
 * dialog is shown, because it fills the list and the masks that the click handlers use.
 */
#include "fTrSet2.h"

#include "DevDefs.h"
#include "TransmissionSets.h"
#include "foundation/FListaPakietow.h"
#include "platform/Components.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

TTransmissionSetForm2::TTransmissionSetForm2(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TransmissionSetForm2"));
    setWindowTitle(QStringLiteral("TransmissionSetForm2"));
    gbZestawy = Named(new QGroupBox(QStringLiteral("Zestawy danych"), this), "gbZestawy");
    rbAll = Named(new QRadioButton(QString::fromUtf8("&Całość"), gbZestawy), "rbAll");
    rbZmiany = Named(new QRadioButton(QStringLiteral("Z&miany"), gbZestawy), "rbZmiany");
    bbDetails = Named(new QPushButton(QString::fromUtf8("&Szczegóły"), gbZestawy), "bbDetails");
    rbWybrane = Named(new QRadioButton(QStringLiteral("&Wybrane zestawy"), gbZestawy), "rbWybrane");
    liZestawy = Named(new QListWidget(gbZestawy), "liZestawy");
    bbCancel = Named(new QPushButton(QStringLiteral("Anuluj"), this), "bbCancel");
    bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
    bbOK->setDefault(true);

    auto* changes = new QHBoxLayout;
    changes->addWidget(rbZmiany);
    changes->addStretch();
    changes->addWidget(bbDetails);
    auto* group = new QVBoxLayout(gbZestawy);
    group->addWidget(rbAll);
    group->addLayout(changes);
    group->addWidget(rbWybrane);
    group->addWidget(liZestawy);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(bbCancel);
    bottom->addWidget(bbOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbZestawy);
    layout->addLayout(bottom);
    // The dialog keeps to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The signal is clicked, which a setChecked from code does not emit; Setup therefore calls
    // RadioClick itself after each setChecked.
    connect(rbAll, &QRadioButton::clicked, this, &TTransmissionSetForm2::rbAllClick);
    connect(rbZmiany, &QRadioButton::clicked, this, &TTransmissionSetForm2::rbZmianyClick);
    connect(rbWybrane, &QRadioButton::clicked, this, &TTransmissionSetForm2::rbWybraneClick);
    connect(bbDetails, &QPushButton::clicked, this, &TTransmissionSetForm2::bbDetailsClick);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTransmissionSetForm2::Setup(const TObjectStrings& List, uint16_t ChangedMask,
                                  const QString& Details, uint16_t Flags, uint16_t PresetMask) {
    liZestawy->clear();
    fullMask_ = 0;
    for (const TObjectString& set : List) {
        auto* item = new QListWidgetItem(set.Text, liZestawy);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant::fromValue(set.Object));
        // The union of all offered bits, against which a selection is later compared to see
        // whether it is complete.
        fullMask_ |= static_cast<uint16_t>(set.Object);
    }
    details_ = Details;
    const bool sending = Flags & tsSending;
    // The ticks shown for a partial choice: the sets with changes when sending, the stored choice
    // when reading.
    workMask_ = sending ? ChangedMask : PresetMask;
    rbZmiany->setEnabled(sending && ChangedMask != 0);
    rbWybrane->setEnabled(!sending);
    rbAll->setChecked(true);
    RadioClick(rbAll);
    TickItems(PresetMask);
    // When sending, existing changes are preferred to the whole configuration; without changes the
    // button is disabled and rbAll stays chosen.
    if (rbZmiany->isEnabled()) {
        rbZmiany->setChecked(true);
        RadioClick(rbZmiany);
    }
    // Only bits on offer count. With sets 1, 2 and 4 the full mask is 7: a preset of 3 selects
    // rbWybrane with two ticks, while 0xFFFF covers all 7 and leaves rbAll chosen. An empty list
    // also leaves rbAll.
    if (rbWybrane->isEnabled() && (workMask_ & fullMask_) != fullMask_) {
        rbWybrane->setChecked(true);
        RadioClick(rbWybrane);
    }
}

void TTransmissionSetForm2::RadioClick(QRadioButton* Sender) {
    if (inRadioClick_) return;
    // The rollback resets the flag however the function is left, so that a later click is not
    // ignored.
    const QScopedValueRollback guard(inRadioClick_, true);
    Sender->setChecked(true); // the group's other buttons go off with it
    bbDetails->setEnabled(rbZmiany->isChecked());
    liZestawy->setEnabled(rbWybrane->isChecked());
    // Ticks set by hand are not stored in workMask_, so a new click on rbWybrane brings back the
    // preset.
    TickItems(rbAll->isChecked() ? tsAllSets : workMask_);
}

void TTransmissionSetForm2::GetSelection(uint16_t& Mask, uint16_t& Flags) const {
    // Read before Flags is overwritten, since the same variable carries the direction in and the
    // result out.
    const bool sending = Flags & tsSending;
    Mask = TickedMask();
    Flags = 0;
    // Ticking every set counts as the whole configuration only when reading: with a full mask of
    // 7, ticks of 7 become 0xFFFF and tsWhole. When sending, changes in all sets still mean
    // changed packets only, so the mask stays 7 and Flags 0.
    if (rbAll->isChecked() || (!sending && (Mask & fullMask_) == fullMask_)) {
        Flags = tsWhole;
        Mask = tsAllSets;
    }
}

void TTransmissionSetForm2::bbDetailsClick() {
    ShowPacketList(details_);
}

uint16_t TTransmissionSetForm2::TickedMask() const {
    uint16_t mask = 0;
    for (int i = 0; i < liZestawy->count(); ++i) {
        const QListWidgetItem* item = liZestawy->item(i);
        if (item->checkState() == Qt::Checked)
            mask |= static_cast<uint16_t>(item->data(Qt::UserRole).toLongLong());
    }
    return mask;
}

void TTransmissionSetForm2::TickItems(uint16_t Mask) {
    for (int i = 0; i < liZestawy->count(); ++i) {
        QListWidgetItem* item = liZestawy->item(i);
        const auto bit = static_cast<uint16_t>(item->data(Qt::UserRole).toLongLong());
        item->setCheckState(Mask & bit ? Qt::Checked : Qt::Unchecked);
    }
}

bool ChooseTransmissionSets(const QString& Caption, uint16_t& Mask, uint16_t& Flags,
                            const QString& Details) {
    TTransmissionSetForm2 form;
    TObjectStrings list;
    uint16_t changed = 0;
    const TDeviceDefinitions& defs = DeviceDefinitions();
    // A library may bring its own function for the sets; otherwise the AT family's tables are
    // used.
    if (defs.GetTransmissionSets)
        defs.GetTransmissionSets(list, changed);
    else
        GetTransmissionSets(list, changed);
    form.setWindowTitle(Caption);
    form.Setup(list, changed, Details, Flags, Mask);
    if (form.exec() != QDialog::Accepted) return false;
    form.GetSelection(Mask, Flags);
    return true;
}
