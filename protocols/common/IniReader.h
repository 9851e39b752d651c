#pragma once
// A read-only settings file for the protocol libraries, with the profile rules of the
// programs' settings file: sections and keys matched without regard to letter case, the
// first match wins, and every read goes to the file. Values are the file's bytes
// (Windows-1250), with the blanks around them and matching quotation marks removed.
#include <cstdint>
#include <optional>
#include <string>

class TIniReader {
public:
    explicit TIniReader(std::string FileName) : m_fileName(std::move(FileName)) {}

    const std::string& FileName() const { return m_fileName; }

    // The value of Key in Section, or Default when the file, the section or the key is missing.
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // The value read as a decimal number ("$" or "0x" for hexadecimal), or Default when it
    // is missing or is not a number that fits 32 bits.
    int32_t ReadInteger(const std::string& Section, const std::string& Key, int32_t Default) const;

private:
    std::optional<std::string> Find(const std::string& Section, const std::string& Key) const;

    std::string m_fileName;
};

// ASCII comparison without regard to letter case.
bool SameTextNoCase(const std::string& A, const std::string& B);
// Reads Text as a 32-bit integer the way the settings file does; false when it is none.
bool ParseInteger(const std::string& Text, int32_t& Value);
