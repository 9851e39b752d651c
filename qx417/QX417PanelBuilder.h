#pragma once
// Named panels of a QX417 page: the rules show or hide a panel with the controls it holds.
#include "QX417PageBuilder.h"

// Creates each panel (or group of controls) in a column on Page.
inline void BuildPanels(QWidget* Page, std::initializer_list<TPanelRow> Panels) {
    BuildPanels(Page, Panels, QX417PageKnowledge());
}
