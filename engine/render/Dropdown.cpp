#include "engine/render/Dropdown.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UILayout.h"
#include "engine/render/Screen.h"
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
  const float rowHeight = placeList(*rect);
  const size_t rows = rowCount();
  auto* back = list->addComponent<UIImage>();
  back->setSprite(listSprite);

  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = w.createObject("Item " + std::to_string(i), list);
    auto* r = item->addComponent<UIRect>();
    // Down the first column, then the next.
    const float column = static_cast<float>(i / rows), row = static_cast<float>(i % rows);
    r->anchorMin = {column / static_cast<float>(columnCount()), 1};
    r->anchorMax = {(column + 1) / static_cast<float>(columnCount()), 1};
    r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, -rowHeight * row};
    r->sizeDelta = {0, rowHeight};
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
    lr->sizeDelta = {-std::min(rowHeight * 0.4f, 36.0f), 0};
    auto* text = label->addComponent<Text>();
    text->text = options[i];
    text->fontSize = fontSize;
    text->color = textColor;
  }
}

int Dropdown::columnCount() const { return std::max(1, columns); }

size_t Dropdown::rowCount() const {
  const size_t c = static_cast<size_t>(columnCount());
  return (options.size() + c - 1) / c;
}

float Dropdown::placeList(UIRect& rect) const {
  const float count = static_cast<float>(rowCount());
  float rowHeight = itemHeight;
  // Below the dropdown, hanging from its bottom edge.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, rowHeight * count};
  const auto g = UILayout::geometry(gameObject());
  if (!g || g->scale <= 0) return rowHeight;
  const ScreenRect box = g->screenBounds();
  const Vec2 screen = screenSize(world());
  ScreenRect room{0, 0, screen.x, screen.y};
  if (GameObject* frame = bounds.get())
    if (auto fg = UILayout::geometry(*frame)) room = fg->screenBounds();
  const float top = room.y, bottom = room.y + room.h;
  // A list taller than the room gets shorter rows.
  if (rowHeight * count * g->scale > room.h) rowHeight = room.h / g->scale / count;
  const float height = rowHeight * count * g->scale;  // px
  rect.sizeDelta = {0, rowHeight * count};
  if (box.y + box.h + height <= bottom + 0.5f) return rowHeight;
  if (box.y - height >= top - 0.5f) {  // above, standing on its top edge
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0};
    return rowHeight;
  }
  // Room on neither side: as far down as it keeps inside, over the dropdown.
  const float listTop = std::clamp(box.y + box.h, top, bottom - height);
  rect.anchoredPosition = {0, (box.y + box.h - listTop) / g->scale};
  return rowHeight;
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
      .field("textColor", &Dropdown::textColor)
      .field("bounds", &Dropdown::bounds)
      .field("columns", &Dropdown::columns);
  describeSelectable(c);
}

}  // namespace engine
