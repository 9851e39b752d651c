#pragma once
// The device library whose definitions are built into this test executable, started in-process
// in a temporary folder with its tables built, and its editor.
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <memory>

class TLibraryModel {
public:
    TLibraryModel() {
        qputenv("TOLVERN_APP_DIR", QByteArray::fromStdString(App.path().string()));
        StartDeviceLibrary();
        DeviceDefinitions().BuildDeviceTables();
    }
    ~TLibraryModel() { EndDeviceLibrary(); }
    TLibraryModel(const TLibraryModel&) = delete;
    TLibraryModel& operator=(const TLibraryModel&) = delete;

    // The editor, of the model's class T, with the factory values loaded.
    template <typename T> std::unique_ptr<T> Editor() const {
        std::unique_ptr<T> form(static_cast<T*>(DeviceDefinitions().CreateEditor(nullptr)));
        form->LoadConfig(nullptr, 0);
        return form;
    }

    testsupport::TempDir App;
};

// An event the settings no longer offer goes on a load (input 1's alarm without a reaction); a
// receiver row left with a blank number is then no row in use, and the saved list loads back
// the same. Form: a GSM or panel editor.
template <typename T> void ExpectARowWhoseEventGoesIsNoRowInUse(T& Form) {
    const QStringList list = {QStringLiteral("edStacja2=   "), QStringLiteral("cmSBOpis2=64"),
                              QStringLiteral("cmWeRR1=0")};
    Form.LoadConfig(&list, 0);
    EXPECT_EQ(Form.StationCount, 1);
    EXPECT_EQ(Form.edStacja[1]->text(), "");
    QStringList saved;
    ASSERT_TRUE(Form.SaveConfig(saved, 0));
    Form.LoadConfig(&saved, 0);
    QStringList again;
    ASSERT_TRUE(Form.SaveConfig(again, 0));
    EXPECT_EQ(again, saved);
}
