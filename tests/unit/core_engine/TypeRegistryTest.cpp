// The registry's one hard rule: a type name belongs to one class.
#include <gtest/gtest.h>

#include "unit/core_engine/TemplateFixture.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {
namespace {

class Impostor : public vm::Component {
 public:
  int extra = 0;
};

void describeImpostor(vm::TypeBuilder<Impostor>& t) { t.field("extra", &Impostor::extra); }

TEST(TypeRegistryDeathTest, ANameRegisteredTwiceStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_NE(vm::TypeRegistry::find("CoreReceiver"), nullptr);
  EXPECT_DEATH(vm::TypeRegistry::add<Impostor>("CoreReceiver", &describeImpostor),
               "component type registered twice: CoreReceiver");
  // In this process nothing was merged into the first class.
  const vm::TypeInfo* first = vm::TypeRegistry::find("CoreReceiver");
  EXPECT_EQ(first->field("extra"), nullptr);
  EXPECT_EQ(first->type, std::type_index(typeid(Receiver)));
}

TEST(TypeRegistryDeathTest, ANewNameRegistersNormally) {
  EXPECT_TRUE(vm::TypeRegistry::add<Impostor>("CoreImpostor", &describeImpostor));
  const vm::TypeInfo* info = vm::TypeRegistry::find("CoreImpostor");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->field("extra"), nullptr);
  EXPECT_NE(dynamic_cast<Impostor*>(vm::TypeRegistry::create("CoreImpostor").get()), nullptr);
}

}  // namespace
}  // namespace vmtest
