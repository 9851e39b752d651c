#include "EditorKeyFilters.h"

#include "StandaloneFrame.h"
#include "foundation/FocusColour.h"
#include "foundation/KeyGate.h"
#include "platform/EditText.h"
#include "platform/ExitHandler.h"

#include <QCheckBox>
#include <QLineEdit>

void ConnectEditorKeyFilters(TStandaloneFrame& Form, const TEditorKeyFilters& Filters) {
    // PIN: digits typed over, the caret wraps; one character stays selected.
    QLineEdit* pin = Filters.Pin;
    pin->setMaxLength(4);
    new TOvertypeGate(pin, QStringLiteral("0123456789"), false);
    new TSelectFirst(pin);
    // Typed over, the text is set by the key filter: a change while focused is the user's.
    QObject::connect(pin, &QLineEdit::textChanged, &Form, [&Form, pin] {
        if (pin->hasFocus()) Form.OnControlChange(pin);
    });
    // The access code: any printable character, typed over, upper-cased; no change mark.
    new TOvertypeGate(Form.edKodDostepu, QString(), true);
    // The cipher key: hex digits typed over, upper-cased, padded with "0" on leaving.
    QLineEdit* key = Filters.CipherKey;
    new TOvertypeGate(key, QStringLiteral("0123456789ABCDEFabcdef"), true);
    QObject::connect(key, &QLineEdit::textChanged, &Form, [&Form, key] {
        if (key->hasFocus()) Form.OnControlChange(key);
    });
    SetOnExit(key, [](QWidget* Sender) {
        auto* edit = static_cast<QLineEdit*>(Sender);
        if (edit->text().size() < 32) SetEditText(edit, edit->text().rightJustified(32, u'0'));
    });
    for (QLineEdit* number : Filters.PhoneNumbers)
        new TKeyGate(number, [](const QLineEdit* Edit, QChar Key) {
            return Key.isDigit() || (Key == u'+' && Edit->cursorPosition() == 0 &&
                                     !Edit->text().startsWith(QLatin1Char('+')));
        });
    const auto accountKey = Filters.AccountKey;
    new TKeyGate(Filters.Account,
                 [accountKey](const QLineEdit*, QChar Key) { return accountKey(Key); });
    // The SMS codes: the characters the device sends; the caret goes to the start on leaving.
    for (QLineEdit* code : Filters.Codes) {
        new TKeyGate(code, IsSmsTextKey);
        SetOnExit(code,
                  [](QWidget* Sender) { static_cast<QLineEdit*>(Sender)->setCursorPosition(0); });
    }
    for (QCheckBox* box : Filters.FocusColoured)
        new TFocusColour(box);
}
