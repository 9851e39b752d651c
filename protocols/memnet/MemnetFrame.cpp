/*
 * Builds the text frames and runs the block cipher over them. A message is first framed plain,
 * then EncipherFrame can pad and encrypt that whole frame and wrap it in a second one. Nothing is
 * kept between calls, and the cipher works in place on the caller's buffer.
 */
#include "MemnetFrame.h"

#include <nettle/twofish.h>

#include <cstring>

namespace memnet {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

void RunCipher(uint8_t* buf, size_t len, const uint8_t key[KEY_LEN], bool encrypt) {
    // 35 bytes give 32 to the cipher, and the last 3 stay as they are.
    const size_t whole = len - len % CIPHER_BLOCK;
    if (whole == 0) return;
    twofish_ctx ctx;
    twofish128_set_key(&ctx, key);
    if (encrypt)
        twofish_encrypt(&ctx, whole, buf, buf);
    else
        twofish_decrypt(&ctx, whole, buf, buf);
    explicit_bzero(&ctx, sizeof ctx);
}

} // namespace

std::string Hex(unsigned value, int digits) {
    std::string s(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        s[static_cast<size_t>(i)] = HEX_DIGITS[value & 0xF];
    return s;
}

bool IsUpperHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string BuildFrame(std::string_view marker, std::string_view body) {
    std::string frame;
    frame.reserve(HEADER_LEN + body.size());
    frame += FRAME_START;
    // The length leaves out the start and itself: a body of 8 characters with its marker gives
    // "000A".
    frame += Hex(static_cast<unsigned>(marker.size() + body.size()), 4);
    frame += marker;
    frame += body;
    return frame;
}

std::string EncipherFrame(std::string_view plainFrame, const uint8_t key[KEY_LEN]) {
    // Rounds up to whole blocks: 30 characters become 32, and the outer length is then 34, or
    // "0022".
    const size_t padded = (plainFrame.size() + CIPHER_BLOCK - 1) / CIPHER_BLOCK * CIPHER_BLOCK;
    // One allocation, so that no copy of the plain text is left behind.
    std::string blocks;
    blocks.reserve(padded);
    blocks = plainFrame;
    blocks.resize(padded, ' ');
    EncryptBlocks(reinterpret_cast<uint8_t*>(blocks.data()), blocks.size(), key);
    return BuildFrame(MARKER_CIPHER, blocks);
}

void EncryptBlocks(uint8_t* buf, size_t len, const uint8_t key[KEY_LEN]) {
    RunCipher(buf, len, key, true);
}

void DecryptBlocks(uint8_t* buf, size_t len, const uint8_t key[KEY_LEN]) {
    RunCipher(buf, len, key, false);
}

void Wipe(std::string& text) {
    // Must come before clear, which sets the size to zero.
    explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace memnet
