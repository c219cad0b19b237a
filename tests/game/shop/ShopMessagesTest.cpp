// The day's action messages: every verb of setAniAction, what stops a text, and the object
// lookup the verbs use.
#include "ShopStand.h"

namespace {

using namespace shoptest;

// A day past its set-up, paused, with nothing else going on.
struct Day : Stand {
  // The step runs the set-up, which leaves the day paused. Many tests below rely on this: a
  // following "aniend" lifts the pause and so shows that the text was read that far.
  Day() { step(); }
  int paddleOrder() const { return paddle->findChild("ImagePaddleSSom")->getComponent<engine::SpriteRenderer>()->sortingOrder; }
};

// Messages in a text are separated by "|" and their fields by "/". A malformed message ends the
// whole text, but what was performed before it is not undone.
TEST(ShopMessages, EachVerbActsAndAMalformedMessageStopsTheRestOfItsText) {
  struct Row {
    std::string text;
    bool unpaused;      // an "aniend" was performed
    bool guided;        // a "guide" was performed
    std::string sound;  // a clip that played, "" none
  };
  // Most rows end in "aniend" as a witness. In "guide/1/sugar|aniend" the guide lacks its fourth
  // field, so the day stays paused; in "nextani/Nobody/x|aniend" the form is right and only the
  // target is missing, so reading goes on and the day resumes.
  const std::vector<Row> rows = {
      {"aniend", true, false, ""},
      {"aniend||snd/button/1/1/0|", true, false, "button"},  // empty messages are skipped
      {"guide/1/sugar/go|aniend", true, true, ""},
      {"guide/1/sugar|aniend", false, false, ""},           // three fields: stops
      {"guide/one/sugar/go|aniend", false, false, ""},      // kind is no integer: stops
      {"snd/ingame/0/1|aniend", false, false, ""},          // four fields: stops, nothing plays
      {"snd/ingame/0/x/0|aniend", false, false, ""},
      {"aniend|snd/ingame/0/1", true, false, ""},           // what came before stays
      {"ANIEND|Guide/1/sugar/go|sound/x", false, false, ""},  // verbs are exact
      {"func|aniend", false, false, ""},                     // func needs a name
      {"func/unknown|aniend", true, false, ""},
      {"func/transition/open|aniend", false, false, ""},    // transition needs four fields
      {"func/moneyend|aniend", false, false, ""},           // moneyend needs three
      {"nextani/Nobody/x|aniend", true, false, ""},         // a missing target is no error
      {"nextani/MachineObject|aniend", false, false, ""},
      {"move/1/3/Scoop/-24/3/-|aniend", false, false, ""},   // seven fields
      {"order/3|aniend", false, false, ""},
      {"delay/x/nextani/MachineObject/capopen|aniend", false, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Each row needs its own day, since pause and state would otherwise carry over from the row
    // before.
    Day d;
    Events events{d.log};
    d.mg->setAniAction(row.text);
    EXPECT_EQ(!d.mg->isPause, row.unpaused);
    EXPECT_EQ(d.mg->gameState == State::STAY, row.guided);
    const auto played = events.played();
    EXPECT_EQ(played.empty() ? std::string() : played.front(), row.sound);
  }
}

TEST(ShopMessages, GuideWaitsInStayForItsTargetWithTheHintDue) {
  Day d;
  Events events{d.log};
  // Set so that the message can be seen to clear it; a hint still marked as running would hold
  // back the new one.
  d.mg->bGuideIng = true;
  d.mg->setAniAction("guide/1/chopsticks/tapit");
  EXPECT_EQ(d.mg->gameState, State::STAY);
  EXPECT_FALSE(d.mg->bGuideIng);
  EXPECT_EQ(d.mg->guideKind, 1);
  EXPECT_EQ(d.mg->guideObjName, "chopsticks");
  EXPECT_EQ(d.mg->guideAction, "tapit");
  EXPECT_EQ(d.mg->DelayTime, d.mg->maxDelayTime);
  const auto states = events.of("gameState");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["value"], "STAY");
  EXPECT_EQ(states[0]["guide"], "chopsticks");
  d.mg->setAniAction("guide/1/make/");  // still STAY, another wait: recorded again
  EXPECT_EQ(events.of("gameState").size(), 2u);
}

// The fields after the clip are channel, play or stop, and loop. Channel 0 is music, which loops
// even when the last field is 0; channel 1 is effects and follows that field. A stop ignores the
// clip name, here "x".
TEST(ShopMessages, SoundsPlayOnTheirChannelsAndMusicAlwaysLoops) {
  Day d;
  d.mg->setAniAction("snd/ingame/0/1/0");
  EXPECT_TRUE(d.sound->musicChannel()->isPlaying());
  EXPECT_TRUE(d.sound->musicChannel()->loop());
  d.mg->setAniAction("snd/snd14/1/1/1");
  EXPECT_TRUE(d.sound->effectChannel()->isPlaying());
  EXPECT_TRUE(d.sound->effectChannel()->loop());
  d.mg->setAniAction("snd/x/1/0/0");
  EXPECT_FALSE(d.sound->effectChannel()->isPlaying());
  d.mg->setAniAction("snd/x/0/0/0");
  EXPECT_FALSE(d.sound->musicChannel()->isPlaying());
  Events events{d.log};
  d.mg->setAniAction("snd/button/2/1/0");  // no such channel
  EXPECT_TRUE(events.played().empty());
}

// An ordinary first field names the object and the second its state. With -1 the second field
// serves as both, so MachineObject plays a state called MachineObject; with -2 nothing starts.
TEST(ShopMessages, NextaniFindsItsTargetByItsForm) {
  struct Row {
    std::string text;
    std::string started;  // "object:state", "" for nothing
  };
  const std::vector<Row> rows = {
      {"nextani/MachineObject/capopen", "MachineObject:capopen"},
      {"nextani/-1/MachineObject", "MachineObject:MachineObject"},  // object and state share the name
      {"nextani/-2/MachineObject/capopen", ""},
      {"nextani/Paddle/Scoop", "Paddle:Scoop"},
      {"nextani/Counter/capopen", ""},  // no keyframe animation
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Day d;
    Events events{d.log};
    d.mg->setAniAction(row.text);
    const auto anims = events.anims();
    EXPECT_EQ(anims.empty() ? std::string() : anims.front(), row.started);
  }
}

TEST(ShopMessages, NextaniSearchesBelowTheMainObjectAndActiveObjectsElsewhere) {
  Day d;
  GameObject* other = d.world.createObject("Elsewhere");
  d.animate(other);
  Events events{d.log};
  d.mg->setAniAction("nextani/Elsewhere/x");  // not below mainGameObject
  EXPECT_TRUE(events.anims().empty());
  // The same text is sent twice and only this reference changes, so the search range alone
  // explains the different outcome.
  d.mg->mainGameObject = nullptr;  // without one, active objects anywhere
  d.mg->setAniAction("nextani/Elsewhere/x");
  EXPECT_EQ(events.anims(), std::vector<std::string>{"Elsewhere:x"});
}

// The loop object is inactive beforehand, so the verb has to find it despite that, activate it,
// and start its looping sound as well as the state.
TEST(ShopMessages, NextaniOnTheSomLoopObjectStartsTheSpinningLoop) {
  Day d;
  Events events{d.log};
  d.mg->setAniAction("nextani/SomLoopObject/spin");
  EXPECT_TRUE(d.loop->activeSelf());
  EXPECT_TRUE(contains(events.anims(), "SomLoopObject:spin"));
  EXPECT_TRUE(contains(events.played(), "snd14"));
  EXPECT_TRUE(d.sound->effectChannel()->loop());
}

TEST(ShopMessages, FuncCallsTheDaysSteps) {
  Day d;
  // The closing transition names this scene, so it is written first.
  d.writeScene("Menu1Scene", R"({ "objects": [ { "name": "Menu" } ] })");
  Events events{d.log};
  d.mg->setAniAction("func/chopsticksend");
  EXPECT_TRUE(contains(events.anims(), "Customer:comein"));

  // The day is unpaused by hand so that the pause set by the opening becomes visible.
  d.mg->isPause = false;
  d.mg->setAniAction("func/transition/open/");
  EXPECT_TRUE(d.mg->isPause);
  EXPECT_TRUE(events.of("transition").empty());  // the screen is not covered

  d.mg->setAniAction("func/transition/close/Menu1Scene");
  const auto transitions = events.of("transition");
  ASSERT_EQ(transitions.size(), 1u);
  EXPECT_EQ(transitions[0]["kind"], "CLOSE");
  EXPECT_EQ(transitions[0]["scene"], "Menu1Scene");

  d.mg->setAniAction("func/moneyend/0");
  EXPECT_EQ(d.mg->GuestCount, 1);
}

TEST(ShopMessages, MoveSendsThePaddleAndItsArrivalShiftsItsOrderAndPlaysTheNextState) {
  Day d;
  const int order = d.paddleOrder();
  Events events{d.log};
  // Read field by field: kind 1, object 3 of mainGameObjects (the paddle), next state Scoop, order
  // shift -14, speed 30, and last the target Sugar2Pos, whose x is that of bin 1.
  d.mg->setAniAction("move/1/3/Scoop/-14/30/-/Sugar2Pos");
  EXPECT_EQ(d.mg->MoveKind, 1);
  EXPECT_EQ(d.mg->MoveObject.get(), d.paddle);
  EXPECT_EQ(d.mg->MoveNextAction, "Scoop");
  EXPECT_EQ(d.mg->MoveOrder, -14);
  EXPECT_EQ(d.mg->MoveSpeed, 30.0f);
  d.run(2);
  const Vec3 at = d.paddle->transform.position();
  EXPECT_NEAR(at.x, Stand::binAt(1).x, 0.1);
  EXPECT_NEAR(at.y, -5, 0.1);
  // For kind 1 the shift is added to the renderer's own order, so the paddle ends 14 below where
  // it began.
  EXPECT_EQ(d.paddleOrder(), order - 14);
  EXPECT_TRUE(contains(events.anims(), "Paddle:Scoop"));

  // Kind 0 reads neither object nor next state, negates the last shift, and only travels.
  events.clear();
  // "prev" turns the stored -14 into 14, but kind 0 does not apply it on arrival: the order stays
  // at 14 below the start. The index 99 and the state "x" do no harm because this kind never reads
  // them, and Scoop remains stored from the move before.
  d.mg->setAniAction("move/0/99/x/prev/30/-/StartPos");
  EXPECT_EQ(d.mg->MoveKind, 0);
  EXPECT_EQ(d.mg->MoveOrder, 14);
  EXPECT_EQ(d.mg->MoveNextAction, "Scoop");
  d.run(2);
  EXPECT_NEAR(d.paddle->transform.position().y, 2, 0.1);
  EXPECT_EQ(d.paddleOrder(), order - 14);
  EXPECT_TRUE(events.anims().empty());
}

// Each text spoils one field: an index out of range, then a non-number as index, shift, speed and
// kind. All fields must be checked before any is stored, or a bad speed would leave a new kind or
// shift behind.
TEST(ShopMessages, AMalformedMoveChangesNothing) {
  for (const std::string text : {"move/1/10/Scoop/-24/3/-/StartPos", "move/1/x/Scoop/-24/3/-/StartPos",
                                 "move/1/3/Scoop/deep/3/-/StartPos", "move/1/3/Scoop/-24/fast/-/StartPos",
                                 "move/one/3/Scoop/-24/3/-/StartPos"}) {
    SCOPED_TRACE(text);
    Day d;
    const Vec3 at = d.paddle->transform.position();
    d.mg->setAniAction(text + "|aniend");
    EXPECT_TRUE(d.mg->isPause);
    EXPECT_EQ(d.mg->MoveKind, 0);
    EXPECT_EQ(d.mg->MoveOrder, 0);
    EXPECT_EQ(d.mg->MoveSpeed, 3.0f);
    EXPECT_FALSE(d.mg->MoveObject);
    d.run(1);
    EXPECT_EQ(d.paddle->transform.position(), at);
  }
}

// The shift reaches each sprite below the object, keeping their relative order. "prev" applies the
// negated last shift and stores it: -24 becomes 24, which brings the paddle back to its first
// order.
TEST(ShopMessages, OrderShiftsATouchableObjectAndPrevUndoesTheLastShift) {
  Day d;
  const int order = d.paddleOrder();
  const int line = d.paddle->findChild("ImageLine")->getComponent<engine::SpriteRenderer>()->sortingOrder;
  d.mg->setAniAction("order/3/-24");
  EXPECT_EQ(d.mg->MoveOrder, -24);
  EXPECT_EQ(d.paddleOrder(), order - 24);
  EXPECT_EQ(d.paddle->findChild("ImageLine")->getComponent<engine::SpriteRenderer>()->sortingOrder, line - 24);
  d.mg->setAniAction("order/3/prev");
  EXPECT_EQ(d.mg->MoveOrder, 24);
  EXPECT_EQ(d.paddleOrder(), order);

  // An object without the touchable component: nothing, and its value is not even read.
  const int counter = d.work(0)->getComponent<engine::SpriteRenderer>()->sortingOrder;
  // "zz" would end the text if it were read, so the day resuming shows that the value is skipped
  // for such an object.
  d.mg->setAniAction("order/0/5|order/0/zz|aniend");
  EXPECT_EQ(d.mg->MoveOrder, 24);
  EXPECT_FALSE(d.mg->isPause);
  EXPECT_EQ(d.work(0)->getComponent<engine::SpriteRenderer>()->sortingOrder, counter);

  // Paused again, so that an "aniend" reached by mistake in the two texts below would be noticed.
  d.mg->isPause = true;
  d.mg->setAniAction("order/12/5|aniend");  // outside mainGameObjects: stops
  d.mg->setAniAction("order/3/zz|aniend");
  EXPECT_TRUE(d.mg->isPause);
  EXPECT_EQ(d.paddleOrder(), order);
}

// The delay is in tenths of a second: 5 means 0.5 s, so nothing has started at 0.45 s and the
// state plays by 0.55 s. The sound behind it in the text does not wait.
TEST(ShopMessages, ADelayedNextaniPlaysAfterItsTenthsWhileTheRestActsAtOnce) {
  Day d;
  Events events{d.log};
  d.mg->setAniAction("delay/5/nextani/MachineObject/capopen|snd/snd02/1/1/0");
  EXPECT_TRUE(contains(events.played(), "snd02"));
  EXPECT_EQ(d.mg->listDelay, (std::vector<std::string>{"delay", "5", "nextani", "MachineObject", "capopen"}));
  d.run(0.45);
  EXPECT_FALSE(contains(events.anims(), "MachineObject:capopen"));
  d.run(0.1);
  EXPECT_TRUE(contains(events.anims(), "MachineObject:capopen"));
}

// Without a parent only active objects are found. Below a parent, hidden ones are found too, and
// the parent itself matches its own name.
TEST(ShopMessages, GetGameObjectLooksAmongActiveObjectsOrBelowAParentInactiveOnesIncluded) {
  Day d;
  EXPECT_EQ(d.mg->getGameObject(nullptr, "MachineObject"), d.machine);
  EXPECT_EQ(d.mg->getGameObject(nullptr, "SomLoopObject"), nullptr);  // inactive
  EXPECT_EQ(d.mg->getGameObject(d.root, "SomLoopObject"), d.loop);
  EXPECT_EQ(d.mg->getGameObject(d.root, "MainGame"), d.root);
  EXPECT_EQ(d.mg->getGameObject(d.root, "Nobody"), nullptr);
}

}  // namespace
