#pragma once
#include <memory>
#include <string>

#include "core/BaseEventVo.h"

/// The payload handed to listeners; null when the event carries none.
using EventMsg = std::shared_ptr<BaseEventVo>;

/// One posted event: its name and optional payload. Built anew for every post.
class BaseEvent {
 public:
  /// The event name.
  std::string type;
  /// The payload, or null.
  EventMsg msg;

  /// An event of `type` with an optional payload.
  explicit BaseEvent(std::string type, EventMsg msg = nullptr)
      : type(std::move(type)), msg(std::move(msg)) {}
};
