#pragma once
// An edit's text set as a form sets it: a text equal to the edit's own changes nothing (setting
// it again would still lay the edit out anew and forget its cursor and undo steps).
#include <QLineEdit>

inline void SetEditText(QLineEdit* Edit, const QString& Text) {
    if (Edit->text() != Text) Edit->setText(Text);
}
