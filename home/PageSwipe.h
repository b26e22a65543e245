#pragma once
#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/PointerEvents.h"

/// Turns a page of the level grid by a swipe: a drag that ends far enough to the left (the
/// next page) or to the right (the previous one), mostly sideways. Put on the grid's panel, it
/// gets the drags that start anywhere on it, also on a tile, which then loses its click.
/// Template form: {"type": "PageSwipe", "swipeLeft": [...], "swipeRight": [...]}
class PageSwipe : public vm::Component,
                  public vm::IBeginDragHandler,
                  public vm::IDragHandler,
                  public vm::IEndDragHandler {
 public:
  /// No arguments: a swipe to the left (show the next page).
  vm::Event swipeLeft;
  /// No arguments: a swipe to the right (show the previous page).
  vm::Event swipeRight;

  /// How far a swipe must go sideways, in layout units.
  static constexpr float kMinDistance = 90;

  void onBeginDrag(vm::PointerEventData& eventData) override;
  void onDrag(vm::PointerEventData& eventData) override;
  void onEndDrag(vm::PointerEventData& eventData) override;
};
