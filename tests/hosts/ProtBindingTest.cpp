// The hosts' interface-3 protocol probe and binding, end to end against the simulated
// transmitter.
#include "HostFixture.h"

#include "MemAccessSim.h"
#include "foundation/ProtIface3.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace hosttest;

// Compares the raw bytes, padding included, so it holds only for a record cleared as one block of
// memory and not just field by field.
bool AllZero(const TProtocolLibRecord& Rec) {
    const auto* p = reinterpret_cast<const unsigned char*>(&Rec);
    return std::all_of(p, p + sizeof Rec, [](unsigned char b) { return b == 0; });
}

class ProtBinding : public HostFixture {};

TEST_F(ProtBinding, TheProbeReadsTheDescriptionOfInterfaceThreeOnly) {
    struct Case {
        const char* Library;
        bool Found;
        uint16_t Priority;
    };
    for (const Case& c : {Case{"Memwire", true, 6}, Case{"Memnet", true, 10},
                          Case{"Memwire4", false, 0}, Case{"Memwire5", false, 0}}) {
        SCOPED_TRACE(c.Library);
        RProtLibraryInfo2 entry;
        // Stale values on purpose: a library that is not found must still bring Priority from
        // 0xFFFF down to 0, and FileName must come back empty in both outcomes.
        entry.Priority = 0xFFFF;
        entry.FileName = "kept?";
        EXPECT_EQ(Hosts::ReadProtLibraryInfo(Q(testsupport::ProtocolLibrary(c.Library)), entry),
                  c.Found);
        EXPECT_EQ(entry.Priority, c.Priority);
        EXPECT_TRUE(entry.FileName.isEmpty()); // left to the caller
        // The probe has to load the library to ask for its description; this shows that it also
        // unloads it again, whether or not the interface fitted.
        EXPECT_FALSE(AnyMapped(testsupport::ProtocolLibrary(c.Library)));
    }
}

TEST_F(ProtBinding, MemwireBindsAndReadsTheDeviceVersionOnComOne) {
    sim::TMemAccessSim device;
    // The link number and params.LocalPort below must agree: 1 here is the COM1 that the library
    // opens.
    device.LinkAs(root.path(), 1);
    device.Start();

    TProtocolLibRecord rec;
    // Binding first closes what the record already holds, so a new record must be zeroed before it
    // is passed in.
    ZeroProtLibRecord(rec);
    const fs::path memwire = testsupport::ProtocolLibrary("Memwire");
    ASSERT_TRUE(RebindProtLibrary(Q(memwire), rec));
    EXPECT_FALSE(ProtRebindBusy);
    EXPECT_NE(rec.Handle, nullptr);
    EXPECT_EQ(rec.Info.ProtocolId, 0x20);
    EXPECT_EQ(GetShortString(rec.Info.Name), "MemoryAccess over Cable");
    EXPECT_EQ(rec.Info.Transport, 1);
    EXPECT_EQ(rec.Info.Priority, 6);
    EXPECT_EQ(rec.Reserved, 0);
    // An assertion and not an expectation, because some of these pointers are called below and a
    // null one would crash the whole test program.
    ASSERT_TRUE(rec.PL_GetDeviceVersion && rec.PL_OpenConnection1 && rec.PL_CloseConnections &&
                rec.PL_DoCommSession && rec.PL_GetResultDesc);

    TConnectionParams params{};
    params.LocalPort = 1;
    ASSERT_TRUE(rec.PL_OpenConnection1(params));
    int32_t type = -1;
    std::string version;
    EXPECT_EQ(rec.PL_GetDeviceVersion(&type, &version), 0);
    // 41 is 0x29 in decimal.
    EXPECT_EQ(type, 41);
    EXPECT_EQ(version, "010203");

    // The connection is still open here; no PL_CloseConnections call comes before the unbind.
    UnbindProtLibrary(rec);
    EXPECT_TRUE(AllZero(rec));
    EXPECT_FALSE(AnyMapped(memwire));
}

TEST_F(ProtBinding, RebindingClosesTheOldLibraryFirstAndAFailureLeavesZero) {
    Protocol(TestProtLib("K"), "K.so");
    TProtocolLibRecord rec;
    ZeroProtLibRecord(rec);
    ASSERT_TRUE(RebindProtLibrary(ProtocolPath("K.so"), rec));
    EXPECT_EQ(rec.Info.ProtocolId, 0x100);
    // The first bind started from a zero record, so there was nothing to close.
    EXPECT_TRUE(Log().isEmpty());
    ASSERT_TRUE(RebindProtLibrary(ProtocolPath("K.so"), rec)); // the same file: closed first
    EXPECT_EQ(Log(), QStringList{"close K"});
    EXPECT_NE(rec.Handle, nullptr);

    const fs::path memwire5 = testsupport::ProtocolLibrary("Memwire5");
    // The old library is given up before the new one is accepted: the log gains its second "close
    // K" although the bind fails, and the record ends up zero instead of falling back to K.
    EXPECT_FALSE(RebindProtLibrary(Q(memwire5), rec)); // interface 5: no PL_OpenConnection1
    EXPECT_EQ(Log(), (QStringList{"close K", "close K"}));
    EXPECT_TRUE(AllZero(rec));
    EXPECT_FALSE(ProtRebindBusy);
    // K.so was installed under root, so no mapping there means that the old library is really
    // unloaded.
    EXPECT_FALSE(AnyMapped(root.path()));
    EXPECT_FALSE(AnyMapped(memwire5));

    UnbindProtLibrary(rec); // a zero record stays zero, nothing is closed
    EXPECT_TRUE(AllZero(rec));
    EXPECT_EQ(Log().size(), 2);
}

} // namespace
