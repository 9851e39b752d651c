/*
 * Looks in the running program's folder for the settings file, scans it line by line for the port
 * delay, and separately turns result codes into texts. Each call for the delay reads the disk
 * again, and a missing folder, file or key yields 0.
 */
#include "MemnetSettings.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <strings.h>

namespace {

constexpr std::array<const char*, 15> RESULT_TEXTS = {
    "OK",
    "Błąd zapisu",
    "Błąd odczytu",
    "Niewłaściwy kod odpowiedzi",
    "Operacja nie wykonana",
    "Brak gotowości centralki",
    "Transmisja przerwana przez użytkownika",
    "Błąd dostępu",
    "Błąd parametrów wywołania",
    "Niewłaściwa długość pakietu",
    "Błąd weryfikacji danych",
    "Za długi pakiet",
    "Niedopuszczalna wartość",
    "Niewłaściwa struktura pakietu",
    "Błędny kod dostępu",
};

std::string Trim(const std::string& s) {
    // The carriage return is stripped too, so files with Windows line ends match.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

} // namespace

uint16_t ReadPortDelay() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return 0;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // The first name that matches decides: after it no other entry is tried.
        if (strcasecmp(entry.path().filename().c_str(), "TOLVERN.INI") != 0) continue;
        std::ifstream in(entry.path());
        std::string line;
        bool inPort = false;
        while (std::getline(in, line)) {
            line = Trim(line);
            if (line.starts_with("[")) {
                // Any other section heading switches the search off again.
                inPort = strcasecmp(line.c_str(), "[Port]") == 0;
                continue;
            }
            const auto eq = line.find('=');
            if (!inPort || eq == std::string::npos ||
                strcasecmp(Trim(line.substr(0, eq)).c_str(), "Delay") != 0)
                continue;
            try {
                // "25 ms" reads as 25; text that does not start with a number makes stoi throw and
                // gives 0.
                return static_cast<uint16_t>(std::stoi(Trim(line.substr(eq + 1))));
            } catch (...) {
                return 0;
            }
        }
        return 0;
    }
    return 0;
}

std::string MemoryAccessResultText(int32_t code) {
    const auto index = static_cast<uint8_t>(code);
    return index < RESULT_TEXTS.size() ? RESULT_TEXTS[index] : "???";
}
