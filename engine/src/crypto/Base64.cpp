/*
 * Converts bytes to padded Base64 text and back. Both directions pass through a 24-bit group:
 * three bytes become four 6-bit digits, and the decoder looks digits up in a table built at
 * compile time from the encoder's own alphabet. Decoding is strict and throws CryptoError on a
 * wrong length, a foreign character or leftover bits, so a text is accepted only if encoding its
 * result gives the same text again.
 */
#include <array>
#include <cstdint>

#include "velmora/Crypto.h"

namespace vm {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
  std::array<int8_t, 256> r{};
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr auto kReverse = makeReverse();

}  // namespace

std::string Crypto::base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Going through unsigned char prevents sign extension, which would let a byte such as 0xFF
  // overwrite the higher bytes of the group.
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t n = at(i) << 16;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t n = at(i) << 16 | at(i + 1) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += '=';
  }
  return out;
}

std::string Crypto::base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw CryptoError("Base64 text length is not a multiple of 4");
  size_t pad = 0;
  if (!text.empty() && text.back() == '=')
    pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int v;
      // '=' counts as zero only in the last pad positions of the final group; elsewhere the table
      // rejects it.
      if (c == '=' && last && k >= 4 - pad) {
        v = 0;
      } else {
        v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0) throw CryptoError("invalid Base64 character at offset " + std::to_string(i + k));
      }
      n = n << 6 | static_cast<uint32_t>(v);
    }
    out += static_cast<char>(n >> 16 & 0xff);
    if (last && pad == 2) {
      // "QQ==" gives 0x410000, the byte 'A'. "QR==" gives 0x411000, whose low bits would be lost,
      // so it throws.
      if (n & 0xffff) throw CryptoError("Base64 padding bits are not zero");
      break;
    }
    out += static_cast<char>(n >> 8 & 0xff);
    if (last && pad == 1) {
      if (n & 0xff) throw CryptoError("Base64 padding bits are not zero");
      break;
    }
    out += static_cast<char>(n & 0xff);
  }
  return out;
}

}  // namespace vm
