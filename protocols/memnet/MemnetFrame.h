#pragma once
// The "PG" frames of memory access over the network, shared by the library and the
// simulated device: hex fields, the plain frame, and the Twofish-128 ECB envelope.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace memnet {

constexpr std::string_view FRAME_START = "PG";
constexpr std::string_view MARKER_PLAIN = "00";
constexpr std::string_view MARKER_CIPHER = "01";
constexpr std::string_view BODY_TAG = "07";
constexpr char REQUEST_SIGN = '+';
constexpr char REPLY_SIGN = '-';
constexpr char BODY_END = '|';
// "PG", four length digits, two marker digits.
constexpr size_t HEADER_LEN = 8;
// The largest value of the four-digit length field.
constexpr size_t MAX_LENGTH_FIELD = 0xFFFF;
constexpr size_t CIPHER_BLOCK = 16;
constexpr size_t KEY_LEN = 16;

// `value` in `digits` upper-case hex digits (the value must fit).
std::string Hex(unsigned value, int digits);
// True when `text` is non-empty and only "0"-"9", "A"-"F" (upper case).
bool IsUpperHex(std::string_view text);

// "PG", the length of marker + body in four hex digits, the marker, the body.
std::string BuildFrame(std::string_view marker, std::string_view body);
// The plain frame padded with spaces to whole blocks, enciphered, in an "01" frame.
std::string EncipherFrame(std::string_view plainFrame, const uint8_t key[KEY_LEN]);

// Twofish-128 ECB over the whole 16-byte blocks of `buf` in place; a shorter tail is left
// alone. The cipher state is set up for the call and wiped after it.
void EncryptBlocks(uint8_t* buf, size_t len, const uint8_t key[KEY_LEN]);
void DecryptBlocks(uint8_t* buf, size_t len, const uint8_t key[KEY_LEN]);

// Overwrites a text that held a secret before it is released.
void Wipe(std::string& text);

} // namespace memnet
