// The interface-3 loader over the built libraries of the run tree.
#include "foundation/ProtIface3.h"
#include "foundation/ProtIface5.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QString>

#include <fstream>
#include <string>

namespace {

QString Lib(const char* Name) {
    return QString::fromStdString(testsupport::ProtocolLibrary(Name).string());
}

// The leading slash and the ".so" make the whole file name match, so asking for Memnet is not
// answered by a library whose name merely begins or ends that way.
bool Mapped(const char* Name) {
    std::ifstream maps("/proc/self/maps");
    const std::string wanted = std::string("/") + Name + ".so";
    for (std::string line; std::getline(maps, line);)
        if (line.find(wanted) != std::string::npos) return true;
    return false;
}

// Looks at every byte, padding included, so a record passes only if it was cleared as a whole and
// not field by field.
bool AllZero(const TProtocolLibRecord& Rec) {
    const auto* p = reinterpret_cast<const unsigned char*>(&Rec);
    for (size_t i = 0; i < sizeof Rec; ++i)
        if (p[i]) return false;
    return true;
}

TEST(ProtIface3Test, RebindFillsTheRecordAndUnbindUnloads) {
    struct Case {
        const char* Name;
        uint16_t Id;
        uint16_t Transport;
    };
    for (const Case c :
         {Case{"Cmdwire", PROT_AT, TRANSPORT_LOCAL}, Case{"Tolvwire", PROT_PANEL, TRANSPORT_LOCAL},
          Case{"Memnet", PROT_MEMNET, TRANSPORT_NETWORK}}) {
        SCOPED_TRACE(c.Name);
        TProtocolLibRecord rec;
        // The record must be zero before its first bind, since a rebind releases whatever the
        // record already holds.
        ZeroProtLibRecord(rec);
        ASSERT_TRUE(RebindProtLibrary(Lib(c.Name), rec));
        EXPECT_NE(rec.Handle, nullptr);
        EXPECT_EQ(rec.Info.ProtocolId, c.Id);
        EXPECT_EQ(rec.Info.Transport, c.Transport);
        EXPECT_FALSE(GetShortString(rec.Info.Name).empty());
        // These five pointers are the calls a user of the record makes; a bind that returned true
        // with one of them null would crash later, at the call.
        EXPECT_TRUE(rec.PL_GetDeviceVersion && rec.PL_OpenConnection1 && rec.PL_CloseConnections &&
                    rec.PL_DoCommSession && rec.PL_GetResultDesc);
        EXPECT_TRUE(Mapped(c.Name));
        EXPECT_FALSE(ProtLibBusy);
        UnbindProtLibrary(rec);
        EXPECT_TRUE(AllZero(rec));
        EXPECT_FALSE(Mapped(c.Name));
    }
}

TEST(ProtIface3Test, RebindReplacesTheBoundLibrary) {
    TProtocolLibRecord rec;
    ZeroProtLibRecord(rec);
    ASSERT_TRUE(RebindProtLibrary(Lib("Cmdwire"), rec));
    // There is no unbind in between: the rebind itself must let go of Cmdwire, which the Mapped
    // check below confirms.
    ASSERT_TRUE(RebindProtLibrary(Lib("Tolvwire"), rec));
    EXPECT_EQ(rec.Info.ProtocolId, PROT_PANEL);
    EXPECT_FALSE(Mapped("Cmdwire"));
    UnbindProtLibrary(rec);
    EXPECT_FALSE(Mapped("Tolvwire"));
}

TEST(ProtIface3Test, AFailedRebindLeavesNothingLoaded) {
    // Memwire5 speaks interface 5: it has no PL_OpenConnection1.
    for (const QString& file : {Lib("Memwire5"), QStringLiteral("/nonexistent/Cmdwire.so")}) {
        SCOPED_TRACE(file.toStdString());
        TProtocolLibRecord rec;
        ZeroProtLibRecord(rec);
        ASSERT_TRUE(RebindProtLibrary(Lib("Cmdwire"), rec));
        // Cmdwire is bound beforehand to show that a failed rebind does not fall back to it. The
        // old library is released, the record ends up zero, and the caller has to bind again
        // before using it.
        EXPECT_FALSE(RebindProtLibrary(file, rec));
        EXPECT_TRUE(AllZero(rec));
        EXPECT_TRUE(IsProtLibRecordEmpty(rec));
        // Memwire5 can be loaded and is refused only for its missing export, so it has to be
        // unloaded again.
        EXPECT_FALSE(Mapped("Memwire5"));
        EXPECT_FALSE(Mapped("Cmdwire"));
    }
}

} // namespace
