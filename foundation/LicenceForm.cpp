/*
 * Builds a modal window that shows a fixed agreement text and asks for one of two answers. A click
 * on either answer unlocks the single button, which ends the dialog with Accepted whichever answer
 * was picked. The dialog result therefore tells only that a choice was confirmed; the caller must
 * read ItemIndex to learn which one.
 */
#include "foundation/LicenceForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One UTF-8 string joined from adjacent literals, with an empty line between paragraphs. It has to
// be decoded with fromUtf8, or the Polish letters come out garbled.
const char* const AgreementText =
    "UMOWA LICENCYJNA UŻYTKOWNIKA OPROGRAMOWANIA TOLVERN\n\n"
    "1. Oprogramowanie służy do konfigurowania nadajników i central alarmowych przez "
    "instalatorów i serwis. Licencjodawca udziela użytkownikowi niewyłącznej licencji na "
    "korzystanie z oprogramowania w tym celu.\n\n"
    "2. Użytkownik odpowiada za ustawienia zapisane w urządzeniach i za ich sprawdzenie po "
    "zapisie. Przed przekazaniem instalacji do użytku należy sprawdzić działanie urządzenia "
    "i jego połączenie ze stacją monitorowania.\n\n"
    "3. Hasło dostępu do programu jest jedynie zabezpieczeniem przed przypadkowym użyciem; "
    "pliki konfiguracyjne należy chronić tak jak inne poufne dane instalacji.\n\n"
    "4. Oprogramowanie jest dostarczane w stanie, w jakim się znajduje. Licencjodawca nie "
    "odpowiada za szkody wynikłe z niewłaściwej konfiguracji urządzeń.\n\n"
    "5. Zabrania się odsprzedaży oprogramowania bez zgody licencjodawcy.\n\n"
    "Wybierz \"Akceptuję umowę\", aby korzystać z programu.";

} // namespace

TLicenceForm::TLicenceForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("LicenceForm"));
    setWindowTitle(QStringLiteral("Umowa licencyjna"));
    setModal(true);

    meLicence = new QPlainTextEdit(QString::fromUtf8(AgreementText), this);
    meLicence->setObjectName(QStringLiteral("meLicence"));
    meLicence->setReadOnly(true);

    rgAccept = new QGroupBox(this);
    rgAccept->setObjectName(QStringLiteral("rgAccept"));
    rbAccept = new QRadioButton(QStringLiteral("Akceptuję umowę"), rgAccept);
    rbAccept->setObjectName(QStringLiteral("rbAccept"));
    rbReject = new QRadioButton(QStringLiteral("Nie akceptuję umowy"), rgAccept);
    rbReject->setObjectName(QStringLiteral("rbReject"));
    m_choice = new QButtonGroup(this);
    // These ids are what ItemIndex returns, so they must stay 0 and 1 even if the buttons are
    // reordered on screen. The group is exclusive by default: picking one answer clears the other.
    m_choice->addButton(rbAccept, 0);
    m_choice->addButton(rbReject, 1);
    auto* choices = new QVBoxLayout(rgAccept);
    choices->addWidget(rbAccept);
    choices->addWidget(rbReject);

    btNext = new QPushButton(QStringLiteral("Dalej >"), this);
    btNext->setObjectName(QStringLiteral("btNext"));
    btNext->setEnabled(false);
    // idClicked follows a user's click, not setChecked, so an answer preselected in code would
    // leave the button disabled.
    connect(m_choice, &QButtonGroup::idClicked, this, [this] { btNext->setEnabled(true); });
    connect(btNext, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btNext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(meLicence);
    layout->addWidget(rgAccept);
    layout->addLayout(buttons);
    resize(520, 420);
}

int TLicenceForm::ItemIndex() const {
    return m_choice->checkedId();
}
