#pragma once
// The eight addresses of the title's cross-promotion strip, read from a settings file in the
// content when the scene is loaded (content/settings/promotion.json):
//
//   { "links": [ "https://…", … eight in all … ] }
//
// Every address must be an http:// or https:// link (the only kind the platform opens) or "" for
// an entry that has no page: the title hides that entry, and the whole strip with its opener when
// no entry has an address. The file is checked once, at load, and a problem fails the scene's
// load with the file and the place.
// In scene data the field is the file's content path: "AdLinks": "settings/promotion.json".
#include <array>
#include <string>

#include "engine/data/FieldCodec.h"

namespace game {

struct PromotionLinks {
  static constexpr int kEntries = 8;

  std::array<std::string, kEntries> links;  // entry i opens links[i]; "" opens nothing
  std::string source;                       // the content path it was read from; "" for none

  // The address of entry `idx`; "" for an index outside 0..7 or an empty entry.
  const std::string& at(int idx) const;
  // True when at least one entry has an address.
  bool any() const;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::PromotionLinks> {
  static void read(game::PromotionLinks& out, const nlohmann::json& j, FieldReader& r);
  static nlohmann::json write(const game::PromotionLinks& p) { return p.source; }
};
