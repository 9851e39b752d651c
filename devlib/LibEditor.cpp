/*
 * Runs a device configuration editor: it fills the form's controls from name=value lists, notes
 * which packets the user's edits touch, and writes the values back. FinishCreate expects the
 * controls to exist already, as it ties them to packets and hooks by name. Loading goes through
 * one sequence under an update lock: loosen spin ranges, offer all station events, set values,
 * refresh dependent controls, restore ranges. The lock keeps OnControlChange from taking loaded
 * values for edits. Saving and printing first validate the active edit.
 */
#include "LibEditor.h"

#include "DevExports.h"

#include "ATFTools.h"
#include "DevDefs.h"
#include "DevLibrary.h"
#include "TransmitWindow.h"
#include "devlib/FormParts.h"
#include "devlib/LibEngine.h"
#include "foundation/CommonTools.h"
#include "foundation/EditorTools.h"
#include "foundation/FCode.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "foundation/SpinRanges.h"
#include "platform/Components.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <optional>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

const QString sCACode = QStringLiteral("CACode");
const QString sInfoCount = QStringLiteral("InfoCount");
const QString sInfoText = QStringLiteral("InfoText");

// A mouse press on another tab asks Changing first; a refusal keeps the page.
class TPageVeto : public QObject {
public:
    TPageVeto(QTabWidget* Tabs, std::function<bool()> Changing)
        : QObject(Tabs), tabs_(Tabs), changing_(std::move(Changing)) {
        Tabs->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        // Only mouse presses are asked about; page changes made by code, as in FinishCreate, go
        // through without the check.
        if (Event->type() != QEvent::MouseButtonPress) return false;
        const int at =
            tabs_->tabBar()->tabAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
        // Returning true swallows the press, so the tab bar never switches. The check runs last,
        // only for a press on a tab other than the current one; a press beside the tabs gives -1.
        return at >= 0 && at != tabs_->currentIndex() && !changing_();
    }

private:
    QTabWidget* tabs_;
    std::function<bool()> changing_;
};

bool HasName(const QWidget* Form, const QString& Name) {
    return FindComponent(Form, Name) != nullptr;
}

} // namespace

TLibEditor::TLibEditor(QWidget* Parent) : TMDIChild(Parent) {
    setObjectName(QStringLiteral("FDevice"));
    PageControl = Named(new QTabWidget(this), "PageControl");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);
}

TLibEditor::~TLibEditor() = default;

void TLibEditor::FinishCreate() {
    // The access code is loaded and saved by this class under CACode; the flag also keeps it out
    // of the factory-value check in RunDebugCheck.
    if (edKodDostepu) SetTag(edKodDostepu, GetTag(edKodDostepu) | tfSelfHandled);
    BindPackets();
    InstallPageHooks(PageControl);
    if (Memo) {
        // Mouse events of a text edit arrive at its viewport, so a filter on the memo itself would
        // miss the double click.
        Memo->viewport()->installEventFilter(this);
        Memo->setReadOnly(true);
    }
    if (bbChangeKodDostepu)
        connect(bbChangeKodDostepu, &QPushButton::clicked, this,
                &TLibEditor::bbChangeKodDostepuClick);
    // A loaded value outside a spin's range is kept until the user edits it.
    RestoreSpinRangesOnEdit(FormComponents(this), this, [this] { return IsUpdating(); });
    {
        // Held only for the initial values, so that they do not count as edits.
        const TUpdateLock lock(this);
        InitialLoad();
    }
    // Each page listed is made current in turn, and the last one stays on show.
    for (QWidget* page : InitialPages())
        PageControl->setCurrentWidget(page);
    if (tsDebug) PageControl->setTabVisible(PageControl->indexOf(tsDebug), false);
    setWindowTitle(QString());
}

QList<QWidget*> TLibEditor::InitialPages() const {
    return {PageControl->widget(0)};
}

bool TLibEditor::eventFilter(QObject* Watched, QEvent* Event) {
    if (Memo && Watched == Memo->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
        MemoDblClick();
        // The double click is used up here, so the memo does not also select a word.
        return true;
    }
    return TMDIChild::eventFilter(Watched, Event);
}

// The packet id of each data control; the choice kinds store the item's object.
void TLibEditor::BindPackets() {
    // Ties each control to the first data row with its name, ignoring case; a control without a
    // row keeps its tag. OnControlChange later reads the packet from this tag, so it must be set
    // before edits are tracked.
    for (QWidget* w : FormComponents(this)) {
        for (const TDataRec& row : ATFTools::DataRecs) {
            if (row.Name.compare(w->objectName(), Qt::CaseInsensitive) != 0) continue;
            // The top byte keeps flags set earlier; the packet id fills the address bits below it.
            int32_t tag = static_cast<int32_t>((static_cast<uint32_t>(GetTag(w)) & 0xFF000000u) |
                                               (RowPacket(row) & tfAddressMask));
            if (row.Kind == dkChoiceByte || row.Kind == dkChoiceBitField) tag |= tfItemObject;
            SetTag(w, tag);
            break;
        }
    }
}

// The write operation of the row's group plus the sub-number * 65536.
uint32_t TLibEditor::RowPacket(const TDataRec& Row) const {
    // A row without a valid group gets every address bit set in place of a real operation.
    // Otherwise, write operation 0x12 with sub-number 3 gives 0x030012.
    if (Row.Group >= ATFTools::DataGroups.size()) return tfAddressMask;
    return static_cast<uint32_t>(ATFTools::DataGroups[Row.Group].WriteOp) +
           (static_cast<uint32_t>(Row.SubIndex) << 16);
}

bool TLibEditor::IsWritePacket(uint32_t Id) const {
    // The low byte alone names the operation, so all sub-numbers of it are judged alike. A number
    // past the table is no write packet.
    const uint32_t op = Id & 0xFF;
    return op < ATFTools::CommOps.size() && (ATFTools::CommOps[op].Kind & okGroupWrite);
}

// The operation's description, for an indexed one with the sub-number in parentheses.
QString TLibEditor::PacketText(uint32_t Id) const {
    const uint32_t op = Id & 0xFF;
    if (op >= ATFTools::CommOps.size()) return {};
    QString text = QString::fromUtf8(ATFTools::CommOps[op].Description);
    // Takes the sub-number back out of the id: 0x030012 of an indexed operation ends in " (3)".
    if (ATFTools::CommOps[op].Indexed) text += QStringLiteral(" (%1)").arg((Id >> 16) & 0xFF);
    return text;
}

void TLibEditor::InstallPageHooks(QTabWidget* Tabs) {
    // The tab widget becomes the parent of the filter and deletes it, so no pointer is kept.
    new TPageVeto(Tabs, [this] { return ValidateActiveEdit(); });
}

void TLibEditor::MarkFormHandled(const QList<QWidget*>& Controls) {
    for (QWidget* w : Controls)
        SetTag(w, GetTag(w) | tfSelfHandled);
}

void TLibEditor::OnControlChange(QObject* Sender) {
    // Handlers call this without checking first: during an update, or without a sender, nothing is
    // marked. Of the rest, only controls tied to a group write packet count as changed.
    if (IsUpdating() || !Sender) return;
    if (IsWritePacket(static_cast<uint32_t>(GetTag(Sender)) & tfAddressMask))
        ControlChanged(Sender);
}

// ---- the configuration operations ------------------------------------------------------------

void TLibEditor::LoadFromList(const QStringList& List) {
    // Takes no update lock of its own; LoadConfig and UpdateConfig hold one around the call, so
    // the values set here do not count as edits.
    const TBusyCursor busy;
    show();
    QCoreApplication::processEvents();
    LoadControls(this, List);
}

void TLibEditor::SaveToList(QStringList& List) {
    const TBusyCursor busy;
    show();
    QCoreApplication::processEvents();
    // Unlike loading, saving takes its own lock, so a control that signals while it is read marks
    // no packet.
    const TUpdateLock lock(this);
    SaveControls(this, List);
}

void TLibEditor::LoadDefaults() {
    LoadFromList(FactoryValues);
    // Input descriptions are numbered from 1, giving "Wejście 1" for the first.
    for (int i = 0; i < InputDescriptions.size(); ++i)
        InputDescriptions[i]->setText(QString::fromUtf8("Wejście ") + QString::number(i + 1));
    // LoadDescription does nothing for an empty list, so this is what removes the previous
    // description when the new configuration has none.
    if (edOpis) edOpis->clear();
}

void TLibEditor::BindAccessCodeRows(QWidget* Page) {
    edKodDostepu = FormParts::Child<QLineEdit>(Page, QStringLiteral("edKodDostepu"));
    // The user cannot type here; a new code comes from a load or from a change the device has
    // accepted.
    edKodDostepu->setReadOnly(true);
    bbChangeKodDostepu = FormParts::Child<QPushButton>(Page, QStringLiteral("bbChangeKodDostepu"));
}

// Must run before FinishCreate on forms that want these pages, since that hooks the memo and hides
// the debug tab. A form that skips it leaves the pointers unset, which the other methods test for.
QWidget* TLibEditor::BuildInfoPages() {
    using namespace FormParts;
    QWidget* tsInfo = Page(PageControl, "tsInfo", U("Opis"));
    auto* info = new QVBoxLayout(tsInfo);
    edOpis = Make<QPlainTextEdit>(tsInfo, QStringLiteral("edOpis"));
    info->addWidget(edOpis);
    tsDebug = Page(PageControl, "tsDebug", QStringLiteral("Debug"));
    auto* debug = new QVBoxLayout(tsDebug);
    Memo = Make<QPlainTextEdit>(tsDebug, QStringLiteral("Memo"));
    debug->addWidget(Memo);
    return tsInfo;
}

void TLibEditor::LoadDefaultAccessCode() {
    // Falls back to an empty code if the factory values hold none.
    if (edKodDostepu) edKodDostepu->setText(GetValueStr(FactoryValues, sCACode, QString()));
}

void TLibEditor::LoadContents(const QStringList* List) {
    // With the limits loosened a value outside a spin's range is not clipped while loading. Every
    // event is offered as well, so a saved station event can be selected before the settings that
    // would offer it are in place.
    LooseSpinRanges(FormComponents(this));
    RebuildStationEvents(true);
    // Factory values go in first, so a name that is absent from the list ends at its default and
    // not at the previous configuration's value.
    LoadDefaults();
    if (List) {
        LoadFromList(*List);
        if (edOpis) LoadDescription(DescriptionLines(*List));
        // The code goes into every device command: no control character, at most the
        // edit's length, as every loaded text.
        if (edKodDostepu && IndexOfName(*List, sCACode) >= 0)
            edKodDostepu->setText(ControlCharsToSpaces(GetValueStr(*List, sCACode, QString())));
    } else {
        // Only a load without a list takes the factory code; a list without CACode leaves the code
        // shown as it is.
        LoadDefaultAccessCode();
    }
    // Needs all values in place: it narrows the events to those the settings allow. The spin
    // ranges come back only after it.
    RefreshDependentControls();
    RestoreSpinRanges(FormComponents(this));
}

// The lines into the memo, an empty first one too; a line's own breaks make lines of their own,
// and the memo keeps no more lines than a load takes, so that what it saves loads back the same.
void TLibEditor::LoadDescription(const QStringList& Lines) {
    if (Lines.isEmpty()) return;
    edOpis->setPlainText(Lines.join(u'\n'));
    const QStringList shown = edOpis->toPlainText().split(u'\n');
    if (shown.size() > MaxDescriptionLines)
        edOpis->setPlainText(shown.mid(0, MaxDescriptionLines).join(u'\n'));
}

void TLibEditor::LoadConfig(const QStringList* List, int32_t) {
    {
        const TUpdateLock lock(this);
        // A list with a value of no number where a number is read is refused before anything
        // changes, with the error its load would raise: the editor stays as it was.
        // One index of the list's names serves the check and every walk of the load.
        std::optional<TListNameIndex> names;
        // The index is declared outside this block so that it lives until the load has finished;
        // without a list there is nothing to check and it stays empty.
        if (List) {
            names.emplace(*List);
            CheckControlNumbers(this, *List);
            // The result is dropped: the call is made for the error it raises when the line count
            // is not a number.
            if (edOpis) GetValueInt(*List, sInfoCount, 0);
        }
        LoadContents(List);
        // Setting controls may have left marks; a configuration just loaded starts with no changed
        // packet and no unsaved data.
        ClearChangedPackets();
        ResetDataChanged(false);
    }
    EnableHostActions();
}

void TLibEditor::UpdateConfig(const QStringList* List) {
    // Lays the list over the current values: no factory defaults first, description and access
    // code left alone, and packets already marked as changed stay marked.
    const TUpdateLock lock(this);
    LooseSpinRanges(FormComponents(this));
    RebuildStationEvents(true);
    std::exception_ptr refused;
    // An error is held back so that the dependent controls and spin ranges are put right in either
    // case, and then passed on. Values set before the error remain, as no check runs ahead here.
    try {
        if (List) LoadFromList(*List);
    } catch (...) {
        refused = std::current_exception();
    }
    RefreshDependentControls();
    RestoreSpinRanges(FormComponents(this));
    if (refused) std::rethrow_exception(refused);
}

bool TLibEditor::SaveConfig(QStringList& List, int32_t) {
    // A refused edit ends the save before the list is touched.
    if (!ValidateActiveEdit()) return false;
    SaveToList(List);
    SetValueStr(List, QStringLiteral("CfgVersion"), QStringLiteral("1"));
    // Every line of the description, an empty last one too (as loading appends them), so
    // that a saved description loads back the same.
    const QStringList info = edOpis && !edOpis->document()->isEmpty()
                                 ? edOpis->toPlainText().split(u'\n')
                                 : QStringList();
    // The count includes empty lines, which are not stored themselves. Lines "A", "" and "B" give
    // InfoCount=3, InfoText0=A and InfoText2=B, and the gap at 1 stands for the empty line.
    SetValueStr(List, sInfoCount, QString::number(info.size()));
    // The controls' list holds no description line: each line that has a value appended (an
    // empty value is no line).
    for (int i = 0; i < info.size(); ++i)
        if (!info[i].isEmpty()) List.append(sInfoText + QString::number(i) + u'=' + info[i]);
    SetValueStr(List, sCACode, GetAccessCode());
    SetValueStr(List, QStringLiteral("Device"),
                QString::number(DeviceDefinitions().Info.DeviceCode));
    return true;
}

void TLibEditor::HideForm() {
    // Only the pages disappear; the window itself stays shown, and ShowForm brings the pages back
    // and enables the host's actions again.
    PageControl->hide();
    show();
    QCoreApplication::processEvents();
}

void TLibEditor::ShowForm() {
    PageControl->show();
    show();
    QCoreApplication::processEvents();
    EnableHostActions();
}

QString TLibEditor::GetChangedPacketsText() {
    QString text;
    // Each description ends with a carriage return, the last one too. An id whose operation is not
    // in the table adds just the return.
    for (uint32_t id : ChangedPackets)
        text += PacketText(id) + u'\r';
    return text;
}

QString TLibEditor::GetAccessCode() {
    return edKodDostepu ? edKodDostepu->text() : QString();
}

// ---- access code ------------------------------------------------------------------------------

void TLibEditor::bbChangeKodDostepuClick() {
    QString code;
    if (!InputAccessCode(sAccessCodeCaption, code)) return;
    // Any answer but yes, cancel included, leaves the code unchanged.
    if (AskYesNoCancel(sAskAccessCodeChange) != idYes) return;
    std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
    if (DeviceDefinitions().ParamsForAccessCodeChange) DevLib::HandConnectionParams(*window);
    window->SetManualMode(false, 0);
    // The field and the host get the new code only once the device has accepted it; after a
    // failure the old code stays on show.
    if (window->SendAccessCode(StrToRawInt(code))) {
        if (edKodDostepu) edKodDostepu->setText(code);
        SendDevCodeChanged(code);
    } else {
        ShowError(QString::fromUtf8("Podczas zmiany kodu wystąpił błąd"));
    }
}

// ---- enabling of edits ------------------------------------------------------------------------

void TLibEditor::SetEditEnabled(bool Enabled, QLineEdit* Edit, const QString& DefaultText) {
    Edit->setEnabled(Enabled);
    // During an update only the enabled state changes, so a loaded text survives.
    if (IsUpdating()) return;
    const QString old = Edit->text();
    // A closed field always goes back to the default text, while an open one takes it only when
    // blank, so what the user typed is kept.
    if (!Enabled || old.trimmed().isEmpty()) Edit->setText(DefaultText);
}

void TLibEditor::SetSmsFieldEnabled(bool Enabled, QLineEdit* Edit, const QString* Text, bool Always,
                                    const QString& DisabledText) {
    if (!Enabled) {
        SetEditEnabled(false, Edit, DisabledText);
        return;
    }
    // A field already open is left alone unless Always is set; with Always a blank one is filled
    // again.
    if (!Always && Edit->isEnabled()) return;
    // While updating no text is given: no default looked up.
    if (IsUpdating()) return Edit->setEnabled(true);
    // Without a default for this field the text is zeros to its full length: a field of four
    // characters gets "0000". Text, when given, takes precedence.
    const QString fallback =
        GetFieldDefaultText(Edit->objectName(), QString(Edit->maxLength(), u'0'));
    SetEditEnabled(true, Edit, Text ? *Text : fallback);
}

// ---- print frame ------------------------------------------------------------------------------

void TLibEditor::PrintConfig() {
    if (!ValidateActiveEdit()) return;
    const TBusyCursor busy;
    ReportFontName = QStringLiteral("Courier New");
    TPlinPrinter* p = PlinPrinter;
    p->BeginDoc();
    p->SetAlignment(taLeftJustify);
    p->NewLine();
    p->GotoColumn(2);
    // Bold is limited to the device name and switched off before PrintPages, which starts at
    // column 2 of the line below.
    p->SetBold(true);
    p->WriteText(DeviceDisplayName());
    p->SetBold(false);
    p->NewLine();
    p->GotoColumn(2);
    PrintPages();
    p->EndDoc();
    p->Preview(1);
}

// ---- consistency checks -----------------------------------------------------------------------

void TLibEditor::MemoDblClick() {
    RunDebugCheck(debugCheckIndex_);
    // Each double click shows the next check, in the order 0, 1, 2, 3 and then 0 again.
    debugCheckIndex_ = (debugCheckIndex_ + 1) % 4;
}

void TLibEditor::RunDebugCheck(int Index) {
    static const char* const Titles[] = {
        "Rekordy VARS bez kontrolek", "Wartości fabryczne bez kontrolek",
        "Wartości domyślne bez kontrolek", "Kontrolki bez ustawień fabrycznych"};
    QStringList names;
    // Reports each line of a value list whose name matches no control on the form.
    auto missing = [&](const QStringList& List) {
        for (const QString& line : List) {
            const QString name = NameOfLine(line);
            if (!HasName(this, name)) names << name;
        }
    };
    switch (Index) {
    case 0:
        for (const TDataRec& row : ATFTools::DataRecs)
            if (!HasName(this, row.Name)) names << row.Name;
        break;
    case 1:
        missing(FactoryValues);
        break;
    case 2:
        missing(DefaultValues);
        break;
    default:
        for (QWidget* w : FormComponents(this)) {
            // Controls flagged as self-handled need no factory value, so they are not reported.
            if (GetTag(w) & tfSelfHandled) continue;
            const bool kind = qobject_cast<QCheckBox*>(w) || qobject_cast<TSpinEdit*>(w) ||
                              qobject_cast<TRadioGroup*>(w) ||
                              (qobject_cast<QLineEdit*>(w) && IsPlainEdit(w)) ||
                              qobject_cast<TMaskEdit*>(w);
            if (kind && IndexOfName(FactoryValues, w->objectName()) < 0) names << w->objectName();
        }
        break;
    }
    // Prepended in reverse order: the title ends up on the first line, a blank line follows and
    // the names come after it.
    names.prepend(QStringLiteral(" "));
    names.prepend(QString::fromUtf8(Titles[Index & 3]));
    if (Memo) Memo->setPlainText(names.join(u'\n'));
}
