// What a game adds to the engine at start-up: settings with defaults and checks, and
// component names that share one class (the rows of a level family's table).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "velmora/Component.h"
#include "velmora/Settings.h"
#include "velmora/TypeRegistry.h"

namespace {

TEST(SettingsDefinition, DefaultsSurviveResetAndTheEnvironmentWins) {
  vm::Settings& s = vm::Settings::instance();
  // The check returns an empty string for an accepted value and otherwise the message to show.
  vm::Settings::define({"test-colour", "red",
                        [](const std::string& v) {
                          return v == "red" || v == "blue" ? std::string() : "not a colour";
                        },
                        "", ""});
  EXPECT_EQ(s.get("test-colour"), "red");
  s.set("test-colour", "blue");
  s.reset();
  EXPECT_EQ(s.get("test-colour"), "red") << "reset restores a defined default";
  EXPECT_EQ(vm::Settings::check("test-colour", "green"), "not a colour");
  EXPECT_EQ(vm::Settings::check("test-colour", "blue"), "");

  // The variable's name is the key in capitals, with the prefix VELMORA_ and underscores for
  // hyphens. It is set after define(), so reset() has to read the environment anew.
  setenv("VELMORA_TEST_COLOUR", "blue", 1);
  s.reset();
  EXPECT_EQ(s.get("test-colour"), "blue");
  // Removed before the last reset, so that the default returns and no later test in this process
  // sees the variable.
  unsetenv("VELMORA_TEST_COLOUR");
  s.reset();
  EXPECT_EQ(s.get("test-colour"), "red");
  // The engine's own keys are there without any game.
  EXPECT_NE(vm::Settings::definition("resource-dir"), nullptr);
  EXPECT_EQ(vm::Settings::check("data-dir", ""), "data-dir must not be empty");
}

// Has no default constructor, so an instance can only come from a factory that supplies the value.
class SharedRow : public vm::Component {
 public:
  explicit SharedRow(int value) : value(value) {}
  int value;
  int shown = 0;
};

TEST(SharedClassRegistration, EachNameMakesItsOwnRowAndKnowsItsName) {
  for (int row : {1, 2}) {
    std::string name = "TestSharedRow" + std::to_string(row);
    // Both lambdas capture `row` by value, because the factory runs after the loop has ended. Row
    // 1 gives value 10 and row 2 gives 20, and only row 2 registers the field "shown".
    vm::TypeRegistry::addShared<SharedRow>(
        name, [row] { return std::make_shared<SharedRow>(row * 10); },
        [row](vm::TypeBuilder<SharedRow>& t) {
          if (row == 2) t.field("shown", &SharedRow::shown);
        });
  }
  auto one = std::dynamic_pointer_cast<SharedRow>(vm::TypeRegistry::create("TestSharedRow1"));
  auto two = std::dynamic_pointer_cast<SharedRow>(vm::TypeRegistry::create("TestSharedRow2"));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->value, 10);
  EXPECT_EQ(two->value, 20);
  // Both objects have the same C++ class, so the name must come from the registration that created
  // each one.
  EXPECT_EQ(one->typeName(), "TestSharedRow1");
  EXPECT_EQ(two->typeName(), "TestSharedRow2");
  EXPECT_EQ(vm::TypeRegistry::find("TestSharedRow1")->field("shown"), nullptr);
  EXPECT_NE(vm::TypeRegistry::find("TestSharedRow2")->field("shown"), nullptr);
  EXPECT_EQ(vm::TypeRegistry::of<SharedRow>(), nullptr) << "no name speaks for a shared class";
}

}  // namespace
