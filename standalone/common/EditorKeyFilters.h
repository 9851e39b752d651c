#pragma once
// The key filters the standalone editors share: the PIN, the access code and the cipher key
// typed over, the phone numbers, the account, the SMS report codes and the report boxes
// coloured while focused. A refused key is dropped.
#include <QList>

class QCheckBox;
class QChar;
class QLineEdit;
class TStandaloneFrame;

struct TEditorKeyFilters {
    QLineEdit* Pin = nullptr;
    QLineEdit* CipherKey = nullptr;
    QList<QLineEdit*> PhoneNumbers; // digits, "+" only first
    QLineEdit* Account = nullptr;
    bool (*AccountKey)(QChar Key) = nullptr;
    QList<QLineEdit*> Codes;
    QList<QCheckBox*> FocusColoured;
};

void ConnectEditorKeyFilters(TStandaloneFrame& Form, const TEditorKeyFilters& Filters);
