/*
 * Converts JSON values to component fields and back, with the codec picked at compile time from
 * the field's type. Each reader checks the shape of the value first and reports a mismatch through
 * fail(), which doesn't return, so the lines after a check can rely on it. Lists recurse into the
 * codec of their element type. Handles are filled later through a callback that holds the field's
 * address, so the field must not move before references are resolved.
 */
#pragma once
// How each field type is read from scene data and written out for inspection.
//
// Supported: bool, int, float, double, std::string, enums (as their number), Vec2, Vec3,
// Color ("#RRGGBB[AA]" or [r, g, b, a]), Handle<GameObject> and Handle<SomeComponent> (an object
// path, resolved once the document is built), TemplateRef (a template name), std::vector<T> and
// std::array<T, N> of those. Game types add a specialisation of FieldCodec.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/FieldReader.h"
#include "engine/data/TemplateRef.h"

namespace engine {

class Component;

// Only declared, so a field type without a codec stops at compile time. Enable stays void; it
// gives the enable_if specialisations below a place to drop out.
template <class T, class Enable = void>
struct FieldCodec;  // read(T&, const json&, FieldReader&) and write(const T&) -> json

// Slash path of an object from its root, as references are written.
std::string objectPath(const GameObject& object);

template <>
struct FieldCodec<bool> {
  static void read(bool& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_boolean()) r.fail("expected true or false");
    out = j.get<bool>();
  }
  static nlohmann::json write(bool v) { return v; }
};

// A whole number that fits T; anything else fails the field (a bare get<T>() would wrap it).
template <class T>
T readWholeNumber(const nlohmann::json& j, FieldReader& r, const char* expected) {
  // True for signed and unsigned storage alike, but 3.0 is stored as a float and fails.
  if (!j.is_number_integer()) r.fail(expected);
  // A non-negative number in a file is stored as uint64_t, and one above the int64_t range would
  // wrap if read as signed, so each storage kind is checked in its own type. For a uint8_t field
  // 255 passes and 300 fails here; -1 fails in the signed branch below.
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if (!std::in_range<T>(v)) r.fail("number " + j.dump() + " is out of range");
    return static_cast<T>(v);
  }
  const int64_t v = j.get<int64_t>();
  if (!std::in_range<T>(v)) r.fail("number " + j.dump() + " is out of range");
  return static_cast<T>(v);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(T& out, const nlohmann::json& j, FieldReader& r) {
    out = readWholeNumber<T>(j, r, "expected an integer");
  }
  static nlohmann::json write(T v) { return v; }
};

// The file holds the bare number, so renumbering the enumerators changes what existing data means.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(T& out, const nlohmann::json& j, FieldReader& r) {
    out = static_cast<T>(readWholeNumber<int>(j, r, "expected the enumeration's number"));
  }
  static nlohmann::json write(T v) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(T& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_number()) r.fail("expected a number");
    out = j.get<T>();
  }
  static nlohmann::json write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_string()) r.fail("expected a text");
    out = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& out, const nlohmann::json& j, FieldReader& r) {
    // The array and size tests come first, since indexing past the end of a const JSON array is
    // undefined.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) r.fail("expected [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
  }
  static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) r.fail("expected [x, y] or [x, y, z]");
    for (auto& e : j)
      if (!e.is_number()) r.fail("expected numbers");
    // [0, -1.6] reads as (0, -1.6, 0). A caller for which 0 is the wrong z must correct it, as
    // applyTransform() does for scale.
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  }
  static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  static void read(Color& out, const nlohmann::json& j, FieldReader& r) {
    if (j.is_string()) {
      if (!parseHtmlColor(j.get<std::string>().c_str(), out)) r.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) r.fail("expected a colour");
    for (auto& e : j)
      if (!e.is_number()) r.fail("expected colour channels 0..1");
    // Three channels give an opaque colour. write() gives four numbers even for a value read from
    // a "#RRGGBB" string.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  static nlohmann::json write(Color c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static void read(Handle<GameObject>& out, const nlohmann::json& j, FieldReader& r) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) r.fail("expected an object path");
    // Only the address of the field is kept; until the callback runs, the handle holds what it
    // held before.
    r.deferReference(j.get<std::string>(), [&out](GameObject& o) { out = &o; });
  }
  static nlohmann::json write(const Handle<GameObject>& h) {
    return h ? nlohmann::json(objectPath(*h.get())) : nlohmann::json();
  }
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Handle<T>& out, const nlohmann::json& j, FieldReader& r) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) r.fail("expected an object path");
    const std::string path = j.get<std::string>();
    // path is copied since the local is gone when the callback runs, while out and r are captured
    // by reference and must outlive the resolving pass.
    r.deferReference(path, [&out, &r, path](GameObject& o) {
      T* c = o.getComponent<T>();
      if (!c) r.fail("object '" + path + "' has no component of the field's type");
      out = c;
    });
  }
  static nlohmann::json write(const Handle<T>& h) {
    return h ? nlohmann::json(objectPath(h->gameObject())) : nlohmann::json();
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(TemplateRef& out, const nlohmann::json& j, FieldReader& r) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string()) r.fail("expected a template name");
    out = r.templateRef(j.get<std::string>());
  }
  static nlohmann::json write(const TemplateRef& t) { return t ? nlohmann::json(t.name()) : nlohmann::json(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  // The list replaces whatever the field held, defaults included. T can't be bool: the elements of
  // std::vector<bool> don't bind to the bool& that read() takes.
  static void read(std::vector<T>& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_array()) r.fail("expected a list");
    // Sized first: deferred references keep pointers to the elements.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope scope(r, std::to_string(i));
      FieldCodec<T>::read(out[i], j[i], r);
    }
  }
  static nlohmann::json write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  // A shorter list is fine: with N = 4, [1, 2] sets the first two elements and the others keep
  // their values. The storage is fixed, so addresses held by deferred references stay good as long
  // as the owner does.
  static void read(std::array<T, N>& out, const nlohmann::json& j, FieldReader& r) {
    if (!j.is_array() || j.size() > N) r.fail("expected a list of at most " + std::to_string(N));
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope scope(r, std::to_string(i));
      FieldCodec<T>::read(out[i], j[i], r);
    }
  }
  static nlohmann::json write(const std::array<T, N>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
};

}  // namespace engine
