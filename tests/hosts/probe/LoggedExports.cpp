// The exports of the hosts' probe variants: the framework's, each first appending
// "<library> <export> <arguments>" to the file named by TOLVERN_TESTLIB_LOG (PROBE_LOG_NAME is
// the variant's name). Interface by PROBE_INTERFACE.
#include "devlib/DevExports.h"
#include "devlib/DevLibrary.h"
#include "platform/Export.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using DevLib::Guarded;

namespace {

// Appends one line and closes the file at once, so the line is there for a reader right after the
// call and several libraries can share one log in call order. Without the variable, or when the
// file cannot be opened, nothing is written and the export works as usual. DL_ExecuteAction with 5
// gives the variant's name, "DL_ExecuteAction" and "5"; with no arguments the last space is left
// out.
void Log(const char* Export, const std::string& Args = {}) {
    const char* path = std::getenv("TOLVERN_TESTLIB_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %s%s%s\n", PROBE_LOG_NAME, Export, Args.empty() ? "" : " ",
                     Args.c_str());
        std::fclose(f);
    }
}

// Writes an address as %p does, so that a test in the same process can format its own pointer
// likewise and compare the texts.
std::string Pointer(const void* P) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", P);
    return text;
}

// The list's lines joined by "|", or "nil".
std::string Lines(const QStringList* List) {
    // An empty list gives an empty text, so it can be told from a null one.
    return List ? List->join(u'|').toStdString() : std::string("nil");
}

} // namespace

TOLVERN_EXPORT TLibraryIdInfo TL_GetTolvLibraryInfo() {
    Log("TL_GetTolvLibraryInfo");
    return DevLib::GetTolvLibraryInfo();
}

TOLVERN_EXPORT TDevLibraryInfo DL_GetDevLibraryInfo() {
    Log("DL_GetDevLibraryInfo");
    return DevLib::GetDevLibraryInfo();
}

TOLVERN_EXPORT void DL_CreateLibForm(QApplication* App, QMdiArea* Screen) {
    // Logged outside Guarded and before the call, as in the other exports, so the line is there
    // even if the framework's part fails.
    Log("DL_CreateLibForm", Pointer(App) + " " + Pointer(Screen));
    Guarded([&] { DevLib::CreateLibForm(App, Screen); });
}

TOLVERN_EXPORT void DL_DestroyLibForm() {
    Log("DL_DestroyLibForm");
    Guarded([] { DevLib::DestroyLibForm(); });
}

TOLVERN_EXPORT void DL_ShowForm() {
    Log("DL_ShowForm");
    Guarded([] { DevLib::ShowForm(); });
}

TOLVERN_EXPORT void DL_HideForm() {
    Log("DL_HideForm");
    Guarded([] { DevLib::HideForm(); });
}

TOLVERN_EXPORT void DL_UpdateConfig(const QStringList* List) {
    // Only reads the list, and so logs its full content; a null list is logged as nil and passed
    // on unchanged.
    Log("DL_UpdateConfig", Lines(List));
    Guarded([&] { DevLib::UpdateConfig(List); });
}

TOLVERN_EXPORT void DL_SetDataChanged(bool Value) {
    Log("DL_SetDataChanged", Value ? "1" : "0");
    Guarded([&] { DevLib::SetDataChanged(Value); });
}

TOLVERN_EXPORT bool DL_GetDataChanged() {
    // Queries are logged like commands, so a test that compares the whole log has to count the
    // host's polling too.
    Log("DL_GetDataChanged");
    return Guarded(false, [] { return DevLib::GetDataChanged(); });
}

TOLVERN_EXPORT void DL_PrintConfig() {
    Log("DL_PrintConfig");
    Guarded([] { DevLib::PrintConfig(); });
}

TOLVERN_EXPORT void DL_GetActionList(QList<TDevAction>* List) {
    // The list is filled by the call, so there is nothing in it to log yet.
    Log("DL_GetActionList");
    Guarded([&] { DevLib::GetActionList(List); });
}

TOLVERN_EXPORT void DL_ExecuteAction(int32_t Id) {
    Log("DL_ExecuteAction", std::to_string(Id));
    Guarded([&] { DevLib::ExecuteAction(Id); });
}

#if PROBE_INTERFACE == 4

TOLVERN_EXPORT void DL_LoadConfig(const QStringList* List) {
    Log("DL_LoadConfig", Lines(List));
    // Interface 4 has no mode in its signature, while the framework's function takes one for both
    // interfaces; 0 is passed here and in DL_SaveConfig.
    Guarded([&] { DevLib::LoadConfig(List, 0); });
}

TOLVERN_EXPORT bool DL_SaveConfig(QStringList* List) {
    // The list is output and is not logged, either before or after it is filled.
    Log("DL_SaveConfig");
    return Guarded(false, [&] { return DevLib::SaveConfig(List, 0); });
}

TOLVERN_EXPORT bool DL_GetAll() {
    Log("DL_GetAll");
    // Interface 4 names no protocol, so the framework gets 0 as its id; DL_SendAll does the same.
    return Guarded(false, [] { return DevLib::GetAll(0); });
}

TOLVERN_EXPORT bool DL_SendAll() {
    Log("DL_SendAll");
    return Guarded(false, [] { return DevLib::SendAll(0); });
}

TOLVERN_EXPORT void DL_SetProtocolHandler(TProtocolHandler Handler, void* Data) {
    // Both the function and its data pointer are logged, so a test can check that the host handed
    // over the matching pair.
    Log("DL_SetProtocolHandler",
        Pointer(reinterpret_cast<const void*>(Handler)) + " " + Pointer(Data));
    Guarded([&] { SetProtocolHandler(Handler, Data); });
}

#else

TOLVERN_EXPORT void DL_LoadConfig(const QStringList* List, int32_t Mode) {
    // The mode comes last because the lines themselves may contain spaces: a null list with mode 0
    // gives "nil 0", and the last word is the mode.
    Log("DL_LoadConfig", Lines(List) + " " + std::to_string(Mode));
    Guarded([&] { DevLib::LoadConfig(List, Mode); });
}

TOLVERN_EXPORT bool DL_SaveConfig(QStringList* List, int32_t Mode) {
    // Only the mode is an input here, so it is the only argument in the log.
    Log("DL_SaveConfig", std::to_string(Mode));
    return Guarded(false, [&] { return DevLib::SaveConfig(List, Mode); });
}

TOLVERN_EXPORT bool DL_GetAll(uint16_t ProtocolId) {
    Log("DL_GetAll", std::to_string(ProtocolId));
    return Guarded(false, [&] { return DevLib::GetAll(ProtocolId); });
}

TOLVERN_EXPORT bool DL_SendAll(uint16_t ProtocolId) {
    Log("DL_SendAll", std::to_string(ProtocolId));
    return Guarded(false, [&] { return DevLib::SendAll(ProtocolId); });
}

TOLVERN_EXPORT void DL_RegisterProtocol(const RProtLibraryInfo2* Info) {
    // Logs the id in decimal and the file name, so protocol 0x20 appears as 32.
    Log("DL_RegisterProtocol",
        Info ? std::to_string(Info->ProtocolId) + " " + Info->FileName.toStdString()
             : std::string("nil"));
    Guarded([&] {
        // The framework takes a reference, so a null pointer must stop here; the call is still
        // logged, as nil.
        if (Info) RegisterProtocol(*Info);
    });
}

TOLVERN_EXPORT void DL_SetActionEnabler(TActionEnabler Enabler, void* Data) {
    Log("DL_SetActionEnabler",
        Pointer(reinterpret_cast<const void*>(Enabler)) + " " + Pointer(Data));
    Guarded([&] { SetActionEnabler(Enabler, Data); });
}

TOLVERN_EXPORT bool DL_ValidateConfig() {
    Log("DL_ValidateConfig");
    // The fallback is true here, unlike the false in the other exports that return bool.
    return Guarded(true, [] { return DevLib::ValidateConfig(); });
}

TOLVERN_EXPORT void DL_SetFlags(int32_t Flags) {
    // Written in decimal and with its sign, so a value with the top bit set appears as a negative
    // number.
    Log("DL_SetFlags", std::to_string(Flags));
    Guarded([&] { DevLib::SetFlags(Flags); });
}

TOLVERN_EXPORT int32_t DL_GetFlags() {
    Log("DL_GetFlags");
    return Guarded(0, [] { return DevLib::GetFlags(); });
}

#endif
