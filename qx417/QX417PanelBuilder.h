#pragma once
// Named panels of a page: the rules show or hide a panel with the controls it holds.
#include "QX417PageBuilder.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

struct TPanelSpec {
    const char* Name; // nullptr: the controls stand directly on the page
    std::span<const TControlSpec> Controls;
    const char* Inside = nullptr; // the name of an earlier panel that holds this one
};

// Creates each panel (or group of controls) in a column on Page.
inline void BuildPanels(QWidget* Page, std::initializer_list<TPanelSpec> Panels) {
    auto* layout = new QVBoxLayout(Page);
    for (const TPanelSpec& p : Panels) {
        auto* panel = new QWidget(Page);
        if (p.Name) panel->setObjectName(QLatin1String(p.Name));
        BuildPage(panel, p.Controls);
        QWidget* holder = p.Inside ? Page->findChild<QWidget*>(QLatin1String(p.Inside)) : nullptr;
        if (holder) {
            panel->setParent(holder);
            holder->layout()->addWidget(panel);
        } else {
            layout->addWidget(panel);
        }
    }
    layout->addStretch();
}
