// Placeholder until the backends land; delete this file when they do.
#include "Backend.h"
namespace vm {
namespace {
class NullBackend : public Backend {
 public:
  bool open(const EngineConfig& c) override { size_ = {float(c.screenWidth), float(c.screenHeight)}; return true; }
  void pollEvents() override {}
  SDL_Renderer* renderer() override { return nullptr; }
  void present() override {}
  bool screenshot(const std::string&) override { return false; }
  Vec2 screenSize() const override { return size_; }
  bool isHeadless() const override { return true; }
  Vec2 size_;
};
}  // namespace
std::unique_ptr<Backend> createBackend(bool) { return std::make_unique<NullBackend>(); }
}  // namespace vm
