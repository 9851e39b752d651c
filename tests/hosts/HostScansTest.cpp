// The hosts' scans over copies of the probe variants and the built protocol libraries.
#include "HostFixture.h"

#include "foundation/ProtTools.h"
#include "platform/Win1250.h"

namespace {

using namespace hosttest;

// Checks the library scans end to end: a test copies probe and protocol libraries into the
// fixture's temporary root, runs a scan, then reads what it left behind. The results sit in the
// shared lists Hosts::DevLibraries and Hosts::ProtLibraries, so they describe the latest scan and
// must be read before another one runs. Most tests also compare the messages shown to the user and
// confirm that no library under the root stays mapped. PrioritySort tests the ordering step alone,
// without files.
class HostScans : public HostFixture {
protected:
    QStringList DevFiles() const {
        QStringList names;
        for (const Hosts::RDevLibraryInfo2& e : Hosts::DevLibraries)
            names << e.FileName;
        return names;
    }
    QStringList ProtFiles() const {
        QStringList names;
        for (const RProtLibraryInfo2& e : Hosts::ProtLibraries)
            names << e.FileName;
        return names;
    }
};

TEST_F(HostScans, EachHostListsTheDeviceLibrariesOfItsInterfaceSilently) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("TD4"), "TD4.so");
    Device(HostProbe("W4"), "W4.so");
    Device(HostProbe("TD6NoId"), "TD6NoId.so");     // no identity: never a library
    Device(HostProbe("TD6NoInfo"), "TD6NoInfo.so"); // no description
    Device(testsupport::ProtocolLibrary("Memwire"), "Memwire.so");
    std::ofstream(root / "Devices" / "X.SO") << "not a library";

    // The chosen host decides which files count: the same folder gives TD6.so here and TD4.so with
    // W4.so after the switch to Tolvern3. The text file, the protocol library and the probes
    // lacking identity or description drop out of both lists without a message.
    Hosts::SelectHost(Hosts::Tolvern2009);
    ASSERT_TRUE(Hosts::ScanDevLibraries());
    EXPECT_EQ(DevFiles(), QStringList{"TD6.so"});
    // This refers into the list itself, so its checks must come before the second scan refills
    // DevLibraries.
    const TDevLibraryInfo& td6 = Hosts::DevLibraries[0].Info;
    EXPECT_EQ(td6.DeviceCode, 18);
    EXPECT_EQ(FromWin1250(GetShortString(td6.Name)), "QX-539");
    EXPECT_EQ(td6.ProtocolMask, 0x0Cu);
    EXPECT_FALSE(AnyMapped(root.path()));

    Hosts::SelectHost(Hosts::Tolvern3);
    ASSERT_TRUE(Hosts::ScanDevLibraries());
    EXPECT_EQ(DevFiles(), (QStringList{"TD4.so", "W4.so"}));
    // The lookup takes a device code and returns a list position, or -1 if no listed library has
    // it. Code 18 is found again because TD4.so carries the same code as TD6.so, which the other
    // host listed.
    EXPECT_EQ(Hosts::IndexOfDevLibrary(22), 1);
    EXPECT_EQ(Hosts::IndexOfDevLibrary(18), 0);
    EXPECT_EQ(Hosts::IndexOfDevLibrary(19), -1);
    EXPECT_FALSE(AnyMapped(root.path()));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(HostScans, TwoLibrariesOfOneDeviceStopTheScan) {
    // Two copies of one probe give two file names with the same device code. The clash needs the
    // host that lists TD6, since Tolvern3 would skip both files.
    Device(HostProbe("TD6"), "A.so");
    Device(HostProbe("TD6"), "B.so");
    EXPECT_FALSE(Hosts::ScanDevLibraries());
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8(
                  "Urządzenie zostało zdefiniowane w więcej niż jednej bibliotece.\r\"QX-539\" z "
                  "biblioteki \"A.so\" oraz \"QX-539\" z biblioteki \"B.so\" opisują to samo "
                  "urządzenie.")});
    EXPECT_FALSE(AnyMapped(root.path()));
}

TEST_F(HostScans, NothingFoundEndsEitherScan) {
    const QString noDevices = QString::fromUtf8("Nie znaleziono bibliotek obsługi urządzeń.");
    EXPECT_FALSE(Hosts::ScanDevLibraries()); // empty
    // This removal works because the folder is still empty; fs::remove fails on a directory with
    // content.
    fs::remove(root / "Devices");
    EXPECT_FALSE(Hosts::ScanDevLibraries()); // missing
    EXPECT_EQ(messages.Texts(), (QStringList{noDevices, noDevices}));

    messages.shown.clear();
    // Neither library has interface 3, so a folder with files in it ends just like an empty one:
    // false and a single message.
    Protocol(testsupport::ProtocolLibrary("Memwire4"), "Memwire4.so");
    Protocol(testsupport::ProtocolLibrary("Memwire5"), "Memwire5.so");
    EXPECT_FALSE(Hosts::ScanProtLibraries());
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Nie znaleziono bibliotek obsługi transmisji.")});
    EXPECT_FALSE(AnyMapped(root.path()));
}

TEST_F(HostScans, AnInterfaceThreeLibraryWithoutDescriptionIsNotListed) {
    Protocol(TestProtLib("NoInfo"), "A.so");
    Protocol(TestProtLib("K"), "B.so");
    ASSERT_TRUE(Hosts::ScanProtLibraries());
    EXPECT_EQ(ProtFiles(), QStringList{"B.so"});

    RProtLibraryInfo2 entry;
    // Filling the entry with 0x5A first proves that the zeros checked below were written by the
    // failed read. The fill stops at FileName because overwriting a string object's bytes would
    // corrupt it.
    std::memset(static_cast<void*>(&entry), 0x5A, offsetof(RProtLibraryInfo2, FileName));
    EXPECT_FALSE(Hosts::ReadProtLibraryInfo(ProtocolPath("A.so"), entry));
    EXPECT_EQ(entry.ProtocolId, 0);
    EXPECT_EQ(entry.Name.Len, 0);
    EXPECT_EQ(entry.Priority, 0);
    EXPECT_FALSE(AnyMapped(root.path()));
}

TEST_F(HostScans, TheSevenRealLibrariesListTheFiveOfInterfaceThreeByPriority) {
    for (const char* lib :
         {"Memwire", "Memwire4", "Memwire5", "Memnet", "Tolvwire", "Cmdwire", "Bytewire"})
        Protocol(testsupport::ProtocolLibrary(lib), std::string(lib) + ".so");
    ASSERT_TRUE(Hosts::ScanProtLibraries());
    struct Row {
        uint16_t Id;
        const char* Name;
        uint16_t Transport;
        uint16_t Priority;
        const char* File;
    };
    const Row expected[] = {
        {PROT_MEMNET, "MemoryAccess over Network", TRANSPORT_NETWORK, 10, "Memnet.so"},
        {PROT_MEMCABLE, "MemoryAccess over Cable", TRANSPORT_LOCAL, 6, "Memwire.so"},
        {PROT_BYTEBYBYTE, "ByteByByte", TRANSPORT_LOCAL, 4, "Bytewire.so"},
        {PROT_AT, "AT", TRANSPORT_LOCAL, 2, "Cmdwire.so"},
        {PROT_PANEL, "Tolvern", TRANSPORT_LOCAL, 0, "Tolvwire.so"},
    };
    // A fatal check, because the loop below indexes the list up to the expected size.
    ASSERT_EQ(Hosts::ProtLibraries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row& r = expected[i];
        const RProtLibraryInfo2& e = Hosts::ProtLibraries[i];
        SCOPED_TRACE(r.File);
        EXPECT_EQ(e.ProtocolId, r.Id);
        EXPECT_EQ(GetShortString(e.Name), r.Name);
        EXPECT_EQ(e.Transport, r.Transport);
        EXPECT_EQ(e.Priority, r.Priority);
        EXPECT_EQ(e.FileName, r.File);
    }
    // Positions refer to the sorted list: priorities 10, 6, 4, 2, 0 put PROT_AT, with 2, at index
    // 3.
    EXPECT_EQ(Hosts::IndexOfProtLibrary(PROT_AT), 3);
    EXPECT_EQ(Hosts::IndexOfProtLibrary(0x08), -1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(AnyMapped(root.path()));
}

TEST(PrioritySort, HighestFirstUnsignedAndTiesKeepTheirOrder) {
    struct Case {
        std::vector<std::pair<uint16_t, char>> In;
        std::string Out;
    };
    // In the second case 'c' with 9 moves to the front while a, b and d, all 8, keep their input
    // order, giving "cabd". In the third, 0x8000 is 32768 unsigned and beats 1; read as signed it
    // would be negative and come last.
    const Case cases[] = {
        {{{6, 'a'}, {10, 'b'}, {4, 'c'}, {2, 'd'}, {0, 'e'}}, "bacde"},
        {{{8, 'a'}, {8, 'b'}, {9, 'c'}, {8, 'd'}}, "cabd"},
        {{{1, 'a'}, {0x8000, 'b'}}, "ba"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<uint16_t, char>> list = c.In;
        SortByPriority(list, [](const std::pair<uint16_t, char>& e) { return e.first; });
        std::string order;
        for (const auto& e : list)
            order += e.second;
        EXPECT_EQ(order, c.Out);
    }
}

TEST_F(HostScans, EqualPrioritiesKeepFileNameOrder) {
    // C and K: interface 3, priority 8, ids 0x20 and 0x100.
    for (const auto& [first, second] : {std::pair{"C", "K"}, std::pair{"K", "C"}}) {
        // Each round starts from an empty folder; remove_all deletes the folder too, so it has to
        // be created again.
        fs::remove_all(root / "Protocols");
        fs::create_directory(root / "Protocols");
        Protocol(TestProtLib(first), "a.so");
        Protocol(TestProtLib(second), "B.so");
        Protocol(testsupport::ProtocolLibrary("Memnet"), "z.so");
        ASSERT_TRUE(Hosts::ScanProtLibraries());
        EXPECT_EQ(ProtFiles(), (QStringList{"z.so", "a.so", "B.so"}));
        // Index 0 is z.so, whose priority 10 beats 8, so index 1 is a.so and holds the library
        // named first in the pair.
        EXPECT_EQ(Hosts::ProtLibraries[1].ProtocolId, std::string(first) == "C" ? 0x20 : 0x100);
    }
}

TEST_F(HostScans, TwoLibrariesOfOneProtocolStopTheScanUnsorted) {
    Protocol(testsupport::ProtocolLibrary("Cmdwire"), "Cmdwire.so");
    Protocol(testsupport::ProtocolLibrary("Memwire"), "Memwire.so");
    Protocol(testsupport::ProtocolLibrary("Memwire"), "Memwire_b.so");
    Protocol(testsupport::ProtocolLibrary("Memnet"), "Zeta.so"); // never reached
    EXPECT_FALSE(Hosts::ScanProtLibraries());
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8(
                  "Protokół został zdefiniowany w więcej niż jednej bibliotece.\rBiblioteka "
                  "\"Memwire.so\" oraz biblioteka \"Memwire_b.so\" opisują ten sam protokół.")});
    // The list keeps what was read before the clash, without the duplicate. It is still in file
    // name order: sorting would have put Memwire.so, priority 6, ahead of Cmdwire.so, priority 2.
    EXPECT_EQ(ProtFiles(), (QStringList{"Cmdwire.so", "Memwire.so"}));
    EXPECT_FALSE(AnyMapped(root.path()));
}

} // namespace
