#include "velmora/Settings.h"

#include <cctype>
#include <cstdlib>

#include "velmora/BuildSettings.h"

namespace vm {
namespace {

// Checks return an error message, and an empty string means the value is accepted.
std::string notEmpty(const std::string& key, const std::string& value) {
  return value.empty() ? key + " must not be empty" : std::string();
}

std::vector<Settings::Definition>& registry() {
  static std::vector<Settings::Definition> defs = {
      {"http-timeout-ms", "60000", {}, "", ""},  // total time limit of one HTTP transfer
      {"resource-dir", velmora::build::kResourceDir,
       [](const std::string& v) { return notEmpty("resource-dir", v); }, "", ""},
      {"data-dir", "", [](const std::string& v) { return notEmpty("data-dir", v); }, "", ""},
      {"audio", "on", {}, "", ""},
      // What the desktop stand-in of the Android bridge answers to permission requests.
      {"permission-answer", "granted",
       [](const std::string& v) {
         return v == "granted" || v == "denied" || v == "denied-forever"
                    ? std::string()
                    : "permission-answer must be granted, denied or denied-forever";
       },
       "", ""},
      // Headless frames are drawn only when read; "every" draws each one (to compare).
      {"render", "lazy", {}, "", ""},
      // A window run that ends by itself after this many drawn frames (0: when closed), so a
      // benchmark can time a window's start or its animating frames as a whole process.
      {"window-frames", "0",
       [](const std::string& v) {
         char* end = nullptr;
         long n = std::strtol(v.c_str(), &end, 10);
         return !v.empty() && *end == '\0' && n >= 0 && n <= 1000000
                    ? std::string()
                    : "window-frames must be a whole number from 0 to 1000000";
       },
       "", ""},
      // Headless runs open no page; "1" reports each one as failed to open (tests).
      {"page-opener-fails", "0", {}, "", ""},
  };
  return defs;
}

std::string environmentName(const std::string& key) {
  // Maps "http-timeout-ms" to VELMORA_HTTP_TIMEOUT_MS. The cast to unsigned char is needed because
  // toupper is undefined for negative values.
  std::string env = "VELMORA_";
  for (char c : key)
    env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

}  // namespace

Settings& Settings::instance() {
  static Settings s;
  return s;
}

Settings::Settings() { reset(); }

void Settings::define(Definition definition) {
  auto& defs = registry();
  Definition* slot = nullptr;
  // A known key is replaced in place, so each key has one definition.
  for (Definition& d : defs)
    if (d.key == definition.key) slot = &d;
  if (slot)
    *slot = std::move(definition);
  else
    slot = &defs.emplace_back(std::move(definition));
  // Sets the value anew, replacing one stored earlier with set().
  instance().applyDefault(*slot);
}

const std::vector<Settings::Definition>& Settings::definitions() { return registry(); }

// The pointer leads into the registry's vector, so a later define() that adds a key can invalidate
// it.
const Settings::Definition* Settings::definition(const std::string& key) {
  for (const Definition& d : registry())
    if (d.key == key) return &d;
  return nullptr;
}

std::string Settings::check(const std::string& key, const std::string& value) {
  const Definition* d = definition(key);
  // An unknown key, or one without a check, accepts anything. set() does not consult this.
  return d && d->check ? d->check(value) : std::string();
}

void Settings::applyDefault(const Definition& definition) {
  const char* env =
      definition.fromEnvironment ? std::getenv(environmentName(definition.key).c_str()) : nullptr;
  // The environment is checked like the command line: a refused value leaves the default.
  if (env && definition.check && !definition.check(env).empty()) env = nullptr;
  values_[definition.key] = env ? env : definition.defaultValue;
}

std::vector<std::string> Settings::environmentProblems() const {
  std::vector<std::string> out;
  for (const Definition& d : registry()) {
    if (!d.fromEnvironment || !d.check) continue;
    std::string name = environmentName(d.key);
    const char* env = std::getenv(name.c_str());
    if (!env) continue;
    if (std::string e = d.check(env); !e.empty()) out.push_back(name + ": " + e);
  }
  return out;
}

void Settings::reset() {
  // Also drops values stored under keys that have no definition.
  values_.clear();
  for (const Definition& d : registry()) applyDefault(d);
}

std::string Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  // An unknown key reads the same as an empty value; has() tells them apart.
  return it == values_.end() ? std::string() : it->second;
}

int Settings::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(it->second.c_str(), &end, 10);
  // The whole text must be a number: "250" gives 250, while "250ms" gives the fallback.
  return (end && *end == '\0') ? static_cast<int>(v) : fallback;
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }
bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

}  // namespace vm
