/*
 * Shows a login or password-change window whose panels are chosen by mode bits. The constructor
 * builds every control once; Setup then fills the edits, sets their limits, shows the wanted
 * panels and stores the validator. Both buttons end in done, which lets an accepting close through
 * only after FormCloseQuery has trimmed the edits, compared the new passwords where the mode asks
 * for them and run the validator. A refused close leaves the window open for another try.
 */
#include "foundation/LoginForm.h"

#include "foundation/Misc.h"
#include "foundation/mSimples.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Read by the TLoginForm constructor, so it must be set before a form is created; a later change
// does not affect existing forms.
TLoginBuild LoginBuild = TLoginBuild::Program;

namespace {

// QLineEdit's own limit stands for "no limit".
int EditLimit(int max) {
    // A zero or negative limit becomes 32767, while 8 stays 8.
    return max > 0 ? max : 32767;
}

QLineEdit* NewEdit(const char* name, QWidget* parent, bool secret) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (secret) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// A panel of rows "label: edit".
QWidget* NewPanel(const char* name, QWidget* parent,
                  std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const auto& [label, edit] : rows) {
        label->setParent(panel);
        edit->setParent(panel);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // The panels line up: one width for the labels of all of them.
    grid->setColumnMinimumWidth(0, 110);
    grid->setColumnMinimumWidth(1, 180);
    return panel;
}

void TrimEdit(QLineEdit* edit) {
    const QString trimmed = edit->text().trimmed();
    // setText moves the cursor and clears the undo history, so it is called only when trimming
    // really changes the text.
    if (trimmed != edit->text()) edit->setText(trimmed);
}

QLabel* NewLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TLoginForm::TLoginForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("LoginForm"));
    const bool standalone = LoginBuild == TLoginBuild::Standalone;
    setWindowTitle(standalone ? QStringLiteral("Logowanie")
                              : FormatAt(QStringLiteral("Logowanie do aplikacji @"),
                                         {QGuiApplication::applicationDisplayName()}));
    setModal(true);

    lbUser = NewLabel("lbUser",
                      standalone ? QString::fromUtf8("Użytkownik:") : QStringLiteral("Login:"));
    edUser = NewEdit("edUser", this, false);
    paUser = NewPanel("paUser", this, {{lbUser, edUser}});
    lbPassword = NewLabel("lbPassword", QStringLiteral("Hasło:"));
    edPassword = NewEdit("edPassword", this, true);
    paPassword = NewPanel("paPassword", this, {{lbPassword, edPassword}});
    lbNewPass = NewLabel("lbNewPass", QStringLiteral("Nowe hasło:"));
    edNewPass = NewEdit("edNewPass", this, true);
    lbCheckPass = NewLabel("lbCheckPass", QStringLiteral("Potwierdź hasło:"));
    edCheckPass = NewEdit("edCheckPass", this, true);
    paNewPass = NewPanel("paNewPass", this, {{lbNewPass, edNewPass}, {lbCheckPass, edCheckPass}});
    paProxy = nullptr;
    if (!standalone) {
        paProxy = new QWidget(this);
        paProxy->setObjectName(QStringLiteral("paProxy"));
        paProxy->hide();
    }

    btCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);

    // The filter sees each edit lose focus and trims it then; TrimEdits covers the same four
    // edits, so a new edit belongs in both lists.
    for (QLineEdit* edit : {edUser, edPassword, edNewPass, edCheckPass})
        edit->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btCancel);
    buttons->addWidget(btOK);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* panel : {paUser, paPassword, paNewPass, paProxy})
        if (panel) layout->addWidget(panel);
    layout->addLayout(buttons);
    // The window follows its layout's size hint, so it shrinks or grows as Setup hides or shows
    // panels, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLoginForm::Setup(const QString& User, const QString& Password, int Mode,
                       TValidateFunc Validate, int MaxPassword, int MaxUser) {
    m_mode = Mode;
    m_validate = std::move(Validate);
    // Limits are set before the texts: on a repeated Setup, a shorter limit left from the previous
    // call would otherwise cut the new text.
    edUser->setMaxLength(EditLimit(MaxUser));
    for (QLineEdit* edit : {edPassword, edNewPass, edCheckPass})
        edit->setMaxLength(EditLimit(MaxPassword));
    edUser->setText(User);
    edPassword->setText(Password);
    // The bits are independent. Mode 0x05 shows the user name read-only in effect, with its edit
    // disabled, above the password; 0x0D adds the new-password panel and changes the caption.
    paUser->setVisible(Mode & lmUserShown);
    edUser->setEnabled(Mode & lmUserEnabled);
    paPassword->setVisible(Mode & lmPassword);
    paNewPass->setVisible(Mode & lmNewPassword);
    if (Mode & lmNewPassword) setWindowTitle(QStringLiteral("Zmiana hasła"));
}

void TLoginForm::TrimEdits() {
    for (QLineEdit* edit : {edUser, edPassword, edNewPass, edCheckPass})
        TrimEdit(edit);
}

bool TLoginForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(Watched)) TrimEdit(edit);
    // The event is passed on, not consumed, so the edit still does its own focus-out handling.
    return QDialog::eventFilter(Watched, Event);
}

void TLoginForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // With no user name the default focus order stands. With one filled in, typing starts at the
    // password, or at the new password when the password panel is not part of the mode.
    if (edUser->text().isEmpty()) return;
    if (m_mode & lmPassword)
        edPassword->setFocus();
    else if (m_mode & lmNewPassword)
        edNewPass->setFocus();
}

bool TLoginForm::FormCloseQuery() {
    // Enter on the default button leaves no edit, so trim here too: the same password
    // passes however the window is confirmed.
    TrimEdits();
    // Checked before the validator, so the validator runs only with matching new passwords. Both
    // edits are cleared on a mismatch because hidden characters give no clue which one was
    // mistyped.
    if ((m_mode & lmNewPassword) && edNewPass->text() != edCheckPass->text()) {
        ShowError(QStringLiteral("Hasło błędnie potwierdzone"));
        edNewPass->clear();
        edCheckPass->clear();
        edNewPass->setFocus();
        return false;
    }
    // An empty validator accepts everything. A refusing one gets no message from here; the focus
    // just returns to the password.
    if (m_validate && !m_validate(this)) {
        edPassword->setFocus();
        return false;
    }
    return true;
}

void TLoginForm::done(int Result) {
    // accept and reject both arrive here, so this one test guards OK while a cancelling result
    // skips trimming and validation. Returning without calling the base class is what keeps the
    // dialog open.
    if (Result == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(Result);
}
