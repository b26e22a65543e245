/*
 * Keeps one list of listeners per event name and calls them in turn on the posting thread.
 * addListener and removeListener edit a list and post walks it, with mutex_ held just around each
 * access to the map so that handlers run unlocked. Listener equality decides which entry a removal
 * hits, so whatever makes up an identity must be the same at both calls.
 */
#include "core/EventBus.h"

#include <algorithm>

EventBus::Listener::Listener(const void* owner, std::string handlerName, Fn fn)
    : kind_(Kind::Named),
      owner_(owner),
      handlerName_(std::move(handlerName)),
      fn_(std::make_shared<const Fn>(std::move(fn))) {}

EventBus::Listener::Listener(Fn fn)
    : kind_(Kind::Anonymous), fn_(std::make_shared<const Fn>(std::move(fn))) {}

void EventBus::Listener::operator()(const EventMsg& msg) const {
  if (watchesOwner_) {
    auto owner = liveness_.lock();
    if (!owner || !owner->alive()) return;
  }
  // Calling an empty std::function throws std::bad_function_call, so a listener built without a
  // callable does nothing instead.
  if (fn_ && *fn_) (*fn_)(msg);
}

// The first three kinds compare their own identity data because std::function has no equality; a
// nameless listener falls back on the address of its shared callable.
bool EventBus::Listener::operator==(const Listener& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::Member:
      return owner_ == other.owner_ && handlerType_ == other.handlerType_ &&
             handlerBytes_ == other.handlerBytes_;
    case Kind::Function:
      return function_ == other.function_;
    case Kind::Named:
      return owner_ == other.owner_ && handlerName_ == other.handlerName_;
    case Kind::Anonymous:
      return fn_ == other.fn_;
  }
  return false;
}

EventBus& EventBus::Instance() {
  // Never destroyed: listeners may still post from static destructors or late threads.
  static EventBus* bus = new EventBus();
  return *bus;
}

void EventBus::post(const BaseEvent& e) {
  std::vector<std::shared_ptr<const Listener>>* list = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto it = registerMap.find(e.type);
    if (it == registerMap.end()) return;
    list = &it->second;
  }
  // Walk by index and re-read the length each step: additions during the post are seen,
  // removals shift later entries down. The entry is copied out so a listener may change
  // the list while it runs.
  for (size_t i = 0;; ++i) {
    std::shared_ptr<const Listener> current;
    {
      std::lock_guard lock(mutex_);
      if (i >= list->size()) break;
      // With [A, B, C], A removing itself at i = 0 leaves [B, C]; at i = 1 C runs, and B misses
      // this post.
      current = (*list)[i];
    }
    (*current)(e.msg);
  }
}

void EventBus::addListener(const std::string& type, Listener listener) {
  std::lock_guard lock(mutex_);
  registerMap[type].push_back(std::make_shared<const Listener>(std::move(listener)));
}

void EventBus::removeListener(const std::string& type, const Listener& listener) {
  std::lock_guard lock(mutex_);
  auto it = registerMap.find(type);
  if (it == registerMap.end()) return;
  auto& list = it->second;
  auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return *entry == listener; });
  // The list stays in the map even when its last entry goes, since a post in progress may still
  // hold its address.
  if (found != list.end()) list.erase(found);
}

size_t EventBus::listenerCount(const std::string& type) const {
  std::lock_guard lock(mutex_);
  auto it = registerMap.find(type);
  return it == registerMap.end() ? 0 : it->second.size();
}

bool EventBus::hasList(const std::string& type) const {
  std::lock_guard lock(mutex_);
  return registerMap.count(type) != 0;
}

void EventBus::ResetForTests() {
  EventBus& bus = Instance();
  std::lock_guard lock(bus.mutex_);
  // Destroys the vectors whose address a running post would still be using.
  bus.registerMap.clear();
}
