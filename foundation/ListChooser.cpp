/*
 * Lays out a list with OK and Cancel and leaves filling the list to its user. OK accepts without
 * looking at the selection, so SelectedRow can still be -1 after Accepted.
 */
#include "foundation/ListChooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListChooserForm::TListChooserForm(QWidget* Parent, const char* ListName, const char* OkName,
                                   const char* CancelName, bool OkFirst)
    : QDialog(Parent) {
    List = new QListWidget(this);
    List->setObjectName(QString::fromLatin1(ListName));
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QString::fromLatin1(OkName));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelButton->setObjectName(QString::fromLatin1(CancelName));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkFirst ? OkButton : CancelButton);
    buttons->addWidget(OkFirst ? CancelButton : OkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List);
    layout->addLayout(buttons);

    // Going through the button's click keeps one path to accept: while OK is disabled, a double
    // click does nothing either.
    connect(List, &QListWidget::itemDoubleClicked, OkButton, &QPushButton::click);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TListChooserForm::SelectedRow() const {
    // The current item is null in an empty list, and it can stay current after being deselected,
    // so both conditions are tested before its row counts as chosen.
    const QListWidgetItem* item = List->currentItem();
    return item && item->isSelected() ? List->currentRow() : -1;
}
