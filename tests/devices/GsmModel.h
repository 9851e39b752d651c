#pragma once
// The model whose definitions unit is built into this test executable (GSM_MODEL 539 or 547)
// and a form of it: the library started in a temporary folder, its tables built, its editor.
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "devlib/GsmEditor.h"
#include "tests/support/TestPaths.h"

#include <QString>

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
