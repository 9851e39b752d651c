/*
 * Builds the devices that the simulators start as, each found by name in one constant table. A
 * profile's Make function returns a new TFactoryDevice, which the caller may alter, for example
 * with another access code, before putting it to use. QX417 brings a full memory image; the others
 * carry identity and code address only, and ApplyFactoryDevice leaves the simulator's memory and
 * code alone for them.
 */
#include "SimProfiles.h"

#include "MemAccessSim.h"
#include "foundation/CommonTools.h"
#include "qx417/QX417Defs.h"

#include <array>

namespace sim {

namespace {

// The QX417 transmitter as it leaves the factory: the program's default configuration in its
// configuration range, the factory code of that configuration at the access-code address, and
// the configuration's (empty) identifier.
TFactoryDevice QX417FactoryDevice() {
    const QStringList defaults = QX417DefaultConfigText().split(QLatin1Char('\r'));
    // Starts as zeros, so bytes that the encoding does not set have a known value.
    std::array<uint8_t, ImageSize> image{};
    EncodeImage(QX417DataRecs(), defaults, image.data());
    const RMemoryMap& map = QX417MemoryMapDefs;

    TFactoryDevice device;
    device.DevType = static_cast<uint8_t>(QX417Device.DeviceCode);
    device.Version = "010203";
    // The size is given because the image may hold zero bytes, which would end a plain C string.
    device.Memory.assign(reinterpret_cast<const char*>(image.data()), image.size());
    device.AccessCodeAddress = map.AccessCodeAddress;
    // Comes after Memory and AccessCodeAddress are set, as it writes the code into the image at
    // that address.
    device.ReplaceAccessCode(GetValueStr(defaults, QStringLiteral("CACode"), {}).toStdString());
    // Padded with spaces or cut to exactly ConfigIdLength, so the replacement below does not shift
    // the bytes behind it.
    const QString id = GetValueStr(defaults, QStringLiteral("edConfigID"), {})
                           .leftJustified(map.ConfigIdLength, QLatin1Char(' '), true);
    device.Memory.replace(map.ConfigIdAddress, map.ConfigIdLength, id.toStdString());
    return device;
}

// A standalone transmitter of the simulator's model: its identity and code place, the
// simulator's own memory and code, until its program's default configuration exists.
template <const char* Model> TFactoryDevice ModelDevice() {
    // The result is used unchecked, so each name given to this template must be one that
    // MemSimProfile knows.
    const TMemSimProfile* model = MemSimProfile(Model);
    TFactoryDevice device;
    device.Model = Model;
    device.DevType = model->DevType;
    device.Version = "010203";
    device.AccessCodeAddress = model->AccessCodeAddress;
    return device;
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char kQX391[] = "QX391", kQX652[] = "QX652", kQX658[] = "QX658", kQX273[] = "QX273";

// The order matters: netdevice-sim takes the first entry as its default.
const std::vector<TSimProfile> kProfiles = {
    {"QX417", "the QX417 configuration program", QX417FactoryDevice},
    {kQX391, "the QX391 program", ModelDevice<kQX391>},
    {kQX652, "the QX652 program", ModelDevice<kQX652>},
    {kQX658, "the QX658 program", ModelDevice<kQX658>},
    {kQX273, "the QX273 program", ModelDevice<kQX273>},
};

} // namespace

void TFactoryDevice::ReplaceAccessCode(const std::string& Code) {
    AccessCode = Code;
    // Overwrites as many bytes as the code has, so the image keeps its size while the code lies
    // inside it. Without an image only the field changes.
    if (!Memory.empty()) Memory.replace(AccessCodeAddress, Code.size(), Code);
}

const std::vector<TSimProfile>& SimProfiles() {
    return kProfiles;
}

// Case does not matter, so "qx391" finds QX391. The pointer goes into the constant table and stays
// valid; null means no such name.
const TSimProfile* FindSimProfile(const std::string& Name) {
    for (const TSimProfile& p : kProfiles)
        if (QString::fromLatin1(p.Name).compare(QString::fromStdString(Name),
                                                Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

std::string SimProfileNames() {
    std::string names;
    for (const TSimProfile& p : kProfiles)
        names += (names.empty() ? "" : ", ") + std::string(p.Name);
    return names;
}

void ApplyFactoryDevice(const TFactoryDevice& Device, TMemAccessSim& Sim) {
    // The model's profile comes first, and the device's own version, memory and code are then laid
    // over it.
    Sim.ApplyProfile(*MemSimProfile(Device.Model));
    Sim.SetVersion(Device.DevType, Device.Version);
    if (!Device.Memory.empty()) Sim.WriteMemory(0, Device.Memory);
    if (!Device.AccessCode.empty()) Sim.SetAccessCode(Device.AccessCode);
}

} // namespace sim
