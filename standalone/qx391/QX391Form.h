#pragma once
// The QX391 editor: the frame with the QX391 controls on its pages (every control a row of
// the control-to-memory table names, the report boxes, the numbers edits and their buttons)
// and the 200-entry phone pool.
#include "standalone/common/PhonePool.h"
#include "standalone/common/StandaloneFrame.h"

#include <array>

class TFDevice : public TStandaloneFrame {
    Q_OBJECT
public:
    explicit TFDevice(const QStringList& Params, QWidget* Parent = nullptr);

    using TPhoneEntry = TListPhoneEntry; // numbers up to 13 characters, names up to 19
    std::array<TPhoneEntry, 200> PhoneBook;

    // The numbers edits with their list keys, in component order.
    struct TNumbersEdit {
        const char* Name;
        int Key;
    };
    static QList<TNumbersEdit> NumbersEdits();

    void LoadPhoneBook(const QStringList& List);
    void SavePhoneBook(QStringList& List) const;
    // Every numbers edit shows the numbers of its list, comma-separated.
    void RefreshNumberLists();

private:
    void BuildPages();
};
