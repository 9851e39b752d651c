#pragma once
// The key filters the QX391 and QX273 editors share: the PIN and the access code typed over,
// the cipher key in hex digits padded on leaving, the phone numbers and the SMS codes.
#include <QList>

class QLineEdit;
class TStandaloneFrame;

struct TStandaloneKeyEdits {
    QLineEdit* Pin;
    QLineEdit* CipherKey;
    QList<QLineEdit*> PhoneNumbers;
    QList<QLineEdit*> SmsCodes;
};

void ConnectStandaloneKeyFilters(TStandaloneFrame* Form, const TStandaloneKeyEdits& Edits);
