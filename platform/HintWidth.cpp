/*
 * Rewraps plain-text tool tips before they are shown. The event filter catches a widget's tool tip
 * event, has the text broken to a third of the screen's width as measured in the tool tip font,
 * and shows the result itself. Events it does not handle go on to Qt unchanged.
 */
#include "HintWidth.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString FitHintWidth(const QString& Text, const QFontMetrics& Metrics, int MaxWidth) {
    QStringList out;
    for (const QString& paragraph : Text.split(QLatin1Char('\n'))) {
        QString line;
        // Skipping empty parts turns each run of blanks into a single one and drops indentation.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // Greedy filling: a word moves to a new line once it no longer fits. The test for an
            // empty line lets an overlong word through instead of putting an empty line before it.
            if (!line.isEmpty() && Metrics.horizontalAdvance(longer) > MaxWidth) {
                out.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Also runs for a paragraph without words, so empty lines in the text survive.
        out.append(line);
    }
    return out.join(QLatin1Char('\n'));
}

THintWidthLimit::THintWidthLimit(QObject* Parent) : QObject(Parent) {}

bool THintWidthLimit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(Watched);
    const QString hint = widget->toolTip();
    // Rich text is left to Qt, as breaking it at blanks could cut through its tags.
    if (hint.isEmpty() || Qt::mightBeRichText(hint)) return false;
    const QScreen* screen = widget->screen();
    if (!screen) return false;
    const auto* help = static_cast<QHelpEvent*>(Event);
    QToolTip::showText(
        help->globalPos(),
        FitHintWidth(hint, QFontMetrics(QToolTip::font()), screen->geometry().width() / 3), widget);
    // The event ends here; otherwise the widget would show its unbroken hint over this one.
    return true;
}
