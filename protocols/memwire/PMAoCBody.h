#pragma once
// The state behind the exports of a memory-access cable library: at most one open
// connection, the connected flag (interfaces 4 and 5), and the library's constant records.
// Each library defines its variant and its one TMemwireLibrary, returned by MemwireLibrary().
#include "foundation/ProtIface.h"
#include "protocols/memwire/PMAoCComm.h"

#include <memory>
#include <string>

class TMemwireLibrary {
public:
    // Opens the library's settings file (the folder rule of its build).
    explicit TMemwireLibrary(const TMemwireVariant& Variant);
    ~TMemwireLibrary(); // the port is released when the library is unloaded

    TLibraryIdInfo Identity() const;
    RProtLibraryInfo Description() const;
    RProtLibraryInfo3 Description3() const;

    // Closes any open connection, then opens COM port Params.LocalPort.
    bool Open(const TConnectionParams& Params);
    bool Connected() const { return m_connected; }
    void Close();

    // One exchange; 1 without a connection, 8 for malformed codes.
    int32_t DoCommSession(const TSessionArgs& Args, std::string* Answer);
    // The identification exchange; outputs set only on 0.
    int32_t GetDeviceVersion(int32_t* DevType, std::string* Version);
    void GetResultDesc(std::string* Desc, int32_t Code) const;

private:
    const TMemwireVariant& m_variant;
    std::unique_ptr<TpkCom> m_port;
    bool m_connected = false;
};

TMemwireLibrary& MemwireLibrary();
