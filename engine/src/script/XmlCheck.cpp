/*
 * Walks the text once from front to back, moving a single cursor through it and stopping at the
 * first problem. Each turn of the main loop jumps to the next '<', checks the text skipped on the
 * way, and consumes one comment, instruction, CDATA section, declaration or tag. Start tags push
 * their name on a stack and end tags must match its top, which is how nesting is proved. The small
 * helpers either move the shared cursor past what they recognised or test what lies at it, so
 * their order of calls matters.
 */
#include "script/XmlCheck.h"

#include <algorithm>
#include <vector>

namespace vm {
namespace {

// Bytes from 0x80 up are accepted undecoded, so UTF-8 names pass. The cast matters because
// std::isalnum is undefined for negative char values.
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
         c == ':' || (static_cast<unsigned char>(c) & 0x80);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A small pull parser: enough to tell a complete XML document from a truncated or foreign one.
// Entities and DTD contents are not interpreted.
class Checker {
 public:
  explicit Checker(std::string_view text) : s_(text) {}

  std::string run(std::string_view rootName) {
    // A UTF-8 byte order mark is not whitespace, so left in place it would be reported as text
    // outside the root.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    std::vector<std::string_view> open;
    bool sawRoot = false;
    while (true) {
      size_t lt = s_.find('<', pos_);
      std::string_view between =
          s_.substr(pos_, lt == std::string_view::npos ? std::string_view::npos : lt - pos_);
      // This runs before the end-of-input break, so text trailing after the root is caught as
      // well.
      if (open.empty() && !std::all_of(between.begin(), between.end(), isSpace))
        return at(pos_, "text outside the root element");
      if (lt == std::string_view::npos) break;
      pos_ = lt;
      // The longer prefixes are tested first, since "<!" also matches comments and CDATA sections.
      if (starts("<!--")) {
        if (!skipPast("-->")) return at(lt, "unterminated comment");
      } else if (starts("<?")) {
        if (!skipPast("?>")) return at(lt, "unterminated processing instruction");
      } else if (starts("<![CDATA[")) {
        if (open.empty()) return at(lt, "CDATA outside the root element");
        if (!skipPast("]]>")) return at(lt, "unterminated CDATA section");
      } else if (starts("<!")) {
        // The flag is set by the root's start tag, so a declaration inside the root is refused
        // too.
        if (sawRoot) return at(lt, "declaration after the root element");
        if (!skipDeclaration()) return at(lt, "unterminated declaration");
      } else if (starts("</")) {
        pos_ += 2;
        std::string_view name = readName();
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>') return at(pos_, "malformed end tag");
        ++pos_;
        if (open.empty()) return at(lt, "end tag </" + std::string(name) + "> without a start tag");
        // For <a><b></a> the stack holds a, b, so the end tag a meets b and is reported as closing
        // <b>.
        if (open.back() != name)
          return at(lt, "</" + std::string(name) + "> closes <" + std::string(open.back()) + ">");
        open.pop_back();
      } else {
        ++pos_;
        std::string_view name = readName();
        if (name.empty()) return at(lt, "malformed tag");
        // An empty stack means this tag would be a root; a second one is refused before its name
        // is even compared.
        if (open.empty()) {
          if (sawRoot) return at(lt, "a second root element <" + std::string(name) + ">");
          if (name != rootName)
            return at(lt, "the root element is <" + std::string(name) + ">, not <" +
                              std::string(rootName) + ">");
          sawRoot = true;
        }
        bool selfClosing = false;
        if (std::string e = attributes(selfClosing); !e.empty()) return e;
        // A self-closing tag is never pushed, so a root such as <r/> leaves the stack empty but
        // still counts as seen.
        if (!selfClosing) open.push_back(name);
      }
    }
    // Names the innermost element still open.
    if (!open.empty()) return "unclosed <" + std::string(open.back()) + "> at the end of the file";
    if (!sawRoot) return "no <" + std::string(rootName) + "> element";
    return {};
  }

 private:
  // Starts just after the tag name and consumes through the closing '>' or "/>". An empty result
  // means success.
  std::string attributes(bool& selfClosing) {
    while (true) {
      bool spaced = skipSpace();
      if (pos_ >= s_.size()) return at(pos_, "unterminated tag");
      if (s_[pos_] == '>') {
        ++pos_;
        return {};
      }
      if (starts("/>")) {
        pos_ += 2;
        selfClosing = true;
        return {};
      }
      size_t start = pos_;
      // Checked only once both tag endings are ruled out, so <a> and <a/> need no space but
      // a="1"b="2" fails.
      if (!spaced) return at(start, "attributes must be separated by spaces");
      std::string_view name = readName();
      if (name.empty()) return at(start, "malformed attribute");
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '=')
        return at(start, "attribute " + std::string(name) + " has no value");
      ++pos_;
      skipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
        return at(start, "the value of " + std::string(name) + " is not quoted");
      // The value ends at the same quote character that opened it, so the other kind may appear
      // inside.
      size_t close = s_.find(s_[pos_], pos_ + 1);
      if (close == std::string_view::npos)
        return at(start, "unterminated value of " + std::string(name));
      if (s_.substr(pos_, close - pos_).find('<') != std::string_view::npos)
        return at(start, "'<' inside the value of " + std::string(name));
      pos_ = close + 1;
    }
  }

  bool skipDeclaration() {
    // <!DOCTYPE ...> may carry an internal subset in brackets.
    int depth = 0;
    // In <!DOCTYPE r [<!ELEMENT r ANY>]> the first '>' sits at depth 1 and is passed over; the
    // last, at depth 0, ends the declaration.
    for (; pos_ < s_.size(); ++pos_) {
      char c = s_[pos_];
      if (c == '[')
        ++depth;
      else if (c == ']')
        --depth;
      else if (c == '>' && depth <= 0) {
        ++pos_;
        return true;
      }
    }
    return false;
  }

  // Near the end substr returns a shorter piece that simply compares unequal. The cursor must stay
  // within the text size, because substr throws beyond it.
  bool starts(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
  bool skipPast(std::string_view end) {
    size_t e = s_.find(end, pos_);
    if (e == std::string_view::npos) return false;
    pos_ = e + end.size();
    return true;
  }
  bool skipSpace() {
    size_t start = pos_;
    while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
    return pos_ > start;
  }
  std::string_view readName() {
    size_t start = pos_;
    while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }
  std::string at(size_t offset, const std::string& message) const {
    size_t line =
        1 + std::count(s_.begin(),
                       s_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, s_.size())), '\n');
    return "line " + std::to_string(line) + ": " + message;
  }

  // Not owned: the names on the stack are slices of this text, so the caller's buffer must outlive
  // the run.
  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

std::string checkXml(std::string_view text, std::string_view rootName) {
  return Checker(text).run(rootName);
}

}  // namespace vm
