#pragma once
#include <optional>
#include <stdexcept>
#include <string>

/// Turns the save files' JSON into one line of Base64 and back (AES-CBC, PKCS#7).
class AESTool {
 public:
  /// The save cipher key text (setting "save-key"). Changing it makes earlier files unreadable.
  static std::string Key();
  /// Default vector of the general pair. It is 19 characters, so it cannot serve as an IV.
  static inline std::string vector = "#Rm_Ow_Lp_%_Vbe_42#";

  /// Base64 of AES-256-CBC(UTF-8 `Data`) with key and IV derived from Key(); nullopt when
  /// `Data` or the key is empty.
  static std::optional<std::string> RST_AesEncrypt_Base64(const std::string& Data);
  /// Inverse of RST_AesEncrypt_Base64; nullopt when `Data` or the key is empty. Throws
  /// vm::CryptoError on text that is not Base64 or does not decipher (wrong key, damage, bad
  /// padding, plaintext that is not UTF-8); never returns garbled text.
  static std::optional<std::string> RST_AesDecrypt_Base64(const std::string& Data);

  /// The general pair: key of 16, 24 or 32 characters (empty: Key()), IV text of 16 bytes
  /// (empty: `vector`). Throws std::invalid_argument with the length messages, and passes the
  /// cipher's vm::CryptoError on.
  static std::string AesEncrypt(const std::string& value, const std::string& key = {},
                                const std::string& iv = {});
  /// Inverse of AesEncrypt, with the same checks; `value` is Base64.
  static std::string AesDecrypt(const std::string& value, const std::string& key = {},
                                const std::string& iv = {});

  /// The 32 key bytes of the save pair: Key() padded with spaces to 32 characters.
  static std::string saveKeyBytes();
  /// The 16 IV bytes of the save pair: the first 16 characters of Key(), space-padded.
  static std::string saveIvBytes();
};
