// Long hints are broken into lines no wider than a third of the screen.
#include "platform/HintWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

TEST(HintWidth, LinesBreakAtBlanksWithinTheWidth) {
    const QFontMetrics metrics(QApplication::font());
    const int word = metrics.horizontalAdvance(QStringLiteral("abcd"));
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    struct Case {
        const char* Text;
        int Width;
        const char* Fitted;
    };
    for (const Case& c : {
             Case{"abcd abcd abcd", 3 * word + 2 * blank, "abcd abcd abcd"},
             Case{"abcd abcd abcd", 2 * word + blank, "abcd abcd\nabcd"},
             Case{"abcd abcd abcd", word, "abcd\nabcd\nabcd"},
             Case{"abcdabcdabcd ab", word, "abcdabcdabcd\nab"}, // a long word stands alone
             Case{"abcd\nabcd abcd", 2 * word + blank, "abcd\nabcd abcd"},
             Case{"", word, ""},
         })
        EXPECT_EQ(FitHintWidth(QString::fromUtf8(c.Text), metrics, c.Width).toStdString(),
                  c.Fitted)
            << c.Text << " in " << c.Width;
}

TEST(HintWidth, ShownHintIsAtMostAThirdOfTheScreen) {
    THintWidthLimit limit;
    qApp->installEventFilter(&limit);
    QLabel widget(QStringLiteral("x"));
    const QString hint = QString(QStringLiteral("Czas pobudzenia wejścia ")).repeated(40).trimmed();
    widget.setToolTip(hint);
    widget.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&widget, &event);
    const QString shown = QToolTip::text();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.simplified(), hint.simplified()) << "every word is kept";
    const int third = widget.screen()->geometry().width() / 3;
    const QFontMetrics metrics(QToolTip::font());
    for (const QString& line : shown.split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), third) << line.toStdString();
    EXPECT_GT(shown.count(QLatin1Char('\n')), 0);
    QToolTip::hideText();
}

} // namespace
