#include "PngWriter.h"

#include <zlib.h>
#ifdef VELMORA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
    if constexpr (std::endian::native == std::endian::little) {
      // 0xAARRGGBB becomes the word 0xAABBGGRR, whose bytes are R, G, B, A: one byte swap
      // turned by 8, which the compiler runs many pixels at a time.
      p = __builtin_bswap32(p);
      p = (p >> 8) | (p << 24);
      std::memcpy(d, &p, 4);
    } else {
      d[0] = static_cast<uint8_t>(p >> 16);
      d[1] = static_cast<uint8_t>(p >> 8);
      d[2] = static_cast<uint8_t>(p);
      d[3] = static_cast<uint8_t>(p >> 24);
    }
  }
}

// Buffers kept from one screenshot to the next: fresh multi-megabyte ones cost their zero fill
// and page faults every time, more than the packing itself.
struct Scratch {
  std::vector<uint8_t> rows, packed;
#ifdef VELMORA_HAVE_LIBDEFLATE
  libdeflate_compressor* compressor = nullptr;
  ~Scratch() {
    if (compressor) libdeflate_free_compressor(compressor);
  }
#endif
  static uint8_t* room(std::vector<uint8_t>& buffer, size_t size) {
    if (buffer.size() < size) buffer.resize(size);
    return buffer.data();
  }
};

Scratch& scratch() {
  thread_local Scratch kept;
  return kept;
}

#ifdef VELMORA_HAVE_LIBDEFLATE
// libdeflate (already in the process through the image library) packs a frame in about half
// zlib's time at its fastest level, and smaller. Returns the packed size (0 on failure).
size_t deflateRows(const uint8_t* pixels, int w, int h, int pitch, PngWriter::Layout layout,
                   const uint8_t*& packed, std::string& why) {
  Scratch& k = scratch();
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  const size_t total = rowBytes * static_cast<size_t>(h);
  uint8_t* rows = Scratch::room(k.rows, total);
  for (int y = 0; y < h; ++y)
    packRow(pixels + static_cast<ptrdiff_t>(y) * pitch, w, layout, rows + rowBytes * y);
  if (!k.compressor) k.compressor = libdeflate_alloc_compressor(1);
  if (!k.compressor) {
    why = "libdeflate not initialised";
    return 0;
  }
  size_t bound = libdeflate_zlib_compress_bound(k.compressor, total);
  uint8_t* out = Scratch::room(k.packed, bound);
  size_t n = libdeflate_zlib_compress(k.compressor, rows, total, out, bound);
  if (n == 0) why = "libdeflate failed";
  packed = out;
  return n;
}
#else
size_t deflateRows(const uint8_t* pixels, int w, int h, int pitch, PngWriter::Layout layout,
                   const uint8_t*& packed, std::string& why) {
  Scratch& k = scratch();
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  z_stream z{};
  if (deflateInit(&z, 1) != Z_OK) {
    why = "zlib not initialised";
    return 0;
  }
  uLong bound = deflateBound(&z, static_cast<uLong>(rowBytes * h));
  uint8_t* out = Scratch::room(k.packed, bound);
  uint8_t* row = Scratch::room(k.rows, rowBytes);
  z.next_out = out;
  z.avail_out = static_cast<uInt>(bound);
  int rc = Z_OK;
  for (int y = 0; y < h && rc == Z_OK; ++y) {
    packRow(pixels + static_cast<ptrdiff_t>(y) * pitch, w, layout, row);
    z.next_in = row;
    z.avail_in = static_cast<uInt>(rowBytes);
    rc = deflate(&z, y + 1 == h ? Z_FINISH : Z_NO_FLUSH);
  }
  size_t n = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    why = "zlib failed (" + std::to_string(rc) + ")";
    return 0;
  }
  packed = out;
  return n;
}
#endif

}  // namespace

std::vector<uint8_t> PngWriter::encode(const uint8_t* pixels, int w, int h, int pitch,
                                       Layout layout, std::string& why) {
  if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || pitch < w * 4) {
    why = "bad picture size " + std::to_string(w) + "x" + std::to_string(h);
    return {};
  }
  const uint8_t* idat = nullptr;
  size_t packed = deflateRows(pixels, w, h, pitch, layout, idat, why);
  if (packed == 0) return {};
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
  chunk(out, "IDAT", idat, packed);
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool PngWriter::write(const std::string& path, const uint8_t* pixels, int w, int h, int pitch,
                      Layout layout, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  return writeAndClose(file, path, pixels, w, h, pitch, layout, why);
}

bool PngWriter::writeAndClose(std::FILE* file, const std::string& path, const uint8_t* pixels,
                              int w, int h, int pitch, Layout layout, std::string& why) {
  std::vector<uint8_t> png = encode(pixels, w, h, pitch, layout, why);
  bool ok = !png.empty() && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (!png.empty() && !ok) why = std::string("write failed: ") + std::strerror(errno);
  ok = std::fclose(file) == 0 && ok;
  if (ok) return true;
  if (why.empty()) why = "write failed";
  // A half-written picture goes; a device or other special file named as the path stays.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  return false;
}

}  // namespace vm
