#include "engine/render/Dropdown.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"

namespace engine {

// Above anything a scene sorts its canvases by.
constexpr int kListSortingBoost = 30000;

bool Dropdown::isOpen() const {
  GameObject* l = list_.get();
  return l && !l->destroyRequested();
}

void Dropdown::show() {
  if (isOpen() || !isInteractable() || options.empty()) return;
  World& w = world();
  GameObject* list = w.createObject("Dropdown List", &gameObject());
  list_ = list;
  auto* canvas = list->addComponent<Canvas>();
  canvas->overrideSorting = true;
  const Canvas* mine = nullptr;  // the layer the dropdown draws in
  for (GameObject* p = &gameObject(); p && !mine; p = p->parent())
    if (const Canvas* c = p->getComponent<Canvas>(); c && c->isLayer()) mine = c;
  canvas->sortingOrder = (mine ? mine->sortingOrder : 0) + kListSortingBoost;
  auto* rect = list->addComponent<UIRect>();
  const float height = itemHeight * static_cast<float>(options.size());
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, height};
  // Opens upwards when there is no room below on the screen.
  if (auto g = UILayout::geometry(gameObject())) {
    const ScreenRect below = g->screenBounds();
    if (below.y + below.h + height * g->scale > g->screenHeight && below.y - height * g->scale >= 0) {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 0};
    }
  }
  auto* back = list->addComponent<UIImage>();
  back->setSprite(listSprite);

  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = w.createObject("Item " + std::to_string(i), list);
    auto* r = item->addComponent<UIRect>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    r->sizeDelta = {0, itemHeight};
    auto* image = item->addComponent<UIImage>();
    image->setSprite(itemSprite);
    if (static_cast<int>(i) == value) image->color = pressedColor;
    auto* button = item->addComponent<Button>();
    const int index = static_cast<int>(i);
    Handle<Dropdown> self(this);
    button->onClick = [self, index] {
      if (Dropdown* d = self.get()) {
        d->setValue(index);
        d->hide();
      }
    };
    GameObject* label = w.createObject("Item Label", item);
    auto* lr = label->addComponent<UIRect>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {-itemHeight * 0.4f, 0};
    auto* text = label->addComponent<Text>();
    text->text = options[i];
    text->fontSize = fontSize;
    text->color = textColor;
  }
}

void Dropdown::hide() {
  if (GameObject* l = list_.get()) world().destroy(l);
  list_ = nullptr;
}

void Dropdown::setValue(int index) {
  if (options.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (index == value) return;
  value = index;
  refreshLabel();
  const std::string text = std::to_string(value);
  if (GameObject* t = target.get(); t && !message.empty()) {
    EventLog::emit(world(), "message", {{"object", t->name}, {"name", message}, {"text", text}});
    t->sendMessage(message, text);
  }
  if (onValueChanged) {
    auto callback = onValueChanged;
    callback(value);
  }
}

void Dropdown::refreshLabel() {
  GameObject* label = gameObject().findChild("Label");
  Text* t = label ? label->getComponent<Text>() : nullptr;
  if (t && value >= 0 && value < static_cast<int>(options.size())) t->text = options[static_cast<size_t>(value)];
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

void Dropdown::onPointerUp(Vec2, bool over) {
  if (!over) return;
  if (isOpen()) hide();
  else show();
}

void Dropdown::describe(ClassBuilder<Dropdown>& c) {
  c.field("options", &Dropdown::options)
      .field("value", &Dropdown::value)
      .field("target", &Dropdown::target)
      .field("message", &Dropdown::message)
      .field("listSprite", &Dropdown::listSprite)
      .field("itemSprite", &Dropdown::itemSprite)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("fontSize", &Dropdown::fontSize)
      .field("textColor", &Dropdown::textColor);
  describeSelectable(c);
}

}  // namespace engine
