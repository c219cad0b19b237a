/*
 * Supplies two components whose fields scene data can set by name, so that tests can load JSON and
 * read the values back. Each class lists its settable fields in describe, and registerClasses has
 * to run before any document naming them is built. Probe also notes in awake what its references
 * held at that moment, which tells a reference set in time from one set later. Its awake count is
 * shared by the whole process, so a test has to reset it first.
 */
#pragma once
// Small component classes for the scene-data tests, registered under test names.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"
#include "engine/data/TemplateRef.h"

namespace scenetest {

// Data gives the number, so 2 means Grape; the text "Grape" is refused.
enum class Flavour { Plain, Strawberry, Grape };

class Partner : public engine::Component {
 public:
  int value = 0;
  static void describe(engine::ClassBuilder<Partner>& c) { c.field("value", &Partner::value); }
};

// One field of every kind scene data can set, and what awake found in the references.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  double weight = 0;
  std::string label;
  Flavour flavour = Flavour::Plain;
  engine::Vec2 offset;
  engine::Vec3 spot;
  engine::Color tint;
  engine::Color tintHex;
  engine::Handle<engine::GameObject> target;
  engine::Handle<Partner> partner;
  engine::TemplateRef prefab;
  std::vector<int> numbers;
  std::vector<std::string> names;
  std::vector<engine::Handle<engine::GameObject>> targets;
  std::vector<engine::Handle<Partner>> partners;
  // Starts at nines so a short list shows which elements it left alone.
  std::array<float, 3> weights{9, 9, 9};

  // Seen in awake.
  bool awoken = false;
  std::string awakeTarget = "(not awake)";
  // Stays -1 when awake finds no partner, so check awoken to tell that from not awake.
  int awakePartnerValue = -1;
  int awakeLiveTargets = -1;

  // The static lives in the function, so every file including this header shares one count; the
  // reference lets a fixture assign 0.
  static int& awakes() {
    static int n = 0;
    return n;
  }

  void awake() override {
    ++awakes();
    awoken = true;
    awakeTarget = target ? target->name : "(none)";
    awakePartnerValue = partner ? partner->value : -1;
    awakeLiveTargets = 0;
    for (auto& t : targets) awakeLiveTargets += t ? 1 : 0;
  }

  // The members filled by awake are left out, so data cannot set them.
  static void describe(engine::ClassBuilder<Probe>& c) {
    c.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("weight", &Probe::weight)
        .field("label", &Probe::label)
        .field("flavour", &Probe::flavour)
        .field("offset", &Probe::offset)
        .field("spot", &Probe::spot)
        .field("tint", &Probe::tint)
        .field("tintHex", &Probe::tintHex)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("prefab", &Probe::prefab)
        .field("numbers", &Probe::numbers)
        .field("names", &Probe::names)
        .field("targets", &Probe::targets)
        .field("partners", &Probe::partners)
        .field("weights", &Probe::weights);
  }
};

// Each fixture calls this, so the same two names are added many times in one run.
inline void registerClasses() {
  auto& r = engine::ClassRegistry::instance();
  r.add<Probe>("TestProbe");
  r.add<Partner>("TestPartner");
}

}  // namespace scenetest
