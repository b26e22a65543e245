/*
 * Reads sheets of named text styles, checks each value against the registered Text type and keeps
 * the ones that fit. parse() serves a template's own styles as well as the shared sheet, which is
 * read on first use and held in one static pointer until it is cleared.
 */
#include "TextStyles.h"

#include <memory>

#include "velmora/Resources.h"
#include "velmora/TypeRegistry.h"

using nlohmann::json;

namespace vm {
namespace {

struct SharedSheet {
  TextStyles styles;
  std::vector<std::string> problems;
};

// A null pointer means not read yet, which differs from a sheet that was read and is empty.
std::unique_ptr<SharedSheet>& sharedSheet() {
  static std::unique_ptr<SharedSheet> sheet;
  return sheet;
}

// A style holds plain values only: what a Text field of that kind accepts.
std::string checkValue(const FieldInfo& f, const json& v) {
  switch (f.kind) {
    case FieldKind::Bool: {
      bool b;
      return detail::toBool(v, b);
    }
    case FieldKind::Int: {
      int64_t i;
      return detail::toInt(v, i);
    }
    case FieldKind::Float: {
      double d;
      return detail::toFloat(v, d);
    }
    case FieldKind::String: {
      std::string s;
      return detail::toString(v, s);
    }
    case FieldKind::Vec2: {
      Vec2 p;
      return detail::toVec2(v, p);
    }
    case FieldKind::Color: {
      Color c;
      return detail::toColor(v, c);
    }
    // Lists, references and other kinds are refused, so a style never depends on the node tree it
    // is used in.
    default:
      return "cannot be part of a style";
  }
}

}  // namespace

TextStyles TextStyles::parse(const json& sheet, const std::string& prefix,
                             std::vector<std::string>& problems) {
  TextStyles out;
  if (!sheet.is_object()) {
    problems.push_back(prefix + ": text styles must be an object of named styles");
    return out;
  }
  const TypeInfo* text = TypeRegistry::find("Text");
  for (auto& [name, values] : sheet.items()) {
    if (name == "comment") continue;
    std::string where = prefix + ": style \"" + name + "\": ";
    if (!values.is_object()) {
      problems.push_back(where + "must be an object of Text fields");
      continue;
    }
    json kept = json::object();
    for (auto& [key, value] : values.items()) {
      if (key == "comment") continue;
      // If Text is not registered, each field is reported as unknown.
      const FieldInfo* f = text ? text->field(key) : nullptr;
      if (!f) {
        problems.push_back(where + "Text has no field " + key);
        continue;
      }
      std::string e = checkValue(*f, value);
      if (!e.empty()) {
        problems.push_back(where + "Text." + key + ": " + e);
        continue;
      }
      kept[key] = value;
    }
    // Stored even when all its fields were dropped, so using the style does not add an "unknown
    // style" message.
    out.styles_[name] = std::move(kept);
  }
  return out;
}

const json* TextStyles::find(const std::string& name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

const TextStyles& TextStyles::shared() {
  auto& sheet = sharedSheet();
  if (sheet) return sheet->styles;
  // Set before reading, so a missing or broken sheet is remembered and not tried again on each
  // lookup.
  sheet = std::make_unique<SharedSheet>();
  // No sheet at all is not a problem: only a style that is used and missing is.
  if (Resources::resolve(kSharedPath, {".json"}).empty()) return sheet->styles;
  auto text = Resources::loadText(kSharedPath);
  json j = text ? json::parse(*text, nullptr, false) : json();
  if (!text || j.is_discarded()) {
    sheet->problems.push_back(std::string(kSharedPath) + ": not valid JSON");
    return sheet->styles;
  }
  sheet->styles = parse(j, kSharedPath, sheet->problems);
  return sheet->styles;
}

const std::vector<std::string>& TextStyles::sharedProblems() {
  // Called for its effect: afterwards the pointer cannot be null.
  shared();
  return sharedSheet()->problems;
}

// References handed out by shared() and sharedProblems() end here.
void TextStyles::clearShared() { sharedSheet().reset(); }

}  // namespace vm
