#pragma once
// The devices the simulator programs start as: each profile is a device fresh from the
// factory, as one program of the suite knows it (its device type, factory access code and the
// memory of its default configuration). Qt-free; the profiles take their values from the
// programs' own definitions.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class TMemAccessSim;

struct TFactoryDevice {
    const char* Model = "QX417"; // the simulator's model profile (MemSimProfile)
    uint8_t DevType = 0;
    std::string Version; // the firmware it reports, 6 digits
    uint16_t AccessCodeAddress = 0;
    std::string AccessCode; // the factory code, also inside Memory at its address
    std::string Memory;     // the whole memory image, byte n = address n; empty: the model's

    // Another access code, in memory as well when there is one (4 characters).
    void ReplaceAccessCode(const std::string& Code);
};

struct TSimProfile {
    const char* Name;    // as --profile takes it
    const char* Program; // the program whose device it is, for --help
    TFactoryDevice (*Make)();
};

// Every profile, the default first. A program whose device the simulators should offer adds
// its row to the table in SimProfiles.cpp.
const std::vector<TSimProfile>& SimProfiles();
// The profile of that name (letter case ignored), or none.
const TSimProfile* FindSimProfile(const std::string& Name);
// "QX417, ..." for --help.
std::string SimProfileNames();

// Puts the device's model, type, version, memory and access code into a simulator.
void ApplyFactoryDevice(const TFactoryDevice& Device, TMemAccessSim& Sim);

} // namespace sim
