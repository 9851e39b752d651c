// The QX286 library: the GSM editor cut down to the eight-input transmitter (no GPRS, no
// working or communication mode, no arming reactions, no cipher or downloading, no clock),
// its constant tables and the AT transmission window.
#include "QX286Defs.h"
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/FormParts.h"
#include "devlib/GsmEditor.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

TGsmEditorVariant MakeEditor() {
    TGsmEditorVariant v;
    v.DeviceOptions = QX286Defs::DeviceFeatures;
    v.SpecialEventCodes = QX286Defs::TechnicalEventCodes;
    v.InputCount = 8;
    v.Download = false;
    v.CounterRule = false;
    v.TransmitterSelectsKindZero = false;
    v.SmsEnableAlways = true;
    v.SmsTextFromEventName = true;
    v.CompactReport = true;
    v.Gprs = false;
    v.PanelCaptions = true;
    v.TestGroup = PanelTestGroup;
    // The test text's caption is bound to nothing: its report row has no name.
    v.TestGroup.TextCaptionBound = false;
    v.WorkingMode = false;
    v.ReportDelay = false;
    v.RingTestAndSmsLimit = true;
    // The test text has no field default: not the factory "FF".
    v.TestTextDefault = "00";
    return v;
}

// FormKeyUp: the form sees every key first. Alt+R while "Wyjścia" is showing makes the
// extended report (cbSN) visible; the key goes no further.
class TExtendedReportKey : public QObject {
public:
    explicit TExtendedReportKey(TGsmEditor* Form) : QObject(Form), form_(Form) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const QEvent::Type type = Event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* target = qobject_cast<QWidget*>(Watched);
        if (!target || (target != form_ && !form_->isAncestorOf(target))) return false;
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() != Qt::Key_R || key->modifiers() != Qt::AltModifier) return false;
        if (form_->PageControl->currentWidget() != form_->tsWyjscia) return false;
        if (type == QEvent::KeyRelease) form_->cbSN->setVisible(true);
        return true;
    }

private:
    TGsmEditor* form_;
};

// The captions of this transmitter's form where they differ from the common ones (the report
// names its rows by them).
void SetOwnCaptions(TGsmEditor* Form) {
    const struct {
        QWidget* Control;
        const char* Caption;
    } captions[] = {
        {Form->edResetIlWyzw, "Reset ilości wyzwoleń [h] "},
        {Form->edSBKodLong[4], "Niskie napięcie\nakumulatora"},
        {Form->edSBKodLong[5], "Powrót sprawności\nakumulatora"},
    };
    for (const auto& c : captions)
        if (QLabel* label = FormParts::BuddyLabel(Form, c.Control))
            label->setText(QString::fromUtf8(c.Caption));
}

TMDIChild* CreateEditor(QWidget* Parent) {
    static const TGsmEditorVariant editor = MakeEditor();
    auto* form = new TGsmEditor(editor, Parent);
    SetOwnCaptions(form);
    new TExtendedReportKey(form);
    return form;
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    // Capabilities: the event memory only (no clock, remote host, protocol choice or cipher).
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4},
        MakeDevLibraryInfo(14, QStringLiteral("QX-286"), 0x04, 0x04),
        QStringLiteral("D4B8"),
        QX286Defs::BuildTables,
        CreateEditor,
        CreateATTransmitWindow,
        nullptr};
    return defs;
}
