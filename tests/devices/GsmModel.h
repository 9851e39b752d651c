#pragma once
// The model whose definitions unit is built into this test executable (GSM_MODEL 539, 547, 6120)
// and a form of it: the library started in a temporary folder, its tables built, its editor.
#include "LibraryModel.h"
#include "devlib/ATFTools.h"
#include "devlib/GsmEditor.h"
#include "foundation/ModConsts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

constexpr bool Is539 = GSM_MODEL == 539;

class TGsmModel : public TLibraryModel {
public:
    // The editor with the factory values loaded.
    std::unique_ptr<TGsmEditor> Editor() const { return TLibraryModel::Editor<TGsmEditor>(); }
};

// The value of Name in a list of "name=value" lines; "<none>" without one.
inline QString ValueIn(const QStringList& List, const QString& Name) {
    for (const QString& line : List)
        if (line.section(u'=', 0, 0) == Name) return line.section(u'=', 1);
    return QStringLiteral("<none>");
}

// Each row of the control-to-block map: its name once, a factory value and a control of Form.
inline void ExpectMapNamesOnce(const QWidget& Form) {
    QSet<QString> names;
    for (const TDataRec& r : ATFTools::DataRecs) {
        EXPECT_FALSE(names.contains(r.Name)) << r.Name.toStdString();
        names.insert(r.Name);
        EXPECT_NE(ValueIn(FactoryValues, r.Name), "<none>") << r.Name.toStdString();
        EXPECT_TRUE(Form.findChild<QWidget*>(r.Name)) << r.Name.toStdString();
    }
}

// As a user picks an item.
inline void Choose(QComboBox* Combo, int Index) {
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
}

inline void ChooseText(QComboBox* Combo, const QString& Text) {
    const int at = Combo->findText(Text);
    ASSERT_GE(at, 0) << Text.toStdString();
    Choose(Combo, at);
}

inline QStringList Items(const QComboBox* Combo) {
    QStringList items;
    for (int i = 0; i < Combo->count(); ++i)
        items << Combo->itemText(i);
    return items;
}

// The rows of a group as a user reads them, left to right: a caption's text, a control's name; a
// sub-group as its title in brackets, its own rows indented below it.
inline QStringList GroupRows(const QGroupBox* Group, const QString& Indent = QString()) {
    QStringList rows;
    auto* grid = qobject_cast<QGridLayout*>(Group->layout());
    if (!grid) return rows;
    auto piece = [](const QWidget* Widget) {
        const auto* label = qobject_cast<const QLabel*>(Widget);
        return label ? label->text() : Widget->objectName();
    };
    QList<QLayoutItem*> seen;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        QList<const QGroupBox*> groups;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem* item = grid->itemAtPosition(r, c);
            if (!item || seen.contains(item)) continue;
            seen << item;
            if (const auto* box = qobject_cast<const QGroupBox*>(item->widget()))
                groups << box;
            else if (item->widget())
                row << piece(item->widget());
            else if (QLayout* inner = item->layout())
                for (int i = 0; i < inner->count(); ++i)
                    if (inner->itemAt(i)->widget()) row << piece(inner->itemAt(i)->widget());
        }
        if (!row.isEmpty()) rows << Indent + row.join(u' ');
        for (const QGroupBox* box : groups)
            rows << Indent + u'[' + box->title() + u']'
                 << GroupRows(box, Indent + QStringLiteral("  "));
    }
    return rows;
}
