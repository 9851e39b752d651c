#pragma once
// The model whose definitions unit is built into this test executable (GSM_MODEL 539, 547, 6120)
// and a form of it: the library started in a temporary folder, its tables built, its editor.
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "devlib/GsmEditor.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <memory>

constexpr bool Is539 = GSM_MODEL == 539;

class TGsmModel {
public:
    TGsmModel() {
        qputenv("TOLVERN_APP_DIR", QByteArray::fromStdString(App.path().string()));
        StartDeviceLibrary();
        DeviceDefinitions().BuildDeviceTables();
    }
    ~TGsmModel() { EndDeviceLibrary(); }
    // The editor with the factory values loaded.
    std::unique_ptr<TGsmEditor> Editor() {
        std::unique_ptr<TGsmEditor> form(
            static_cast<TGsmEditor*>(DeviceDefinitions().CreateEditor(nullptr)));
        form->LoadConfig(nullptr, 0);
        return form;
    }

    testsupport::TempDir App;
};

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
