#include "foundation/tvSelProt.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectProtocolForm::TSelectProtocolForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("SelectProtocolForm"));
    setWindowTitle(QString::fromUtf8("Wybierz sposób komunikacji"));
    liProtocols = new QListWidget(this);
    liProtocols->setObjectName(QStringLiteral("liProtocols"));
    bbOK = new QPushButton(QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbOK->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOK);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liProtocols);
    layout->addLayout(buttons);

    connect(liProtocols, &QListWidget::itemSelectionChanged, this,
            &TSelectProtocolForm::liProtocolsClick);
    connect(liProtocols, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectProtocolForm::liProtocolsClick() {
    bbOK->setEnabled(liProtocols->currentItem() && liProtocols->currentItem()->isSelected());
}

std::optional<int64_t> SelectProtocol(const TObjectStrings& Items, std::optional<int64_t> Current) {
    if (Items.isEmpty()) return std::nullopt;
    if (Items.size() == 1) return Items.front().Object;

    TSelectProtocolForm form;
    for (const TObjectString& item : Items) {
        auto* line = new QListWidgetItem(item.Text, form.liProtocols);
        line->setData(Qt::UserRole, QVariant::fromValue<qint64>(item.Object));
    }
    form.liProtocols->setCurrentRow(-1);
    if (Current) {
        for (int i = 0; i < Items.size(); ++i) {
            if (Items[i].Object == *Current) {
                form.liProtocols->setCurrentRow(i);
                break;
            }
        }
    }
    form.liProtocolsClick();
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    const QListWidgetItem* chosen = form.liProtocols->currentItem();
    if (!chosen || !chosen->isSelected()) return std::nullopt;
    return chosen->data(Qt::UserRole).toLongLong();
}
