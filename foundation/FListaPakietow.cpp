/*
 * Shows a block of text as a sorted list of lines with their count. ShowPacketList builds the
 * form, fills it through SetPackets, which splits the text with SplitTextLines, and blocks until
 * the window is closed.
 */
#include "foundation/FListaPakietow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

TListaPakietowForm::TListaPakietowForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ListaPakietowForm"));
    setWindowTitle(QString::fromUtf8("Lista pakietów do wysłania"));
    lbPackets = new QListWidget(this);
    lbPackets->setObjectName(QStringLiteral("lbPackets"));
    laPacketCntCaption = new QLabel(QString::fromUtf8("Liczba pakietów:"), this);
    laPacketCnt = new QLabel(this);
    laPacketCnt->setObjectName(QStringLiteral("laPacketCnt"));
    bbClose = new QPushButton(QStringLiteral("Zamknij"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(laPacketCntCaption);
    bottom->addWidget(laPacketCnt);
    bottom->addStretch();
    bottom->addWidget(bbClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbPackets);
    layout->addLayout(bottom);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TListaPakietowForm::SetPackets(const QString& Text) {
    QStringList lines = SplitTextLines(Text);
    // Lines that differ just in case compare equal, and the stable sort keeps those in their order
    // in Text.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Clearing first lets a second call replace the items instead of adding to them.
    lbPackets->clear();
    lbPackets->addItems(lines);
    laPacketCnt->setText(QString::number(lines.size()));
}

QStringList SplitTextLines(const QString& Text) {
    // CR LF stands first so that the pair counts as one break; matched singly, it would add an
    // empty line between the two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(breaks);
    // "a\r\nb\n" splits into a, b and an empty part, which is dropped. Empty text gives no lines,
    // but "a\n\n" keeps one empty line.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void ShowPacketList(const QString& Text) {
    TListaPakietowForm form;
    form.SetPackets(Text);
    form.exec();
}
