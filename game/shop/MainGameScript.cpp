#include "game/shop/MainGameScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/deco/DecoScript.h"
#include "game/deco/TouchEffect.h"
#include "game/frontend/MainResultScript.h"
#include "game/frontend/PopupStoreExitScript.h"
#include "game/making/BSomScript.h"
#include "game/making/BaseObjectScript.h"
#include "game/making/ObjectOps.h"
#include "game/making/PaddleScript.h"
#include "game/making/SelectCandyScript.h"
#include "game/making/SomLoopScript.h"
#include "game/making/SugarEffectScript.h"
#include "game/making/SugarScript.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundVerb.h"
#include "game/services/UtilsScript.h"
#include "game/shop/CustomerScript.h"
#include "game/shop/VerdictMark.h"

namespace game {
namespace {

using Outcome = ActionMessageReader::Outcome;
using Fields = ActionMessageReader::Fields;

// Roles in mainGameObjects.
constexpr int kChopsticksHolder = 2;
constexpr int kPaddle = 3;
constexpr int kSugarRow = 4;
constexpr int kCustomer = 5;
constexpr int kMoney = 6;
constexpr int kSomLoop = 7;
constexpr int kCandy = 8;
constexpr int kDecoHolder = 9;

// Hint templates in guidePrefabs.
constexpr int kSugarHint = 0;
constexpr int kMachineHint = 2;
constexpr int kSparkle = 3;

constexpr float kArrivalDistance = 0.1f;         // the paddle has arrived within this distance
constexpr float kChopsticksHintRise = 3.85f;     // the chopsticks hint sits this far above the tip
constexpr float kSparkleRise = 1.0f;             // a re-deal sparkle sits this far above its bin
constexpr engine::Vec3 kCandyTemplatePos{-0.16f, -1.26f, 0};  // where the chosen template is placed

void playEffect(const char* clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(clip, true, false, 0, nullptr, 1.0f);
}

// The first child that is not on its way out.
engine::GameObject* firstLiveChild(const engine::GameObject* parent) {
  for (const auto& child : parent->children())
    if (!child->destroyRequested()) return child.get();
  return nullptr;
}

}  // namespace

MainGameScript::MainGameScript() { buildVerbs(); }

const char* MainGameScript::stateName(GAMESTATE state) {
  switch (state) {
    case GAMESTATE::READY: return "READY";
    case GAMESTATE::GUESTCOMEIN: return "GUESTCOMEIN";
    case GAMESTATE::GUESTORDER: return "GUESTORDER";
    case GAMESTATE::GOODSSELECT: return "GOODSSELECT";
    case GAMESTATE::SUGARIN: return "SUGARIN";
    case GAMESTATE::MAKING: return "MAKING";
    case GAMESTATE::DECO: return "DECO";
    case GAMESTATE::GIVE: return "GIVE";
    case GAMESTATE::PAY: return "PAY";
    case GAMESTATE::GUESTCOMEOUT: return "GUESTCOMEOUT";
    case GAMESTATE::ANIMATION: return "ANIMATION";
    case GAMESTATE::STAY: return "STAY";
  }
  return "UNKNOWN";
}

void MainGameScript::setState(GAMESTATE state) {
  gameState = state;
  if (state == recordedState_ && guideObjName == recordedGuide_) return;
  recordedState_ = state;
  recordedGuide_ = guideObjName;
  engine::EventLog::emit(world(), "gameState", {{"value", stateName(state)}, {"guide", guideObjName}});
}

engine::GameObject* MainGameScript::spunCandy() const { return workObject(kCandy); }

engine::GameObject* MainGameScript::workObject(int role) const {
  if (role < 0 || static_cast<size_t>(role) >= mainGameObjects.size()) return nullptr;
  return mainGameObjects[static_cast<size_t>(role)].get();
}

OrderData* MainGameScript::presentOrder() const {
  // A count past the day's records (a stray "func/moneyend/0" after the last customer) has none.
  if (GuestCount < 0 || GuestCount >= GameManager::kOrderCount) return nullptr;
  return &GameManager::Instance()->orderD[static_cast<size_t>(GuestCount)];
}

SugarScript* MainGameScript::sugarAt(int idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= SugarObject.size()) return nullptr;
  engine::GameObject* sugar = SugarObject[static_cast<size_t>(idx)].get();
  return sugar ? sugar->getComponent<SugarScript>() : nullptr;
}

// =============================================================================================
// The day
// =============================================================================================

void MainGameScript::awake() {
  for (auto& slot : GuideEffects) slot = nullptr;
}

void MainGameScript::start() {
  registerTransitionCallbacks();
  if (TransitionScript* transition = TransitionScript::Instance(); transition && transition->TransitionMode == 1)
    runTransition(1, "");
  GameInit();
}

void MainGameScript::registerTransitionCallbacks() {
  TransitionScript* transition = TransitionScript::Instance();
  if (!transition) return;
  // The service outlives this scene: its callbacks must not reach a controller that is gone.
  engine::Handle<MainGameScript> self(this);
  transition->SetCloseCallback([self] {
    if (MainGameScript* mg = self.get()) mg->TransitionCloseCallback();
  });
  transition->SetOpenCallback([self] {
    if (MainGameScript* mg = self.get()) mg->TransitionOpenCallback();
  });
}

void MainGameScript::GameInit() {
  GameManager* gm = GameManager::Instance();
  const int stage = gm->GameStage;
  const std::string background = "MainGame/BG" + std::to_string(stage + 1);
  if (ImageBG) UtilsScript::ChangeImage(ImageBG.get(), background);
  if (ImageBGLeft) UtilsScript::ChangeImage(ImageBGLeft.get(), background + "Left");
  if (ImageBGRight) UtilsScript::ChangeImage(ImageBGRight.get(), background + "Right");
  bGuideIng = false;
  DelayTime = maxDelayTime;
  isPause = true;
  isInput = false;
  SugarSetting(0);

  for (int i = 0; i < SelectCandyScript::kButtons; ++i)
    arrayGoods[static_cast<size_t>(i)] = SelectCandyScript::kStageGoods[stage][i];
  UtilsScript::ShuffleArray(engine::Random::of(world()), arrayGoods);
  if (stage == 0) {
    // Stage 0's panel does not offer goods 1, so no customer may order it.
    std::vector<int> offered;
    for (int goods : arrayGoods)
      if (goods != 1) offered.push_back(goods);
    for (size_t i = 0; i < 4; ++i) arrayGoods[i] = offered[i];
  }

  std::array<int, 4> customers{};
  for (int i = 0; i < GuestMaxCount && i < 4; ++i) customers[static_cast<size_t>(i)] = kStageCustomers[stage][i];
  UtilsScript::ShuffleArray(engine::Random::of(world()), customers);

  nlohmann::json orders = nlohmann::json::array();
  for (size_t i = 0; i < 4; ++i) {
    OrderData& order = gm->orderD[i];
    order.Init();
    order.CustomerKind = customers[i];
    order.CandyKind = arrayGoods[i];
    orders.push_back({{"customer", order.CustomerKind}, {"goods", order.CandyKind}});
  }
  engine::EventLog::emit(world(), "orders", {{"stage", stage}, {"orders", orders}});
}

void MainGameScript::runTransition(int Val, const std::string& sceneName) {
  isPause = true;
  if (Val < 0 || Val > 2) return;
  registerTransitionCallbacks();
  TransitionScript* transition = TransitionScript::Instance();
  if (!transition) return;
  if (Val == 0) {
    transition->startTransition(TransitionScript::STATE::CLOSE, sceneName, 0);
  } else if (Val == 1) {
    if (transition->TransitionMode == 1) transition->startTransition(TransitionScript::STATE::OPEN, "", 0);
  } else {
    transition->startTransition(TransitionScript::STATE::NONE, sceneName, 0);
  }
}

void MainGameScript::TransitionCloseCallback() {}

void MainGameScript::TransitionOpenCallback() {
  setAniAction("nextani/MachineObject/capopen");
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("ingame", false, false, 0, nullptr, 1.0f);
}

void MainGameScript::update() {
  if (isPause) return;
  const auto* input = world().service<engine::Input>();
  // Not the Escape that has just closed the popup in this frame.
  if (input && input->backPressed() && world().clock().frameCount() != popupClosedFrame_) {
    btnExit();
    return;
  }
  if (gameState != GAMESTATE::STAY || bGuideIng || hintsHeld) return;
  DelayTime += world().clock().deltaTime();
  if (DelayTime <= maxDelayTime || guideKind != 1) return;

  bGuideIng = true;
  if (guideObjName == "sugar") {
    engine::GameObject* row = workObject(kSugarRow);
    if (!row) return;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* bin = UtilsScript::findChildObject(row, "ImageSugar" + std::to_string(i + 1));
      if (bin) placeHint(guidePrefabAt(kSugarHint), bin->transform.position(), i, 1, "");
    }
  } else if (guideObjName == "make") {
    engine::GameObject* candy = workObject(kCandy);
    const BSomScript* som = candy ? candy->getComponent<BSomScript>() : nullptr;
    if (!som || som->isMove) return;
    placeHint(guidePrefabAt(kMachineHint), {0, 0, 0}, 0, 0, "effect1");
  } else if (guideObjName == "chopsticks") {
    engine::GameObject* holder = workObject(kChopsticksHolder);
    engine::GameObject* tip = holder ? UtilsScript::findChildObject(holder, "ImageChopTop") : nullptr;
    if (!tip) return;
    const engine::Vec3 at = tip->transform.position();
    placeHint(guidePrefabAt(kMachineHint), {at.x, at.y + kChopsticksHintRise, 0}, 0, 0, "effect2");
  }
}

engine::TemplateRef MainGameScript::guidePrefabAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= guidePrefabs.size()) return {};
  return guidePrefabs[static_cast<size_t>(index)];
}

engine::GameObject* MainGameScript::placeHint(const engine::TemplateRef& prefab, engine::Vec3 position, int slot,
                                              int kind, const std::string& guideName) {
  engine::GameObject* hint = engine::instantiate(prefab, nullptr, position);
  if (!hint) return nullptr;
  hint->transform.localRotation = 0;
  GuideEffects[static_cast<size_t>(slot)] = hint;
  if (auto* effect = hint->getComponent<TouchEffect>()) effect->startGuide(kind, guideName, slot);
  return hint;
}

void MainGameScript::stopAllGuide() {
  bGuideIng = false;
  for (auto& slot : GuideEffects) {
    engine::GameObject* hint = slot.get();
    if (!hint || hint->destroyRequested()) continue;
    if (auto* effect = hint->getComponent<TouchEffect>()) effect->endGuide();
  }
}

void MainGameScript::CustomerIn() {
  engine::GameObject* figure = workObject(kCustomer);
  CustomerScript* customer = figure ? figure->getComponent<CustomerScript>() : nullptr;
  const OrderData* order = presentOrder();
  if (!customer || !order) return;
  customer->SetCustomer(order->CustomerKind);
  customer->SetOrder(order->CandyKind);
  engine::Handle<MainGameScript> self(this);
  customer->SetCloseCallback([self](int val) {
    if (MainGameScript* mg = self.get()) mg->CustomerCallback(val);
  });
  customer->startWalk(1.0f);
}

void MainGameScript::CustomerOut() {
  engine::GameObject* figure = workObject(kCustomer);
  CustomerScript* customer = figure ? figure->getComponent<CustomerScript>() : nullptr;
  if (!customer) return;
  engine::Handle<MainGameScript> self(this);
  customer->SetCloseCallback([self](int val) {
    if (MainGameScript* mg = self.get()) mg->CustomerCallback(val);
  });
  customer->endWalk(1.0f);
}

void MainGameScript::CustomerCallback(int val) {
  if (val == 0) {
    setState(GAMESTATE::GOODSSELECT);
    isPause = false;
    isInput = true;
    if (CandySelect)
      if (auto* panel = CandySelect->getComponent<SelectCandyScript>()) panel->onOpen();
  } else if (val == 1) {
    if (GuestCount < GuestMaxCount) {
      CustomerIn();
      return;
    }
    isPause = true;
    if (!ResultObject) return;
    ResultObject->setActive(true);
    if (auto* result = ResultObject->getComponent<MainResultScript>()) result->setGuest();
    ops::playAnimation(ResultObject.get(), "open");
  }
}

void MainGameScript::btnExit() {
  if (isPause) return;
  // Without its popup the day would stay frozen with no way back.
  PopupStoreExitScript* popup = PopupExit ? PopupExit->getComponent<PopupStoreExitScript>() : nullptr;
  if (!popup) return;
  playEffect("button");  // it is a button like every other, and clicks as they do
  isPause = true;
  world().clock().timeScale = 0.0f;
  GameManager::Instance()->PopupKind = GameManager::POPUPSTATE::POPUPEXIT;
  engine::Handle<MainGameScript> self(this);
  popup->SetCallback([self](int reval) {
    if (MainGameScript* mg = self.get()) mg->callbackPopup(reval);
  });
  PopupExit->setActive(true);
}

void MainGameScript::backButton() { btnExit(); }

void MainGameScript::callbackPopup(int /*reval*/) {
  isPause = false;
  popupClosedFrame_ = world().clock().frameCount();
}

// =============================================================================================
// Action messages
// =============================================================================================

void MainGameScript::buildVerbs() {
  reader_.addDelay(*this, listDelay);
  addSoundVerb(reader_);
  reader_.add("aniend", 1, [this](const Fields&) {
    isPause = false;
    return Outcome::Next;
  });
  reader_.add("nextani", 3, [this](const Fields& f) { return nextaniVerb(f); });
  reader_.add("guide", 4, [this](const Fields& f) {
    int kind = 0;
    if (!ActionMessageReader::toInt(f[1], kind)) return Outcome::Stop;
    bGuideIng = false;
    guideKind = kind;
    guideObjName = f[2];
    guideAction = f[3];
    DelayTime = maxDelayTime;  // a hint of kind 1 shows on the next frame
    setState(GAMESTATE::STAY);
    return Outcome::Next;
  });
  reader_.add("func", 2, [this](const Fields& f) { return funcVerb(f); });
  reader_.add("move", 8, [this](const Fields& f) { return moveVerb(f); });
  reader_.add("order", 3, [this](const Fields& f) { return orderVerb(f); });
}

void MainGameScript::setAniAction(const std::string& msg) { reader_.read(msg); }

Outcome MainGameScript::nextaniVerb(const Fields& f) {
  const std::string& target = f[1];
  const std::string& state = f[2];
  if (target == "-2") return Outcome::Next;
  if (target == "-1") {
    // The object and its state share the name.
    ops::playAnimation(world().find(state), state);
    return Outcome::Next;
  }
  engine::GameObject* object = getGameObject(mainGameObject.get(), target);
  if (!object) return Outcome::Next;
  if (target == "SomLoopObject") {
    if (auto* loop = object->getComponent<SomLoopScript>()) loop->startAni(state);
    return Outcome::Next;
  }
  ops::playAnimation(object, state);
  return Outcome::Next;
}

Outcome MainGameScript::funcVerb(const Fields& f) {
  const std::string& name = f[1];
  if (name == "transition") {
    if (f.size() < 4) return Outcome::Stop;
    runTransition(f[2] == "open" ? 1 : 0, f[3]);
  } else if (name == "chopsticksend") {
    CustomerIn();
  } else if (name == "moneyend") {
    if (f.size() < 3) return Outcome::Stop;
    endMoney(f[2]);
  }
  return Outcome::Next;
}

Outcome MainGameScript::moveVerb(const Fields& f) {
  // Every field is checked before anything changes: a malformed message touches no state.
  int kind = 0;
  if (!ActionMessageReader::toInt(f[1], kind)) return Outcome::Stop;
  engine::Handle<engine::GameObject> object = MoveObject;
  std::string next = MoveNextAction;
  if (kind != 0) {
    int index = 0;
    if (!ActionMessageReader::toInt(f[2], index) || index < 0 || static_cast<size_t>(index) >= mainGameObjects.size())
      return Outcome::Stop;
    object = mainGameObjects[static_cast<size_t>(index)];
    next = f[3];
  }
  int order = 0;
  if (f[4] == "prev")
    order = -MoveOrder;
  else if (!ActionMessageReader::toInt(f[4], order))
    return Outcome::Stop;
  float speed = 0;
  if (!ActionMessageReader::toFloat(f[5], speed)) return Outcome::Stop;

  MoveKind = kind;
  MoveObject = object;
  MoveNextAction = next;
  MoveOrder = order;
  MoveSpeed = speed;
  engine::GameObject* paddle = workObject(kPaddle);
  engine::GameObject* target = PaddlePosObject ? UtilsScript::findChildObject(PaddlePosObject.get(), f[7]) : nullptr;
  if (paddle && target) startRoutine(startMove(paddle, target->transform.position().xy(), MoveSpeed));
  return Outcome::Next;
}

Outcome MainGameScript::orderVerb(const Fields& f) {
  int index = 0;
  if (!ActionMessageReader::toInt(f[1], index) || index < 0 || static_cast<size_t>(index) >= mainGameObjects.size())
    return Outcome::Stop;
  engine::GameObject* object = mainGameObjects[static_cast<size_t>(index)].get();
  BaseObjectScript* base = object ? object->getComponent<BaseObjectScript>() : nullptr;
  if (!base) return Outcome::Next;
  int order = 0;
  if (f[2] == "prev")
    order = -MoveOrder;
  else if (!ActionMessageReader::toInt(f[2], order))
    return Outcome::Stop;
  MoveOrder = order;
  base->setOrder(object, MoveOrder);
  return Outcome::Next;
}

void MainGameScript::setAniEnd(const std::string& msg) {
  const std::vector<std::string> fields = UtilsScript::getSplit(msg, "/");
  if (fields[0] != "shakeend") return;
  bGuideIng = false;
  DelayTime = 0;
  int slot = 0;
  if (fields.size() > 1 && ActionMessageReader::toInt(fields[1], slot) && slot >= 0 && slot < kGuideSlots)
    GuideEffects[static_cast<size_t>(slot)] = nullptr;
}

engine::GameObject* MainGameScript::getGameObject(engine::GameObject* parent, const std::string& objectName) const {
  if (!parent) return world().find(objectName);
  return UtilsScript::findChildObject(parent, objectName);
}

// =============================================================================================
// Making a candy
// =============================================================================================

void MainGameScript::selectCandy(int num, int idx) {
  curCottonCandy = num;
  curSelectCandyIdx = idx;
  playEffect("snd07");
  bGuideIng = false;
  guideKind = 1;
  guideObjName = "sugar";
  DelayTime = maxDelayTime;  // the sugar hint shows on the next frame
  guideAction = "";
  setState(GAMESTATE::STAY);
  setRainbowSugar();

  DecoPrefabID = num;
  if (engine::GameObject* holder = workObject(kDecoHolder)) {
    // A second press while the panel closes replaces the first choice's template, so that the
    // holder only ever holds the candy that is being made.
    for (const auto& child : holder->children()) world().destroy(child.get());
    const auto& prefabs = GameManager::Instance()->DecoPrefabs;
    if (num >= 0 && static_cast<size_t>(num) < prefabs.size())
      if (engine::GameObject* candy = engine::instantiate(prefabs[static_cast<size_t>(num)], holder, kCandyTemplatePos))
        candy->transform.localRotation = 0;
  }
  if (CandySelect)
    if (auto* panel = CandySelect->getComponent<SelectCandyScript>()) panel->onClose();
}

void MainGameScript::SugarSetting(int Kind) {
  std::vector<int> colours;
  for (int i = 0; i < Define::MAXCOLORCOUNT; ++i) colours.push_back(i);
  if (Kind == 1) UtilsScript::ShuffleList(engine::Random::of(world()), colours);
  const int bins = std::min<int>(5, static_cast<int>(SugarObject.size()) - 1);
  for (int k = 0; k < bins; ++k) {
    SugarScript* sugar = sugarAt(k);
    if (!sugar) continue;
    if (k == 4) {
      sugar->SugarKind = SugarScript::kRainbow;
      sugar->SugarSubKind = 1;
      sugar->setColor(0);
    } else {
      sugar->SugarKind = SugarScript::kPlain;
      sugar->SugarSubKind = 0;
      sugar->setColor(colours[static_cast<size_t>(k)]);
    }
  }
  if (Kind != 1) return;
  const engine::TemplateRef sparkle = guidePrefabAt(kSparkle);
  for (int k = 0; k < bins; ++k) {
    engine::GameObject* bin = SugarObject[static_cast<size_t>(k)].get();
    if (!bin) continue;
    const engine::Vec3 at = bin->transform.position();
    engine::GameObject* effect = engine::instantiate(sparkle, nullptr, engine::Vec3{at.x, at.y + kSparkleRise, 0});
    if (!effect) continue;
    if (auto* script = effect->getComponent<SugarEffectScript>()) script->startAni();
  }
}

void MainGameScript::setRainbowSugar() {
  SugarScript* rainbow = sugarAt(4);
  if (!rainbow) return;
  rainbow->SugarKind = SugarScript::kRainbow;
  rainbow->SugarSubKind = curCottonCandy == 4 ? 2 : 1;
  rainbow->setColor(0);
}

void MainGameScript::btnColorRandom() { SugarSetting(1); }

void MainGameScript::selectSugar(int val) {
  if (!isInput || isPause) return;
  if (val < 0 || val >= kSugarObjects || static_cast<size_t>(val) >= SugarObject.size()) return;
  playEffect("button");
  if (val == 5) {
    ops::playAnimation(SugarObject[5].get(), "press");
    SugarSetting(1);
    return;
  }
  stopAllGuide();
  MoveOrder = kBinOrderShift[val];
  isInput = false;
  setState(GAMESTATE::SUGARIN);
  curSugar = val;
  curSugarKind = getSugarKind(val);
  if (OrderData* order = presentOrder()) {
    order->SugarKind = curSugarKind;
    order->SugarSubKind = getSugerColorIndex();
  }

  MoveKind = 1;
  MoveObject = workObject(kPaddle);
  MoveNextAction = "Scoop";
  engine::GameObject* paddle = workObject(kPaddle);
  if (paddle && PaddlePosObject) {
    engine::GameObject* from = UtilsScript::findChildObject(PaddlePosObject.get(), "StartPos");
    engine::GameObject* to =
        UtilsScript::findChildObject(PaddlePosObject.get(), "Sugar" + std::to_string(val + 1) + "Pos");
    if (from) paddle->transform.setPosition(from->transform.position());
    if (to) startRoutine(startMove(paddle, to->transform.position().xy(), MoveSpeed));
  }
  if (engine::GameObject* loop = workObject(kSomLoop))
    if (auto* som = loop->getComponent<SomLoopScript>()) som->setColor(curSugarKind, getSugerColorIndex());
  if (paddle)
    if (auto* pad = paddle->getComponent<PaddleScript>()) pad->setColor(curSugarKind, getSugerColorIndex());
}

engine::Routine MainGameScript::startMove(engine::Handle<engine::GameObject> g, engine::Vec2 target, float Speed) {
  co_await engine::NextFrame{};
  for (;;) {
    engine::GameObject* object = g.get();
    if (!object) co_return;
    const engine::Vec3 at = object->transform.position();
    if ((target - at.xy()).length() <= kArrivalDistance) {
      if (MoveKind == 1 && MoveObject)
        if (auto* base = MoveObject->getComponent<BaseObjectScript>()) {
          base->setOrder(workObject(kPaddle), MoveOrder);
          base->setPlayAni(MoveNextAction);
        }
      co_return;
    }
    const float t = std::clamp(Speed * world().clock().deltaTime(), 0.0f, 1.0f);
    object->transform.setPosition({at.x + (target.x - at.x) * t, at.y + (target.y - at.y) * t, 0});
    co_await engine::EndOfFrame{};
  }
}

void MainGameScript::touchChopsticks() {
  stopAllGuide();
  isInput = false;
  setState(GAMESTATE::MAKING);
  engine::GameObject* candy = workObject(kCandy);
  if (!candy) return;
  candy->setActive(true);
  auto* som = candy->getComponent<BSomScript>();
  if (!som) return;
  som->setColor(getColors(), getLineColor());
  som->startAni("chopsticksmove");
  const OrderData::CandyColors white{engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                     engine::Color::white(), engine::Color::white(), engine::Color::white()};
  if (OrderData* order = presentOrder()) order->setMake(curCottonCandy, getColors().value_or(white), getLineColor());
}

void MainGameScript::makeEnd() {
  if (engine::GameObject* loop = workObject(kSomLoop))
    if (auto* som = loop->getComponent<SomLoopScript>()) som->stopAni();
  if (engine::GameObject* candy = workObject(kCandy)) candy->setActive(false);
  setState(GAMESTATE::DECO);
  engine::GameObject* holder = workObject(kDecoHolder);
  if (!holder) return;
  holder->setActive(true);
  engine::GameObject* made = firstLiveChild(holder);
  if (!made) return;
  made->setActive(true);
  if (auto* deco = made->getComponent<DecoScript>()) {
    const OrderData::CandyColors white{engine::Color::white(), engine::Color::white(), engine::Color::white(),
                                       engine::Color::white(), engine::Color::white(), engine::Color::white()};
    deco->startDeco(curSugarKind, getColors().value_or(white), getLineColor());
  }
}

std::optional<OrderData::CandyColors> MainGameScript::getColors() const {
  const SugarScript* sugar = sugarAt(curSugar);
  if (!sugar) return std::nullopt;
  return sugar->getColors();
}

engine::Color MainGameScript::getLineColor() const {
  const SugarScript* sugar = sugarAt(curSugar);
  return sugar ? sugar->getLineColor() : engine::Color::white();
}

int MainGameScript::getSugarKind(int idx) const {
  const SugarScript* sugar = sugarAt(idx);
  return sugar ? sugar->SugarKind : 0;
}

int MainGameScript::getSugerColorIndex() const {
  const SugarScript* sugar = sugarAt(curSugar);
  return sugar ? sugar->getColorIdx() : 0;
}

// =============================================================================================
// Serving
// =============================================================================================

void MainGameScript::giveToGuest() {
  playEffect("snd06");
  engine::GameObject* figure = workObject(kCustomer);
  CustomerScript* customer = figure ? figure->getComponent<CustomerScript>() : nullptr;
  if (!customer) return;
  customer->HideOrderObject();
  OrderData* present = presentOrder();
  if (!present) return;
  OrderData& order = *present;
  const GameManager* gm = GameManager::Instance();
  const int goods = order.CandyKind - 1;
  if (goods < 0 || goods >= GameManager::kGoodsCount) return;  // a record no day has filled
  const int wanted = gm->getOrderColor(goods);
  const bool match = order.MakeKind == gm->getOrderPrefab(goods) && (wanted == -1 || wanted == order.SugarSubKind);
  customer->StateChange(match ? "result02" : "result01");
  order.result = match ? 1 : 0;
  engine::EventLog::emit(world(), "judged", {{"guest", GuestCount},
                                    {"goods", order.CandyKind},
                                    {"made", order.MakeKind},
                                    {"sugarColor", order.SugarSubKind},
                                    {"result", order.result}});
  reactToVerdict(*figure, match, order.MakeKind != gm->getOrderPrefab(goods));
}

void MainGameScript::reactToVerdict(engine::GameObject& figure, bool right, bool wrongKind) {
  // The payment stays the same for both; only what the player sees and hears differs.
  if (!right) playEffect("miss");
  if (auto* mark = figure.getComponentInChildren<VerdictMark>(true)) mark->show(right);
  engine::EventLog::emit(world(), "verdict", {{"guest", GuestCount},
                                     {"right", right},
                                     {"reason", right ? "" : wrongKind ? "kind" : "colour"}});
}

void MainGameScript::giveEnd() {
  setState(GAMESTATE::GIVE);
  if (engine::GameObject* holder = workObject(kDecoHolder))
    if (engine::GameObject* made = firstLiveChild(holder)) world().destroy(made);
  if (engine::GameObject* figure = workObject(kCustomer))
    if (auto* customer = figure->getComponent<CustomerScript>()) customer->setGood(GuestCount);
  startMoney();
}

void MainGameScript::startMoney() {
  playEffect("snd02");
  const char* coin = engine::Random::of(world()).range(0, 2) == 0 ? "coin1" : "coin2";
  if (engine::GameObject* money = workObject(kMoney))
    if (auto* base = money->getComponent<BaseObjectScript>()) base->setPlayAni(coin);
}

void MainGameScript::endMoney(const std::string& msg) {
  if (msg == "0") {
    ++GuestCount;
    std::string picture;
    if (engine::GameObject* money = workObject(kMoney))
      if (engine::GameObject* pile = UtilsScript::findChildObject(money, "ImageGetMoney")) {
        // The fourth customer fills the pile: money_5, there is no money_4.
        picture = "MainGame/coin/money_" + std::to_string(GuestCount == 4 ? 5 : GuestCount);
        pile->setActive(true);
        UtilsScript::ChangeImage(pile, picture);
      }
    engine::EventLog::emit(world(), "money", {{"GuestCount", GuestCount}, {"picture", picture}});
  }
  CustomerOut();
}

// =============================================================================================
// Registration
// =============================================================================================

void MainGameScript::describe(engine::ClassBuilder<MainGameScript>& c) {
  using M = MainGameScript;
  c.field("mainGameObject", &M::mainGameObject)
      .field("mainGameObjects", &M::mainGameObjects)
      .field("CandySelect", &M::CandySelect)
      .field("PaddlePosObject", &M::PaddlePosObject)
      .field("guidePrefabs", &M::guidePrefabs)
      .field("ImageBG", &M::ImageBG)
      .field("ImageBGLeft", &M::ImageBGLeft)
      .field("ImageBGRight", &M::ImageBGRight)
      .field("SugarObject", &M::SugarObject)
      .field("PopupExit", &M::PopupExit)
      .field("ResultObject", &M::ResultObject)
      .field("isPause", &M::isPause)
      .field("isInput", &M::isInput)
      .field("gameState", &M::gameState)
      .field("curCottonCandy", &M::curCottonCandy)
      .field("curSelectCandyIdx", &M::curSelectCandyIdx)
      .field("curSugar", &M::curSugar)
      .field("curSugarKind", &M::curSugarKind)
      .field("GuestCount", &M::GuestCount)
      .field("GuestMaxCount", &M::GuestMaxCount)
      .field("bGuideIng", &M::bGuideIng)
      .field("guideKind", &M::guideKind)
      .field("guideObjName", &M::guideObjName)
      .field("guideAction", &M::guideAction)
      .field("DelayTime", &M::DelayTime)
      .field("maxDelayTime", &M::maxDelayTime)
      .field("MoveKind", &M::MoveKind)
      .field("MoveObject", &M::MoveObject)
      .field("MoveNextAction", &M::MoveNextAction)
      .field("MoveOrder", &M::MoveOrder)
      .field("MoveSpeed", &M::MoveSpeed)
      .field("DecoPrefabID", &M::DecoPrefabID)
      .field("arrayGoods", &M::arrayGoods)
      .field("GuideEffects", &M::GuideEffects)
      .field("listDelay", &M::listDelay)
      .message("setAniAction", &M::setAniAction)
      .message("setAniEnd", &M::setAniEnd)
      .message("CustomerIn", &M::CustomerIn)
      .message("CustomerOut", &M::CustomerOut)
      .message("CustomerCallback", &M::CustomerCallback)
      .message("stopAllGuide", &M::stopAllGuide)
      .message("btnExit", &M::btnExit)
      .message("backButton", &M::backButton)
      .message("callbackPopup", &M::callbackPopup)
      .message("SugarSetting", &M::SugarSetting)
      .message("setRainbowSugar", &M::setRainbowSugar)
      .message("btnColorRandom", &M::btnColorRandom)
      .message("selectSugar", &M::selectSugar)
      .message("touchChopsticks", &M::touchChopsticks)
      .message("makeEnd", &M::makeEnd)
      .message("giveToGuest", &M::giveToGuest)
      .message("giveEnd", &M::giveEnd)
      .message("startMoney", &M::startMoney)
      .message("endMoney", &M::endMoney)
      .message("TransitionOpenCallback", &M::TransitionOpenCallback);
}

}  // namespace game
