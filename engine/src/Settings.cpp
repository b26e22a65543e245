#include "velmora/Settings.h"

#include <cstdlib>

#include "velmora/BuildSettings.h"

namespace vm {

Settings& Settings::instance() {
  static Settings s;
  return s;
}

Settings::Settings() { reset(); }

void Settings::reset() {
  values_ = {
      {"http-timeout-ms", "60000"},  // total time limit of one HTTP transfer
      {"time-server", velmora::build::kTimeServer},   {"report-server", velmora::build::kReportServer},
      {"privacy-url", velmora::build::kPrivacyUrl},   {"agreement-url", velmora::build::kAgreementUrl},
      {"ad-unit-id", velmora::build::kAdUnitId},      {"ad-app-id", velmora::build::kAdAppId},
      {"save-key", velmora::build::kSaveKey},         {"resource-dir", velmora::build::kResourceDir},
      {"data-dir", ""},                      {"audio", "on"},
      {"ad-video-seconds", "5"},             {"ad-load-fail-code", "0"},
      {"ad-reward-fail", "0"},               {"ad-load-delay-ms", "300"},
      {"editor", "0"},
  };
  for (auto& [key, value] : values_) {
    std::string env = "VELMORA_";
    for (char c : key) env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) value = v;
  }
}

std::string Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  return (end && *end == '\0') ? static_cast<int>(v) : fallback;
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }
bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

}  // namespace vm
