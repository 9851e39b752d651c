// The QX391 editor: creation, the frame's hooks, control look-ups and the spin ranges.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Events.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The form unit's initialisation: the event download describes events by this unit.
const bool EventTextInstalled = [] {
    MemoryMap.EventDescFunc = EventText;
    return true;
}();

} // namespace

QList<TFDevice::TNumbersEdit> TFDevice::NumbersEdits() {
    static const QList<TNumbersEdit> edits = [] {
        // Names must outlive the list: they are kept here.
        static QList<QByteArray> names;
        QList<TNumbersEdit> e;
        auto add = [&e](const QByteArray& Name, int Key) {
            names.append(Name);
            e.append({names.last().constData(), Key});
        };
        const struct {
            const char* Family;
            int Count, Offset;
        } families[] = {{"edSBNumA", 14, 63},
                        {"edSBNumP", 14, 95},
                        {"edWyNum", 4, 19},
                        {"edSBNWyA", 4, 87},
                        {"edSBNWyP", 4, 119}};
        for (const auto& f : families)
            for (int n = 1; n <= f.Count; ++n)
                add(QByteArray(f.Family) + QByteArray::number(n), f.Offset + n);
        add("edSBNumTest", 128);
        add("edSBNumVA", 95);
        add("edSBNumVP", 127);
        add("edSBNum230A", 94);
        add("edSBNum230P", 126);
        return e;
    }();
    return edits;
}

TFDevice::TFDevice(const QStringList& Params, QWidget* Parent) : TStandaloneFrame(Params, Parent) {
    (void)EventTextInstalled;
    BuildPages();
    Report->PrintBody = [this](TConfigReport& R) { PrintBody(R); };
    Hooks.Prepare = [this] {
        InputTypes.clear();
        QComboBox* types = Combo(QStringLiteral("cmWeTyp1"));
        for (int i = 0; i < types->count(); ++i)
            InputTypes << types->itemText(i);
        // The numbers edits carry their list keys; the report boxes, the buttons and the
        // safety switch are the form's.
        for (const TNumbersEdit& e : NumbersEdits())
            SetTag(W(QLatin1String(e.Name)), e.Key | tfSelfHandled);
        static const QStringList own = {"cbWeA", "cbWeP",  "cbWyA",  "cbWyP",      "cbAV",
                                        "cbPV",  "cbA230", "cbP230", "cbBezZabezp"};
        for (QWidget* w : FormComponents(this)) {
            QString family = w->objectName();
            while (!family.isEmpty() && family.back().isDigit())
                family.chop(1);
            if (own.contains(family) || qobject_cast<QPushButton*>(w))
                SetTag(w, GetTag(w) | tfSelfHandled);
        }
    };
    Hooks.FillLists = [this] {
        FillInputTypeCombos();
        FillInputKindCombos(QLatin1Char('*'));
        FillOutputFunctionCombos(true);
    };
    Hooks.ResetDependentLists = [this] { ResetDependentLists(); };
    Hooks.RefreshDependentControls = [this] { RefreshDependentControls(); };
    Hooks.ParamsComplete = [this] { return CheckMandatoryFields(); };
    Hooks.LeavePage = [this](QWidget* Page) { return LeavePage(Page); };
    Hooks.LoadPhoneBook = [this](const QStringList& List) { LoadPhoneBook(List); };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    FormCreate();
    ConnectRules();
    ConnectNumberButtons();
    ConnectKeyFilters();
    // Every other data control marks the configuration changed.
    ConnectChangeEvents();
    MaskSecretEdits();
}

// ---- loaded values outside a spin's range ---------------------------------------------------
// The CLIP length is a 6-bit field: it keeps its range, so a larger loaded value becomes 63
// (never 100 modulo 64). Every other spin keeps a loaded value until it is edited.

QList<QWidget*> TFDevice::LooseRangeSpins() const {
    QList<QWidget*> spins;
    for (QWidget* w : FormComponents(this))
        if (qobject_cast<TSpinEdit*>(w) && w->objectName() != u"edDlugoscCLIP") spins << w;
    return spins;
}

// ---- pages ----------------------------------------------------------------------------------

bool TFDevice::LeavePage(QWidget* Page) {
    if (Page == tsMode) {
        ApplyMediumLayout();
        ApplyModeDefaults();
        return true;
    }
    if (Page == tsWe) return CheckInputsOutputs();
    if (Page == tsWy) return CheckOtherSettings();
    return true;
}
