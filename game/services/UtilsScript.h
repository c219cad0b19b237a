#pragma once
// Small stateless helpers every controller leans on: a named object inside a subtree, cutting
// action texts, swapping a picture or a tint, shuffling tables, and the clips an animator plays.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Random.h"

namespace engine {
class Animator;
class GameObject;
struct AnimationClip;
}  // namespace engine

namespace game {

class UtilsScript {
 public:
  // `pgo` itself when its name is `ObjName`, else the first object of that name in its subtree,
  // inactive ones included, depth first in pre-order; null when none. `ObjName` is a plain
  // name, never a path. `pgo` must exist.
  static engine::GameObject* findChildObject(engine::GameObject* pgo, const std::string& ObjName);

  // Cuts `msg` at every character of `identifier`; empty pieces stay, so "a//b" gives
  // "a", "", "b" and "" gives one empty piece.
  static std::vector<std::string> getSplit(const std::string& msg, const std::string& identifier);

  // The picture of the world sprite on `srcObject` becomes the sprite at resource path `path`
  // ("MainGame/sugar/sugar1"); a path without a picture leaves it with none. An object without
  // a world sprite is left alone.
  static void ChangeImage(engine::GameObject* srcObject, const std::string& path);
  // The same for the interface image on `srcObject`.
  static void ChangeImage2(engine::GameObject* srcObject, const std::string& path);
  // Tints the world sprite on `srcObject` with `color` as given (channels above 1 show as 1).
  static void ChangeColor(engine::GameObject* srcObject, engine::Color color);

  // n swaps for n elements, each between two indexes drawn one after the other from the
  // game's random source: n random transpositions (not a Fisher-Yates shuffle), so a seeded
  // run deals the same tables again. Returns the same container.
  template <class T>
  static std::vector<T>& ShuffleList(engine::Random& random, std::vector<T>& list);
  template <class T, size_t N>
  static std::array<T, N>& ShuffleArray(engine::Random& random, std::array<T, N>& array);


  // The clips the present states of `anim`'s layers are playing, layer by layer (empty when
  // nothing plays).
  static std::vector<const engine::AnimationClip*> GetAnimationList(const engine::Animator& anim);
  // The first of those clips named `strName`; null when no playing clip has that name.
  static const engine::AnimationClip* GetAnimation(const engine::Animator& anim, const std::string& strName);

 private:
  template <class Container>
  static void transpose(engine::Random& random, Container& items);
};

template <class Container>
void UtilsScript::transpose(engine::Random& random, Container& items) {
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int a = random.range(0, n);
    const int b = random.range(0, n);
    if (a != b) std::swap(items[a], items[b]);
  }
}

template <class T>
std::vector<T>& UtilsScript::ShuffleList(engine::Random& random, std::vector<T>& list) {
  transpose(random, list);
  return list;
}

template <class T, size_t N>
std::array<T, N>& UtilsScript::ShuffleArray(engine::Random& random, std::array<T, N>& array) {
  transpose(random, array);
  return array;
}

}  // namespace game
