#include "PngWriter.h"

#include <zlib.h>
#ifdef VELMORA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <cstdio>
#include <cstring>

namespace vm {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void append(std::vector<uint8_t>& out, const void* data, size_t size) {
  size_t at = out.size();
  out.resize(at + size);
  if (size) std::memcpy(out.data() + at, data, size);
}

// Appends one chunk: length, type, data, CRC of type and data.
void chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  size_t start = out.size();
  append(out, type, 4);
  append(out, data, size);
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

// One row as the file stores it: the filter byte (0, none) and the pixels as R, G, B, A.
void packRow(const uint8_t* src, int w, PngWriter::Layout layout, uint8_t* row) {
  row[0] = 0;
  uint8_t* d = row + 1;
  if (layout == PngWriter::Layout::Rgba) {
    std::memcpy(d, src, static_cast<size_t>(w) * 4);
    return;
  }
  for (int x = 0; x < w; ++x, src += 4, d += 4) {
    uint32_t p;
    std::memcpy(&p, src, 4);
    d[0] = static_cast<uint8_t>(p >> 16);
    d[1] = static_cast<uint8_t>(p >> 8);
    d[2] = static_cast<uint8_t>(p);
    d[3] = static_cast<uint8_t>(p >> 24);
  }
}

#ifdef VELMORA_HAVE_LIBDEFLATE
// libdeflate (already in the process through the image library) packs a frame in about half
// zlib's time at its fastest level, and smaller.
std::vector<uint8_t> deflateRows(const uint8_t* pixels, int w, int h, int pitch,
                                 PngWriter::Layout layout, std::string& why) {
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    packRow(pixels + static_cast<ptrdiff_t>(y) * pitch, w, layout, rows.data() + rowBytes * y);
  libdeflate_compressor* c = libdeflate_alloc_compressor(1);
  if (!c) {
    why = "libdeflate not initialised";
    return {};
  }
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(c, rows.size()));
  size_t n = libdeflate_zlib_compress(c, rows.data(), rows.size(), packed.data(), packed.size());
  libdeflate_free_compressor(c);
  if (n == 0) why = "libdeflate failed";
  packed.resize(n);
  return packed;
}
#else
std::vector<uint8_t> deflateRows(const uint8_t* pixels, int w, int h, int pitch,
                                 PngWriter::Layout layout, std::string& why) {
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  z_stream z{};
  if (deflateInit(&z, 1) != Z_OK) {
    why = "zlib not initialised";
    return {};
  }
  std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(rowBytes * h)));
  std::vector<uint8_t> row(rowBytes);
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  int rc = Z_OK;
  for (int y = 0; y < h && rc == Z_OK; ++y) {
    packRow(pixels + static_cast<ptrdiff_t>(y) * pitch, w, layout, row.data());
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(rowBytes);
    rc = deflate(&z, y + 1 == h ? Z_FINISH : Z_NO_FLUSH);
  }
  packed.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    why = "zlib failed (" + std::to_string(rc) + ")";
    return {};
  }
  return packed;
}
#endif

}  // namespace

std::vector<uint8_t> PngWriter::encode(const uint8_t* pixels, int w, int h, int pitch,
                                       Layout layout, std::string& why) {
  if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || pitch < w * 4) {
    why = "bad picture size " + std::to_string(w) + "x" + std::to_string(h);
    return {};
  }
  std::vector<uint8_t> idat = deflateRows(pixels, w, h, pitch, layout, why);
  if (idat.empty()) return {};
  size_t packed = idat.size();
  std::vector<uint8_t> out;
  out.reserve(packed + 64);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  append(out, kSignature, sizeof kSignature);
  std::vector<uint8_t> head;
  put32(head, static_cast<uint32_t>(w));
  put32(head, static_cast<uint32_t>(h));
  static const uint8_t kFormat[5] = {8, 6, 0, 0,
                                     0};  // 8 bits, RGBA, deflate, filters, no interlace
  append(head, kFormat, sizeof kFormat);
  chunk(out, "IHDR", head.data(), head.size());
  chunk(out, "IDAT", idat.data(), packed);
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool PngWriter::write(const std::string& path, const uint8_t* pixels, int w, int h, int pitch,
                      Layout layout, std::string& why) {
  std::vector<uint8_t> file = encode(pixels, w, h, pitch, layout, why);
  if (file.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    why = "write failed";
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace vm
