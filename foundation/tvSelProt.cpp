/*
 * Lets the user pick one protocol from a list and returns the value attached to it, opening the
 * window only when there is a real choice. Each row carries its value as item data, and the
 * selection signal keeps the OK button in step.
 */
#include "foundation/tvSelProt.h"

#include <QListWidget>
#include <QPushButton>

TSelectProtocolForm::TSelectProtocolForm(QWidget* Parent)
    : TListChooserForm(Parent, "liProtocols", "bbOK", "BitBtn2", true) {
    setObjectName(QStringLiteral("SelectProtocolForm"));
    setWindowTitle(QString::fromUtf8("Wybierz sposób komunikacji"));
    bbOK->setEnabled(false);
    connect(liProtocols, &QListWidget::itemSelectionChanged, this,
            &TSelectProtocolForm::liProtocolsClick);
}

void TSelectProtocolForm::liProtocolsClick() {
    bbOK->setEnabled(SelectedRow() >= 0);
}

std::optional<int64_t> SelectProtocol(const TObjectStrings& Items, std::optional<int64_t> Current) {
    if (Items.isEmpty()) return std::nullopt;
    if (Items.size() == 1) return Items.front().Object;

    TSelectProtocolForm form;
    for (const TObjectString& item : Items) {
        auto* line = new QListWidgetItem(item.Text, form.liProtocols);
        line->setData(Qt::UserRole, QVariant::fromValue<qint64>(item.Object));
    }
    // Starts with no row chosen, so a missing or unmatched Current leaves the decision to the
    // user.
    form.liProtocols->setCurrentRow(-1);
    if (Current) {
        for (int i = 0; i < Items.size(); ++i) {
            if (Items[i].Object == *Current) {
                form.liProtocols->setCurrentRow(i);
                break;
            }
        }
    }
    // Called directly so that OK fits the starting selection even if no selection change was
    // signalled.
    form.liProtocolsClick();
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    const int chosen = form.SelectedRow();
    if (chosen < 0) return std::nullopt;
    return form.liProtocols->item(chosen)->data(Qt::UserRole).toLongLong();
}
