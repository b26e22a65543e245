/*
 * Encrypts and decrypts byte strings with AES in CBC mode through OpenSSL's EVP interface. Both
 * public calls go to run, which checks the sizes, sets up a context, feeds the data in one piece
 * and finishes the last block. A failed step ends in fail, which throws CryptoError, so no partial
 * output is returned.
 */
#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "velmora/Crypto.h"

namespace vm {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key length alone picks the AES variant; null tells run to refuse the key.
const EVP_CIPHER* cbcFor(size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

// OpenSSL keeps its reason on a thread-local queue; drain it so the next call starts clean.
[[noreturn]] void fail(const std::string& what) {
  std::string text = what;
  if (unsigned long code = ERR_get_error()) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    text += " (";
    text += buf;
    text += ")";
  }
  ERR_clear_error();
  throw CryptoError(text);
}

std::string run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv) {
  const EVP_CIPHER* cipher = cbcFor(key.size());
  if (!cipher) fail("AES key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
  if (iv.size() != 16) fail("AES-CBC IV must be 16 bytes, got " + std::to_string(iv.size()));
  if (!encrypt && in.size() % 16 != 0) fail("AES-CBC ciphertext is not a whole number of blocks");

  // Owned by a unique_ptr so the context is freed even when fail throws.
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) fail("cannot create cipher context");
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
    fail("cipher init failed");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7

  // Padding adds 1 to 16 bytes, so 16 extra are enough: 20 bytes encrypt to 32, and 32 to 48.
  std::string out(in.size() + 16, '\0');
  int written = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // Empty input goes straight to the final step: encrypting gives one 16-byte block of padding,
  // while decrypting throws because there is no block to unpad.
  if (!in.empty() &&
      EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    fail("cipher update failed");
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
    fail(encrypt ? "cipher final failed" : "bad padding: wrong key or damaged data");
  // Cuts off the unused room: decrypting 32 bytes may give written = 16 and tail = 4, hence 20.
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

}  // namespace

// The IV is not part of the result; the caller must keep it for decryption.
std::string Crypto::aesCbcEncrypt(std::string_view plain, std::string_view key,
                                  std::string_view iv) {
  return run(true, plain, key, iv);
}

std::string Crypto::aesCbcDecrypt(std::string_view cipher, std::string_view key,
                                  std::string_view iv) {
  return run(false, cipher, key, iv);
}

}  // namespace vm
