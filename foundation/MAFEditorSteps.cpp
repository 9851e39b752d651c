/*
 * Runs the transfers an editor starts over the shared transmission window: reading or sending the
 * whole device memory, writing the configuration identifier and changing the access code.
 * TransmitForm is a global that can become null while messages are processed, so these steps test
 * it again after calls that can let that happen. Addresses and field lengths come from MemoryMap.
 * Outcomes go back to the editor through callbacks, which run before the window is put away.
 */
#include "foundation/MAFEditorSteps.h"

#include "foundation/EditorMessages.h"
#include "foundation/EditorTools.h"
#include "foundation/FCode.h"
#include "foundation/MAFTools.h"
#include "foundation/MAFTrans.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QWidget>

void EndTransferSession(QWidget* Editor) {
    if (TransmitForm) TransmitForm->FinishSession();
    Editor->show();
    QCoreApplication::processEvents();
}

bool ReadWholeMemory(QWidget* Editor, QStringList& List,
                     const std::function<void(bool Ok)>& Result) {
    TransmitForm->ShowSessionWindow(false, false);
    QCoreApplication::processEvents();
    const bool ok = TransmitForm->ReadMemory(List, MemoryMap.FirstAddress, MemoryMap.LastAddress);
    Result(ok);
    // Result is the editor's own code and may have released the window, so the pointer is tested
    // again before it is used.
    if (TransmitForm) {
        TransmitForm->show();
        QCoreApplication::processEvents();
    }
    EndTransferSession(Editor);
    return ok;
}

bool ReadyToSend(bool Complete) {
    if (Complete) return true;
    ShowError(QStringLiteral("Konfiguracja nie została przeprowadzona do końca.\r"
                             "Zaprogramowanie urządzenia nie jest w tej chwili możliwe."));
    return false;
}

bool WriteDeviceConfigId(const QString& Text, QString& DeviceConfigId) {
    if (!TransmitForm) return false;
    // The identifier never reaches past its field (the access code follows it).
    const QString id = FitConfigID(Text, MemoryMap.ConfigIdLength);
    const bool ok = TransmitForm->WriteMemoryText(MemoryMap.ConfigIdAddress, id);
    if (ok) DeviceConfigId = id;
    return ok;
}

bool SendWholeMemory(const QStringList& List, const std::function<bool(const QString& Id)>& WriteId,
                     const QString& FinalId, const std::function<bool()>& CanRepeat) {
    // WriteMemory advances start past each block it has written. It lives outside the lambda, so a
    // repeated attempt resumes at the block that failed instead of at FirstAddress.
    int start = MemoryMap.FirstAddress;
    return RunSendWithRepeat(
        {[&WriteId] {
             return WriteId(MakeTempConfigID(QStringLiteral("?"), MemoryMap.ConfigIdLength));
         },
         [&List, &start](bool First) {
             return TransmitForm &&
                    TransmitForm->WriteMemory(List, First, MemoryMap.LastAddress, start);
         },
         [&WriteId, &FinalId] { return WriteId(FinalId); }, CanRepeat});
}

void ChangeDeviceAccessCode(bool Connected, QObject* MainForm,
                            const std::function<void(const QString& Code)>& Changed) {
    if (!Connected || !TransmitForm || TransmitForm->Transport() != TRANSPORT_LOCAL) {
        ShowWarning(QStringLiteral(
            "Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym."));
        return;
    }
    QString code;
    if (!InputAccessCode(QStringLiteral("Zmiana kodu dostępu"), code)) return;
    if (AskYesNoCancel(QStringLiteral("Zmienić kod dostępu?")) != idYes) return;
    // Four characters fill the four bytes WriteDWord sends; anything typed beyond them is dropped,
    // and Changed gets the shortened code too.
    code = code.left(4);
    const uint32_t raw = StrToRawInt(code);
    TransmitForm->ShowSessionWindow(false, false);
    if (TransmitForm->WriteDWord(raw, MemoryMap.AccessCodeAddress)) {
        Changed(code);
        // The main form stores the code in the open file.
        TMessageEvent message(WM_STOREACCESSCODE, 0, static_cast<intptr_t>(raw));
        // sendEvent delivers before it returns, so the event can live on the stack here.
        QCoreApplication::sendEvent(MainForm, &message);
    } else {
        ShowError(QStringLiteral("Podczas zmiany kodu wystąpił błąd"));
    }
    if (TransmitForm) TransmitForm->hide();
}
