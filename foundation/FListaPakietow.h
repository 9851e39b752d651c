#pragma once
// The list of packets waiting to be sent.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TListaPakietowForm : public QDialog {
    Q_OBJECT
public:
    explicit TListaPakietowForm(QWidget* Parent = nullptr);

    QListWidget* lbPackets;
    QLabel* laPacketCntCaption;
    QLabel* laPacketCnt;
    QPushButton* bbClose;

    // The lines of Text become the items, sorted without regard to case.
    void SetPackets(const QString& Text);
};

// The lines of a text as a string list splits it: at CR, LF or CR LF; a final line break
// adds no empty line.
QStringList SplitTextLines(const QString& Text);

void ShowPacketList(const QString& Text);
