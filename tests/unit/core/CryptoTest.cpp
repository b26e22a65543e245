/*
 * Holds vm::Crypto's Base64 and AES-CBC functions to published answers, and checks that malformed
 * input raises vm::CryptoError. The functions get key, IV and data as arguments, so plain tests
 * suffice, without the settings and data directory of CoreTest.
 */
#include <gtest/gtest.h>

#include <string>

#include "unit/core/CoreTestEnv.h"
#include "velmora/Crypto.h"

namespace {

// Reads two digits per byte, so "6bc1" becomes the bytes 6b and c1. An odd last digit is dropped
// silently.
std::string unhex(const std::string& h) {
  std::string out;
  for (size_t i = 0; i + 1 < h.size(); i += 2)
    out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return out;
}

TEST(CryptoTest, Base64MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (auto [plain, text] : vectors) {
    EXPECT_EQ(vm::Crypto::base64Encode(plain), text);
    EXPECT_EQ(vm::Crypto::base64Decode(text), plain);
  }
  std::string all;
  // Covers every byte value, including zero, which would cut the text short if it were handled as
  // a C string.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(vm::Crypto::base64Decode(vm::Crypto::base64Encode(all)), all);
}

TEST(CryptoTest, Base64DecodingIsStrict) {
  // Besides wrong lengths, misplaced '=' and whitespace, this covers unused bits that aren't zero:
  // 'h' is 33, so "Zh==" leaves a stray 1 bit where "Zg==" leaves none. '-' and '_' belong to the
  // URL-safe alphabet, which is refused.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "====", "Zm9v\n", "Zm 9v", "Zh==", "Zm9=", "Zm=v",
                          "Zm9v====", "Zm9-", "Zm9_"})
    EXPECT_THROW(vm::Crypto::base64Decode(bad), vm::CryptoError) << bad;
}

TEST(CryptoTest, Aes256CbcMatchesTheKnownAnswer) {
  // First block of the CBC-AES256 example of NIST SP 800-38A (F.2.5).
  std::string key = unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  std::string iv = unhex("000102030405060708090a0b0c0d0e0f");
  std::string plain = unhex("6bc1bee22e409f96e93d7e117393172a");
  std::string cipher = vm::Crypto::aesCbcEncrypt(plain, key, iv);
  ASSERT_EQ(cipher.size(), 32u);  // PKCS#7 adds a whole block to a whole-block text
  // Only the first block can be compared with the published answer, since the second one here
  // encrypts padding.
  EXPECT_EQ(coretest::hex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(vm::Crypto::aesCbcDecrypt(cipher, key, iv), plain);
}

TEST(CryptoTest, AesRefusesBadSizesAndBadPadding) {
  std::string key(32, 'k'), iv(16, 'i');
  EXPECT_THROW(vm::Crypto::aesCbcEncrypt("x", std::string(20, 'k'), iv), vm::CryptoError);
  EXPECT_THROW(vm::Crypto::aesCbcEncrypt("x", key, std::string(19, 'i')), vm::CryptoError);
  std::string cipher = vm::Crypto::aesCbcEncrypt("hello", key, iv);
  EXPECT_THROW(vm::Crypto::aesCbcDecrypt(cipher.substr(0, 15), key, iv), vm::CryptoError);
  // Even an empty text encrypts to one block of padding, so an empty ciphertext is never valid.
  EXPECT_THROW(vm::Crypto::aesCbcDecrypt("", key, iv), vm::CryptoError);
  // Flipping the last byte of the first block flips the padding byte of the second.
  std::string twoBlocks = vm::Crypto::aesCbcEncrypt(std::string(20, 'p'), key, iv);
  // The 20-byte text leaves 12 bytes of padding, each 0c. Flipping the last one with 7f gives 73,
  // or 115, far above the block size of 16.
  twoBlocks[15] ^= 0x7f;
  EXPECT_THROW(vm::Crypto::aesCbcDecrypt(twoBlocks, key, iv), vm::CryptoError);
}

}  // namespace
