#pragma once
// Gives interface texts their words from the localisation service.
#include "engine/platform/Localization.h"
#include "engine/render/TextSource.h"

namespace app {

class LocalizedTexts final : public engine::TextSource {
 public:
  explicit LocalizedTexts(engine::Localization& localization) : l10n_(localization) {}
  std::string text(const std::string& key) override { return l10n_.text(key); }
  std::string fontHint() override { return l10n_.selectedCode(); }

 private:
  engine::Localization& l10n_;
};

}  // namespace app
