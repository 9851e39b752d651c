#pragma once
// A GSM library in DevLibHost with the AT protocol library of the run tree and the simulated
// transmitter (device type Type, version Version) as COM1, in a temporary application folder;
// its files, settings and the simulator's record.
#include "AtSim.h"
#include "LibraryHostFixture.h"

#include <string>
#include <vector>

using libraryfiles::DeviceHeld;
using testsupport::LastStatus;
using testsupport::Matching;

class TGsmHostFixture : public TLibraryHostFixture {
protected:
    TGsmHostFixture(uint8_t Type, const std::string& Version) {
        Sim.SetVersion(Type, Version);
        Sim.LinkAs(App.path(), 1);
        Sim.Start();
    }
    // The host goes before the transmitter.
    ~TGsmHostFixture() override { host_.reset(); }

    // What the transmitter received since the last call.
    std::vector<std::string> Requests() {
        std::vector<std::string> r = Sim.Requests();
        Sim.ClearRecord();
        return r;
    }

    // A whole read with the transmitter answering as device type 15: refused after the
    // version; the read's reply.
    testsupport::TDevLibReply ReadOfAnotherDevice(testsupport::TDevLibHost& Host) {
        Sim.SetVersion(0x0F, "010203");
        Host.Ok("Modal Click rbAll;Click OK");
        Host.Ok("Modal Click OK");
        testsupport::TDevLibReply read = Host.Run("GetAll");
        EXPECT_EQ(read.Result, "ok 0");
        EXPECT_TRUE(read.Events.contains("status <-- Niewłaściwe urządzenie (ID:15)-->"))
            << read.Events.join('\n').toStdString();
        return read;
    }

    // The write commands of a whole send of the QX539, in the order of its group table.
    static QStringList WholeSendGroups() {
        return {"AT+PZWE",       "AT+PZWY",       "AT+PZSB",       "AT+PZGSM",
                "AT+PZ_IN",      "AT+PZCSMS",     "AT+PZPIN",      "AT+PZSMS",
                "AT+PZGPRS",     "AT+PZAPNNAMEA", "AT+PZAPNNAMEB", "AT+PZAPNUSERA",
                "AT+PZAPNUSERB", "AT+PZAPNPASSA", "AT+PZAPNPASSB", "AT+PZSZYFR"};
    }

    sim::TAtSim Sim;
};
