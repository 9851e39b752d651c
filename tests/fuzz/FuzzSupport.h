#pragma once
// What the fuzz targets share: a private folder for the files they feed to the readers, the
// request record of the protocol targets, and the way a broken rule is reported (an abort,
// which libFuzzer records as a crash).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// One request of a protocol target, as the programs make it.
// (Write a field with NUL bytes as a std::string literal, "\x00\x10"s.)
struct TRequest {
    std::string Cmd;
    std::string Resp;
    std::string Code;
    std::string Data;
};

// A folder of this process, removed at exit.
const std::filesystem::path& Folder();

// Folder()/Name holding exactly the given bytes.
std::filesystem::path WriteFile(const std::string& Name, const uint8_t* Data, size_t Size);

// Reports a broken rule and aborts.
[[noreturn]] void Fail(const std::string& What);

} // namespace fuzz
