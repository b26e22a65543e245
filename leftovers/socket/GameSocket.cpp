/*
 * Queues connects and logins as tasks for one worker thread and reports each result through a
 * future. The public calls wrap their work in run(), workerLoop() takes the tasks from the front
 * of the queue, and runTask() settles their futures. A successful connect stores the framer that a
 * login later fetches with client(), so a login may be queued right behind its connect.
 * queueMutex_ guards the queue and the stop flag, clientMutex_ guards the framer pointer, and
 * cancel_ cuts a network wait short.
 */
#include "leftovers/socket/GameSocket.h"

#include <nlohmann/json.hpp>

#include "leftovers/socket/SocketClient.h"
#include "velmora/Log.h"
#include "velmora/TcpStream.h"
#include "velmora/Worker.h"

GameSocket& GameSocket::Instance() {
  static GameSocket instance;
  return instance;
}

GameSocket::~GameSocket() { shutdown(); }

void GameSocket::shutdown() {
  std::deque<Task> dropped;
  {
    std::lock_guard lock(queueMutex_);
    // Set under the queue's lock, so the worker cannot miss the stop between testing its wait
    // condition and going to sleep.
    stopping_ = true;
    cancel_ = true;
    dropped.swap(tasks_);
  }
  queued_.notify_all();
  // Connects queued at exit would otherwise each wait for their server in turn.
  for (Task& t : dropped) t.done.set_value(false);
  if (worker_.joinable()) worker_.join();
}

std::shared_future<bool> GameSocket::run(std::function<bool()> work) {
  Task task{std::move(work), {}};
  // The future is taken now because the promise moves into the queue along with the task.
  std::shared_future<bool> done = task.done.get_future().share();
  {
    std::lock_guard lock(queueMutex_);
    if (stopping_) {
      task.done.set_value(false);
      return done;
    }
    if (vm::Worker::platformHasThreads()) {
      tasks_.push_back(std::move(task));
      // Started under the lock, so two callers arriving together cannot both start a worker.
      if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
  }
  // Without threads (the browser) the work runs here: a TCP connect is refused there at once,
  // with its reason, so nothing waits.
  if (!vm::Worker::platformHasThreads()) {
    runTask(task);
    return done;
  }
  queued_.notify_one();
  return done;
}

void GameSocket::runTask(Task& task) {
  // The worker outlives any one task: a failing one is logged and reads false.
  bool ok = false;
  try {
    ok = task.work();
  } catch (const std::exception& e) {
    // Once cancelled, a failure is the expected result of shutting down and is not logged.
    if (!cancel_) vm::Log::error(std::string("socket: ") + e.what());
  }
  task.done.set_value(ok);
}

void GameSocket::workerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(queueMutex_);
      queued_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_ || tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    runTask(task);
  }
}

std::shared_future<bool> GameSocket::connect(const std::string& ip, int port) {
  // Copied on the calling thread, so a later change of connectTimeoutMs does not touch a connect
  // already queued.
  int timeout = connectTimeoutMs;
  return run([this, ip, port, timeout] {
    std::string error;
    std::unique_ptr<vm::TcpStream> stream =
        vm::TcpStream::connect(ip, port, timeout, &error, &cancel_);
    if (!stream) {
      if (cancel_) return false;
      vm::Log::log(std::string(kConnectFailed) + " (" + ip + ":" + std::to_string(port) + ": " +
                   error + ")");
      return false;
    }
    auto framer = std::make_shared<SocketClient>(std::shared_ptr<vm::TcpStream>(std::move(stream)));
    framer->sendTimeoutMs = sendTimeoutMs;
    framer->cancel = &cancel_;
    // Taken only after the connect has finished, so client() does not wait for the network; a
    // failed connect returns earlier and leaves the old framer in place.
    std::lock_guard lock(clientMutex_);
    socketClient = std::move(framer);
    return true;
  });
}

std::shared_ptr<SocketClient> GameSocket::client() const {
  std::lock_guard lock(clientMutex_);
  return socketClient;
}

// For message id 1001, user 0 and randomShort 0 the bytes are 03 E9 00 00 00 00 00 00.
std::vector<uint8_t> GameSocket::getHeadBuffer(int16_t msgId, int32_t userId) const {
  std::vector<uint8_t> head;
  auto id = SocketClient::bigEndian(msgId);
  auto user = SocketClient::bigEndian(userId);
  auto tail = SocketClient::bigEndian(randomShort);
  head.insert(head.end(), id.begin(), id.end());
  head.insert(head.end(), user.begin(), user.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::string GameSocket::loginText(const std::string& userName, const std::string& password) {
  nlohmann::ordered_json j;
  j["username"] = userName;
  j["password"] = password;
  // The library's default handler throws on invalid UTF-8, which here would reach the caller of
  // login() directly.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::shared_future<bool> GameSocket::login(const std::string& userName,
                                           const std::string& password) {
  std::string text = loginText(userName, password);
  return run([this, text] { return sendLogin(text); });
}

bool GameSocket::sendLogin(const std::string& text) {
  std::shared_ptr<SocketClient> framer = client();
  if (!framer) {
    vm::Log::error("socket: login without a connection");
    return false;
  }
  int32_t before = framer->buffLen;
  try {
    framer->writeBytes(getHeadBuffer(kLoginId, 0));
    framer->writeString(text);
  } catch (const std::length_error& e) {
    // A message that does not fit is not sent; the half of it written so far must not
    // prefix the next one.
    framer->buffLen = before;
    vm::Log::error(std::string("socket: login not sent: ") + e.what());
    return false;
  }
  // A failed send throws from here; runTask() logs it and the future reads false.
  framer->flush();
  return true;
}

void GameSocket::ResetForTests() {
  GameSocket& s = Instance();
  {
    std::lock_guard lock(s.queueMutex_);
    s.stopping_ = false;
    s.cancel_ = false;
  }
  // The empty task runs after the work queued before it, and starts a new worker if the old one
  // was joined. The wait must come before clientMutex_ is taken, since a queued connect needs that
  // lock to finish.
  s.run([] { return true; }).wait();
  std::lock_guard lock(s.clientMutex_);
  if (s.socketClient && s.socketClient->socket) s.socketClient->socket->close();
  s.socketClient.reset();
  s.connectTimeoutMs = 5000;
  s.sendTimeoutMs = vm::TcpStream::kSendTimeoutMs;
}
