#pragma once
#include <string>

class PageDialog;

/// The privacy policy and the user agreement: opened in the browser, else shown in the game.
/// A setting holding an https address opens that address; an empty one (the default) opens
/// the copy the game ships under resources/pages/.
class PolicyPage {
 public:
  /// Setting keys of the two pages.
  static constexpr const char* privacyKey = "privacy-url";
  static constexpr const char* agreementKey = "agreement-url";

  /// Opens the page of setting `key`. Where the device cannot open pages, the setting is not a
  /// secure address, or the opener fails (then a moment later), the shipped copy appears in
  /// `inGame` instead (when given and still there). False when nothing was shown.
  static bool open(const std::string& key, PageDialog* inGame);
  /// Shows the shipped copy of `key` in `inGame`; false without a dialog or a readable copy.
  static bool showInGame(const std::string& key, PageDialog* inGame);

  /// The shipped copy of the page of `key`: its file, and its title and text as plain text.
  static std::string bundledFile(const std::string& key);
  struct Text {
    std::string title;
    std::string body;
  };
  static Text bundledText(const std::string& key);
};
