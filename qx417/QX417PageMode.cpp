// The device name page, the working-mode page, the finishing page and the description page.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// clang-format off
constexpr TControlRow DevInfoControls[] = {
    {"txDeviceName", 0, 0, TCtl::Text},
};

// rgTrybKom uses TItems::None, for which FillChoice adds nothing, so the group has no entries
// after the build. rgMode gets its two from WorkMode. The blank captions leave the description
// texts to be set later.
constexpr TControlRow ModeControls[] = {
    {"rgTrybKom", 0, 0, TCtl::Radio, TItems::None, 0, 0, false, "Podstawowe medium komunikacji"},
    {"laTrybKomDesc", 0, 0, TCtl::Text, TItems::None, 0, 0, false, " "},
    {"rgMode", 0, 0, TCtl::Radio, TItems::WorkMode, 0, 0, false, "Tryb pracy"},
    {"laModeDesc", 0, 0, TCtl::Text, TItems::None, 0, 0, false, " "},
};

constexpr TControlRow FinishControls[] = {
    {"laFinish", 0, 0, TCtl::Text, TItems::None, 0, 0, false, " "},
    {"bbFinishConnect", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Połącz"},
    {"bbFinishSaveAs", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Zapisz jako..."},
    {"bbFinishSend", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Wyślij dane"},
    {"edConfigID", 0, 0, TCtl::Edit, TItems::None, 0, 0, true},
};
// clang-format on

} // namespace

// The page is one text row whose content is not given in the table.
void BuildDevInfoPage(QWidget* Page) {
    BuildPage(Page, DevInfoControls);
}

void BuildModePage(QWidget* Page) {
    BuildPage(Page, ModeControls);
}

void BuildFinishPage(QWidget* Page) {
    BuildPage(Page, FinishControls);
    // Has to follow BuildPage, which creates the control, and relies on the edConfigID row staying
    // in FinishControls, since the result is used without a null test.
    Page->findChild<QWidget*>(QStringLiteral("edConfigID"))->setEnabled(false);
}

// Uses no row table, so it installs the layout itself and names the memo edOpis by hand.
void BuildInfoPage(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    auto* memo = new QPlainTextEdit(Page);
    memo->setObjectName(QStringLiteral("edOpis"));
    layout->addWidget(memo);
}
