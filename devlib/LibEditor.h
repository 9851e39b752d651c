#pragma once
// What every device library's editor (TFDevice) does alike: the configuration operations over
// the framework's tables (load, update, save with the header keys), the changed-packets text,
// the binding of controls to packets by name, the access-code change with message 0x8001, the
// page-change hooks, the print frame, the hidden consistency checks and the enabling of edits.
// A model's editor builds its pages, then calls FinishCreate, and gives its rules through the
// virtual hooks.
#include "devlib/Childwin.h"
#include "foundation/DataRec.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TLibEditor : public TMDIChild {
    Q_OBJECT
public:
    explicit TLibEditor(QWidget* Parent = nullptr);
    ~TLibEditor() override;

    // ---- controls every editor has (the model's pages hold them) ----
    QTabWidget* PageControl;
    QLineEdit* edKodDostepu = nullptr;
    QPushButton* bbChangeKodDostepu = nullptr;
    QPlainTextEdit* edOpis = nullptr; // page "Opis"
    QWidget* tsDebug = nullptr;       // page "Debug", its tab never shown
    QPlainTextEdit* Memo = nullptr;
    // The input description edits ("Wejście n" after the defaults).
    QList<QLineEdit*> InputDescriptions;

    // ---- TMDIChild ----
    void LoadConfig(const QStringList* List, int32_t Mode) override;
    void UpdateConfig(const QStringList* List) override;
    bool SaveConfig(QStringList& List, int32_t Mode) override;
    void HideForm() override;
    void ShowForm() override;
    QString GetChangedPacketsText() override;
    void PrintConfig() override;
    QString GetAccessCode() override;

    // OnControlChange: Sender's packet marked changed and the configuration modified, when the
    // packet is a group write of the device (a control without a row marks nothing).
    void OnControlChange(QObject* Sender);
    // "Zmień i prześlij".
    void bbChangeKodDostepuClick();
    // Runs the next consistency check of the hidden page (0, 1, 2, 3, 0, ...).
    void MemoDblClick();
    void RunDebugCheck(int Index);

    // Enabled state and colour of an edit; outside the update lock an enabled edit with an
    // empty (trimmed) text, or any disabled one, takes DefaultText, and a changed text runs
    // the edit's change handler.
    void SetEditEnabled(bool Enabled, QLineEdit* Edit, const QString& DefaultText);
    // An SMS field: enabling (only on a change of the enabled state, or always with Always)
    // gives an empty field Text, or without one its field default (zeros of its length);
    // disabling gives it DisabledText.
    void SetSmsFieldEnabled(bool Enabled, QLineEdit* Edit, const QString* Text, bool Always,
                            const QString& DisabledText = QString());

protected:
    // After the pages are built: the Tag binding by the control-to-block map, the page hooks,
    // the device's start-up load (InitialLoad) under the lock, the first pages shown.
    void FinishCreate();
    // Hooks of a model's rules.
    virtual void InitialLoad() = 0;
    virtual void RebuildStationEvents(bool /*All*/) {}
    virtual void RefreshDependentControls() {}
    virtual void PrintPages() {}
    // The packets of the device's family (by default the AT family's tables): the packet id of
    // a map row, whether an id names a group write, and its line in the changed-packets text.
    virtual uint32_t RowPacket(const TDataRec& Row) const;
    virtual bool IsWritePacket(uint32_t Id) const;
    virtual QString PacketText(uint32_t Id) const;
    // Pages shown once at creation (the last one stays): by default the first page.
    virtual QList<QWidget*> InitialPages() const;

    // The factory values into the controls, the input descriptions, the memo cleared.
    void LoadDefaults();
    void LoadFromList(const QStringList& List);
    void SaveToList(QStringList& List);
    void LoadDefaultAccessCode();
    // The access-code rows of a page built from a table of its controls: the code (read-only) and
    // its "Zmień i prześlij" button.
    void BindAccessCodeRows(QWidget* Page);
    // The last pages: "Opis" (edOpis, returned) and the hidden "Debug" (Memo).
    QWidget* BuildInfoPages();
    // Flags n consecutive components from First as handled by the form.
    static void MarkFormHandled(const QList<QWidget*>& Controls);
    // A page change of Tabs asks ValidateActiveEdit first (a refused one stays).
    void InstallPageHooks(QTabWidget* Tabs);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BindPackets();
    // The list, the description and the access code into the controls, the defaults first.
    void LoadContents(const QStringList* List);
    // The description's lines into the memo emptied by the defaults.
    void LoadDescription(const QStringList& Lines);

    int debugCheckIndex_ = 0;
};
