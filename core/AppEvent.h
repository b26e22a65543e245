#pragma once

/// Names of the application-level events: dialogs, ads, consent.
class AppEvent {
 public:
  /// A dialog was hidden; payload valstr = its ParamVo name.
  static constexpr const char* Dialog_close = "Dialog_close";
  /// The reward video closed; payload valstr = "close".
  static constexpr const char* AD_close = "AD_close";
  /// Declared; neither posted nor listened to.
  static constexpr const char* AD_loading = "AD_loading";
  /// A reward was verified; payload valstr = reward name (ADType), valint = amount.
  static constexpr const char* AD_jl = "AD_jl";
  /// The player accepted the privacy terms.
  static constexpr const char* ReqPermission = "ReqPermission";
};
