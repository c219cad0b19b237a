// componentAs answers as dynamic_cast does, for every class it meets, also when the target sits
// at an offset inside the object (a second base) and after it has cached the answer.
#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"

namespace {

using engine::Component;
using engine::componentAs;

class Shape : public Component {};
class Round : public Shape {};
class Listener {
 public:
  virtual ~Listener() = default;
  int heard = 0;
};
// A component whose Listener part is not at its start.
class Ear : public Component, public Listener {};
class Plain : public Component {};

TEST(ComponentCast, AgreesWithDynamicCastTwiceOverForEachClassAndTarget) {
  Round round;
  Ear ear;
  Plain plain;
  Component* all[] = {&round, &ear, &plain};
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the cached answers
    for (Component* c : all) {
      EXPECT_EQ(componentAs<Shape>(c), dynamic_cast<Shape*>(c));
      EXPECT_EQ(componentAs<Round>(c), dynamic_cast<Round*>(c));
      EXPECT_EQ(componentAs<Listener>(c), dynamic_cast<Listener*>(c));
      EXPECT_EQ(componentAs<const Ear>(static_cast<const Component*>(c)), dynamic_cast<const Ear*>(c));
    }
  }
  ASSERT_NE(componentAs<Listener>(static_cast<Component*>(&ear)), nullptr);
  EXPECT_NE(static_cast<void*>(componentAs<Listener>(static_cast<Component*>(&ear))), static_cast<void*>(&ear))
      << "the fixture puts Listener at an offset";
  EXPECT_EQ(componentAs<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
