#pragma once
// The base of every device library's editor form (TFDevice): the configuration operations the
// exports forward to, the modified flag, the update lock that keeps the form's own changes from
// counting as user edits, and the change handler that records the packets the user touched.
#include <QStringList>
#include <QWidget>

#include <cstdint>

class TPlinPrinter;

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget* Parent = nullptr);
    ~TMDIChild() override;

    // Condensed printing, footer "--- Strona %n% z %p% ---"; the editors print through it.
    TPlinPrinter* PlinPrinter;

    // Host mode (DL_SetFlags): 0 opened file, 1 template being edited, 2 from a template.
    int32_t Flags = 0;

    // The operations every editor implements (Mode: interface 6, ignored by the editors).
    // LoadConfig: under the update lock the defaults, then List (nullptr: defaults only) and
    // the header lines; clears the changed packets and the modified flag.
    virtual void LoadConfig(const QStringList* List, int32_t Mode) = 0;
    // Under the update lock only the names present in List.
    virtual void UpdateConfig(const QStringList* List) = 0;
    // ValidateActiveEdit first (false: List untouched), then every control and the headers.
    virtual bool SaveConfig(QStringList& List, int32_t Mode) = 0;
    virtual void HideForm() = 0;
    virtual void ShowForm() = 0;
    // One line per changed packet, each ended by a carriage return.
    virtual QString GetChangedPacketsText() = 0;
    virtual void PrintConfig() = 0;
    // The text of the access-code field.
    virtual QString GetAccessCode() = 0;

    virtual void SetFlags(int32_t Value) { Flags = Value; }
    virtual bool CanFreePageHandles() { return true; }
    // Runs the OnExit handler of the focused plain edit; false when it aborted silently (the
    // user has been told and the focus stays). Other controls are not validated here.
    virtual bool ValidateActiveEdit();
    virtual bool ValidateConfig() { return true; }

    // The change handler of the data controls: unless updating or Sender is the form itself,
    // marks the packet in Sender's Tag and sets the modified flag.
    void ControlChanged(QObject* Sender);
    // Ignored while the update lock is held.
    void SetDataChanged(bool Value);
    bool DataChanged() const { return dataChanged_; }
    bool IsUpdating() const { return updateLock_ > 0; }
    void BeginUpdate() { ++updateLock_; }
    // Never below 0.
    void EndUpdate();
    // Closed by the window system: on its way to be freed, no longer the library's form.
    bool IsClosed() const { return closed_; }

    // BeginUpdate for a scope, released also when an error passes through.
    class TUpdateLock {
    public:
        explicit TUpdateLock(TMDIChild* Form) : form_(Form) { form_->BeginUpdate(); }
        ~TUpdateLock() { form_->EndUpdate(); }
        TUpdateLock(const TUpdateLock&) = delete;
        TUpdateLock& operator=(const TUpdateLock&) = delete;

    private:
        TMDIChild* form_;
    };

protected:
    // The modified flag set directly, also under the lock (the end of LoadConfig).
    void ResetDataChanged(bool Value) { dataChanged_ = Value; }
    // Interface 6: the host's action enabler after a load or a show (the library's state).
    void EnableHostActions();
    // FormClose: the form (and its sub-window) is freed.
    void closeEvent(QCloseEvent* Event) override;

private:
    int32_t updateLock_ = 0;
    bool dataChanged_ = false;
    bool closed_ = false;
};
