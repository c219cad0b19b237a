// The title: its picture by language, the start control's exit animations, the action messages
// that lead to the stage menu, the quit confirmation on the back key, the cover keys H and S,
// the cross-promotion strip and its links.
#include <fstream>
#include <sstream>

#include "FrontWorld.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/Localization.h"
#include "game/frontend/AniScript.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/TitleManagerScript.h"
#include "support/RecordingLauncher.h"

namespace {

using namespace fronttest;
using game::TitleManagerScript;

// The content folder comes from the build as a macro; the language list and promotion links tested
// here are the ones the game ships.
const std::filesystem::path kContent = SUGAR_CONTENT_DIR;

// A file that cannot be opened gives an empty string and no error, so a missing file shows up only
// in the checks made on its text.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The title's objects wired as the scene wires them, with the shipped languages.
class TitleWorld : public FrontWorld {
 public:
  // The locale is a place in the language list, 1 being English. It is selected explicitly after
  // initialize, so the picture does not depend on the system locale passed there.
  explicit TitleWorld(int locale = 1) {
    l10n.initialize(kContent, prefs, "en_US.UTF-8");
    l10n.select(locale);
    world.setService(&l10n);
    GameObject* manager = world.createObject("TitleManager");
    title = manager->addComponent<TitleManagerScript>();
    titleObject = animated("Title");
    canvas = animated("Canvas");
    strip = animated("AdScroll", canvas);
    strip->setActive(false);
    image = sprite("ImgTitle", titleObject);
    popup = world.createObject("PopupExit", canvas);
    popupScript = popup->addComponent<game::PopupExitScript>();
    popup->setActive(false);
    title->TitleObject = titleObject;
    title->CanvasObject = canvas;
    title->AdScrollView = strip;
    title->ImgTitle = image;
    title->PopupExit = popup;
    // Every entry gets an address because the title hides entries without one and keeps the strip
    // shut when none has any.
    for (int i = 0; i < game::PromotionLinks::kEntries; ++i)
      title->AdLinks.links[static_cast<size_t>(i)] = "https://example.com/game" + std::to_string(i);
    // The first step runs the title's start-up, which picks the picture and checks the links, so
    // the language service and all fields have to be set before it.
    step();  // start-up
  }
  // The localization is a member of this class and is destroyed before the base class's world, so
  // it is withdrawn here to leave the world no dangling pointer.
  ~TitleWorld() { world.setService<engine::Localization>(nullptr); }

  engine::Localization l10n;
  TitleManagerScript* title = nullptr;
  GameObject* titleObject = nullptr;
  GameObject* canvas = nullptr;
  GameObject* strip = nullptr;
  GameObject* image = nullptr;
  GameObject* popup = nullptr;
  game::PopupExitScript* popupScript = nullptr;
};

// --- language ---------------------------------------------------------------------------------

TEST(TitleLanguage, TheCodeTableFollowsTheLocalesPlaceInTheList) {
  // Place 2 has no code of its own and falls back to English, as do the places outside the list, 8
  // and -1.
  const std::vector<std::pair<int, const char*>> cases = {{0, "ko"}, {1, "en"}, {2, "en"}, {3, "vi"}, {4, "th"}, {5, "cn"},
                                                          {6, "tw"}, {7, "ja"}, {8, "en"}, {-1, "en"}};
  for (const auto& [index, code] : cases) EXPECT_STREQ(TitleManagerScript::titleCode(index), code) << index;
  EXPECT_EQ(TitleManagerScript::titlePicture(7), "Title/ja/T_1");
}

// The title maps a place in the list to a picture code without looking at the locale's own code.
// Reordering the shipped list, or inserting a language in the middle, would show pictures in the
// wrong language, and this test catches it.
TEST(TitleLanguage, TheShippedLocaleListIsInTheOrderTheTitleReads) {
  engine::KeyValueStore store;
  engine::Localization l10n;
  ASSERT_TRUE(l10n.initialize(kContent, store, "en_US"));
  const auto& locales = l10n.locales();
  // Fatal, since the checks below index the list up to place 7.
  ASSERT_EQ(locales.size(), 8u);
  for (int i : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(locales[static_cast<size_t>(i)].code, TitleManagerScript::titleCode(i)) << i;
  // The third language has no title picture of its own and shows the English one.
  EXPECT_EQ(locales[2].code, "es");
  for (const auto& locale : locales) EXPECT_FALSE(locale.name.empty()) << locale.code;
}

TEST(TitleLanguage, StartUpShowsThePictureOfTheSelectedLanguageAndPlaysTheIntro) {
  for (int locale = 0; locale < 8; ++locale) {
    TitleWorld w(locale);
    // Start-up already ran in the constructor, so the intro is looked for in the events kept from
    // the start; an Events made here would begin too late.
    const Events& events = w.fromTheStart;
    EXPECT_EQ(w.image->getComponent<engine::SpriteRenderer>()->sprite(), TitleManagerScript::titlePicture(locale));
    EXPECT_EQ(events.played(), Lines{"intro"});
    EXPECT_FALSE(w.title->isPause);
  }
}

// --- the start control and the action messages -------------------------------------------------

TEST(TitleStart, NextScenePlaysBothExitAnimationsAndAgainOnASecondPress) {
  TitleWorld w;
  Events events{w.log};
  // NextScene does not set the pause, so the press ten frames later is accepted too and starts
  // both animations and the sound again, giving two of each.
  w.title->NextScene();
  w.step(10);
  w.title->NextScene();
  EXPECT_EQ(count(events.anims(), "Title:MoveMenu"), 2);
  EXPECT_EQ(count(events.anims(), "Canvas:MoveCanvas"), 2);
  EXPECT_EQ(count(events.played(), "button"), 2);
  EXPECT_FALSE(w.title->isPause);

  events.clear();
  // While the title is paused a press is dropped before its click sound, so both lists stay empty.
  w.title->isPause = true;
  w.title->NextScene();
  EXPECT_TRUE(events.anims().empty());
  EXPECT_TRUE(events.played().empty());
}

// A message is a row of commands parted by bars, each with fields parted by slashes, and runs from
// left to right. A command short of fields ends the whole message: "nextani/Title|aniend" names no
// state, so aniend is not reached and the pause stays. A complete command with an unknown object,
// as in "nextani/Nobody/MoveMenu|aniend", is passed over and the next one runs. Verbs are
// case-sensitive.
TEST(TitleMessages, EachVerbDoesItsWorkAndAShortMessageStopsTheText) {
  struct Case {
    const char* text;
    bool pauseAfter;
    Lines anims;        // states started
    Lines transitions;  // transitions started
    int restartSound;
  };
  const std::vector<Case> cases = {
      {"aniend", false, {}, {}, 0},
      {"nextani/Title/MoveMenu|aniend", false, {"Title:MoveMenu"}, {}, 0},
      {"nextani/Nobody/MoveMenu|aniend", false, {}, {}, 0},
      {"nextani/Title|aniend", true, {}, {}, 0},
      {"func/transition/none/Menu1Scene", true, {}, {"NONE Menu1Scene"}, 1},
      {"func/transition/close/Menu1Scene", true, {"TransitionManager:closing"}, {"CLOSE Menu1Scene"}, 1},
      {"func/transition/open/x", true, {}, {}, 0},
      {"func/transition/none|aniend", true, {}, {}, 0},
      {"func/other|aniend", false, {}, {}, 0},
      {"Aniend|ANIEND", true, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TitleWorld w;
    // Paused beforehand so that the effect of aniend can be seen: the pause ends in just the rows
    // where the message gets as far as that verb.
    w.title->isPause = true;
    Events events{w.log};
    w.title->setAniAction(c.text);
    EXPECT_EQ(w.title->isPause, c.pauseAfter);
    EXPECT_EQ(events.anims(), c.anims);
    EXPECT_EQ(events.transitions(), c.transitions);
    // The restart flag is raised only in the two rows that really start a transition, not for an
    // unknown mode or a missing scene name.
    EXPECT_EQ(w.gm->MenuRestartSound, c.restartSound);
  }
}

TEST(TitleMessages, LeavingByNoneOrByClosingArrivesInTheMenu) {
  for (const char* mode : {"none", "close"}) {
    SCOPED_TRACE(mode);
    TitleWorld w;
    w.title->setAniAction(std::string("func/transition/") + mode + "/Menu1Scene");
    w.finishTransition();
    EXPECT_EQ(w.world.presentSceneName(), "Menu1Scene");
    // The mode tells the next scene how the screen was left: 1 after closing, when it is covered,
    // and 0 when the scene changed without a cover.
    EXPECT_EQ(w.transition->TransitionMode, std::string(mode) == "close" ? 1 : 0);
  }
}

// The number counts tenths of a second, so 15 is 1.5 s: nothing has played at 1.4 s, and the state
// has started by 1.55 s. The split message is kept whole in listDelay, with the delay's own fields
// in front.
TEST(TitleMessages, ADelayedStatePlaysAfterItsTenthsOfASecond) {
  TitleWorld w;
  Events events{w.log};
  w.title->setAniAction("delay/15/nextani/Canvas/MoveCanvas");
  EXPECT_EQ(w.title->listDelay, (Lines{"delay", "15", "nextani", "Canvas", "MoveCanvas"}));
  w.run(1.4);
  EXPECT_FALSE(contains(events.anims(), "Canvas:MoveCanvas"));
  w.run(0.15);
  EXPECT_TRUE(contains(events.anims(), "Canvas:MoveCanvas"));
}

// The pause serves as the probe: aniend clears it only if the text reaches the title. The relay is
// tried with no manager, with the right one, and with an object that lacks the title's component.
TEST(TitleRelay, AniScriptPassesTheTextToTheTitleAndWithoutOneDoesNothing) {
  TitleWorld w;
  auto* relay = w.titleObject->addComponent<game::AniScript>();
  w.title->isPause = true;
  w.titleObject->sendMessage("setAniEnd", "aniend");
  EXPECT_TRUE(w.title->isPause);  // no manager set yet
  relay->MangerObject = &w.title->gameObject();
  w.titleObject->sendMessage("setAniEnd", "aniend");
  EXPECT_FALSE(w.title->isPause);
  relay->MangerObject = w.canvas;  // an object without the title's controller
  w.title->isPause = true;
  relay->setAniEnd("aniend");
  EXPECT_TRUE(w.title->isPause);
}

// --- the quit confirmation --------------------------------------------------------------------

TEST(TitleQuit, EscapeOpensTheConfirmationAndEscapeAgainCancelsIt) {
  TitleWorld w;
  Events events{w.log};
  // Opening the popup pauses the title and also stops the game clock through a time scale of 0, so
  // the closing key has to work while scaled time stands still.
  w.pressKey(engine::Key::Escape);
  EXPECT_TRUE(w.popup->activeSelf());
  EXPECT_TRUE(w.title->isPause);
  EXPECT_EQ(w.world.clock().timeScale, 0.0f);
  EXPECT_EQ(w.gm->PopupKind, game::GameManager::POPUPSTATE::POPUPNONE);  // the title keeps no kind
  w.step(3);
  EXPECT_TRUE(w.popup->activeSelf());

  w.pressKey(engine::Key::Escape);
  EXPECT_FALSE(w.popup->activeSelf());  // and not opened again by the same key
  EXPECT_FALSE(w.title->isPause);
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
  EXPECT_EQ(events.popups(), (Lines{"PopupExitScript open", "PopupExitScript closed"}));
  // One click for opening and one for cancelling.
  EXPECT_EQ(count(events.played(), "button"), 2);

  w.title->NextScene();  // the controls work again
  EXPECT_TRUE(contains(events.anims(), "Title:MoveMenu"));
  w.pressKey(engine::Key::Escape);
  EXPECT_TRUE(w.popup->activeSelf());
}

TEST(TitleQuit, EscapeDoesNothingWhileATransitionHoldsThePauseOrWithoutThePopup) {
  TitleWorld w;
  // The title is already leaving when the key comes, so no popup may open over the transition; a
  // time scale still at 1 shows that the clock was not stopped either.
  w.title->setAniAction("func/transition/close/Menu1Scene");
  w.pressKey(engine::Key::Escape);
  EXPECT_FALSE(w.popup->activeSelf());
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);

  // A second world is used because the first is on its way to the menu. With no popup to show, the
  // key must not pause anything, as there would be nothing on screen to end the pause.
  TitleWorld bare;
  bare.title->PopupExit = nullptr;
  bare.pressKey(engine::Key::Escape);
  EXPECT_FALSE(bare.title->isPause);
  EXPECT_EQ(bare.world.clock().timeScale, 1.0f);
}

// --- H and S ----------------------------------------------------------------------------------

TEST(TitleCover, HCoversTheScreenAndSUncoversItWithoutCallingTheTitle) {
  TitleWorld w;
  bool called = false;
  // Set up only to notice a call: S opens the screen again, and that must not run the open
  // callback.
  w.transition->SetOpenCallback([&called] { called = true; });
  const std::string scene = w.world.presentSceneName();
  w.pressKey(engine::Key::H);
  EXPECT_TRUE(w.cover->activeSelf());
  w.finishTransition();
  EXPECT_EQ(w.transition->TransitionMode, 1);
  EXPECT_EQ(w.world.presentSceneName(), scene);  // no scene follows
  // H closes without anything to do afterwards, so no callback may be left for a later closing to
  // run.
  EXPECT_FALSE(w.transition->closecallback);
  w.pressKey(engine::Key::S);
  w.finishTransition();
  EXPECT_EQ(w.transition->TransitionMode, 0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(w.title->isPause);
}

// Ten frames into the closing, H and S must not start transitions of their own. The stored scene
// name is the thing at risk: if H's closing without a scene replaced it, the menu would not load.
TEST(TitleCover, HAndSAreIgnoredWhileTheTitleIsLeaving) {
  TitleWorld w;
  w.title->setAniAction("func/transition/close/Menu1Scene");
  w.step(10);
  w.pressKey(engine::Key::H);
  w.pressKey(engine::Key::S);
  EXPECT_EQ(w.transition->sceneName, "Menu1Scene");
  w.finishTransition();
  EXPECT_EQ(w.world.presentSceneName(), "Menu1Scene");
}

// The screen is already covered, so a closing asked for now is carried out as a plain scene
// change: the log shows NONE instead of CLOSE, and three frames are enough to arrive.
TEST(TitleCover, LeavingByClosingWhileCoveredByHChangesTheSceneAtOnce) {
  TitleWorld w;
  w.pressKey(engine::Key::H);
  w.finishTransition();
  ASSERT_EQ(w.transition->TransitionMode, 1);
  // Made after H has finished, so the list holds just the transition that the message starts.
  Events events{w.log};
  w.title->setAniAction("func/transition/close/Menu1Scene");
  w.step(3);
  EXPECT_EQ(events.transitions(), Lines{"NONE Menu1Scene"});
  EXPECT_EQ(w.world.presentSceneName(), "Menu1Scene");
  EXPECT_EQ(w.transition->TransitionMode, 1);  // for the menu to open
}

// --- the cross-promotion strip ----------------------------------------------------------------

TEST(TitleStrip, TwoPressesOpenAndCloseItAndItGoesOffOnlyAfterClosing) {
  // The strip has to stay on while its closing animation plays and is switched off about a second
  // after the second press: still on at 0.9 s, off at 1.1 s. scrollVal changes at the press itself
  // and so tells the wanted state, not the visible one.
  TitleWorld w;
  Events events{w.log};
  w.title->OnAdScroll();
  EXPECT_TRUE(w.strip->activeSelf());
  EXPECT_EQ(w.title->scrollVal, 1);
  w.run(1.1);
  w.title->OnAdScroll();
  EXPECT_EQ(w.title->scrollVal, 0);
  w.run(0.9);
  EXPECT_TRUE(w.strip->activeSelf());  // still closing
  w.run(0.2);
  EXPECT_FALSE(w.strip->activeSelf());
  EXPECT_EQ(events.anims(), (Lines{"AdScroll:ScrollOpen", "AdScroll:ScrollClose"}));
  EXPECT_EQ(count(events.played(), "button"), 2);
}

// The second press leaves a switch-off due about a second later, and the third comes 0.5 s into
// that wait. Two more seconds go well past the due time, so a switch-off that was not dropped
// would hide the reopened strip.
TEST(TitleStrip, OpeningAgainWhileItClosesKeepsItOn) {
  TitleWorld w;
  w.title->OnAdScroll();
  w.run(1.1);
  w.title->OnAdScroll();
  w.run(0.5);
  w.title->OnAdScroll();
  w.run(2.0);
  EXPECT_TRUE(w.strip->activeSelf());
  EXPECT_EQ(w.title->scrollVal, 1);
}

TEST(TitleStrip, WithoutAnimationOrWhilePausedTheStripStaysShut) {
  TitleWorld w;
  w.title->isPause = true;
  w.title->OnAdScroll();
  EXPECT_FALSE(w.strip->activeSelf());
  w.title->isPause = false;
  // This object has a sprite but no animation to open with. The press still clicks, yet scrollVal
  // stays 0, so the strip is not counted as open.
  w.title->AdScrollView = w.image;  // no keyframe animation
  Events events{w.log};
  w.title->OnAdScroll();
  EXPECT_EQ(w.title->scrollVal, 0);
  EXPECT_EQ(events.played(), Lines{"button"});
}

TEST(TitleStrip, EntriesOpenTheirLinksAndOtherIndicesOnlyClick) {
  TitleWorld w;
  testsupport::RecordingLauncher links;
  // A recorded run is a list of arguments with the address as its last item.
  const auto opened = [&] {
    Lines urls;
    for (const auto& argv : links.runs) urls.push_back(argv.back());
    return urls;
  };
  Events events{w.log};
  // Places 8 and -1 lie outside the eight entries. They click like the others but open nothing,
  // hence five sounds and three addresses, in the order of the presses.
  for (int idx : {0, 7, 8, -1, 3}) w.title->onAdClick(idx);
  EXPECT_EQ(opened(), (Lines{"https://example.com/game0", "https://example.com/game7", "https://example.com/game3"}));
  EXPECT_EQ(count(events.played(), "button"), 5);
  w.title->isPause = true;
  w.title->onAdClick(1);
  EXPECT_EQ(opened().size(), 3u);
}

// One bad entry refuses the whole file, and with it the scene. The rows try a list that is too
// short, a file address among seven good ones, a single space, which is neither empty nor an
// address, and a file without the links key. Empty entries are allowed beside real ones.
TEST(TitleStrip, TheLinksComeFromTheSettingsFileWhichMustHoldEightWebAddressesOrNone) {
  const std::string shipped = readFile(kContent / "settings/promotion.json");
  struct Case {
    std::string file;
    bool loads;
  };
  const std::vector<Case> cases = {
      {shipped, true},
      {R"({ "links": ["", "https://a.example/2", "", "", "", "", "", ""] })", true},
      {R"({ "links": ["https://a.example/1"] })", false},
      {R"({ "links": ["https://a.example/", "https://a.example/", "https://a.example/", "file:///etc/passwd",
                      "https://a.example/", "https://a.example/", "https://a.example/", "https://a.example/"] })", false},
      {R"({ "links": ["", "", "", " ", "", "", "", ""] })", false},
      {R"({ "adverts": [] })", false},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no settings file or scene from the row before is left over.
    FrontWorld w;
    w.content.write("settings/promotion.json", c.file);
    w.writeScene("Title", R"({ "objects": [ { "name": "TitleManager", "components": [
      { "type": "TitleManagerScript", "AdLinks": "settings/promotion.json" } ] } ] })");
    EXPECT_EQ(w.scenes->loadSceneNow("Title"), c.loads) << c.file;
    if (!c.loads) {
      // The failure text has to name the settings file and not just the scene, so that whoever
      // edits the links can find the cause.
      EXPECT_NE(w.scenes->failure().find("settings/promotion.json"), std::string::npos) << w.scenes->failure();
      // A refused scene has no title object to look at.
      continue;
    }
    auto* title = w.world.find("TitleManager")->getComponent<TitleManagerScript>();
    for (int i = 0; i < game::PromotionLinks::kEntries; ++i)
      EXPECT_TRUE(title->AdLinks.at(i).empty() || engine::isOpenableUrl(title->AdLinks.at(i))) << i;
  }
}

TEST(TitleStrip, TheShippedFileHoldsNoPlaceholderAddress) {
  FrontWorld w;
  // The shipped file is copied into the test world's own content folder, since the scene's path is
  // looked up there; the links then pass through the same loading as in the game.
  w.content.write("settings/promotion.json", readFile(kContent / "settings/promotion.json"));
  w.writeScene("Title", R"({ "objects": [ { "name": "TitleManager", "components": [
    { "type": "TitleManagerScript", "AdLinks": "settings/promotion.json" } ] } ] })");
  ASSERT_TRUE(w.scenes->loadSceneNow("Title")) << w.scenes->failure();
  auto* title = w.world.find("TitleManager")->getComponent<TitleManagerScript>();
  for (int i = 0; i < game::PromotionLinks::kEntries; ++i) {
    const std::string& link = title->AdLinks.at(i);
    // The domains reserved for documentation are what a placeholder uses.
    for (const char* reserved : {"example.com", "example.org", "example.net", ".example", ".invalid", ".test"})
      EXPECT_EQ(link.find(reserved), std::string::npos) << link;
  }
}

// With addresses at 2 and 5 only those two entries stay visible, while the tab and the caption
// remain because there is still something to open. With no address at all both openers go too.
TEST(TitleStrip, EntriesWithoutAnAddressAreHiddenAndTheStripGoesWhenNoneHasOne) {
  struct Case {
    std::vector<int> withAddress;
  };
  const Case cases[] = {{{0, 1, 2, 3, 4, 5, 6, 7}}, {{2, 5}}, {{}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withAddress.size());
    // TitleWorld would not do here: it fills in all the links and has run start-up before a test
    // could change them.
    FrontWorld w;
    GameObject* manager = w.world.createObject("TitleManager");
    auto* title = manager->addComponent<TitleManagerScript>();
    GameObject* canvas = w.world.createObject("Canvas");
    GameObject* strip = w.animated("AdScroll", canvas);
    std::vector<GameObject*> entries;
    // The names matter, as the title is given only the strip and no list of its entries; each name
    // ends in the index of its link.
    for (int i = 0; i < game::PromotionLinks::kEntries; ++i)
      entries.push_back(w.world.createObject("onAdClick" + std::to_string(i), strip));
    GameObject* tab = w.world.createObject("OnAdScroll", canvas);
    GameObject* caption = w.world.createObject("TextMoreGames", canvas);
    title->AdScrollView = strip;
    title->AdOpeners = {tab, caption};
    for (int i : c.withAddress) title->AdLinks.links[static_cast<size_t>(i)] = "https://a.example/" + std::to_string(i);
    w.step();
    for (int i = 0; i < game::PromotionLinks::kEntries; ++i) {
      const bool has = std::find(c.withAddress.begin(), c.withAddress.end(), i) != c.withAddress.end();
      EXPECT_EQ(entries[static_cast<size_t>(i)]->activeSelf(), has) << i;
    }
    const bool any = !c.withAddress.empty();
    EXPECT_EQ(tab->activeSelf(), any);
    EXPECT_EQ(caption->activeSelf(), any);
    // Called directly although the tab may be hidden: with no address the strip must stay shut
    // even then.
    title->OnAdScroll();
    EXPECT_EQ(strip->activeSelf(), any);
  }
}

}  // namespace

namespace {

TEST(TitleSceneData, TheTitleWiresEveryFieldByTheDocumentedNames) {
  FrontWorld w;
  // One address is enough for the strip to open; with eight empty ones the OnAdScroll check below
  // would fail.
  w.content.write("settings/promotion.json", R"({ "links": ["https://a.example/1", "", "", "", "", "", "", ""] })");
  w.writeScene("Title", R"({ "objects": [
    { "name": "TitleManager", "components": [ { "type": "TitleManagerScript", "AdScrollView": "Canvas/AdScroll",
        "PopupExit": "Canvas/PopupExit", "TitleObject": "Title", "CanvasObject": "Canvas", "ImgTitle": "Title/ImgTitle",
        "AdLinks": "settings/promotion.json" } ] },
    { "name": "Title", "components": [ { "type": "Animator", "controller": "anims/Front" },
                                       { "type": "AniScript", "MangerObject": "TitleManager" } ],
      "children": [ { "name": "ImgTitle", "components": [ { "type": "SpriteRenderer" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Animator", "controller": "anims/Front" } ], "children": [
      { "name": "AdScroll", "active": false, "components": [ { "type": "Animator", "controller": "anims/Front" } ] },
      { "name": "PopupExit", "active": false, "components": [ { "type": "PopupExitScript" } ] } ] } ] })");
  ASSERT_TRUE(w.scenes->loadSceneNow("Title")) << w.scenes->failure();
  w.step();
  EXPECT_EQ(w.world.findPath("Title/ImgTitle")->getComponent<engine::SpriteRenderer>()->sprite(), "Title/en/T_1");
  GameObject* manager = w.world.find("TitleManager");
  Events events{w.log};
  // The messages are sent by method name, so this also proves that the names are registered and
  // that AdScrollView was found by its path while the strip was still inactive.
  manager->sendMessage("OnAdScroll");
  EXPECT_TRUE(w.world.findPath("Canvas/AdScroll")->activeSelf());
  manager->sendMessage("NextScene");
  EXPECT_TRUE(contains(events.anims(), "Canvas:MoveCanvas"));
  // Sent to the Title object and not to the manager: the text has to go through AniScript and its
  // MangerObject reference to start the transition.
  w.world.find("Title")->sendMessage("setAniEnd", "func/transition/none/Menu1Scene");
  w.step(3);
  EXPECT_EQ(w.world.presentSceneName(), "Menu1Scene");
}

}  // namespace
