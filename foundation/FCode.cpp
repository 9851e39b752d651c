/*
 * Runs a modal dialog for a fixed-length code and hands the entry back through a reference. Each
 * input function builds a TDevCodeForm for one build, sets the caption and starting text, runs it
 * and reads edKod afterwards, whatever the result. The form keeps the entry at full length by
 * zero-filling it when the field loses focus and again on OK. InputAccessCode chooses the build
 * from the global DevCodeBuild, while the other public functions fix it themselves.
 */
#include "foundation/FCode.h"

#include "foundation/ModTools.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Read at each InputAccessCode call, so a change takes effect with the next dialog.
TDevCodeBuild DevCodeBuild = TDevCodeBuild::Program;

namespace {

// Both letter cases are listed, and the code here does not fold one into the other.
const char* const HexDigits = "0123456789ABCDEFabcdef";

// "12" with Length 4 becomes "0012". Text that is long enough comes back uncut, which also keeps
// the fill count from going negative.
QString ZeroFilled(const QString& Text, int Length) {
    return Text.size() >= Length ? Text : QString(Length - Text.size(), u'0') + Text;
}

// An empty Text passes, but an empty Allowed rejects every character here, although for the form
// it means no restriction.
bool AllIn(const QString& Text, const QString& Allowed) {
    for (QChar c : Text)
        if (!Allowed.contains(c)) return false;
    return true;
}

} // namespace

TDevCodeForm::TDevCodeForm(TDevCodeBuild Build, const QString& Allowed, int Length, QWidget* Parent)
    : QDialog(Parent), laCurrCode(nullptr), txCurrCode(nullptr), m_build(Build) {
    setObjectName(QStringLiteral("DevCodeForm"));
    edKod = new QLineEdit(this);
    edKod->setObjectName(QStringLiteral("edKod"));
    // Read-only stops QLineEdit's own typing and pasting, so keys have to come through
    // InstallOverwriteKeys; setText still works.
    edKod->setReadOnly(true);
    // The maximum doubles as the code length that PadCode fills to.
    edKod->setMaxLength(Length);
    InstallOverwriteKeys(edKod, Allowed, true);
    edKod->installEventFilter(this);
    bbOK = new QPushButton(this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* fields = new QFormLayout;
    if (Build == TDevCodeBuild::Program) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        laKod = new QLabel(QString::fromUtf8("Kod dostępu do zapisania:"), this);
        // These two labels exist in this branch alone and stay nullptr in the other builds, so
        // code using them must have built a Program form.
        laCurrCode = new QLabel(QString::fromUtf8("Bieżący kod dostępu:"), this);
        txCurrCode = new QLabel(this);
        txCurrCode->setObjectName(QStringLiteral("txCurrCode"));
        bbOK->setText(QStringLiteral("Akceptuj"));
        bbCancel->hide();
        bbCancel->setEnabled(false);
        fields->addRow(laKod, edKod);
        fields->addRow(laCurrCode, txCurrCode);
    } else {
        setWindowTitle(QStringLiteral("Zmiana kodu"));
        laKod = new QLabel(QStringLiteral("Nowy kod:"), this);
        bbOK->setText(QStringLiteral("OK"));
        fields->addRow(laKod, edKod);
        if (Build == TDevCodeBuild::Standalone) resize(303, 152);
    }
    laKod->setObjectName(QStringLiteral("laKod"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbCancel);
    buttons->addWidget(bbOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(bbOK, &QPushButton::clicked, this, [this] {
        // Enter can press the default button while the focus stays in edKod, so no FocusOut would
        // pad the entry before the caller reads it.
        PadCode();
        accept();
    });
    connect(bbCancel, &QPushButton::clicked, this, &TDevCodeForm::reject);
}

void TDevCodeForm::PadCode() {
    if (edKod->text().size() < edKod->maxLength())
        edKod->setText(ZeroFilled(edKod->text(), edKod->maxLength()));
}

// QDialog routes both Escape and a window close request here, so ignoring the call keeps the
// dialog open.
void TDevCodeForm::reject() {
    // The program build has no way to cancel: no Cancel button, no close box, no Escape.
    if (m_build != TDevCodeBuild::Program) QDialog::reject();
}

bool TDevCodeForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The event is passed on after padding, so the line edit still handles its loss of focus.
    if (Watched == edKod && Event->type() == QEvent::FocusOut) PadCode();
    return QDialog::eventFilter(Watched, Event);
}

bool InputCode(const QString& Caption, QString& Code, const QString& Initial,
               const QString& Allowed, int Length) {
    TDevCodeForm form(TDevCodeBuild::Program, Allowed, Length);
    form.setWindowTitle(Caption);
    form.txCurrCode->setText(Code);
    // Initial may be the same string as Code, as InputAccessCode passes it, so it has to be used
    // before Code is assigned below.
    const bool initialFits = Initial.size() == Length && AllIn(Initial, Allowed);
    form.edKod->setText(initialFits ? Initial : QString(Length, u'0'));
    form.edKod->setCursorPosition(0);
    const bool ok = form.exec() == QDialog::Accepted;
    Code = form.edKod->text();
    return ok;
}

namespace {

// The library and standalone builds: the entry starts with Length zeros.
bool InputZeroedCode(TDevCodeBuild Build, const QString& Caption, QString& Code, int Length,
                     const QString& Allowed) {
    TDevCodeForm form(Build, Allowed, Length);
    form.setWindowTitle(Caption);
    form.edKod->setText(QString(Length, u'0'));
    form.edKod->setCursorPosition(0);
    const bool ok = form.exec() == QDialog::Accepted;
    Code = form.edKod->text();
    return ok;
}

} // namespace

bool InputCode(const QString& Caption, QString& Code, int MaxLength, const QString& CharSet) {
    return InputZeroedCode(TDevCodeBuild::Standalone, Caption, Code, MaxLength, CharSet);
}

bool InputAccessCode(const QString& Caption, QString& Code) {
    // The empty set makes AllIn fail for a four-character code, so the entry starts from "0000"
    // while the current code appears in the label above the buttons.
    if (DevCodeBuild == TDevCodeBuild::Program) return InputCode(Caption, Code, Code, QString(), 4);
    if (DevCodeBuild == TDevCodeBuild::Standalone) return InputCode(Caption, Code, 4, QString());
    return InputZeroedCode(TDevCodeBuild::Library, Caption, Code, 4, QString());
}

bool InputMacAddress(const QString& Caption, QString& Mac) {
    TDevCodeForm form(TDevCodeBuild::Library, QString::fromLatin1(HexDigits), 12);
    form.setWindowTitle(Caption);
    form.laKod->setText(QStringLiteral("Adres MAC:"));
    // Fits Mac to twelve characters from either side: "A1B2" becomes "00000000A1B2", and a longer
    // text keeps its first twelve.
    form.edKod->setText(ZeroFilled(Mac, 12).left(12));
    form.edKod->setCursorPosition(0);
    const bool ok = form.exec() == QDialog::Accepted;
    Mac = form.edKod->text();
    return ok;
}
