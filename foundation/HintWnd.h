#pragma once
// The help window: the hint of the focused control on a light-yellow background.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class THintWnd : public QDialog {
    Q_OBJECT
public:
    explicit THintWnd(QWidget* Parent = nullptr);

    QPlainTextEdit* Memo;
    QLabel* stHint;

    void SetHintText(const QString& Text);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

// The text the help window shows for a control: a carriage return and the hint (tool tip)
// of the control or of its nearest parent that has one.
QString HintTextFor(const QWidget* Control);

// Shows the help for the control that has the focus, modally.
void ShowHintWindow(QWidget* Focused);
