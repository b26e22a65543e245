/*
 * Validates the game's resources and gathers the problems into one report, going on to the next
 * resource after a bad one. Templates and text styles are checked through Templates, with errors
 * logged during a template's check collected as well. Picture and sound files then pass through a
 * structural check of their bytes and, if one was installed, a decoder; pictures must first keep
 * within the size limits. Checks registered with App run last. Decoders have to be set before run
 * to take part.
 */
#include "velmora/ResourceCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "script/XmlCheck.h"
#include "velmora/App.h"
#include "velmora/Log.h"
#include "velmora/PictureLimits.h"
#include "velmora/Resources.h"
#include "velmora/Template.h"

namespace vm {
namespace {

// A function-local static is built on first use, so a decoder may be set from any other
// initialiser. The reference lets the setter replace it. This one decoder serves both .svg and
// .png files.
ResourceCheck::Decoder& spriteDecoder() {
  static ResourceCheck::Decoder d;
  return d;
}

ResourceCheck::Decoder& soundDecoder() {
  static ResourceCheck::Decoder d;
  return d;
}

// An unopenable file gives nullopt and an empty one an empty string, so callers can report the two
// differently.
std::optional<std::string> readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes, highest first: 00 00 00 0D gives 13. The caller must make sure that at + 3 is
// inside the string. The cast through unsigned char keeps bytes from 0x80 up from being
// sign-extended into the higher bits.
uint32_t be32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// The same with the lowest byte first, as RIFF stores its numbers: 10 00 00 00 gives 16.
uint32_t le32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

uint16_t le16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                               (static_cast<unsigned char>(s[at + 1]) << 8));
}

// Each step runs only if the one before found nothing, so a file adds at most one problem. The
// count goes up before the checks and therefore includes bad files, but not paths that resolve to
// no file.
void checkFiles(const std::string& extension, int& count, std::vector<std::string>& problems,
                std::string (*structural)(const std::string&),
                const ResourceCheck::Decoder& decoder, bool sprites) {
  for (const std::string& path : Resources::list("", {extension})) {
    std::string file = Resources::resolve(path, {extension});
    if (file.empty()) continue;
    ++count;
    // Limits first: the structural check reads the whole file, the decoder decodes it.
    std::string problem = sprites ? PictureLimits::checkFile(file, extension == ".svg") : "";
    if (problem.empty()) problem = structural(file);
    if (problem.empty() && decoder) {
      guarded("resource decoder", [&] { problem = decoder(file); });
    }
    if (!problem.empty()) problems.push_back(path + extension + ": " + problem);
  }
}

}  // namespace

void ResourceCheck::setSpriteDecoder(Decoder decoder) { spriteDecoder() = std::move(decoder); }
void ResourceCheck::setSoundDecoder(Decoder decoder) { soundDecoder() = std::move(decoder); }

std::string ResourceCheck::checkSvg(const std::string& file) {
  auto text = readFile(file);
  if (!text) return "cannot be read";
  if (text->empty()) return "empty file";
  std::string e = checkXml(*text, "svg");
  return e.empty() ? e : "not a valid SVG: " + e;
}

std::string ResourceCheck::checkPng(const std::string& file) {
  auto data = readFile(file);
  if (!data) return "cannot be read";
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (data->size() < 8 || data->compare(0, 8, kSignature, 8) != 0)
    return "not a PNG (no PNG signature)";
  // Walk the chunks: a truncated or padded file shows up as a chunk running past the end.
  size_t at = 8;
  bool first = true, sawData = false;
  while (true) {
    // Twelve bytes are the fixed part of a chunk: length, type and CRC. This test also keeps the
    // subtraction below from wrapping, and comparing against the remaining size avoids adding a
    // length the file itself supplies.
    if (at + 12 > data->size()) return "truncated PNG (no IEND chunk)";
    uint32_t length = be32(*data, at);
    std::string type = data->substr(at + 4, 4);
    if (length > data->size() - at - 12)
      return "truncated PNG (chunk " + type + " runs past the end)";
    if (first) {
      // The required length of 13 guarantees that the width and height read next lie inside the
      // chunk.
      if (type != "IHDR" || length != 13) return "PNG does not start with an IHDR chunk";
      if (be32(*data, at + 8) == 0 || be32(*data, at + 12) == 0)
        return "PNG has a zero width or height";
      first = false;
    }
    if (type == "IDAT") sawData = true;
    // With the signature's 8 bytes and an IHDR of 13, the second chunk starts at 8 + 12 + 13 = 33.
    // Each pass advances by at least 12, so the walk ends at IEND or at the truncation test.
    at += 12 + length;
    if (type == "IEND") break;
  }
  if (!sawData) return "PNG has no image data (IDAT)";
  return {};
}

std::string ResourceCheck::checkWav(const std::string& file) {
  auto data = readFile(file);
  if (!data) return "cannot be read";
  if (data->size() < 12 || data->compare(0, 4, "RIFF") != 0 || data->compare(8, 4, "WAVE") != 0)
    return "not a WAV (no RIFF/WAVE header)";
  bool sawFormat = false;
  size_t at = 12;
  while (at + 8 <= data->size()) {
    std::string id = data->substr(at, 4);
    uint32_t size = le32(*data, at + 4);
    if (size > data->size() - at - 8)
      return "truncated WAV (chunk \"" + id + "\" runs past the end)";
    if (id == "fmt ") {
      // The body starts at at + 8, so the last field, bits per sample, ends 16 bytes into it. A
      // shorter chunk would let these reads leave the body.
      if (size < 16) return "WAV format chunk too short";
      uint16_t format = le16(*data, at + 8), channels = le16(*data, at + 10),
               bits = le16(*data, at + 22);
      uint32_t rate = le32(*data, at + 12);
      if (format != 1 && format != 3 && format != 0xFFFE)
        return "WAV is not PCM (format " + std::to_string(format) + ")";
      if (channels == 0 || channels > 8) return "WAV has " + std::to_string(channels) + " channels";
      if (rate == 0) return "WAV has a zero sample rate";
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "WAV has " + std::to_string(bits) + " bits per sample";
      sawFormat = true;
    } else if (id == "data") {
      if (!sawFormat) return "WAV data chunk before its format chunk";
      // Reaching a data chunk that fits, after a good format chunk, is enough; later chunks are
      // not examined.
      return {};
    }
    // A chunk of size 5 takes 8 + 5 + 1 = 14 bytes. If the pad byte is missing at the end of the
    // file, the position passes the end and the loop stops.
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return sawFormat ? "WAV has no data chunk" : "WAV has no format chunk";
}

std::string ResourceCheck::checkOgg(const std::string& file) {
  auto data = readFile(file);
  if (!data) return "cannot be read";
  if (data->size() < 27 || data->compare(0, 4, "OggS") != 0)
    return "not an Ogg file (no OggS page)";
  if ((*data)[4] != 0) return "unknown Ogg version";
  if (!((*data)[5] & 0x02)) return "the first Ogg page does not begin a stream";
  // Byte 26 counts the entries of the segment table that follows the 27-byte header, and the
  // entries add up to the body size. One entry of 30 puts the body at 28 and needs a file of at
  // least 58 bytes. Only this first page is examined, as it holds the codec's identification.
  size_t segments = static_cast<unsigned char>((*data)[26]);
  size_t body = 27 + segments;
  if (body > data->size()) return "truncated Ogg page";
  size_t bodySize = 0;
  for (size_t i = 0; i < segments; ++i) bodySize += static_cast<unsigned char>((*data)[27 + i]);
  if (body + bodySize > data->size()) return "truncated Ogg page";
  std::string head = data->substr(body, std::min<size_t>(bodySize, 8));
  if (head.compare(0, 7, "\x01vorbis") == 0 || head.compare(0, 8, "OpusHead") == 0) return {};
  return "Ogg stream is neither Vorbis nor Opus";
}

ResourceReport ResourceCheck::run() {
  ResourceReport report;
  // A validator must read the files as they are now, not as an earlier load cached them.
  Templates::clearCache();

  std::string current;
  // The subscriber turns errors logged during a template's check into problems under its path; an
  // empty current switches this off between templates. It holds references to locals, so it must
  // be unsubscribed before this function returns.
  int subscription = Log::subscribe([&](const std::string& text, const std::string&, LogKind kind) {
    if (kind >= LogKind::Error && !current.empty())
      report.problems.push_back(current + ": " + text);
  });
  for (const std::string& path : Resources::list("", {".json"})) {
    if (path.rfind("config/", 0) == 0) continue;  // data tables, not node trees
    if (path.rfind("style/", 0) == 0) continue;   // the text-style sheet, checked below
    ++report.templates;
    current = path;
    for (auto& p : Templates::check(path)) report.problems.push_back(p);
    current.clear();
  }
  for (auto& p : Templates::checkStyles()) report.problems.push_back(p);
  Log::unsubscribe(subscription);

  // Both picture formats add to the sprite count and both sound formats to the sound count.
  checkFiles(".svg", report.sprites, report.problems, &checkSvg, spriteDecoder(), true);
  checkFiles(".png", report.sprites, report.problems, &checkPng, spriteDecoder(), true);
  checkFiles(".wav", report.sounds, report.problems, &checkWav, soundDecoder(), false);
  checkFiles(".ogg", report.sounds, report.problems, &checkOgg, soundDecoder(), false);

  for (auto& [name, check] : App::resourceChecks()) {
    // The init-capture gives the structured binding a name the lambda may capture, which C++17
    // does not allow directly. Problems are added only once the check has returned its list, so
    // one that throws adds none of its own.
    bool ran = guarded("resource check " + name, [&report, &fn = check] {
      for (auto& p : fn()) report.problems.push_back(p);
    });
    if (!ran) report.problems.push_back(name + ": the check itself failed (see the log)");
  }
  return report;
}

}  // namespace vm
