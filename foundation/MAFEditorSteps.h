#pragma once
// The transfer steps the memory-access editors (QX417 and the standalone programs) share over
// the transmission window: the whole memory read and sent in a session, the configuration
// identifier written to the device, and the change of the access code.
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// Ends the window's session and shows the editor again.
void EndTransferSession(QWidget* Editor);
// Reads the device's whole memory into List in a session of the window (which must exist);
// Result gets the outcome before the session ends. The editor is shown again.
bool ReadWholeMemory(QWidget* Editor, QStringList& List,
                     const std::function<void(bool Ok)>& Result);
// "Konfiguracja nie została przeprowadzona do końca. ..." unless Complete.
bool ReadyToSend(bool Complete);
// Writes Text, fitted to the identifier's field, as the device's identifier; DeviceConfigId
// takes it when it was written.
bool WriteDeviceConfigId(const QString& Text, QString& DeviceConfigId);
// Sends the image of List: the "?" identifier marks the device (WriteId), the blocks follow,
// then FinalId; a failure may be repeated while CanRepeat holds (RunSendWithRepeat).
bool SendWholeMemory(const QStringList& List, const std::function<bool(const QString& Id)>& WriteId,
                     const QString& FinalId, const std::function<bool()>& CanRepeat);
// The access-code change over a local link (Connected: the editor's link is up): the new code
// asked for, confirmed and written; Changed gets it, then MainForm the message that stores it
// in the open file. The window is hidden at the end.
void ChangeDeviceAccessCode(bool Connected, QObject* MainForm,
                            const std::function<void(const QString& Code)>& Changed);
