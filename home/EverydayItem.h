#pragma once
#include <cstdint>

#include "velmora/Component.h"
#include "velmora/Node.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// One day of the sign-in week: its number, its reward and the tick of a collected day. The
/// template gives it the children "day", "gou" and "Text".
class EverydayItem : public vm::Component {
 public:
  /// Child "day": "第" + day + "天".
  vm::Ref<vm::Text> txt_day;
  /// Child "gou": the tick, shown once the day is collected.
  vm::Ref<vm::Node> gou;
  /// Child "Text": the reward in short form.
  vm::Ref<vm::Text> txt_val;

  /// Finds the three children.
  void awake() override;
  /// Shows day `index` with `reward`, ticked when `linqu`.
  void initData(int64_t index, int64_t reward, bool linqu);

  /// The day's label.
  static std::string dayLabel(int64_t index);
};
