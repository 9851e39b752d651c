#pragma once
// Hints never wider than a share of the screen: a long hint is broken into lines at blanks.
#include <QObject>
#include <QString>

class QFontMetrics;

// Text with every line broken at blanks so that it is at most MaxWidth pixels wide (a single
// word longer than that stands alone on its line). Line breaks already in Text are kept.
QString FitHintWidth(const QString& Text, const QFontMetrics& Metrics, int MaxWidth);

// While installed on the application, every hint shown is at most a third of its screen wide.
class THintWidthLimit : public QObject {
public:
    explicit THintWidthLimit(QObject* Parent = nullptr);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
