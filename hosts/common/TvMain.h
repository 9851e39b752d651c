#pragma once
// Unit TvMain: the main window of both hosts. An MDI frame whose one sub-window is the editor
// of the bound device library; it switches libraries, opens and saves configuration files,
// reads from and writes to the device through the library and answers the library's
// callbacks (the action enabler of interface 6, the protocol handler of interface 4 and the
// access-code message). What differs between the hosts follows the running host (Host()).
#include "foundation/LibIface.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace Hosts {

// Tolvern3's "Szablony..." item; returns the previous hook.
using TTemplatesItemHook = std::function<void(QWidget* Parent)>;
TTemplatesItemHook SetTemplatesItemHook(TTemplatesItemHook Hook);

class T_MainForm : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate; Params are the program's parameters, read when the window is first shown.
    explicit T_MainForm(const QStringList& Params, QWidget* Parent = nullptr);
    ~T_MainForm() override;

    QMdiArea* Screen;
    QToolBar* ToolBar1;
    QLabel* StatusPanels[2];
    QMenu* miFile;
    QMenu* miDevice;
    QMenu* miTools;
    QAction* miSep1;
    QAction* miAbout;
    QAction* miTemplates; // Tolvern3's "Szablony..." item
    QToolButton* tbGetAll;
    QToolButton* tbSendAll;

    // The actions; those a host does not have stay nullptr.
    QAction* acFileNew;
    QAction* acFileOpen;
    QAction* acFileSave;
    QAction* acSaveAs;
    QAction* FileExit1;
    QAction* acAbout;
    QAction* acRSSendAll;
    QAction* acRSGetAll;
    QAction* acChangePass;
    QAction* acNarzedzia;
    QAction* acLanguage;
    QAction* acRecognize;
    QAction* acNetGetAll;
    QAction* acNetSendAll;
    QAction* acSendAll;
    QAction* acGetAll;
    QAction* acTemplateList;
    QAction* acSaveTemplate;
    QAction* acSaveCurrent;
    QAction* acPrint;

    // Mode of SelectDevice, NewConfig and OpenConfig, passed on to DL_SetFlags (dfOpenedFile,
    // dfEditingTemplate, dfFromTemplate). Tolvern3 has no modes and ignores it.
    // True when the library of Index is bound; false after a fall-back to the previous one
    // (its editor created anew, no file held) and when nothing binds (the host then ends).
    bool SelectDevice(int Index, int32_t Mode);
    bool LoadDevice(int Index, int32_t Mode);
    void BuildDeviceMenu();
    bool NewConfig(int Index, int32_t Mode);
    bool OpenConfig(const QString& FileName, int32_t Mode);
    bool SaveConfigTo(const QString& FileName, bool ClearModified, int32_t SaveFlags);
    bool SaveConfigAs(const QString& Title);
    bool SaveCurrent();
    bool SaveBeforeSend();
    bool EnsureSavedBeforeSend();
    bool ConfirmDiscard();
    bool ConfirmGetAll();
    bool RecognizeAndGet();
    void EnableHostAction(int32_t Id, bool Enabled);
    void EnableFileActions(bool Value);
    void SetCurrentFile(const QString& FileName, const QString& TemplateName, bool Template);
    void UpdateCaption(bool WithSuffix);
    void ProvideProtocol(uint32_t Mask, TProtocolLibRecord& Rec);
    void ActionListUpdate();

    // The action handlers.
    void acFileNewExecute();
    void acFileOpenExecute();
    void acAboutExecute();
    void acNarzedziaExecute();
    void acRSGetAllExecute();
    void acRSSendAllExecute();
    void acNetGetAllExecute();
    void acNetSendAllExecute();
    void acRecognizeExecute();
    void acSendAllExecute();
    void acGetAllExecute();
    void acSaveCurrentExecute();
    void acPrintExecute();
    // The templates: the list, "Zapisz jako szablon..." and Tolvern3's "Szablony..." item
    // (its window is Tolvern3's own, installed with SetTemplatesItemHook).
    void acTemplateListExecute();
    void acSaveTemplateExecute() { SaveAsTemplate(); }
    bool SaveAsTemplate();
    void Szablony1Click();

    QString CurrentFile() const { return m_currentFile; }
    QString CaptionSuffix() const { return m_captionSuffix; }
    bool IsTemplate() const { return m_isTemplate; }
    bool Busy() const { return m_busy; }
    bool NoOpen() const { return m_noOpen; }
    int32_t SelectedProtocolId() const { return m_selectedProtocolId; }
    int32_t LocalProtocolId() const { return m_localProtocolId; }
    int32_t NetProtocolId() const { return m_netProtocolId; }

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // Tab in the frame's own area: into the first MDI child, dropped without one.
    bool focusNextPrevChild(bool Next) override;

private:
    class TFileActionsLock;
    class TProtocolChoice;

    QAction* AddAction(const struct TActionRow& Row);
    void BuildMenus();
    void BuildToolBar();
    void FormShow();
    void FormClose();
    void DeviceMenuClick(QAction* Item);
    // Ends the host: nothing is bound any more and the window closes without asking.
    void Terminate();
    void ExecuteSend(int32_t ProtocolId);
    void ExecuteGet(int32_t ProtocolId);
    QString DeviceName() const;

    QStringList m_params;
    bool m_shown = false;
    int32_t m_selectedProtocolId = 0;
    QString m_currentFile;
    QString m_templateName;
    bool m_isTemplate = false;
    int32_t m_localProtocolId = 0;
    int32_t m_netProtocolId = 0;
    bool m_busy = false;
    QString m_captionSuffix;
    bool m_noOpen = false;
};

} // namespace Hosts
