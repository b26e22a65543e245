#include "core/TimeTool.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace {
constexpr int64_t kRealClock = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> gPinnedMicros{kRealClock};

std::string padded(int32_t v, bool pad) {
  std::string out;
  if (pad) out += '0';
  out += std::to_string(v);
  return out;
}
constexpr const char* kColon = "：";
}  // namespace

std::atomic<int64_t> TimeTool::s_DeltaTime{0};

int64_t TimeTool::deviceMicros() {
  int64_t pinned = gPinnedMicros.load(std::memory_order_relaxed);
  if (pinned != kRealClock) return pinned;
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t TimeTool::localOffsetSeconds(int64_t at) {
  std::time_t t = static_cast<std::time_t>(at);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

bool TimeTool::sync(int64_t serverTime) {
  // Outside the window the sums below would overflow, or every stamp would be nonsense.
  if (serverTime < kEarliestServerTime || serverTime > kLatestServerTime) return false;
  double localOffset = static_cast<double>(localOffsetSeconds(deviceMicros() / 1000000));
  int64_t clock = GetMillTimeStamp();
  // The zone term is in seconds yet added to milliseconds unscaled: on a device in the
  // server's zone it is 0, elsewhere it moves the clock by a few tens of seconds at most.
  auto zoneTerm = static_cast<int32_t>(std::trunc(localOffset - s_ServerTimeZone * 3600.0));
  s_DeltaTime.store(serverTime - clock + zoneTerm, std::memory_order_relaxed);
  return true;
}

std::string TimeTool::syncFromReply(const nlohmann::json& reply) {
  auto it = reply.is_object() ? reply.find("time") : reply.end();
  if (!reply.is_object() || it == reply.end() || !it->is_number())
    return std::string("time server reply has no numeric \"time\" (a JSON ") + reply.type_name() +
           ")";
  // Read as a double first: a huge or fractional number must not reach an integer cast.
  double ms = it->get<double>();
  bool sane = std::isfinite(ms) && ms >= static_cast<double>(kEarliestServerTime) &&
              ms <= static_cast<double>(kLatestServerTime);
  int64_t exact = it->is_number_integer() ? it->get<int64_t>() : static_cast<int64_t>(ms);
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(kLatestServerTime))
    sane = false;
  if (!sane || !sync(exact))
    return "time server reply \"time\" is outside the years 2000 to 2037; keeping the device "
           "clock";
  return {};
}

int32_t TimeTool::GetTimeStamp() {
  // nearbyint rounds half to even in the default rounding mode.
  auto seconds = static_cast<int64_t>(std::nearbyint(static_cast<double>(deviceMicros()) / 1e6));
  return static_cast<int32_t>(seconds + s_DeltaTime.load(std::memory_order_relaxed) / 1000);
}

int64_t TimeTool::GetMillTimeStamp() {
  auto millis = static_cast<int64_t>(std::nearbyint(static_cast<double>(deviceMicros()) / 1e3));
  return millis + s_DeltaTime.load(std::memory_order_relaxed);
}

int32_t TimeTool::GetTimeDate() { return GetTimeDate(GetTimeStamp()); }

int32_t TimeTool::GetTimeDate(int32_t time) {
  // Days since the epoch of the UTC calendar date (floor, so stamps before 1970 fall on their
  // own day too).
  int64_t t = time;
  int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  return static_cast<int32_t>(days * 86400 - localOffsetSeconds(0));
}

std::string TimeTool::showTimeStr(int32_t time, bool isShowSecond) {
  std::string out;
  if (time >= 3600) {
    int32_t h = time / 3600, m = time % 3600 / 60, s = time % 3600 % 60;
    out = padded(h, time <= 35999);
    out += kColon;
    out += padded(m, m <= 9);
    if (isShowSecond) {
      out += kColon;
      out += padded(s, s <= 9);
    }
    return out;
  }
  int32_t m = time / 60, s = time % 60;
  out = padded(m, time < 600);
  if (isShowSecond) {
    out += kColon;
    out += padded(s, s <= 9);
  }
  return out;
}

void TimeTool::SetDeviceClockForTests(std::optional<int64_t> microsSinceEpoch) {
  gPinnedMicros.store(microsSinceEpoch.value_or(kRealClock), std::memory_order_relaxed);
}

void TimeTool::ResetForTests() {
  s_DeltaTime.store(0, std::memory_order_relaxed);
  SetDeviceClockForTests(std::nullopt);
}
