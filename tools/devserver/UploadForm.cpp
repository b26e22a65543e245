/*
 * Splits a multipart/form-data body into its named parts. parse() takes the boundary from the
 * content type through parameter(), then steps from delimiter to delimiter and uses parameter()
 * again on each part's Content-Disposition line. The first malformed piece makes the whole result
 * empty, so a caller does not get half a form.
 */
#include "UploadForm.h"

#include <algorithm>
#include <cctype>

namespace vm {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Keys compare without regard to case, and the text before the first ';' is not searched.
std::optional<std::string> UploadForm::parameter(std::string_view value, std::string_view key) {
  size_t at = value.find(';');
  while (at != std::string_view::npos) {
    std::string_view rest = trimmed(value.substr(at + 1));
    size_t eq = rest.find('=');
    size_t semi = rest.find(';');
    // An item without its own '=' is skipped: in "form-data; flag; name=x" the first '=' lies
    // beyond the next ';', so the search moves on to name.
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      at = value.find(';', at + 1);
      continue;
    }
    bool match = lower(trimmed(rest.substr(0, eq))) == lower(key);
    std::string_view raw = rest.substr(eq + 1);
    std::string_view found;
    size_t used = 0;
    // A quoted value ends at the next quote, and one that is never closed makes the whole lookup
    // fail.
    if (!raw.empty() && raw.front() == '"') {
      size_t close = raw.find('"', 1);
      if (close == std::string_view::npos) return std::nullopt;
      found = raw.substr(1, close - 1);
      used = close + 1;
    } else {
      used = std::min(raw.find(';'), raw.size());
      found = trimmed(raw.substr(0, used));
    }
    // Tested only after the value has been measured, because a parameter that does not match still
    // has to be stepped over.
    if (match) return std::string(found);
    // On past this parameter (a quoted value may hold a ';').
    size_t next = raw.find(';', used);
    if (next == std::string_view::npos) return std::nullopt;
    // Turns the position in raw back into an index in value. Looking for filename in 'form-data;
    // name="a;b"; filename="x"', used is 5, past the closing quote, so the ';' inside the quotes
    // is not taken for a separator.
    at = static_cast<size_t>(raw.data() + next - value.data());
  }
  return std::nullopt;
}

std::optional<std::vector<UploadForm::Part>> UploadForm::parse(std::string_view contentType,
                                                               std::string_view body) {
  if (lower(trimmed(contentType.substr(0, contentType.find(';')))) != "multipart/form-data")
    return std::nullopt;
  std::optional<std::string> boundary = parameter(contentType, "boundary");
  // An empty boundary would make every "--" at a line start a delimiter.
  if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  std::vector<Part> parts;
  if (body.empty()) return parts;  // an empty form, as the time request sends
  if (body.substr(0, delimiter.size()) != delimiter) return std::nullopt;
  size_t at = delimiter.size();
  // The line break before a delimiter belongs to the delimiter, so it does not end up in the
  // part's content.
  const std::string between = "\r\n" + delimiter;
  for (;;) {
    if (body.substr(at, 2) == "--") return parts;  // the closing delimiter
    // A delimiter must be followed by "--" or a line break. A body cut off right after one gives a
    // short substr() and fails here.
    if (body.substr(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    size_t headEnd = body.find("\r\n\r\n", at);
    size_t next = body.find(between, at);
    if (headEnd == std::string_view::npos || next == std::string_view::npos || next < headEnd)
      return std::nullopt;
    Part part;
    std::string_view head = body.substr(at, headEnd - at);
    bool named = false;
    // On the last line end equals head.size(), so adding 2 takes line past the limit and ends the
    // loop.
    for (size_t line = 0; line <= head.size();) {
      size_t end = std::min(head.find("\r\n", line), head.size());
      std::string_view text = head.substr(line, end - line);
      size_t colon = text.find(':');
      if (colon != std::string_view::npos &&
          lower(trimmed(text.substr(0, colon))) == "content-disposition") {
        std::string_view value = text.substr(colon + 1);
        if (lower(trimmed(value.substr(0, value.find(';')))) != "form-data") return std::nullopt;
        std::optional<std::string> name = parameter(value, "name");
        if (!name) return std::nullopt;
        part.name = *name;
        // A missing filename and an empty one look the same to the caller.
        part.fileName = parameter(value, "filename").value_or("");
        named = true;
      }
      line = end + 2;
    }
    // A part without a Content-Disposition line has no name to be found by, so the form is
    // refused.
    if (!named) return std::nullopt;
    part.content = std::string(body.substr(headEnd + 4, next - headEnd - 4));
    parts.push_back(std::move(part));
    // Leaves at just behind the delimiter, where the checks at the top of the loop expect it.
    at = next + between.size();
  }
}

}  // namespace vm
