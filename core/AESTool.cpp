#include "core/AESTool.h"

#include <cstdint>

#include "velmora/Crypto.h"
#include "velmora/Settings.h"

namespace {

// Characters are counted as code points, the way the key settings are written.
size_t charCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset after the first `chars` code points (the whole text when it is shorter).
size_t prefixBytes(const std::string& s, size_t chars) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars) return i;
      ++n;
    }
  }
  return s.size();
}

// The first `chars` characters of `s`, space-padded to `chars`, as at most `bytes` bytes.
std::string padded(const std::string& s, size_t chars, size_t bytes) {
  std::string text = s.substr(0, prefixBytes(s, chars));
  size_t have = charCount(text);
  if (have < chars) text.append(chars - have, ' ');
  return text.substr(0, bytes);
}

bool isUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > s.size()) return false;
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

struct GeneralParams {
  std::string key;
  std::string iv;
};

GeneralParams checkGeneral(const std::string& key, const std::string& iv) {
  GeneralParams p;
  p.key = key.empty() ? AESTool::Key() : key;
  size_t keyChars = charCount(p.key);
  if (keyChars < 16) throw std::invalid_argument("指定的密钥长度不能少于16位。");
  if (keyChars > 32) throw std::invalid_argument("指定的密钥长度不能多于32位。");
  if (keyChars != 16 && keyChars != 24 && keyChars != 32)
    throw std::invalid_argument("指定的密钥长度不明确。");
  std::string vec = iv.empty() ? AESTool::vector : iv;
  if (!vec.empty() && charCount(vec) < 16)
    throw std::invalid_argument("指定的向量长度不能少于16位。");
  // An empty vector falls back to the key's first 16 characters; any IV that is not 16 bytes
  // is refused by the cipher itself.
  p.iv = vec.empty() ? p.key.substr(0, prefixBytes(p.key, 16)) : vec;
  return p;
}

}  // namespace

std::string AESTool::Key() { return vm::Settings::instance().get("save-key"); }

std::string AESTool::saveKeyBytes() { return padded(Key(), 32, 32); }
std::string AESTool::saveIvBytes() { return padded(Key(), 16, 16); }

std::optional<std::string> AESTool::RST_AesEncrypt_Base64(const std::string& Data) {
  if (Data.empty() || Key().empty()) return std::nullopt;
  return vm::Crypto::base64Encode(vm::Crypto::aesCbcEncrypt(Data, saveKeyBytes(), saveIvBytes()));
}

std::optional<std::string> AESTool::RST_AesDecrypt_Base64(const std::string& Data) {
  if (Data.empty() || Key().empty()) return std::nullopt;
  std::string cipher = vm::Crypto::base64Decode(Data);
  std::string plain = vm::Crypto::aesCbcDecrypt(cipher, saveKeyBytes(), saveIvBytes());
  // A wrong key passes the padding check about once in 256 tries; the text check catches
  // nearly all of those.
  if (!isUtf8(plain))
    throw vm::CryptoError("deciphered text is not UTF-8: wrong key or damaged data");
  return plain;
}

std::string AESTool::AesEncrypt(const std::string& value, const std::string& key,
                                const std::string& iv) {
  if (value.empty()) return {};
  GeneralParams p = checkGeneral(key, iv);
  return vm::Crypto::base64Encode(vm::Crypto::aesCbcEncrypt(value, p.key, p.iv));
}

std::string AESTool::AesDecrypt(const std::string& value, const std::string& key,
                                const std::string& iv) {
  if (value.empty()) return {};
  GeneralParams p = checkGeneral(key, iv);
  std::string plain = vm::Crypto::aesCbcDecrypt(vm::Crypto::base64Decode(value), p.key, p.iv);
  if (!isUtf8(plain))
    throw vm::CryptoError("deciphered text is not UTF-8: wrong key or damaged data");
  return plain;
}
