#include "game/frontend/PromotionLinks.h"

#include "engine/data/ContentLibrary.h"
#include "engine/platform/ExternalLink.h"

namespace game {

const std::string& PromotionLinks::at(int idx) const {
  static const std::string none;
  if (idx < 0 || idx >= kEntries) return none;
  return links[static_cast<size_t>(idx)];
}

bool PromotionLinks::any() const {
  for (const std::string& link : links)
    if (!link.empty()) return true;
  return false;
}

}  // namespace game

void engine::FieldCodec<game::PromotionLinks>::read(game::PromotionLinks& out, const nlohmann::json& j,
                                                   FieldReader& r) {
  if (!j.is_string()) r.fail("expected the content path of a links file (\"settings/promotion.json\")");
  const std::string path = j.get<std::string>();
  if (!ContentLibrary::isSafeName(path)) r.fail("'" + path + "' is not a path inside the content");
  const auto doc = r.library().loadJson(path);
  FieldScope file(r, path);
  if (!doc->is_object() || !doc->contains("links")) r.fail("expected an object with \"links\"");
  const nlohmann::json& links = (*doc)["links"];
  if (!links.is_array() || links.size() != game::PromotionLinks::kEntries)
    r.fail("\"links\" must be a list of " + std::to_string(game::PromotionLinks::kEntries) + " addresses");
  game::PromotionLinks loaded;
  loaded.source = path;
  for (size_t i = 0; i < links.size(); ++i) {
    FieldScope entry(r, "links/" + std::to_string(i));
    if (!links[i].is_string()) r.fail("expected an address");
    const std::string url = links[i].get<std::string>();
    if (!url.empty() && !isOpenableUrl(url)) r.fail("'" + url + "' is not an http:// or https:// link (or \"\")");
    loaded.links[i] = url;
  }
  out = std::move(loaded);
}
