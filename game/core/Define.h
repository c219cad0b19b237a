#pragma once
// Sizes shared by the colour tables and every candy: how many bands a candy has and how many
// plain sugar colours there are.
namespace game {

struct Define {
  // Colour parts (bands) of one candy; every candy colour array has this length.
  static constexpr int PARTMAXCOUNT = 6;
  // Plain colours; the candy colour table and the outline colour table have this length.
  static constexpr int MAXCOLORCOUNT = 11;
};

}  // namespace game
