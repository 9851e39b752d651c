#include "MaskEdit.h"

namespace {

// The blank of a mask: the character after its last ";" (Qt adds it only when not a space).
QChar MaskBlank(const QString& Mask) {
    return Mask.size() >= 2 && Mask[Mask.size() - 2] == u';' ? Mask.back() : QChar(u' ');
}

} // namespace

void TMaskEdit::SetEditText(const QString& text) {
    if (inputMask().isEmpty()) return setText(text);
    const QChar blank = MaskBlank(inputMask());
    setText(QString());
    // The empty edit shows the blank at every input position and each literal in its place.
    const QString empty = displayText();
    bool shown = text.size() == empty.size();
    for (qsizetype i = 0; shown && i < text.size(); ++i)
        if (empty[i] != blank && text[i] != empty[i]) shown = false;
    // Qt's own fitting closes the gaps between characters: only a text of another shape.
    if (!shown) return setText(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (empty[i] != blank || text[i] == blank) continue;
        setCursorPosition(static_cast<int>(i));
        insert(QString(text[i]));
    }
    setCursorPosition(static_cast<int>(text.size()));
    setModified(false);
}
