/*
 * Breaks text into lines that fit a width, as told by a measuring callback. wrapText() cuts the
 * text at newlines and gives each paragraph to a Wrapper, which takes the pieces made by units()
 * in order and fills lines with them. nextCodePoint() does the UTF-8 decoding for both the cutting
 * into pieces and the splitting of pieces too wide for a line.
 */
#include "render/TextLayout.h"

namespace vm {
namespace {

enum class UnitKind { Space, Word, Cjk };

// A byte range of the paragraph, end excluded, that is split only when it is too wide for a line
// by itself.
struct Unit {
  size_t begin, end;
  UnitKind kind;
};

// Characters that can be parted from their neighbours without a space. The ranges also take in
// kana, Hangul syllables, full-width forms and many emoji.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that may not start a line (it sticks to what comes before it).
bool isClosing(char32_t c) {
  switch (c) {
    case U'，':
    case U'。':
    case U'、':
    case U'；':
    case U'：':
    case U'？':
    case U'！':
    case U'）':
    case U'》':
    case U'」':
    case U'』':
    case U'】':
    case U'〉':
    case U'”':
    case U'’':
    case U'…':
    case U'·':
    case U'．':
    case U'～':
    case U'％':
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'?':
    case U'!':
    case U')':
    case U']':
    case U'}':
    case U'%':
      return true;
    default:
      return false;
  }
}

// Punctuation that may not end a line (it sticks to what comes after it).
bool isOpening(char32_t c) {
  switch (c) {
    case U'（':
    case U'《':
    case U'「':
    case U'『':
    case U'【':
    case U'〈':
    case U'“':
    case U'‘':
      return true;
    default:
      return false;
  }
}

// "Hi, 世界。" gives "Hi,", " ", "世" and "界。": letters gather into a word, CJK characters stand
// alone, and closing punctuation joins what precedes it.
std::vector<Unit> units(std::string_view p) {
  std::vector<Unit> out;
  bool glueNext = false;
  for (size_t i = 0; i < p.size();) {
    size_t start = i;
    char32_t c = nextCodePoint(p, i);
    if (c == U' ' || c == U'\t') {
      out.push_back({start, i, UnitKind::Space});
      glueNext = false;
      continue;
    }
    bool cjk = isCjk(c);
    // Nothing joins across a space, not even closing punctuation.
    bool joins = !out.empty() && out.back().kind != UnitKind::Space &&
                 (glueNext || isClosing(c) || (!cjk && out.back().kind == UnitKind::Word));
    if (joins) {
      out.back().end = i;
      if (cjk)
        out.back().kind = UnitKind::Cjk;  // a word with CJK inside no longer ends at a space only
    } else {
      out.push_back({start, i, cjk ? UnitKind::Cjk : UnitKind::Word});
    }
    glueNext = isOpening(c);
  }
  return out;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The open line is the range from begin_ to end_ and is empty when they are equal. With a width of
// 5 and characters 1 wide, "ab cd ef" gives "ab cd" and "ef"; the space at the break is dropped.
class Wrapper {
 public:
  Wrapper(std::string_view para, int maxWidth, const TextMeasure& m, std::vector<TextLine>& out)
      : p_(para), max_(maxWidth), measure_(m), out_(out) {}

  void run() {
    for (const Unit& u : units(p_)) add(u);
    emit();
  }

 private:
  void add(const Unit& u) {
    if (begin_ == end_) {
      if (u.kind == UnitKind::Space && wrapped_) return;  // no leading space on a wrapped line
      start(u);
      return;
    }
    // The whole line is measured, not the sum of its pieces, since kerning can make the two
    // differ.
    if (measure_(p_.substr(begin_, u.end - begin_)) <= max_) {
      end_ = u.end;
      return;
    }
    emit();
    wrapped_ = true;
    if (u.kind != UnitKind::Space) start(u);
  }

  // Starts a line with `u`, splitting it by characters when it alone is too wide.
  void start(const Unit& u) {
    begin_ = u.begin;
    end_ = u.end;
    if (measure_(p_.substr(u.begin, u.end - u.begin)) <= max_) return;
    size_t i = u.begin;
    end_ = begin_;
    while (i < u.end) {
      size_t next = i;
      nextCodePoint(p_, next);
      // The first test puts at least one character on a line, even one wider than the limit. With
      // room for three, "abcdefg" emits "abc" and "def" and leaves "g" open for the next piece.
      if (end_ > begin_ && measure_(p_.substr(begin_, next - begin_)) > max_) {
        emit();
        wrapped_ = true;
        begin_ = i;
      }
      end_ = next;
      i = next;
    }
  }

  void emit() {
    std::string_view line = trimRight(p_.substr(begin_, end_ - begin_));
    // An empty paragraph still yields an empty line, because nothing has been emitted for it yet.
    if (begin_ == end_ && emitted_ && wrapped_) return;  // nothing left after the last break
    out_.push_back({std::string(line), line.empty() ? 0 : measure_(line)});
    emitted_ = true;
    begin_ = end_;
  }

  std::string_view p_;
  int max_;
  const TextMeasure& measure_;
  std::vector<TextLine>& out_;
  size_t begin_ = 0, end_ = 0;
  bool wrapped_ = false, emitted_ = false;
};

}  // namespace

// Needs i < s.size(). Malformed or cut-off sequences give U+FFFD and advance one byte, so callers'
// loops always move on and can pick up at the next valid character.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // The mask keeps the lead byte's payload, four bits when two bytes follow: E4 BD A0 gives 4,
  // then 0x13D, then 0x4F60.
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = byte(i + static_cast<size_t>(k));
    if ((n & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

// Empty text gives one empty line, and "a\n" gives "a" and an empty line. With maxWidth of 0 or
// less, paragraphs are kept whole.
std::vector<TextLine> wrapText(std::string_view text, int maxWidth, const TextMeasure& measure) {
  std::vector<TextLine> out;
  size_t from = 0;
  while (true) {
    size_t nl = text.find('\n', from);
    std::string_view para =
        text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
    // Drops the carriage return of a CRLF line end.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0) {
      out.push_back({std::string(para), para.empty() ? 0 : measure(para)});
    } else {
      Wrapper(para, maxWidth, measure, out).run();
    }
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  return out;
}

}  // namespace vm
