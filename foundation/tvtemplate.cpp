/*
 * Shows one device's templates and reports the user's choice through the dialog result together
 * with the selection. FillList has to run after construction to fill both the list widget and
 * m_files; the two are kept in the same order, because the row number of a line is the index of
 * its file. The caller reads GetSelected once the dialog has closed. The free functions at the end
 * hold list and button behaviour that does not depend on this class, and keys and double clicks
 * are turned into button clicks, so each action has one route.
 */
#include "foundation/tvtemplate.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/tvTools.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TTemplateForm::TTemplateForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("TemplateForm"));
    setWindowTitle(QString::fromUtf8("Lista szablonów"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    resize(450, 350);
    setMinimumSize(450, 280);

    liTemplates = NewTemplateList(this);
    const auto button = [this](const char* Name, const QString& Text) {
        return NewTemplateButton(this, Name, Text);
    };
    bbUse = button("bbUse", QString::fromUtf8("&Użyj"));
    bbUse->setDefault(true);
    bbEdit = button("bbEdit", QStringLiteral("&Kopiuj"));
    bbNew = button("bbNew", QStringLiteral("&Nowy"));
    bbDelete = button("bbDelete", QString::fromUtf8("U&suń"));
    bbClose = button("bbClose", QStringLiteral("&Zamknij"));
    auto* note = new QLabel(QString::fromUtf8("Znakiem * wyróżnione są szablony wbudowane."), this);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);

    auto* panel = new QVBoxLayout;
    for (QPushButton* b : {bbUse, bbEdit, bbNew, bbDelete})
        panel->addWidget(b);
    panel->addWidget(note);
    panel->addStretch();
    panel->addWidget(bbClose);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(liTemplates, 1);
    layout->addLayout(panel);

    connect(bbUse, &QPushButton::clicked, this, &TTemplateForm::bbUseClick);
    // The selection is left as it is, so GetSelected names the template to copy.
    connect(bbEdit, &QPushButton::clicked, this, [this] { done(TemplateCopyResult); });
    connect(bbNew, &QPushButton::clicked, this, &TTemplateForm::bbNewClick);
    connect(bbDelete, &QPushButton::clicked, this, &TTemplateForm::bbDeleteClick);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::reject);
    ClickOnDoubleClick(liTemplates, bbUse);
    UpdateButtons();
}

void TTemplateForm::FillList(int64_t DeviceCode, const QString& DeviceName) {
    if (!DeviceName.isEmpty()) setWindowTitle(windowTitle() + QStringLiteral(" - ") + DeviceName);
    m_prefix = TemplatePrefix(DeviceCode);
    m_files.clear();
    const int attributes = faReadOnly | faArchive;
    // The extension decides whether an entry is built in. The prefix in the mask keeps out the
    // templates of other device codes.
    for (const bool builtIn : {true, false}) {
        QStringList names;
        ListFiles(TemplatesFolder() + m_prefix + (builtIn ? "*.CEF" : "*.CES"), attributes, names,
                  true);
        for (const QString& name : names)
            m_files.push_back({name, builtIn});
    }
    // The comparison includes the extension. For one title, "001A_Pump.CEF" therefore sorts before
    // "001A_Pump.CES", and the built-in template stands first.
    std::stable_sort(m_files.begin(), m_files.end(), [](const TEntry& A, const TEntry& B) {
        return A.FileName.compare(B.FileName, Qt::CaseInsensitive) < 0;
    });
    liTemplates->clear();
    // The line text drops the device prefix and the four characters of the extension. With the
    // prefix "001A_", "001A_Pump.CES" becomes "Pump.CES" by mid(5) and then "Pump", shown with
    // three blanks in front; the same name with ".CEF" shows as "* Pump". The full name stays in
    // m_files.
    for (const TEntry& entry : m_files)
        liTemplates->addItem((entry.BuiltIn ? QStringLiteral("* ") : QStringLiteral("   ")) +
                             entry.FileName.mid(m_prefix.size()).chopped(4));
    if (!m_files.empty()) SelectRow(0);
    UpdateButtons();
}

// A current row alone is not enough, because a list widget can have a current line that is not
// selected. Both outputs are cleared when nothing is selected, which is how the caller recognises
// a new template.
void TTemplateForm::GetSelected(QString& Name, QString& FileName) const {
    const int row = liTemplates->currentRow();
    const bool selected = row >= 0 && liTemplates->item(row)->isSelected();
    Name = selected ? liTemplates->item(row)->text() : QString();
    FileName = selected ? m_files[static_cast<size_t>(row)].FileName : QString();
}

void TTemplateForm::UpdateButtons() {
    const bool any = liTemplates->count() > 0;
    for (QPushButton* b : {bbDelete, bbUse, bbEdit})
        b->setEnabled(any);
}

void TTemplateForm::bbUseClick() {
    accept();
}

// Accepts like bbUseClick, so the only difference for the caller is the empty result of
// GetSelected. Both the selection and the current row have to be cleared before accept for that.
void TTemplateForm::bbNewClick() {
    liTemplates->clearSelection();
    liTemplates->setCurrentRow(-1);
    accept();
}

void TTemplateForm::bbDeleteClick() {
    const int row = liTemplates->currentRow();
    if (row < 0) return;
    // The button is also enabled on built-in lines, since UpdateButtons looks only at the number
    // of lines; the refusal therefore has to be made here.
    if (m_files[static_cast<size_t>(row)].BuiltIn) {
        ShowInformation(QString::fromUtf8("Nie można usuwać szablonów wbudowanych."));
        return;
    }
    const QString text = liTemplates->item(row)->text();
    if (AskYesNoCancel(QString::fromUtf8("Usunąć szablon \"") + text + QStringLiteral("\"?")) !=
        idYes)
        return;
    // The file goes first. Only when that succeeds are the line and its m_files entry removed,
    // both together, so the row numbers keep matching; after a failure the two stay unchanged.
    if (QFile::remove(TemplatesFolder() + m_files[static_cast<size_t>(row)].FileName)) {
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete liTemplates->takeItem(row);
        m_files.erase(m_files.begin() + row);
    } else {
        ShowError(QString::fromUtf8("Nie można usunąć szablonu!"));
    }
    // The line that moved up is selected, or the new last one. Deleting row 2 of three gives
    // min(2, 1) = 1; deleting the only line gives min(0, -1) = -1, which SelectRow ignores.
    SelectRow(std::min(row, liTemplates->count() - 1));
    UpdateButtons();
}

void TTemplateForm::SelectRow(int Row) {
    if (Row < 0) return;
    liTemplates->setCurrentRow(Row);
    liTemplates->item(Row)->setSelected(true);
}

bool TTemplateForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Returning true consumes the key, so that Enter does not also reach the dialog's own default
    // button handling.
    if (Watched == liTemplates && TemplateListKey(Event, bbDelete, bbUse)) return true;
    return QDialog::eventFilter(Watched, Event);
}

bool TemplateListKey(QEvent* Event, QPushButton* DeleteButton, QPushButton* UseButton) {
    if (Event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(Event)->key();
    QPushButton* target = key == Qt::Key_Delete                           ? DeleteButton
                          : key == Qt::Key_Return || key == Qt::Key_Enter ? UseButton
                                                                          : nullptr;
    if (!target) return false;
    // A disabled button is not clicked, but the key still counts as handled, so Enter on an empty
    // list does nothing.
    if (target->isEnabled()) target->click();
    return true;
}

QListWidget* NewTemplateList(QDialog* Form) {
    auto* list = new QListWidget(Form);
    list->setObjectName(QStringLiteral("liTemplates"));
    list->installEventFilter(Form);
    return list;
}

QPushButton* NewTemplateButton(QWidget* Parent, const char* Name, const QString& Text) {
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QLatin1String(Name));
    // Push buttons in a dialog are auto-default unless told otherwise, and the one with the focus
    // would then take over Enter from the button set as default.
    button->setAutoDefault(false);
    return button;
}

void ClickOnDoubleClick(QListWidget* List, QPushButton* Button) {
    // Button is also the context object of the connection, so the lambda is dropped when the
    // button is destroyed.
    QObject::connect(List, &QListWidget::itemDoubleClicked, Button, [Button] {
        if (Button->isEnabled()) Button->click();
    });
}
