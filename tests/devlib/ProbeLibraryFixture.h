#pragma once
// The library state of this process started as the Probe-4 library (its definitions built in)
// with its host folder a temporary one, and ended again.
#include "devlib/DevDefs.h"
#include "devlib/DevLibrary.h"
#include "foundation/Misc.h"

#include "tests/support/TestPaths.h"

#include <cstdlib>

class TProbeLibraryStarted {
public:
    TProbeLibraryStarted() : dialogBoxes_(UseDialogBoxes) {
        setenv("TOLVERN_APP_DIR", App.path().c_str(), 1);
        StartDeviceLibrary();
        DeviceDefinitions().BuildDeviceTables();
    }
    ~TProbeLibraryStarted() {
        EndDeviceLibrary();
        unsetenv("TOLVERN_APP_DIR");
        UseDialogBoxes = dialogBoxes_;
    }
    TProbeLibraryStarted(const TProbeLibraryStarted&) = delete;
    TProbeLibraryStarted& operator=(const TProbeLibraryStarted&) = delete;

    testsupport::TempDir App; // the host's folder: TOLVERN.INI, the probe's log

private:
    bool dialogBoxes_;
};
