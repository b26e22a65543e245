/*
 * Locates the root element of an SVG text and rewrites its start tag by scanning characters,
 * without parsing XML. atSize reaches the tag through find, copies it without its sizing
 * attributes and puts the new ones right behind "<svg"; attribute decides whether a name met in
 * the tag really is an attribute there. Text outside the tag is copied as it is.
 */
#include "render/SvgRoot.h"

#include <cstring>
#include <sstream>

namespace vm {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// `name` as an attribute at `at`: preceded by whitespace, then optional spaces, '=' and, when
// `quoted`, optional spaces and a quoted value. Returns the position past what matched (the
// value's closing quote, or the '='), or npos.
size_t attribute(const std::string& s, size_t at, const char* name, bool quoted) {
  size_t n = std::strlen(name);
  if (at == 0 || !isSpace(s[at - 1]) || s.compare(at, n, name) != 0) return std::string::npos;
  size_t i = at + n;
  while (i < s.size() && isSpace(s[i])) ++i;
  if (i >= s.size() || s[i] != '=') return std::string::npos;
  ++i;
  if (!quoted) return i;
  while (i < s.size() && isSpace(s[i])) ++i;
  if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return std::string::npos;
  size_t close = s.find(s[i], i + 1);
  return close == std::string::npos ? std::string::npos : close + 1;
}

}  // namespace

size_t SvgRoot::find(const std::string& text, const char* after, bool space) {
  for (size_t at = text.find("<svg"); at != std::string::npos; at = text.find("<svg", at + 1)) {
    if (at + 4 >= text.size()) return std::string::npos;
    char c = text[at + 4];
    // strchr also matches the terminating NUL of `after`, so a NUL in the text has to be ruled out
    // first.
    if ((space && isSpace(c)) || (c != '\0' && std::strchr(after, c))) return at;
  }
  return std::string::npos;
}

std::string SvgRoot::atSize(const std::string& svg, int w, int h, float nativeW, float nativeH) {
  size_t start = find(svg, ">");
  if (start == std::string::npos) return svg;
  size_t end = svg.find('>', start);
  if (end == std::string::npos) return svg;
  std::string tag = svg.substr(start, end - start);
  // The sizing attributes go, each with the whitespace before it.
  std::string kept;
  kept.reserve(tag.size());
  for (size_t i = 0; i < tag.size();) {
    size_t past = std::string::npos;
    // A match can start only at whitespace, so stroke-width is left alone. In `<svg width="10"
    // id="a"` the space at 4 starts a match ending at 15, and copying goes on with ` id="a"`.
    if (isSpace(tag[i]))
      for (const char* name : {"width", "height", "preserveAspectRatio"})
        if ((past = attribute(tag, i + 1, name, true)) != std::string::npos) break;
    if (past == std::string::npos) {
      kept += tag[i++];
      continue;
    }
    i = past;
  }
  bool hasViewBox = false;
  for (size_t at = kept.find("viewBox"); at != std::string::npos && !hasViewBox;
       at = kept.find("viewBox", at + 1))
    hasViewBox = attribute(kept, at, "viewBox", false) != std::string::npos;
  std::ostringstream extra;
  extra << " width=\"" << w << "\" height=\"" << h << "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox) extra << " viewBox=\"0 0 " << nativeW << ' ' << nativeH << '"';
  // Offset 4 is just past "<svg", which the loop copied whole as it holds no whitespace. Inserting
  // here leaves the slash of a self-closed tag last.
  kept.insert(4, extra.str());
  return svg.substr(0, start) + kept + svg.substr(end);
}

}  // namespace vm
