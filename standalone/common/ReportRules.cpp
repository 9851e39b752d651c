/*
 * Applies shared rules to the widgets of an editor form, keeping no state between calls. The
 * form-wide functions find controls by object name, so the names listed here must match those on
 * the form. Whether a field counts as enabled is judged by its own flag, so a disabled parent does
 * not change the result. GprsModeChosen yields the flag that ReactionHint and ApplyModeHints take,
 * and FactoryNumber has the signature ApplyProtections expects for Default.
 */
#include "ReportRules.h"

#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/SpinRanges.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// The low three bits choose the CLIP/SMS path and the next two switch GPRS on. For K = 10 the path
// is 2 and bit 0x08 is set, so all three flags are true; K = 4 gives SMS alone.
TReaction DecodeReaction(int K) {
    const int path = K & 7;
    TReaction r;
    r.Gprs = (K & 0x18) != 0;
    r.Clip = path >= 1 && path <= 3;
    r.Sms = path >= 2 && path <= 4;
    return r;
}

void ApplyDefaultText(QLineEdit* Edit, const QStringList& Defaults) {
    // isHidden is used rather than isVisible, which is also false while a parent is hidden and
    // would wipe codes on a page not in front.
    const bool active = !Edit->testAttribute(Qt::WA_ForceDisabled) && !Edit->isHidden();
    if (!active)
        Edit->clear();
    else if (Edit->text().isEmpty())
        Edit->setText(GetValueStr(Defaults, Edit->objectName(), QString()));
}

void SetEditActive(QLineEdit* Edit, bool Active) {
    Edit->setEnabled(Active);
    Edit->setFocusPolicy(Active ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = Edit->palette();
    // The colours come from a fresh default palette, not from the edit, whose Base may already be
    // the grey of an earlier switch-off.
    palette.setColor(QPalette::Base, Active ? QPalette().color(QPalette::Base)
                                            : QPalette().color(QPalette::Button));
    Edit->setPalette(palette);
}

QString ReactionHint(bool Gprs) {
    return Gprs
               ? QStringLiteral(
                     "Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla danej "
                     "linii. Np. wybór GPRS+CLIP/SMS spowoduje  wysłanie informacji najpierw "
                     "GPRSem następnie CLIPem. Gdy nie dodzwoni się CLIPem wyśle SMSa.")
               : QStringLiteral(
                     "CLIP/SMS Reakcja - określa jak ma zareagować układ na zdarzenia alarmowe dla "
                     "danej linii. Np. wybór CLIP/SMS spowoduje  wysłanie informacji CLIPem. Gdy "
                     "nie dodzwoni się CLIPem wyśle SMSa. A dla wyboru CLIP+SMS najpierw zadzwoni "
                     "CLIPem po czym wyśle SMSa.");
}

// A null widget counts as disabled, so callers can pass a findChild result directly.
bool OwnEnabled(const QWidget* W) {
    return W && !W->testAttribute(Qt::WA_ForceDisabled);
}

bool Blank(const QLineEdit* Edit) {
    return Edit->text().trimmed().isEmpty();
}

bool EmptyAddress(const QLineEdit* Edit) {
    const QString t = Edit->text().trimmed();
    return t.isEmpty() || t == u"0.0.0.0";
}

bool GprsModeChosen(const TRadioGroup* Mode) {
    return Mode && Mode->ItemIndex() >= 0 && Mode->ItemObject(Mode->ItemIndex()) != 0;
}

// The code is checked first and its fault ends the check, so one call reports at most one fault.
// Missing numbers are shown at the button, not at the numbers edit.
bool CheckTestSettings(QLineEdit* TestCode, QPushButton* Test, const QLineEdit* TestNumbers) {
    if (ShowInvalidControl(OwnEnabled(TestCode) && Blank(TestCode), TestCode,
                           QStringLiteral("Puste pole kodu!")))
        return false;
    return !ShowInvalidControl(OwnEnabled(Test) && Blank(TestNumbers), Test,
                               QStringLiteral("Brak przypisanych numerów telefonów!"));
}

double FactoryNumber(const QString& Name) {
    return GetValueStr(FactoryValues, Name, QStringLiteral("0")).toDouble();
}

void ApplyProtections(const QWidget* Form, bool On,
                      const std::function<double(const QString& Name)>& Default) {
    const struct {
        const char* Name;
        bool Lowest;
    } fields[] = {
        {"edResetIlWyzw", true}, {"edCzestSMS", true}, {"edHBIlPow", false}, {"edMaxSMS", false}};
    for (const auto& f : fields) {
        auto* s = Form->findChild<TSpinEdit*>(QLatin1String(f.Name));
        // Default is asked only when the switch goes off; values typed before switching on are
        // overwritten and do not come back. The form must hold all four spins.
        s->SetValue(On ? (f.Lowest ? SpinRangeMin(s) : SpinRangeMax(s)) : Default(s->objectName()));
        s->setEnabled(!On);
    }
}

QString ChosenText(const TRadioGroup* Group) {
    return Group->ItemIndex() >= 0 ? Group->ItemText(Group->ItemIndex()) : QString();
}

void ApplyModeHints(const QWidget* Form, bool Gprs, const TModeHints& Hints) {
    const auto control = [Form](const QString& Name) { return Form->findChild<QWidget*>(Name); };
    control(QLatin1String(Hints.TestGroup))
        ->setToolTip(QString::fromUtf8(Gprs ? Hints.GprsTestHint : Hints.GsmTestHint));
    for (int n = 1; n <= Hints.Inputs; ++n)
        control(QStringLiteral("cmWeRR") + QString::number(n))->setToolTip(ReactionHint(Gprs));
    for (const char* n : Hints.GprsOnly)
        control(QLatin1String(n))->setVisible(Gprs);
}

void ShowMandatoryMarks(const QWidget* Form, const char* MarkPrefix,
                        const QList<const char*>& ExtraFields) {
    // Dropping the first two letters joins field and mark: with the prefix "la", "edRemoteIP1"
    // leads to "laRemoteIP1".
    const auto mark = [Form, MarkPrefix](const QString& Field) {
        return Form->findChild<QWidget*>(QLatin1String(MarkPrefix) + Field.mid(2));
    };
    const QList<const char*> fields =
        QList<const char*>{"edRemoteIP1", "edRemoteIP2", "edNazwaAPN1", "edNazwaAPN2",
                           "edLocalPort"} +
        ExtraFields;
    for (const char* f : fields)
        mark(QLatin1String(f))->setVisible(OwnEnabled(Form->findChild<QWidget*>(QLatin1String(f))));
    for (const char* f : {"edKonto", "edPIN"})
        mark(QLatin1String(f))->setVisible(true);
}
