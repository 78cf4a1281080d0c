// The form-resource class registry as programs and tools use it: a class's
// meta-object by its Qt name, and components made by name.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"

namespace {

using namespace zyr;

TEST(FormResourceRegistry, FindsTheClassOfARegisteredName) {
  EXPECT_EQ(FindComponentClass("zyr::TForm"), &TForm::staticMetaObject);
  for (const char *unknown : {"", "TForm", "zyr::TNoSuchThing", "zyr::TCustomForm"})
    EXPECT_EQ(FindComponentClass(unknown), nullptr) << unknown;
}

TEST(FormResourceRegistry, CreatesARegisteredClassWithTheOwnerGiven) {
  TForm owner(nullptr);
  TComponent *made = CreateComponent("zyr::TForm", &owner);
  ASSERT_NE(dynamic_cast<TForm *>(made), nullptr);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  std::unique_ptr<TComponent> free(CreateComponent("zyr::TForm", nullptr));
  EXPECT_EQ(free->Owner(), nullptr);
}

TEST(FormResourceRegistry, CreatingAnUnknownClassRaisesTheFormResourceError) {
  try {
    CreateComponent("zyr::TNoSuchThing", nullptr);
    FAIL() << "no exception";
  } catch (const EFormResourceError &e) {
    EXPECT_NE(std::string(e.what()).find("\"zyr::TNoSuchThing\""), std::string::npos) << e.what();
  }
}

} // namespace
