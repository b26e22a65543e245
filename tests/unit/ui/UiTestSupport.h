#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Graphic.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/PointerEvents.h"

namespace vmtest {

/// A hit target that draws nothing (the renderer is not needed to test the pointer).
class TestGraphic : public vm::Graphic {
 public:
  void draw(vm::RenderContext&) override {}
};

/// Records every pointer event it receives as "<node>:<event>" into a shared log.
class Recorder : public vm::Component,
                 public vm::IPointerDownHandler,
                 public vm::IPointerUpHandler,
                 public vm::IPointerClickHandler,
                 public vm::IBeginDragHandler,
                 public vm::IDragHandler,
                 public vm::IEndDragHandler,
                 public vm::IPointerEnterHandler,
                 public vm::IPointerExitHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void onPointerDown(vm::PointerEventData&) override { note("down"); }
  void onPointerUp(vm::PointerEventData&) override { note("up"); }
  void onPointerClick(vm::PointerEventData&) override { note("click"); }
  void onBeginDrag(vm::PointerEventData&) override { note("beginDrag"); }
  void onDrag(vm::PointerEventData& d) override {
    note("drag");
    lastDrag = d.position;
  }
  void onEndDrag(vm::PointerEventData&) override { note("endDrag"); }
  void onPointerEnter(vm::PointerEventData&) override { note("enter"); }
  void onPointerExit(vm::PointerEventData&) override { note("exit"); }
  vm::Vec2 lastDrag;

 private:
  void note(const char* what) { log_->push_back(node()->name + ":" + what); }
  std::vector<std::string>* log_;
};

/// Only a click handler: presses on it have no down handler.
class ClickOnly : public vm::Component, public vm::IPointerClickHandler {
 public:
  explicit ClickOnly(std::vector<std::string>* log) : log_(log) {}
  void onPointerClick(vm::PointerEventData&) override { log_->push_back(node()->name + ":click"); }

 private:
  std::vector<std::string>* log_;
};

/// Only a drag handler.
class DragOnly : public vm::Component, public vm::IBeginDragHandler, public vm::IDragHandler {
 public:
  explicit DragOnly(std::vector<std::string>* log) : log_(log) {}
  void onBeginDrag(vm::PointerEventData&) override { log_->push_back(node()->name + ":beginDrag"); }
  void onDrag(vm::PointerEventData&) override { log_->push_back(node()->name + ":drag"); }

 private:
  std::vector<std::string>* log_;
};

/// A fixture with a headless 750 x 1334 screen (canvas scale 1, canvas centre at 375, 667) and
/// helpers to lay out boxes and move the finger one frame at a time.
class UiFixture : public EngineFixture {
 protected:
  void SetUp() override { startEngine(750, 1334); }

  vm::Node* canvas() const { return vm::Engine::instance().canvas(); }

  /// A rect node of `size` centred `offset` from its parent's centre, with a hit target unless
  /// `graphic` is false.
  vm::Node* box(vm::Node* parent, const std::string& name, vm::Vec2 offset, vm::Vec2 size,
                bool graphic = true) {
    auto n = vm::Node::create(name, true);
    n->setSizeDelta(size);
    n->setAnchoredPosition(offset);
    if (graphic) n->addComponent<TestGraphic>();
    n->setParent(parent);
    return n.get();
  }

  /// Screen point of a canvas offset (canvas scale 1).
  static vm::Vec2 at(float x, float y) { return {375 + x, 667 + y}; }

  void press(vm::Vec2 p) {
    vm::Input::setPointer(p);
    vm::Input::setButton(true);
    frames(1);
  }
  void moveTo(vm::Vec2 p) {
    vm::Input::setPointer(p);
    frames(1);
  }
  void release() {
    vm::Input::setButton(false);
    frames(1);
  }
  void tap(vm::Vec2 p) {
    press(p);
    release();
  }

  std::vector<std::string> log;
};

}  // namespace vmtest
