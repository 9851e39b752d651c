/*
 * Looks up values in an INI file and returns them as text or integers. Both read methods go
 * through Find, which opens and reads the whole file on each call, so nothing is cached and later
 * changes to the file are seen. An absent value is kept apart from an empty one: "Key=" gives
 * ReadString an empty text, not the default, whereas ReadInteger falls back to its default because
 * ParseInteger refuses empty text.
 */
#include "protocols/common/IniReader.h"

#include "protocols/common/HexText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

// The blanks the programs' reader trims too: space, tab to CR, and the no-break space of
// Windows-1250.
std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\n\v\f\r\xA0";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

} // namespace

bool SameTextNoCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        // tolower takes only unsigned char values or EOF, so bytes from 0x80 up must not arrive
        // negative.
        const auto a = static_cast<unsigned char>(A[i]);
        const auto b = static_cast<unsigned char>(B[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// Accepts a sign, then "$" or "0x" for hexadecimal: "-$10" gives -16. Value changes only on
// success.
bool ParseInteger(const std::string& Text, int32_t& Value) {
    std::string s = Trimmed(Text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.erase(0, 1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.erase(0, 2);
    }
    if (s.empty()) return false;
    int64_t v = 0;
    for (const char c : s) {
        const int digit = HexDigitValue(c);
        // HexDigitValue also knows A to F; the base test refuses them in decimal text.
        if (digit < 0 || digit >= base) return false;
        v = v * base + digit;
        // Stops long digit strings before v can overflow, yet leaves the full unsigned 32-bit
        // range for the step below.
        if (v > 0x100000000LL) return false;
    }
    if (negative) v = -v;
    // Hexadecimal texts may name the full 32-bit pattern ("$FFFFFFFF" is -1).
    if (base == 16 && !negative && v > INT32_MAX && v <= UINT32_MAX) v -= 0x100000000LL;
    // A negated pattern is not wrapped, so "-$FFFFFFFF" fails here.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    Value = static_cast<int32_t>(v);
    return true;
}

std::optional<std::string> TIniReader::Find(const std::string& Section,
                                            const std::string& Key) const {
    std::ifstream in(m_fileName, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool inSection = false;
    // A line ends at CR, LF or CR LF, as in the programs' reader; blank lines count for nothing.
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        // CR LF yields an empty line between the two characters, which is skipped below.
        end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string t = Trimmed(text.substr(start, end - start));
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            // For "[Port]" close is 5 and the name takes 4 characters; without a closing bracket
            // it is the rest of the line.
            const size_t close = t.find(']');
            const std::string name =
                Trimmed(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Only the first section of a name counts.
            if (inSection) return std::nullopt;
            inSection = SameTextNoCase(name, Section);
            continue;
        }
        if (!inSection) continue;
        // The first "=" splits the line, so the value may contain more of them.
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        if (!SameTextNoCase(Trimmed(t.substr(0, eq)), Key)) continue;
        std::string value = Trimmed(t.substr(eq + 1));
        // A value in matching quotation marks is read without them.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

std::string TIniReader::ReadString(const std::string& Section, const std::string& Key,
                                   const std::string& Default) const {
    return Find(Section, Key).value_or(Default);
}

int32_t TIniReader::ReadInteger(const std::string& Section, const std::string& Key,
                                int32_t Default) const {
    const auto text = Find(Section, Key);
    int32_t value = 0;
    if (!text || !ParseInteger(*text, value)) return Default;
    return value;
}
