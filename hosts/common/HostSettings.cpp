/*
 * Holds the state of the running host for the whole process: a pointer to one of two constant
 * variants, the start-up switches and the terminating flag. InitHost selects the variant first,
 * because the title and the file marker are read through it, then sets up the folders and at last
 * reads the switches.
 */
#include "hosts/common/HostSettings.h"

#include "foundation/ConfigFiles.h"
#include "foundation/Folders.h"
#include "foundation/FoundationOptions.h"
#include "foundation/tvTools.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace Hosts {

const THostVariant Tolvern2009 = {"TOLVERN 2009", 6, "Tolvern2009", false, false, true};
const THostVariant Tolvern3 = {"TOLVERN III", 4, "TolvernIII", true, true, false};

// The hosts scramble their files with the suite's one installation code.
static_assert(InstallCode == 0);

namespace {
const THostVariant* g_host = &Tolvern2009;
uint8_t g_cmdLineFlags = 0;
bool g_terminating = false;
} // namespace

const THostVariant& Host() {
    return *g_host;
}

QString HostTitle() {
    return QString::fromUtf8(g_host->Title);
}

QString HostMarker() {
    return QString::fromUtf8(g_host->Marker);
}

void SelectHost(const THostVariant& Variant) {
    // Only the address is kept, so Variant must outlive its use as the running host.
    g_host = &Variant;
    FoundationOptions.ConfigMarker = HostMarker();
}

uint8_t CmdLineFlags() {
    return g_cmdLineFlags;
}

void ParseCommandLine(const QStringList& Params) {
    // The foundation's parse also marks other parameters; the hosts keep the two switches.
    g_cmdLineFlags = static_cast<uint8_t>(ParseStartupFlags(Params) & (clInstal | clDontSave));
}

void InitHost(const THostVariant& Variant, const QString& HostFolder) {
    SelectHost(Variant);
    InitHostCommonTools(HostFolder);
    QGuiApplication::setApplicationDisplayName(HostTitle());
    QStringList params = QCoreApplication::arguments();
    // Qt puts the program name first; removeFirst needs a list that is not empty.
    if (!params.isEmpty()) params.removeFirst();
    ParseCommandLine(params);
}

void SetTerminating(bool Value) {
    g_terminating = Value;
}

bool Terminating() {
    return g_terminating;
}

} // namespace Hosts
