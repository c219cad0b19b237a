#pragma once
// An observable value: writing it stores the value and then tells the listener, on every write,
// also when the value has not changed.
//
//   Ref<bool> muted{false};
//   muted.OnChange = [](bool m) { … };
//   muted.Value(true);
#include <functional>
#include <sstream>
#include <string>

namespace game {

template <class T>
class Ref {
 public:
  std::function<void(T)> OnChange;  // none by default
  T value;

  explicit Ref(T initial = T()) : value(std::move(initial)) {}

  const T& Value() const { return value; }
  void Value(T newValue) {
    value = std::move(newValue);
    if (OnChange) OnChange(value);
  }

  // The value as text ("true"/"false" for a flag).
  std::string ToString() const {
    std::ostringstream out;
    out << std::boolalpha << value;
    return out.str();
  }
};

}  // namespace game
