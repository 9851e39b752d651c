#pragma once
// Mask edit: an edit with an input mask; EditText is the text as shown, blanks and literal
// characters of the mask included.
#include <QLineEdit>

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }
    QString EditText() const { return inputMask().isEmpty() ? text() : displayText(); }
    // A text as EditText gives it (every blank and literal in its place) loads back exactly,
    // blanks between characters included; any other text is fitted to the mask as Qt does.
    void SetEditText(const QString& text);
};
