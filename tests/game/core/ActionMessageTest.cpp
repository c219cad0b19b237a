// The action-message reader shared by the controllers: how a text is cut and read, the field
// count and number rules, exact verbs, and the delayed "nextani". A small stand controller
// with its own verbs shows each rule.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/EventLog.h"
#include "engine/audio/WavFile.h"
#include "game/core/ActionMessage.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundVerb.h"

namespace {

using game::ActionMessageReader;
using Fields = ActionMessageReader::Fields;
using Outcome = ActionMessageReader::Outcome;
using gametest::GameWorld;
using Lines = std::vector<std::string>;

// A controller in the way the scene controllers read their texts: a pause flag, a hint set-up,
// a few steps, an object table, and the shared "delay" and "snd" verbs.
class StandTestScript : public engine::Component {
 public:
  bool isPause = true;
  int guideKind = 0;
  std::string guideObjName, guideAction;
  std::vector<engine::Handle<engine::GameObject>> mainGameObjects;
  std::vector<std::string> listDelay;
  Lines steps;  // the controller's own steps, as they were called

  StandTestScript() {
    reader.add("aniend", 1, [this](const Fields&) {
          isPause = false;
          return Outcome::Next;
        })
        .add("nextani", 3, [this](const Fields& f) {
          if (f[1] == "-2") return Outcome::Next;
          const std::string& target = f[1] == "-1" ? f[2] : f[1];
          ActionMessageReader::playState(world().find(target), f[2]);
          return Outcome::Next;
        })
        .add("guide", 4, [this](const Fields& f) {
          int kind = 0;
          if (!ActionMessageReader::toInt(f[1], kind)) return Outcome::Stop;
          guideKind = kind;
          guideObjName = f[2];
          guideAction = f[3];
          return Outcome::Next;
        })
        .add("func", 2, [this](const Fields& f) {
          if (f[1] == "transition") {
            if (f.size() < 4) return Outcome::Stop;
            steps.push_back((f[2] == "open" ? "open " : "close ") + f[3]);
          } else if (f[1] == "moneyend") {
            if (f.size() < 3) return Outcome::Stop;
            steps.push_back("moneyend " + f[2]);
          }
          return Outcome::Next;
        })
        .add("order", 3, [this](const Fields& f) {
          int index = 0;
          if (!ActionMessageReader::toInt(f[1], index)) return Outcome::Stop;
          if (index < 0 || static_cast<size_t>(index) >= mainGameObjects.size()) return Outcome::Stop;
          steps.push_back("order " + f[1] + " " + f[2]);
          return Outcome::Next;
        })
        .addDelay(*this, listDelay);
    game::addSoundVerb(reader);
  }

  void setAniAction(const std::string& msg) { reader.read(msg); }

 private:
  ActionMessageReader reader;
};

// A stand with the controller, two animated objects (A and MachineObject, with the states the
// texts name), the sound service, and animation advancing every frame.
class Stand : public GameWorld {
 public:
  Stand() {
    engine::installAnimation(runtime);
    for (const char* name : {"button", "snd02", "snd14", "ingame"})
      content.write(std::string("audio/") + name + ".wav", testing_support::makeWav({8000, 1, 8, 16000}));
    content.write("audio/clips.json",
                  R"({ "button": "button.wav", "snd02": "snd02.wav", "snd14": "snd14.wav", "ingame": "ingame.wav" })");
    writeScene("Stand", R"({ "objects": [
      { "name": "SoundManager",
        "components": [ { "type": "SoundManager", "soundContainer": "audio/clips.json",
                          "effectSource": "SoundManager/Effects", "bgmSource": "SoundManager/BGM" } ],
        "children": [ { "name": "Effects", "components": [ { "type": "AudioSource", "channel": "effects" } ] },
                      { "name": "BGM", "components": [ { "type": "AudioSource", "channel": "music" } ] } ] } ] })");
    loadNow("Stand");
    effects = audio.channel("effects");
    music = audio.channel("music");

    const auto controller = engine::AnimatorController::fromJson(nlohmann::json::parse(R"({ "layers": [ {
        "states": { "capopen": { "length": 1 }, "x": { "length": 1 }, "y": { "length": 1 },
                    "MachineObject": { "length": 1 } } } ] })"), "stand-test");
    for (const char* name : {"A", "B", "MachineObject"}) {
      engine::GameObject* o = world.createObject(name);
      o->addComponent<engine::Animator>()->setController(controller);
    }
    world.createObject("Plain");  // no keyframe animation
    engine::GameObject* manager = world.createObject("MainGameManager");
    script = manager->addComponent<StandTestScript>();
    for (const char* name : {"A", "B", "MachineObject", "Plain"}) script->mainGameObjects.push_back(world.find(name));
    listener = log.listen([this](const std::string& kind, const nlohmann::json& f) {
      if (kind == "anim") played.push_back(f["object"].get<std::string>() + " " + f["state"].get<std::string>());
    });
  }
  ~Stand() { log.unlisten(listener); }

  StandTestScript* script = nullptr;
  engine::AudioChannel* effects = nullptr;
  engine::AudioChannel* music = nullptr;
  Lines played;  // "object state" for every state started
  int listener = 0;
};

TEST(ActionMessageGrammar, MessagesRunInTextOrderAndAMalformedOneStopsTheRest) {
  struct Case {
    const char* text;
    bool paused;  // isPause afterwards (it starts true; "aniend" clears it)
    Lines steps;
  };
  const Case cases[] = {
      {"aniend||func/moneyend/2|", false, {"moneyend 2"}},          // empty pieces are skipped
      {"|func/moneyend/1||aniend", false, {"moneyend 1"}},
      {"func/moneyend/1|Aniend|aniend |ANIEND", true, {"moneyend 1"}},  // verbs match exactly
      {"hello/1|func/nosuch/1|aniend", false, {}},                   // other verbs and steps do nothing
      {"func/moneyend/3|guide/1/a|aniend", true, {"moneyend 3"}},     // too few fields stop the text
      {"guide/one/a/b|aniend", true, {}},                             // so does a number that does not parse
      {"guide/1.5/a/b|aniend", true, {}},                             // an integer field takes no fraction
      {"func/transition/open|aniend", true, {}},                      // a step's own field count
      {"func/transition/open/MainGameScene|func/transition/x/Menu1Scene", true,
       {"open MainGameScene", "close Menu1Scene"}},
      {"order/9/5|aniend", true, {}},                                 // an index out of range stops too
      {"order/-1/5|aniend", true, {}},
      {"order/3/prev|aniend", false, {"order 3 prev"}},
      {"func/moneyend/1/extra/fields|aniend", false, {"moneyend 1"}},  // more fields than needed are fine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Stand s;
    s.script->setAniAction(c.text);
    EXPECT_EQ(s.script->isPause, c.paused);
    EXPECT_EQ(s.script->steps, c.steps);
  }
}

TEST(ActionMessageGrammar, EmptyFieldsStayInPlace) {
  Stand s;
  s.script->setAniAction("guide/-3//act");
  EXPECT_EQ(s.script->guideKind, -3);
  EXPECT_EQ(s.script->guideObjName, "");
  EXPECT_EQ(s.script->guideAction, "act");
}

TEST(ActionMessageReaderTable, ALaterVerbOfTheSameNameReplacesTheHandler) {
  ActionMessageReader reader;
  Lines heard;
  reader.add("aniend", 1, [&](const Fields&) {
    heard.push_back("first");
    return Outcome::Next;
  });
  reader.add("aniend", 2, [&](const Fields& f) {
    heard.push_back("second " + f[1]);
    return Outcome::Next;
  });
  EXPECT_EQ(reader.verbs().size(), 1u);
  EXPECT_FALSE(reader.read("aniend"));
  EXPECT_TRUE(reader.read("aniend/close"));
  EXPECT_EQ(heard, (Lines{"second close"}));
}

TEST(ActionMessageNextani, TargetsByNameAndMinusOneSharesTheNameMinusTwoDoesNothing) {
  struct Case {
    const char* text;
    Lines played;
  };
  const Case cases[] = {
      {"nextani/-2/MachineObject/capopen", {}},
      {"nextani/-1/MachineObject", {"MachineObject MachineObject"}},
      {"nextani/MachineObject/capopen", {"MachineObject capopen"}},
      {"nextani/Nobody/capopen|nextani/Plain/capopen|nextani/A/x", {"A x"}},  // missing or not animated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Stand s;
    s.script->setAniAction(c.text);
    EXPECT_EQ(s.played, c.played);
  }
}

TEST(ActionMessageSound, TheSndVerbPlaysOrStopsTheNamedChannel) {
  {
    Stand s;
    s.script->setAniAction("aniend||snd/button/1/1/0|");
    EXPECT_FALSE(s.script->isPause);
    ASSERT_EQ(s.effects->oneShots().size(), 1u);
    EXPECT_EQ(s.effects->oneShots()[0].clip->name, "button");
  }
  {
    Stand s;
    s.script->setAniAction("snd/ingame/0/1|aniend");  // four fields: nothing plays, the rest stops
    EXPECT_FALSE(s.music->isSounding());
    EXPECT_TRUE(s.script->isPause);
  }
  {
    Stand s;
    s.script->setAniAction("snd/ingame/0/1/0");  // music loops although the loop field is 0
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_TRUE(s.music->loop());
    s.script->setAniAction("snd/ingame/0/0/0");
    EXPECT_FALSE(s.music->isPlaying());
  }
  {
    Stand s;
    s.script->setAniAction("snd/snd14/1/1/1|snd/button/1/1/0");
    EXPECT_TRUE(s.effects->isPlaying());
    EXPECT_TRUE(s.effects->loop());
    EXPECT_EQ(s.effects->oneShots().size(), 1u);
    s.script->setAniAction("snd/x/1/0/0");  // any other play value stops the effects channel
    EXPECT_FALSE(s.effects->isSounding());
  }
  {
    Stand s;
    s.script->setAniAction("snd/button/2/1/0|snd/button/1/x/0|aniend");  // channel 2: nothing; x stops
    EXPECT_FALSE(s.effects->isSounding());
    EXPECT_TRUE(s.script->isPause);
  }
}

TEST(ActionMessageDelay, HoldsTheNextaniBackWhileTheOtherMessagesActAtOnce) {
  Stand s;
  s.script->setAniAction("delay/10/nextani/MachineObject/capopen|snd/snd02/1/1/0");
  EXPECT_EQ(s.script->listDelay, (Lines{"delay", "10", "nextani", "MachineObject", "capopen"}));
  EXPECT_EQ(s.effects->oneShots().size(), 1u);  // the sound now
  s.run(0.9);
  EXPECT_EQ(s.played, Lines{});
  s.run(0.2);
  EXPECT_EQ(s.played, (Lines{"MachineObject capopen"}));  // the animation after a second
  s.run(2.0);
  EXPECT_EQ(s.played.size(), 1u);
}

TEST(ActionMessageDelay, OverlappingDelaysBothActOnTheLatestList) {
  Stand s;
  s.script->setAniAction("delay/5/nextani/A/x");
  s.run(0.1);
  s.script->setAniAction("delay/2/nextani/B/y");
  s.run(1.0);
  EXPECT_EQ(s.played, (Lines{"B y", "B y"}));
}

TEST(ActionMessageDelay, OnlyAFullNextaniListActsWhenTheWaitEnds) {
  const char* texts[] = {"delay/5", "delay/5/snd/button/1/1/0", "delay/5/nextani/A", "delay/5/nextani/Nobody/x",
                         "delay/5/nextani/Plain/x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Stand s;
    s.script->setAniAction(text);
    s.run(1.0);
    EXPECT_EQ(s.played, Lines{});
    EXPECT_FALSE(s.effects->isSounding());
  }
}

TEST(ActionMessageDelay, ATimeThatDoesNotParseStopsTheTextAndKeepsThePendingList) {
  Stand s;
  s.script->setAniAction("delay/5/nextani/A/x");
  s.script->setAniAction("delay/soon/nextani/B/y|aniend");
  EXPECT_TRUE(s.script->isPause);
  EXPECT_EQ(s.script->listDelay[3], "A");
  s.script->setAniAction("delay/1.5/nextani/B/y");  // tenths may have a fraction
  s.run(0.1);
  EXPECT_EQ(s.played, Lines{});
  s.run(0.1);
  EXPECT_EQ(s.played, (Lines{"B y"}));
}

TEST(ActionMessageDelay, WaitsRunOnGameTimeAndEndWithTheirController) {
  {
    Stand s;
    s.script->setAniAction("delay/5/nextani/A/x");
    s.world.clock().timeScale = 0;  // a popup holds the game
    s.run(2.0);
    EXPECT_EQ(s.played, Lines{});
    s.world.clock().timeScale = 1;
    s.run(0.6);
    EXPECT_EQ(s.played, (Lines{"A x"}));
  }
  {
    Stand s;
    s.script->setAniAction("delay/5/nextani/A/x");
    s.world.destroy(&s.script->gameObject());  // the scene changes
    s.run(1.0);
    EXPECT_EQ(s.played, Lines{});
  }
}

}  // namespace
