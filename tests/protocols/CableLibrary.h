#pragma once
// One of the three memory-access cable libraries, loaded by path, with one way to call it
// whatever its interface: the fixture of the library tests.
#include "MemAccessSim.h"
#include "ProtocolLibrary.h"
#include "TestPaths.h"
#include "protocols/memwire/PMAoCComm.h"

#include <memory>
#include <string>

namespace testsupport {

// The arguments of one exchange.
using TCall = TSessionArgs;

class TCableLibrary {
public:
    explicit TCableLibrary(const std::string& Name)
        : Lib(ProtocolLibrary(Name)), Interface(Lib.TL_GetTolvLibraryInfo().Version) {}

    // PL_OpenConnection1 or PL_OpenConnection on COM port Number.
    bool Open(int32_t Number, uint8_t Flags = 0) {
        TConnectionParams p{};
        p.LocalPort = Number;
        p.Flags = Flags;
        if (Interface == 3) return Lib.PL_OpenConnection1(p);
        return Lib.PL_OpenConnection(p) == 0;
    }

    int32_t Session(const TCall& C, std::string* Answer) {
        if (Interface == 5)
            return Lib.PL_DoCommSession5(C.Cmd, C.Resp, C.Code, C.AnsLen, C.Flags, C.Data, Answer,
                                         C.CmpLen);
        return Lib.PL_DoCommSession(C.Cmd, C.Resp, C.Code, C.AnsLen, C.Flags, C.Data, Answer);
    }

    TProtocolLibrary Lib;
    const uint32_t Interface;
};

// How many descriptors of this process are open on Path (a device).
size_t OpenDescriptors(const std::string& Path);

} // namespace testsupport
