/*
 * Exercises two pairs of encrypt and decrypt calls: the save pair, which derives key and IV from
 * the "save-key" setting, and the general pair, which takes them as arguments and checks their
 * lengths before the cipher runs. CoreTest stores a 16-character "save-key" before each test, and
 * the expected key literals rest on that value. Tests may change the setting freely, because
 * teardown resets it. The save pair answers std::nullopt when text or key is empty and throws
 * vm::CryptoError when a text can't be deciphered.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AESTool.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Crypto.h"
#include "velmora/Settings.h"

namespace {

using coretest::CoreTest;

class AESToolTest : public CoreTest {};

TEST_F(AESToolTest, SaveKeyAndIvAreDerivedFromTheKeySetting) {
  // The 16-character setting fills half of the 32-byte key and spaces fill the rest, while the
  // 16-byte IV needs no padding.
  EXPECT_EQ(AESTool::saveKeyBytes(), std::string("oxbow71fern38kit") + std::string(16, ' '));
  EXPECT_EQ(AESTool::saveIvBytes(), "oxbow71fern38kit");
  // The pair really is AES-256-CBC with exactly those bytes.
  std::string plain = "{\"base_key\":\"x\"}";
  std::string expected = vm::Crypto::base64Encode(
      vm::Crypto::aesCbcEncrypt(plain, "oxbow71fern38kit                ", "oxbow71fern38kit"));
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(plain), expected);

  // A short key is space-padded for both; a long one is cut.
  vm::Settings::instance().set("save-key", "short");
  // Five characters need 27 spaces to reach 32 bytes for the key and 11 to reach 16 for the IV.
  EXPECT_EQ(AESTool::saveKeyBytes(), "short" + std::string(27, ' '));
  EXPECT_EQ(AESTool::saveIvBytes(), "short" + std::string(11, ' '));
  vm::Settings::instance().set("save-key", std::string(40, 'k'));
  EXPECT_EQ(AESTool::saveKeyBytes(), std::string(32, 'k'));
  EXPECT_EQ(AESTool::saveIvBytes(), std::string(16, 'k'));
}

TEST_F(AESToolTest, RoundTripKeepsChineseText) {
  for (std::string text :
       {std::string("a"), std::string("金币不够"), std::string("{\"title\":\"动动脑筋\",\"n\":1}"),
        std::string(5000, 'z') + "。"}) {
    auto cipher = AESTool::RST_AesEncrypt_Base64(text);
    ASSERT_TRUE(cipher);
    // The Base64 must stay on one line even for the 5003-byte text, since base64Decode refuses
    // line breaks.
    EXPECT_EQ(cipher->find('\n'), std::string::npos);
    EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(*cipher), text);
  }
}

TEST_F(AESToolTest, CiphertextLengthIsTheTextRoundedUpToAWholeExtraBlock) {
  for (size_t n : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u}) {
    std::string text(n, 'a');
    std::string b64 = *AESTool::RST_AesEncrypt_Base64(text);
    // PKCS#7 adds 1 to 16 bytes, so a text of 15 bytes gives 16, but one of 16 already gives 32.
    size_t cipherLen = (n / 16 + 1) * 16;
    EXPECT_EQ(vm::Crypto::base64Decode(b64).size(), cipherLen) << n;
    // Base64 writes four characters for each started group of three bytes: 16 bytes give 24
    // characters and 32 give 44, both ending in '='. 48 bytes divide evenly and give 64 without
    // it.
    EXPECT_EQ(b64.size(), (cipherLen + 2) / 3 * 4) << n;
    EXPECT_EQ(b64.back() == '=', cipherLen % 3 != 0) << n;
  }
  // Length counts UTF-8 bytes: five Chinese characters are 15 bytes, one block.
  EXPECT_EQ(vm::Crypto::base64Decode(*AESTool::RST_AesEncrypt_Base64("恭喜过关了")).size(), 16u);
  // The sixth character brings the text to 18 bytes, which spills into a second block.
  EXPECT_EQ(vm::Crypto::base64Decode(*AESTool::RST_AesEncrypt_Base64("恭喜过关了！")).size(), 32u);
}

TEST_F(AESToolTest, FixedIvGivesTheSameTextEveryTime) {
  auto first = AESTool::RST_AesEncrypt_Base64("gold=50");
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64("gold=50"), first);
  EXPECT_NE(AESTool::RST_AesEncrypt_Base64("gold=51"), first);
}

TEST_F(AESToolTest, EmptyTextOrEmptyKeyGivesNoText) {
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64(""), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(""), std::nullopt);
  // Encrypted while the key is still set, so that the last check has a real ciphertext and only
  // the key is empty.
  std::string cipher = *AESTool::RST_AesEncrypt_Base64("x");
  vm::Settings::instance().set("save-key", "");
  EXPECT_EQ(AESTool::RST_AesEncrypt_Base64("x"), std::nullopt);
  EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(cipher), std::nullopt);
}

TEST_F(AESToolTest, TextThatDoesNotDecipherFailsInsteadOfReturningGarble) {
  std::string good = *AESTool::RST_AesEncrypt_Base64("{\"base_key\":\"{}\",\"gk_key\":\"[]\"}");
  std::string bytes = vm::Crypto::base64Decode(good);
  std::string flippedPadding = bytes;
  // In CBC, changing a ciphertext byte flips the same bits of the byte 16 places later in the
  // plain text. The text is 31 bytes, so its padding is a single 01; flipping it with 7f gives 7e,
  // or 126, which is more than a block and therefore invalid.
  flippedPadding[flippedPadding.size() - 17] ^= 0x7f;  // lands on the last block's padding
  // 32 bytes less 3 leaves 29, which is not a whole number of blocks.
  std::string truncated = bytes.substr(0, bytes.size() - 3);

  EXPECT_THROW(AESTool::RST_AesDecrypt_Base64("not base64!"), vm::CryptoError);
  EXPECT_THROW(AESTool::RST_AesDecrypt_Base64(vm::Crypto::base64Encode(flippedPadding)),
               vm::CryptoError);
  EXPECT_THROW(AESTool::RST_AesDecrypt_Base64(vm::Crypto::base64Encode(truncated)),
               vm::CryptoError);
  vm::Settings::instance().set("save-key", "another16charkey");
  // A wrong key yields random-looking bytes, and by chance about one in 256 such results ends in
  // valid padding. Text, key and IV are fixed here, so the outcome is the same on each run, but
  // new values could hit that chance.
  EXPECT_THROW(AESTool::RST_AesDecrypt_Base64(good), vm::CryptoError);
}

struct GeneralCase {
  const char* name;
  std::string key;
  std::string iv;
  std::string message;  // empty: succeeds; "cipher": the cipher's own error
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

class GeneralPairChecks : public AESToolTest, public ::testing::WithParamInterface<GeneralCase> {};

TEST_P(GeneralPairChecks, FailWithTheirMessagesInOrder) {
  const GeneralCase& c = GetParam();
  // A value that is not Base64 proves the checks come before any decoding.
  for (bool decrypt : {false, true}) {
    auto call = [&] {
      // Decrypting works on a ciphertext made with the same key and IV, so a case without a
      // message covers the whole round trip.
      return decrypt ? AESTool::AesDecrypt(AESTool::AesEncrypt("值", c.key, c.iv), c.key, c.iv)
                     : AESTool::AesEncrypt("值", c.key, c.iv);
    };
    if (c.message.empty()) {
      EXPECT_NO_THROW(call());
      continue;
    }
    if (c.message == "cipher") {
      EXPECT_THROW(call(), vm::CryptoError);
      continue;
    }
    try {
      decrypt ? AESTool::AesDecrypt("%%% not base64", c.key, c.iv)
              : AESTool::AesEncrypt("值", c.key, c.iv);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

const std::string k16 = "0123456789abcdef";
// The key rules are tried at both bounds and between them: 15 is too short, 33 too long, and 20 is
// within range but not one of the AES sizes 16, 24 and 32. The last lambda turns each name into a
// test name suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralPairChecks,
    ::testing::Values(
        GeneralCase{"Key15", std::string(15, 'k'), k16, "指定的密钥长度不能少于16位。"},
        GeneralCase{"Key33", std::string(33, 'k'), k16, "指定的密钥长度不能多于32位。"},
        GeneralCase{"Key20", std::string(20, 'k'), k16, "指定的密钥长度不明确。"},
        GeneralCase{"IvShort", k16, "short-iv", "指定的向量长度不能少于16位。"},
        // The default 19-character vector is refused by the cipher itself.
        GeneralCase{"DefaultVector", k16, "", "cipher"},
        GeneralCase{"Iv17", k16, k16 + "x", "cipher"},
        // Sixteen Chinese characters pass the length checks but are 48 bytes.
        GeneralCase{"ChineseKey", "一二三四五六七八九十甲乙丙丁戊己", k16, "cipher"},
        GeneralCase{"Key16", k16, k16, ""}, GeneralCase{"Key24", std::string(24, 'k'), k16, ""},
        GeneralCase{"Key32", std::string(32, 'k'), k16, ""},
        GeneralCase{"EmptyKeyUsesTheSetting", "", k16, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AESToolTest, GeneralPairRoundTripsAndUsesTheKeySettingWhenGivenNoKey) {
  std::string viaSetting = AESTool::AesEncrypt("恭喜过关！", "", k16);
  EXPECT_EQ(viaSetting, AESTool::AesEncrypt("恭喜过关！", "oxbow71fern38kit", k16));
  EXPECT_EQ(AESTool::AesDecrypt(viaSetting, "", k16), "恭喜过关！");
  // With the vector emptied, the IV is the key's first 16 characters.
  std::string savedVector = AESTool::vector;
  AESTool::vector = "";
  std::string key24(24, 'q');
  EXPECT_EQ(AESTool::AesEncrypt("abc", key24, ""),
            AESTool::AesEncrypt("abc", key24, std::string(16, 'q')));
  // AESTool::vector is static and CoreTest doesn't reset it, so it has to be put back here; the
  // DefaultVector case depends on its usual value.
  AESTool::vector = savedVector;
  // Empty text comes back empty before the length checks, or the five-character key would raise
  // the too-short error.
  EXPECT_EQ(AESTool::AesEncrypt("", "short", ""), "");
  EXPECT_EQ(AESTool::AesDecrypt("", "short", ""), "");
}

}  // namespace
