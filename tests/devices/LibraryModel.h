#pragma once
// The device library whose definitions are built into this test executable, started in-process
// in a temporary folder with its tables built, and its editor.
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "tests/support/TestPaths.h"

#include <QByteArray>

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
