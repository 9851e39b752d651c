// The launcher's recognition on any identification answer: either the device on the line
// answers the version request of the cable library with the input's reply stream, or the
// input gives the type and version text a library handed over. The row found must be one of
// the device's type whose version range holds the version, and the status lines name it.
//
// Input (read from its end, as FuzzedDataProvider does): a flags byte (bit 0: type and version
// given directly), then either the reply stream or the type (32 bits) and the version text.
#include "FuzzSupport.h"
#include "ReplyDevice.h"

#include "protocols/common/PMADefs.h"
#include "protocols/memwire/PMAoCBody.h"
#include "qvConsts.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr uint8_t DIRECT = 0x01;
constexpr size_t MAX_STREAM = 4096;
const QString sFound = QStringLiteral("Rozpoznane urządzenie: ");

fuzz::TReplyDevice* g_device = nullptr;

void Check(int32_t Type, const std::string& Version) {
    const TRecognition found = RecognizeIdentification(Type, Version);
    if (!found.Identification.startsWith(QStringLiteral("Dane identyfikacyjne urządzenia: <")))
        fuzz::Fail("the identification line lost its text");
    if (found.Row < 0) {
        if (found.Outcome != QStringLiteral("Nie udało się rozpoznać urządzenia"))
            fuzz::Fail("no row but no refusal");
        return;
    }
    if (found.Row >= static_cast<int>(DeviceDefs.size())) fuzz::Fail("a row past the table");
    const RDeviceDef& def = DeviceDefs[static_cast<size_t>(found.Row)];
    if (def.Code != Type) fuzz::Fail("a row of another type");
    if (FindDeviceDef(Type, QString::fromStdString(Version).mid(2, 4), QString()) != found.Row)
        fuzz::Fail("not the first row that holds the version");
    if (found.Outcome != sFound + DeviceName(found.Row))
        fuzz::Fail("the outcome names another row");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_device = &fuzz::OpenLineDevice(fuzz::TFraming::CrLines, MemwireLibrary());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    if (flags & DIRECT) {
        const auto type = in.ConsumeIntegral<int32_t>();
        Check(type, in.ConsumeRemainingBytesAsString());
        return 0;
    }
    g_device->SetReplies(in.ConsumeBytesAsString(MAX_STREAM));
    int32_t type = -1;
    std::string version;
    if (MemwireLibrary().GetDeviceVersion(&type, &version) == maOK) Check(type, version);
    return 0;
}
