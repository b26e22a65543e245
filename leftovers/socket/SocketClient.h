#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "velmora/TcpStream.h"

/// Frames outgoing messages on a connected TCP stream: the write operations assemble a payload
/// of at most 2048 bytes (integers big-endian), flush sends it behind its 4-byte length.
/// Not locked: one thread assembles one message at a time.
class SocketClient {
 public:
  /// Room for the payload, in bytes.
  static constexpr size_t kBuffSize = 2048;

  /// The connected stream.
  std::shared_ptr<vm::TcpStream> socket;
  /// The payload being assembled.
  std::array<uint8_t, kBuffSize> buff{};
  /// Bytes assembled so far.
  int32_t buffLen = 0;
  /// How long flush may wait for a peer that does not read.
  int sendTimeoutMs = vm::TcpStream::kSendTimeoutMs;
  /// Set by the owner to end a waiting flush at once (may be null).
  const std::atomic<bool>* cancel = nullptr;

  explicit SocketClient(std::shared_ptr<vm::TcpStream> socket);

  /// Appends 2 bytes, big-endian. The writes throw std::length_error when the value does not
  /// fit, leaving the buffer as it was.
  void writeShort(int16_t val);
  /// Appends 4 bytes, big-endian.
  void writeInt(int32_t val);
  /// Appends the UTF-8 byte count (as writeInt), then the bytes.
  void writeString(const std::string& val);
  /// Appends the bytes as they are.
  void writeBytes(const std::vector<uint8_t>& bytes);
  /// Sends the big-endian buffLen and the payload in one frame; buffLen goes back to 0. Throws
  /// std::runtime_error when the stream cannot send (closed, the peer went away or took
  /// nothing for sendTimeoutMs, or cancelled).
  void flush();

  /// The bytes of `val`, big-endian.
  static std::array<uint8_t, 2> bigEndian(int16_t val);
  static std::array<uint8_t, 4> bigEndian(int32_t val);

 private:
  void needRoom(size_t bytes) const;
  void append(const uint8_t* data, size_t size);
};
