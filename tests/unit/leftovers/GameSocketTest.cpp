// The TCP login client: big-endian framing of at most 2048 bytes, the message head, the login
// message as a server on the loopback interface receives it, and connections that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

#include "leftovers/socket/GameSocket.h"
#include "leftovers/socket/SocketClient.h"
#include "unit/leftovers/LoopbackServer.h"
#include "unit/leftovers/StalledPeer.h"
#include "velmora/Log.h"
#include "velmora/TcpStream.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

// Resets the GameSocket singleton before and after each test, so no connection, setting or queued
// work passes from one test to the next. Log lines are collected under a mutex because the
// socket's work runs on another thread.
class GameSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSocket::ResetForTests();
    logId = vm::Log::subscribe([this](const std::string& text, const std::string&, vm::LogKind) {
      std::lock_guard lock(logMutex);
      logs.push_back(text);
    });
  }
  void TearDown() override {
    // Unsubscribing comes first: the subscriber captures this fixture, and what the reset logs no
    // longer needs to reach it.
    vm::Log::unsubscribe(logId);
    GameSocket::ResetForTests();
  }
  // Hands out a copy made under the lock, so a matcher never walks the vector while the worker
  // appends to it.
  std::vector<std::string> logged() {
    std::lock_guard lock(logMutex);
    return logs;
  }
  /// A framer connected to `server`.
  std::shared_ptr<SocketClient> framerTo(LoopbackServer& server) {
    // The get() waits for the attempt to end, so client() is read after the connection is in
    // place. The check does not stop the test; callers therefore assert on the returned pointer
    // themselves.
    EXPECT_TRUE(GameSocket::Instance().connect("127.0.0.1", server.port()).get());
    return GameSocket::Instance().client();
  }

  int logId = 0;
  std::mutex logMutex;
  std::vector<std::string> logs;
};

TEST_F(GameSocketTest, AOneCharacterLoginIsOneFrameOf43Bytes) {
  LoopbackServer server;
  ASSERT_TRUE(framerTo(server));
  ASSERT_TRUE(GameSocket::Instance().login("a", "b").get());
  GameSocket::ResetForTests();  // closes: the server has everything
  // Blocks until the client has closed, which is why the reset comes first. The result is taken
  // out of a future, so it can be asked for only once per server.
  Bytes got = server.received();
  std::string json = R"({"username":"a","password":"b"})";
  // The payload is 8 bytes of head, 4 bytes of text length and 31 bytes of text: 43, or 0x2B. The
  // leading length does not count itself.
  Bytes want = {0x00, 0x00, 0x00, 0x2B,                          // 43 payload bytes
                0x03, 0xE9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // head: 1001, user 0, 0
                0x00, 0x00, 0x00, 0x1F};                         // 31 bytes of text
  want.insert(want.end(), json.begin(), json.end());
  EXPECT_EQ(got, want);
}

TEST_F(GameSocketTest, AnEmptyFlushSendsFourZeroBytes) {
  LoopbackServer server;
  auto framer = framerTo(server);
  ASSERT_TRUE(framer);
  framer->flush();
  GameSocket::ResetForTests();
  EXPECT_THAT(server.received(), ElementsAre(0, 0, 0, 0));
}

TEST_F(GameSocketTest, IntegersAreWrittenBigEndian) {
  LoopbackServer server;
  auto framer = framerTo(server);
  ASSERT_TRUE(framer);
  // In two's complement -2 is 0xFFFE. The string's length prefix counts UTF-8 bytes, not
  // characters, so "é" is announced as 2.
  framer->writeShort(-2);
  framer->writeInt(0x01020304);
  framer->writeString("é");
  framer->writeBytes({0xAB});
  // buffLen counts the payload alone, here 13; the four length bytes are added by the flush, which
  // also empties the buffer.
  EXPECT_EQ(framer->buffLen, 2 + 4 + 4 + 2 + 1);
  framer->flush();
  EXPECT_EQ(framer->buffLen, 0);
  GameSocket::ResetForTests();
  EXPECT_EQ(server.received(),
            (Bytes{0, 0, 0, 13, 0xFF, 0xFE, 1, 2, 3, 4, 0, 0, 0, 2, 0xC3, 0xA9, 0xAB}));
}

TEST_F(GameSocketTest, AWritePastTheBufferFailsAndKeepsWhatWasThere) {
  LoopbackServer server;
  auto framer = framerTo(server);
  ASSERT_TRUE(framer);
  framer->writeBytes(Bytes(2040, 0x11));
  framer->writeInt(7);                                             // 2044: still fits
  // The string needs 4 length bytes and 6 characters, and 2044 + 10 is over 2048. A refused write
  // must leave nothing, not even its length prefix: four stray bytes would already fill the
  // buffer.
  EXPECT_THROW(framer->writeString("abcdef"), std::length_error);  // 10 more do not
  EXPECT_THROW(framer->writeBytes(Bytes(5, 0x22)), std::length_error);
  EXPECT_EQ(framer->buffLen, 2044);
  framer->writeInt(9);  // exactly full
  EXPECT_THROW(framer->writeShort(1), std::length_error);
  framer->flush();
  GameSocket::ResetForTests();
  Bytes got = server.received();
  ASSERT_EQ(got.size(), 4u + 2048u);
  EXPECT_THAT(Bytes(got.begin(), got.begin() + 4), ElementsAre(0, 0, 0x08, 0x00));
  // The 7 and the 9 lie side by side, so neither refused write left bytes between them.
  EXPECT_THAT(Bytes(got.end() - 8, got.end()), ElementsAre(0, 0, 0, 7, 0, 0, 0, 9));
}

TEST_F(GameSocketTest, ALoginTooLongForTheBufferIsNotSentAndLeavesNothingBehind) {
  LoopbackServer server;
  ASSERT_TRUE(framerTo(server));
  // The overflow ends as a false result on the future instead of an exception for the caller.
  EXPECT_FALSE(GameSocket::Instance().login(std::string(3000, 'x'), "p").get());
  // Anything left of the refused login would go out in front of the next one. The server's 47
  // bytes, 4 of length and 43 of payload, show that only the second login was sent.
  EXPECT_EQ(GameSocket::Instance().client()->buffLen, 0);
  ASSERT_TRUE(GameSocket::Instance().login("a", "b").get());
  GameSocket::ResetForTests();
  EXPECT_EQ(server.received().size(), 4u + 43u);
  EXPECT_THAT(logged(), testing::Contains(HasSubstr("login not sent")));
}

TEST_F(GameSocketTest, TheHeadCarriesIdUserAndRandomShort) {
  EXPECT_THAT(GameSocket::Instance().getHeadBuffer(1001, 0),
              ElementsAre(0x03, 0xE9, 0, 0, 0, 0, 0, 0));
  // A negative id keeps its two's complement bytes, and the user follows with its highest byte
  // first. The last two bytes are zero in both cases.
  EXPECT_THAT(GameSocket::Instance().getHeadBuffer(-1, 0x7A0B0C0D),
              ElementsAre(0xFF, 0xFF, 0x7A, 0x0B, 0x0C, 0x0D, 0, 0));
}

TEST_F(GameSocketTest, TheLoginTextIsCompactJsonInKeyOrder) {
  EXPECT_EQ(GameSocket::loginText("张三", "p\"w"), R"({"username":"张三","password":"p\"w"})");
  // Bytes that are not UTF-8 cannot stop the login.
  EXPECT_EQ(GameSocket::loginText("\xFF", ""), "{\"username\":\"\xEF\xBF\xBD\",\"password\":\"\"}");
}

TEST_F(GameSocketTest, ASendToAPeerThatNeverReadsEndsAtItsTimeOrWhenCancelled) {
  StalledPeer peer;
  std::string error;
  auto stream = vm::TcpStream::connect("127.0.0.1", peer.port(), 5000, &error);
  ASSERT_TRUE(stream) << error;
  // 64 MiB is far more than the buffers between the two sockets take, so the send has to wait for
  // a peer that never reads.
  std::vector<uint8_t> lots(size_t{64} << 20, 0x5A);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(stream->sendAll(lots.data(), lots.size(), &error, 300));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_THAT(error, HasSubstr("took nothing for 300 ms"));
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_LT(took, std::chrono::seconds(20));

  std::atomic<bool> cancel = false;
  // The task uses cancel, error and lots by reference. All are declared before the future, whose
  // destructor waits for the task, so they outlive it even if the assertion below ends the test
  // early.
  auto sending = std::async(std::launch::async, [&] {
    return stream->sendAll(lots.data(), lots.size(), &error, 600000, &cancel);
  });
  // The time limit is ten minutes, so an end within 20 seconds can only come from the flag,
  // whether it is set before or during the send.
  cancel = true;
  ASSERT_EQ(sending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_FALSE(sending.get());
  EXPECT_THAT(error, HasSubstr("cancelled"));
}

TEST_F(GameSocketTest, ShutdownEndsAStuckLoginAndDropsQueuedWorkWithinASecond) {
  StalledPeer peer;
  GameSocket& socket = GameSocket::Instance();
  socket.sendTimeoutMs = 600000;  // only the shutdown can end the stuck send
  ASSERT_TRUE(socket.connect("127.0.0.1", peer.port()).get());
  // Logins of nearly a full buffer each until one of them waits for the peer.
  std::vector<std::shared_future<bool>> logins;
  // A frame here is 1946 bytes: 4 of length, 12 of head fields and 1930 of text. A batch is thus
  // about 0.5 MB, and all 64 come to about 32 MB.
  for (int batch = 0; batch < 64; ++batch) {
    for (int i = 0; i < 256; ++i) logins.push_back(socket.login(std::string(1900, 'u'), "p"));
    // The last login stands for its batch: if it is not done after a second, one at or before it
    // is taken to be stuck.
    if (logins.back().wait_for(std::chrono::seconds(1)) != std::future_status::ready) break;
  }
  ASSERT_NE(logins.back().wait_for(std::chrono::milliseconds(0)), std::future_status::ready)
      << "the peer's buffers never filled";
  std::vector<std::shared_future<bool>> connects;
  // The peer's backlog would complete these connections if they ran, so a false result below shows
  // that they were dropped from the queue.
  for (int i = 0; i < 10; ++i) connects.push_back(socket.connect("127.0.0.1", peer.port()));

  auto start = std::chrono::steady_clock::now();
  socket.shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  for (auto& f : connects) EXPECT_FALSE(f.get()) << "dropped, not run";
  EXPECT_FALSE(logins.back().get());
  EXPECT_FALSE(socket.login("a", "b").get()) << "no work after the shutdown";
}

struct BadServer {
  std::string ip;
  int port;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadServer's namespace;
// failures then name the server as ip:port.
void PrintTo(const BadServer& s, std::ostream* os) { *os << s.ip << ":" << s.port; }

class GameSocketConnectTest : public GameSocketTest,
                              public ::testing::WithParamInterface<BadServer> {};

TEST_P(GameSocketConnectTest, AFailedConnectLogsAndKeepsTheEarlierConnection) {
  LoopbackServer server;
  auto earlier = framerTo(server);
  ASSERT_TRUE(earlier);
  // Shortened only after the good connection is made, so it limits just the attempt that has to
  // fail.
  GameSocket::Instance().connectTimeoutMs = 300;
  EXPECT_FALSE(GameSocket::Instance().connect(GetParam().ip, GetParam().port).get());
  // The very same framer must still be there: a failed attempt may not replace or clear it.
  EXPECT_EQ(GameSocket::Instance().client(), earlier);
  EXPECT_THAT(logged(), testing::Contains(HasSubstr("IP端口号错误或者服务器未开启")));
}

// The rows cover a refused connection, an octet above 255, a host name, an IPv6 address and ports
// outside 1 to 65535. All must end in the same log line.
INSTANTIATE_TEST_SUITE_P(Servers, GameSocketConnectTest,
                         ::testing::Values(BadServer{"127.0.0.1", 9},  // nobody listens
                                           BadServer{"999.1.1.1", 80}, BadServer{"localhost", 80},
                                           BadServer{"::1", 80}, BadServer{"127.0.0.1", 0},
                                           BadServer{"127.0.0.1", 70000}));

TEST_F(GameSocketTest, ConnectingDoesNotHoldUpTheCaller) {
  GameSocket::Instance().connectTimeoutMs = 500;
  auto start = std::chrono::steady_clock::now();
  // An address that never answers (TEST-NET-1): the wait runs on the worker.
  std::shared_future<bool> done = GameSocket::Instance().connect("192.0.2.1", 80);
  // 100 ms is well below the 500 ms timeout, so a connect that waited on the calling thread would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(done.get());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3))
      << "the timeout holds";
}

TEST_F(GameSocketTest, ALoginWithoutAConnectionOrOnAClosedOneFails) {
  EXPECT_FALSE(GameSocket::Instance().login("a", "b").get());
  EXPECT_THAT(logged(), testing::Contains(HasSubstr("login without a connection")));
  LoopbackServer server;
  auto framer = framerTo(server);
  ASSERT_TRUE(framer);
  // Closes the stream underneath while the framer stays in place. The login then gets past the
  // check for a connection and fails at the send, hence the different log line.
  framer->socket->close();
  EXPECT_FALSE(GameSocket::Instance().login("a", "b").get());
  EXPECT_THAT(logged(), testing::Contains(HasSubstr("socket send failed")));
}

}  // namespace
}  // namespace vmtest
