/*
 * Builds one message in a fixed buffer and sends it with its length in front. The write methods go
 * through append(), which checks the room before copying, and buffLen marks where the next bytes
 * go. flush() sets buffLen back before it sends, so even after a failed send the next message
 * starts at the front of the buffer.
 */
#include "leftovers/socket/SocketClient.h"

#include <cstring>
#include <stdexcept>

SocketClient::SocketClient(std::shared_ptr<vm::TcpStream> s) : socket(std::move(s)) {}

std::array<uint8_t, 2> SocketClient::bigEndian(int16_t val) {
  // Shifting an unsigned copy gives the same bytes whatever the machine's own byte order: 1001
  // (0x03E9) becomes 03, E9.
  auto u = static_cast<uint16_t>(val);
  return {static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

std::array<uint8_t, 4> SocketClient::bigEndian(int32_t val) {
  auto u = static_cast<uint32_t>(val);
  return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

void SocketClient::needRoom(size_t bytes) const {
  size_t used = static_cast<size_t>(buffLen);
  // Subtracting from the limit cannot wrap while buffLen is within the buffer, whereas adding a
  // huge size to it could.
  if (bytes > kBuffSize - used)
    throw std::length_error("socket message too long: " + std::to_string(used) + " + " +
                            std::to_string(bytes) + " bytes do not fit in " +
                            std::to_string(kBuffSize));
}

void SocketClient::append(const uint8_t* data, size_t size) {
  needRoom(size);
  // An empty vector may hand over a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size) std::memcpy(buff.data() + buffLen, data, size);
  buffLen += static_cast<int32_t>(size);
}

void SocketClient::writeShort(int16_t val) {
  auto b = bigEndian(val);
  append(b.data(), b.size());
}

void SocketClient::writeInt(int32_t val) {
  auto b = bigEndian(val);
  append(b.data(), b.size());
}

// After an 8-byte head, a string of 2036 bytes just fits: 8 + 4 + 2036 = 2048.
void SocketClient::writeString(const std::string& val) {
  // Count and bytes go in together or not at all.
  needRoom(4 + val.size());
  writeInt(static_cast<int32_t>(val.size()));
  append(reinterpret_cast<const uint8_t*>(val.data()), val.size());
}

void SocketClient::writeBytes(const std::vector<uint8_t>& bytes) {
  append(bytes.data(), bytes.size());
}

void SocketClient::flush() {
  std::array<uint8_t, 4 + kBuffSize> frame{};
  // The length leaves out its own 4 bytes: a 52-byte payload goes out as 56 bytes.
  auto len = bigEndian(buffLen);
  std::memcpy(frame.data(), len.data(), len.size());
  std::memcpy(frame.data() + 4, buff.data(), static_cast<size_t>(buffLen));
  size_t size = static_cast<size_t>(buffLen) + 4;
  buffLen = 0;
  std::string error;
  if (!socket || !socket->sendAll(frame.data(), size, &error, sendTimeoutMs, cancel))
    throw std::runtime_error("socket send failed: " + (socket ? error : "no connection"));
}
