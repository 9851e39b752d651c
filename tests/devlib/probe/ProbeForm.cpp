/*
 * Builds the probe editor and moves its settings between name=value lists and the controls. The
 * constructor reads the shared ATFTools tables and FactoryValues, so those must be filled before a
 * form is created. It names and tags the controls, connects their change signals and then loads
 * the factory values. LoadConfig, UpdateConfig and SaveConfig work by control name, while the
 * access code travels separately as CACode. Packet ids put into the tags by BindPackets have the
 * layout that GetChangedPacketsText takes apart again.
 */
#include "ProbeForm.h"

#include "ProbeTransmit.h"
#include "devlib/ATFTools.h"
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Both rgKind forms select item Y: 50 is the number attached to it under interface 6, and 1 is its
// zero-based index otherwise. cmMode=20 is likewise the number attached to item B. CACode names no
// control, so LoadConfig copies it into edKodDostepu itself.
QStringList ProbeFactoryValues(bool Six) {
    return {QStringLiteral("cbFlag=1"),
            QStringLiteral("edName=Probe"),
            QStringLiteral("cmMode=20"),
            QStringLiteral("edCount=5"),
            QStringLiteral("edIP=-1062731775"),
            Six ? QStringLiteral("rgKind=50") : QStringLiteral("rgKind=1"),
            QStringLiteral("meTime=12:30"),
            QStringLiteral("CACode=D4B8")};
}

QStringList ProbeDefaultValues() {
    return {QStringLiteral("edName=Probe")};
}

TFDevice::TFDevice(QWidget* Parent) : TMDIChild(Parent) {
    setObjectName(QStringLiteral("FDevice"));
    PageControl = Named(new QWidget(this), "PageControl");
    auto* fields = new QFormLayout(PageControl);
    cbFlag = Named(new QCheckBox(QStringLiteral("Flaga"), PageControl), "cbFlag");
    edName = Named(new QLineEdit(PageControl), "edName");
    cmMode = Named(new QComboBox(PageControl), "cmMode");
    AddComboItem(cmMode, QStringLiteral("A"), 10);
    AddComboItem(cmMode, QStringLiteral("B"), 20);
    AddComboItem(cmMode, QStringLiteral("C"), 30);
    edCount = Named(new TSpinEdit(PageControl), "edCount");
    edCount->SetRange(0, 100);
    edIP = Named(new TIPAddressEdit(PageControl), "edIP");
    rgKind = Named(new TRadioGroup(PageControl), "rgKind");
    // Without interface 6 both items carry 0 and could not be told apart by number, so
    // tfItemObject is added to rgKind further down under this same condition.
    const bool byObject = PROBE_INTERFACE == 6;
    rgKind->AddItem(QStringLiteral("X"), byObject ? 48 : 0);
    rgKind->AddItem(QStringLiteral("Y"), byObject ? 50 : 0);
    meTime = Named(new TMaskEdit(PageControl), "meTime");
    meTime->SetEditMask(QStringLiteral("99:99"));
    edKodDostepu = Named(new QLineEdit(PageControl), "edKodDostepu");
    edNowyKod = Named(new QLineEdit(PageControl), "edNowyKod");
    bbChangeKodDostepu = Named(new QPushButton(QStringLiteral("Zmień i prześlij"), PageControl),
                               "bbChangeKodDostepu");
    fields->addRow(cbFlag);
    fields->addRow(QStringLiteral("Nazwa"), edName);
    fields->addRow(QStringLiteral("Tryb"), cmMode);
    fields->addRow(QStringLiteral("Liczba"), edCount);
    fields->addRow(QStringLiteral("Adres IP"), edIP);
    fields->addRow(rgKind);
    fields->addRow(QStringLiteral("Czas"), meTime);
    fields->addRow(QStringLiteral("Kod dostępu"), edKodDostepu);
    fields->addRow(QStringLiteral("Nowy kod"), edNowyKod);
    fields->addRow(bbChangeKodDostepu);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    // These calls replace the whole tag, so they come before BindPackets, which changes just the
    // address bits. The later tfItemObject calls OR into the existing tag to keep the packet id.
    SetTag(edKodDostepu, tfSelfHandled);
    SetTag(edNowyKod, tfSelfHandled);
    BindPackets();
    SetTag(cmMode, GetTag(cmMode) | tfItemObject);
    if (byObject) SetTag(rgKind, GetTag(rgKind) | tfItemObject);

    // The message comes before the throw, which leaves the handler at once. A name of spaces is
    // not empty and passes.
    SetOnExit(edName, [](QWidget* Sender) {
        if (!static_cast<QLineEdit*>(Sender)->text().isEmpty()) return;
        ShowError(QString::fromUtf8("Nazwa nie może być pusta"));
        throw EAbort();
    });
    // Makes a slot without parameters, so signals with different arguments can all share it. The
    // sender is captured as a plain pointer, which holds because the controls are children of this
    // form.
    auto changed = [this](QObject* sender) { return [this, sender] { ControlChanged(sender); }; };
    connect(cbFlag, &QCheckBox::toggled, this, changed(cbFlag));
    connect(edName, &QLineEdit::textChanged, this, changed(edName));
    connect(cmMode, &QComboBox::currentIndexChanged, this, changed(cmMode));
    connect(edCount, &TSpinEdit::Changed, this, changed(edCount));
    connect(edIP, &QLineEdit::textChanged, this, changed(edIP));
    connect(rgKind, &TRadioGroup::Clicked, this, changed(rgKind));
    connect(meTime, &QLineEdit::textChanged, this, changed(meTime));
    connect(bbChangeKodDostepu, &QPushButton::clicked, this, &TFDevice::bbChangeKodDostepuClick);

    const TUpdateLock lock(this);
    LoadControls(this, FactoryValues);
}

// The packet id of each data control: its group's write operation plus the sub-number * 65536.
void TFDevice::BindPackets() {
    // Names match without regard to case and the first matching row wins. A control with no row
    // keeps its tag unchanged.
    for (QWidget* w : FormComponents(this)) {
        for (const TDataRec& row : ATFTools::DataRecs) {
            if (row.Name.compare(w->objectName(), Qt::CaseInsensitive) != 0) continue;
            // A SubIndex of 1 adds 65536 to the write operation, and 255 adds 0xFF0000.
            const int32_t packet = ATFTools::DataGroups[row.Group].WriteOp + (row.SubIndex << 16);
            SetTag(w, (GetTag(w) & ~tfAddressMask) | (packet & tfAddressMask));
            break;
        }
    }
}

// The factory values go in first and List over them, so nothing from the previously loaded
// configuration is relied on. A null List means a plain factory reset, access code included.
void TFDevice::LoadConfig(const QStringList* List, int32_t) {
    {
        const TUpdateLock lock(this);
        LoadControls(this, FactoryValues);
        if (List) {
            LoadControls(this, *List);
            // Tests for presence, not for text: a "CACode=" line empties the field, while a list
            // without that name leaves the code as it was.
            if (IndexOfName(*List, QStringLiteral("CACode")) >= 0)
                edKodDostepu->setText(GetValueStr(*List, QStringLiteral("CACode"), {}));
        } else {
            edKodDostepu->setText(GetValueStr(FactoryValues, QStringLiteral("CACode"), {}));
        }
        // Cleared after the loads, so that filling the controls does not count as editing.
        ClearChangedPackets();
        ResetDataChanged(false);
    }
    EnableHostActions();
}

// Unlike LoadConfig, this lays the list over the current state: no factory values first, no
// clearing of changed packets, and the access-code field is not set from CACode. A null List
// changes nothing.
void TFDevice::UpdateConfig(const QStringList* List) {
    const TUpdateLock lock(this);
    if (List) LoadControls(this, *List);
}

// A failed validation returns before List is touched. The access code is written by hand because
// its field is tagged tfSelfHandled.
bool TFDevice::SaveConfig(QStringList& List, int32_t) {
    if (!ValidateActiveEdit()) return false;
    {
        const TUpdateLock lock(this);
        SaveControls(this, List);
    }
    SetValueStr(List, QStringLiteral("CfgVersion"), QStringLiteral("1"));
    SetValueStr(List, QStringLiteral("InfoCount"), QStringLiteral("0"));
    SetValueStr(List, QStringLiteral("CACode"), edKodDostepu->text());
    SetValueStr(List, QStringLiteral("Device"),
                QString::number(DeviceDefinitions().Info.DeviceCode));
    return true;
}

// Hides the contents but keeps the form itself shown. Pending events are processed so that the
// change is painted before the caller goes on.
void TFDevice::HideForm() {
    PageControl->hide();
    show();
    QCoreApplication::processEvents();
}

void TFDevice::ShowForm() {
    PageControl->show();
    show();
    QCoreApplication::processEvents();
    EnableHostActions();
}

// The low byte of an id picks the operation and bits 16 to 23 hold the sub-number: 0x010005 gives
// the description of operation 5, followed by " (1)" if it is indexed. Each entry ends in a
// carriage return.
QString TFDevice::GetChangedPacketsText() {
    QString text;
    for (uint32_t id : ChangedPackets) {
        // The panel probes keep no AT operations.
        if ((id & 0xFF) >= ATFTools::CommOps.size()) continue;
        const TCommOpRec& op = ATFTools::CommOps[id & 0xFF];
        text += QString::fromUtf8(op.Description);
        if (op.Indexed) text += QStringLiteral(" (%1)").arg((id >> 16) & 0xFF);
        text += u'\r';
    }
    return text;
}

void TFDevice::PrintConfig() {
    ProbeLog(QStringLiteral("PrintConfig"));
}

QString TFDevice::GetAccessCode() {
    return edKodDostepu->text();
}

// The transmit window is used without being shown and is destroyed on return. The current code and
// the host are updated after a successful send; a failure leaves both at the old code.
void TFDevice::bbChangeKodDostepuClick() {
    const QString code = edNowyKod->text();
    std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
    window->SetManualMode(false, 0);
    if (window->SendAccessCode(StrToRawInt(code))) {
        edKodDostepu->setText(code);
        SendDevCodeChanged(code);
    } else {
        ShowError(QString::fromUtf8("Podczas zmiany kodu wystąpił błąd"));
    }
}
