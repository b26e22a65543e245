#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm {

/// A failure of the cipher or the Base64 decoder (bad key or IV size, bad padding, bad text).
class CryptoError : public std::runtime_error {
 public:
  /// Takes the message, as std::runtime_error does.
  using std::runtime_error::runtime_error;
};

/// Block cipher and text encoding for game data. Byte strings travel as std::string.
class Crypto {
 public:
  /// AES in CBC mode with PKCS#7 padding. The key size picks the variant (16, 24 or 32 bytes:
  /// AES-128, -192, -256); the IV must be 16 bytes. Throws CryptoError otherwise.
  static std::string aesCbcEncrypt(std::string_view plain, std::string_view key,
                                   std::string_view iv);
  /// Inverse of aesCbcEncrypt. Throws CryptoError on a wrong key or IV size, a ciphertext that
  /// is not a whole number of blocks, or bad padding; never returns partial plaintext.
  static std::string aesCbcDecrypt(std::string_view cipher, std::string_view key,
                                   std::string_view iv);

  /// Base64 in the standard alphabet with "=" padding and no line breaks.
  static std::string base64Encode(std::string_view bytes);
  /// Strict inverse of base64Encode: throws CryptoError on any character outside the alphabet,
  /// a length that is not a multiple of 4, misplaced padding or non-zero padding bits.
  static std::string base64Decode(std::string_view text);
};

}  // namespace vm
