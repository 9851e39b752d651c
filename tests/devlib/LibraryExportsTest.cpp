// The probe libraries as a host finds them: their dynamic symbols and their two records.
#include "foundation/LibIface.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <cstring>
#include <dlfcn.h>

namespace {

// The names both libraries export. The list has to stay above Probes, which is built from it:
// objects in one source file are initialised in the order they are written.
const QStringList Common = {
    "TL_GetTolvLibraryInfo", "DL_GetDevLibraryInfo", "DL_CreateLibForm",  "DL_DestroyLibForm",
    "DL_ShowForm",           "DL_HideForm",          "DL_LoadConfig",     "DL_UpdateConfig",
    "DL_SaveConfig",         "DL_SetDataChanged",    "DL_GetDataChanged", "DL_PrintConfig",
    "DL_GetActionList",      "DL_ExecuteAction",     "DL_GetAll",         "DL_SendAll"};

// Version is compared with the library's identity record, the fields from Code on with its device
// record.
struct Probe {
    const char* Library;
    QStringList Exports;
    uint32_t Version;
    uint16_t Code;
    const char* Name;
    uint32_t Capabilities, Mask;
};

const Probe Probes[] = {
    {"DevProbe4", Common + QStringList{"DL_SetProtocolHandler"}, 4, 250, "Probe-4", 0x06, 0x04},
    {"DevProbe6",
     Common + QStringList{"DL_RegisterProtocol", "DL_SetActionEnabler", "DL_ValidateConfig",
                          "DL_SetFlags", "DL_GetFlags"},
     6, 251, "Probe-6", 0x3E, 0x0C}};

// The comparison is exact in both directions: a missing export fails, and so does a helper symbol
// that leaks out.
TEST(LibraryExports, ExactlyTheInterfacesNamesAndNoUniqueSymbols) {
    for (const Probe& p : Probes) {
        SCOPED_TRACE(p.Library);
        QProcess nm;
        nm.start("nm", {"-D", "--defined-only",
                        QString::fromStdString(testsupport::ProbeLibrary(p.Library).string())});
        ASSERT_TRUE(nm.waitForFinished());
        QStringList names;
        for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
            const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
            // A symbol line has an address, a type and a name; the empty piece after the last line
            // break has none of them.
            if (fields.size() < 3) continue;
            // Type 'u' marks a GNU unique symbol. The loader keeps a library that has one in
            // memory after dlclose and shares the symbol between libraries.
            EXPECT_NE(fields[1], "u") << line.toStdString();
            names << fields[2];
        }
        // Both lists are sorted because only the set of names matters, not the order nm prints.
        names.sort();
        QStringList wanted = p.Exports;
        wanted.sort();
        EXPECT_EQ(names, wanted);
    }
}

TEST(LibraryExports, RecordsAsTheDefinitionsSetThem) {
    for (const Probe& p : Probes) {
        SCOPED_TRACE(p.Library);
        // RTLD_LOCAL keeps the equal names of the two libraries apart, and RTLD_NOW makes an
        // unresolved symbol fail here instead of at a later call.
        void* module = dlopen(testsupport::ProbeLibrary(p.Library).c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        auto id = reinterpret_cast<TL_GetTolvLibraryInfo_t>(dlsym(module, "TL_GetTolvLibraryInfo"));
        auto info = reinterpret_cast<DL_GetDevLibraryInfo_t>(dlsym(module, "DL_GetDevLibraryInfo"));
        ASSERT_TRUE(id && info);
        EXPECT_EQ(id().Kind, LIB_KIND_DEVICE);
        EXPECT_EQ(id().Version, p.Version);

        // The expected record is laid out by hand to pin its binary form: the code in bytes 0 and
        // 1, the name's length in byte 2, the name from byte 3, then the capabilities at 260 and
        // the mask at 264. "Probe-4" has length 7 and fills bytes 3 to 9. Everything else must be
        // zero, since the comparison covers the unused bytes too.
        unsigned char wanted[sizeof(TDevLibraryInfo)] = {};
        std::memcpy(wanted, &p.Code, 2);
        wanted[2] = static_cast<unsigned char>(std::strlen(p.Name));
        std::memcpy(wanted + 3, p.Name, std::strlen(p.Name));
        std::memcpy(wanted + 260, &p.Capabilities, 4);
        std::memcpy(wanted + 264, &p.Mask, 4);
        const TDevLibraryInfo got = info();
        EXPECT_EQ(std::memcmp(&got, wanted, sizeof wanted), 0);
        dlclose(module);
    }
}

} // namespace
