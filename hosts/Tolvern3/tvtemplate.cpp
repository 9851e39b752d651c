/*
 * Lets the user pick a template by file name and then only displays the name picked. The
 * constructor fills the list once; bbUseClick copies the current line into m_selected, and
 * ShowTemplatesWindow reads it after the dialog is accepted. Deleting works on the list lines
 * alone, so a removed name is back when the window is next opened.
 */
#include "hosts/Tolvern3/tvtemplate.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/tvtemplate.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Hosts {

TTemplateForm::TTemplateForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TemplateForm"));
    setWindowTitle(QString::fromUtf8("Szablony"));
    resize(451, 440);
    liTemplates = NewTemplateList(this);
    const auto button = [this](const char* Name, const QString& Text) {
        return NewTemplateButton(this, Name, Text);
    };
    bbNew = button("bbNew", QStringLiteral("Nowy"));
    bbDelete = button("bbDelete", QString::fromUtf8("Usuń"));
    bbUse = button("bbUse", QString::fromUtf8("Użyj"));
    bbUse->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(bbNew);
    row->addStretch();
    row->addWidget(bbDelete);
    row->addWidget(bbUse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liTemplates, 1);
    layout->addLayout(row);

    QStringList names;
    // The mask has no device prefix, so user templates of all device codes are listed. The names
    // are shown whole, with prefix and extension.
    ListFiles(TemplatesFolder() + QStringLiteral("*.CES"), faReadOnly | faArchive, names, true);
    liTemplates->addItems(names);
    if (!names.isEmpty()) liTemplates->setCurrentRow(0);

    // Goes straight to accept without touching m_selected, which is what keeps the name empty for
    // a new template.
    connect(bbNew, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbDelete, &QPushButton::clicked, this, &TTemplateForm::bbDeleteClick);
    connect(bbUse, &QPushButton::clicked, this, &TTemplateForm::bbUseClick);
    ClickOnDoubleClick(liTemplates, bbUse);
    UpdateButtons();
}

void TTemplateForm::UpdateButtons() {
    const bool any = liTemplates->count() > 0;
    bbDelete->setEnabled(any);
    bbUse->setEnabled(any);
}

void TTemplateForm::bbUseClick() {
    // With no current line m_selected stays empty, and the dialog is accepted all the same.
    if (QListWidgetItem* item = liTemplates->currentItem()) m_selected = item->text();
    accept();
}

void TTemplateForm::bbDeleteClick() {
    const int row = liTemplates->currentRow();
    if (row < 0) return;
    if (AskYesNoCancel(QString::fromUtf8("Usunąć szablon \"") + liTemplates->item(row)->text() +
                       QStringLiteral("\"?")) != idYes)
        return;
    delete liTemplates->takeItem(row);
    // The same row number now belongs to the following line; after the last line was removed the
    // one before it is taken. Row 2 of three gives min(2, 1) = 1.
    if (liTemplates->count() > 0)
        liTemplates->setCurrentRow(std::min(row, liTemplates->count() - 1));
    UpdateButtons();
}

bool TTemplateForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == liTemplates && TemplateListKey(Event, bbDelete, bbUse)) return true;
    return QDialog::eventFilter(Watched, Event);
}

void ShowTemplatesWindow(QWidget* Parent) {
    // The form lives on the stack, so the name has to be read before this function returns.
    TTemplateForm form(Parent);
    if (form.exec() == QDialog::Accepted)
        ShowInfo(QStringLiteral("Wybrany szablon: ") + form.Selected());
}

} // namespace Hosts
