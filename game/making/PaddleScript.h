#pragma once
// The scoop paddle: shows the sugar it carries. Its four part sprites "ImagePaddleSSom",
// "ImagePaddleSSom1".."ImagePaddleSSom3" (anywhere below the paddle) each have an outline child
// "ImageLine"; their pictures lie under "MainGame/Paddle/":
//
//   part               plain        plain outline   rainbow       rainbow outline
//   ImagePaddleSSom    pad_Ssom1    pad_Ssomline    pad_SsomRW    pad_SsomRWline
//   ImagePaddleSSom1   pad_Ssom1_2  pad_Ssomline_2  pad_SsomRW_2  pad_SsomRWline_2
//   ImagePaddleSSom2   pad_Ssom1_3  pad_Ssomline_3  pad_SsomRW_3  pad_SsomRWline_3
//   ImagePaddleSSom3   pad_Ssom1_4  pad_Ssomline_4  pad_SsomRW_4  pad_SsomRWline_4
//
// Pictures change only when the kind changes; plain sugar retints the parts every time. The
// paddle remembers only the last kind drawn, so the first plain sugar of a scene keeps the
// scene's pictures and only tints them.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class PaddleScript : public engine::Component {
 public:
  static constexpr int kParts = 4;

  // --- scene data ----------------------------------------------------------------------------
  int SugarKind = 0;  // the kind whose pictures the paddle shows

  // --- operations ----------------------------------------------------------------------------
  // Shows sugar of kind `Kind` (0 plain, 1 rainbow; others draw nothing) and plain colour
  // index `idx`.
  void setColor(int Kind, int idx);

  // The part's object name and its picture names ("pad_Ssom1_2", …) for part 0..3.
  static std::string partName(int part);
  static std::string picture(int part, bool rainbow, bool outline);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<PaddleScript>& c);
};

}  // namespace game
