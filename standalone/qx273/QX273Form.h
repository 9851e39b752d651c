#pragma once
// The QX273 editor: the frame with the QX273 controls on its pages, the 36-entry phone pool
// whose entries each serve one report list, and the QX273 link: no identifier, the memory map
// and the firmware controls by the connected firmware, supervision by the device's version.
#include "standalone/common/PhonePool.h"
#include "standalone/common/StandaloneFrame.h"

#include <array>

class TFDevice : public TStandaloneFrame {
    Q_OBJECT
public:
    explicit TFDevice(const QStringList& Params, QWidget* Parent = nullptr);

    using TPhoneEntry = TListPhoneEntry; // numbers up to 19 characters, names up to 19
    std::array<TPhoneEntry, 36> PhoneBook;

    // A report's number list: its edit, button, check box and code edit (empty where the
    // report has none) and the list key its entries carry.
    struct TReportList {
        QString Numbers;
        QString Button;
        QString Check;
        QString Code;
        int Key;
    };
    const QList<TReportList>& ReportLists() const { return m_reportLists; }

    void LoadPhoneBook(const QStringList& List);
    void SavePhoneBook(QStringList& List) const;
    void RefreshDependentControls();
    // After a connection: the firmware controls and the memory map of the device's firmware.
    void ApplyFirmware();
    // Before programming: the remote access the firmware lacks is switched off (asked).
    bool CheckBeforeProgramming();

private:
    void BuildPages();
    void SetHooks();
    void ShowFirmwareControls(bool Roaming, bool Msisdn);
    QList<TReportList> m_reportLists;
};
