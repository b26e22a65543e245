/*
 * Turns the collected level results into one HTML page and puts it on disk. The write step makes
 * the folder, works out how to reach the pictures from there, and passes that link to the page
 * builder, which counts the outcomes for the heading and then emits one table row per entry in the
 * order they were added. Text from outside goes through HTML escaping, and picture paths are
 * percent-encoded first and then escaped as attribute values.
 */
#include "autoplay/DemoReport.h"

#include <filesystem>

#include "velmora/FileWrite.h"

namespace fs = std::filesystem;

namespace autoplay {
namespace {

// The word serves both as the visible result and as the cell's CSS class, so it has to match the
// .passed, .failed and .missing selectors in kStyle.
const char* statusWord(LevelResult::Status s) {
  switch (s) {
    case LevelResult::Status::Passed:
      return "passed";
    case LevelResult::Status::Failed:
      return "failed";
    default:
      return "missing";
  }
}

constexpr const char* kStyle =
    "body{font-family:'Noto Sans CJK SC',sans-serif;background:#FFF6E5;color:#5A3E2B;margin:1.5em}"
    "h1{font-size:1.4em}table{border-collapse:collapse}td,th{padding:.4em .6em;"
    "border-bottom:1px solid #E8D9BE;vertical-align:top;text-align:left}"
    "img{width:150px;border-radius:6px;box-shadow:0 1px 3px #0003}"
    ".passed{color:#2E9E5B}.failed{color:#D9534F;font-weight:bold}.missing{color:#999}";

}  // namespace

// Works in a single pass over the input, so the ampersands it emits are not escaped again. Both
// quote characters are covered because the result also lands inside attributes.
std::string DemoReport::escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DemoReport::urlPath(const std::string& path) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, since a UTF-8 byte above 127 could be negative as plain char and c >> 4 would then
  // index before kHex. A space, 0x20, gives digits 2 and 0, so "%20".
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DemoReport::html(const std::string& shotsLink) const {
  int passed = 0, failed = 0, missing = 0;
  for (const Entry& e : entries_) {
    passed += e.result.status == LevelResult::Status::Passed;
    failed += e.result.status == LevelResult::Status::Failed;
    missing += e.result.status == LevelResult::Status::Missing;
  }
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
      "<title>Velmora demo</title><style>";
  page += kStyle;
  page += "</style></head><body>\n<h1>Velmora demo: " + std::to_string(passed) + " passed, " +
          std::to_string(failed) + " failed" +
          (missing ? ", " + std::to_string(missing) + " missing" : std::string()) + "</h1>\n";
  page +=
      "<table><tr><th>level</th><th>result</th><th>before</th><th>after</th><th>pass</th></tr>\n";
  // Without a link the slash must go too, or "/1001-before.png" would point at the root instead of
  // beside the page.
  std::string prefix = shotsLink.empty() ? std::string() : shotsLink + "/";
  for (const Entry& e : entries_) {
    const char* word = statusWord(e.result.status);
    page += "<tr><td>" + std::to_string(e.id) + "<br>" + escape(e.title) + "</td><td class=\"" +
            word + "\">" + word;
    if (e.result.status == LevelResult::Status::Passed)
      page += "<br>" + std::to_string(e.result.frames) + " frames";
    else if (!e.result.reason.empty())
      page += "<br>" + escape(e.result.reason);
    page += "</td>";
    for (const char* moment : {"before", "after", "pass"}) {
      // Has to spell the same name as demoShotPath, "<id>-<moment>.png", or the links find no
      // picture.
      std::string file = urlPath(prefix + std::to_string(e.id) + "-" + moment + ".png");
      page += e.result.status == LevelResult::Status::Missing
                  ? "<td></td>"
                  : "<td><a href=\"" + escape(file) + "\"><img loading=\"lazy\" src=\"" +
                        escape(file) + "\" alt=\"\"></a></td>";
    }
    page += "</tr>\n";
  }
  page += "</table></body></html>\n";
  return page;
}

std::string DemoReport::write(const std::string& dir, const std::string& shotsDir) const {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the folder " + dir + ": " + ec.message();
  fs::path rel = fs::relative(fs::absolute(shotsDir, ec), fs::absolute(dir, ec), ec);
  // The same folder gives ".", which becomes an empty link, as does a failed lookup. With the page
  // in out/report and pictures in out/shots the link is "../shots"; the generic form keeps forward
  // slashes, which urlPath leaves alone.
  std::string link = ec || rel.empty() || rel == "." ? std::string() : rel.generic_string();
  std::string file = (fs::path(dir) / "index.html").string();
  // A browser opens it: readable by all, like any page.
  vm::FileWriteResult written = vm::FileWrite::replace(file, html(link), 0644);
  return written ? std::string() : "cannot write " + file + " (" + written.error + ")";
}

}  // namespace autoplay
