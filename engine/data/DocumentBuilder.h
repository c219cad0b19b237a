#pragma once
// Builds objects from scene and template data.
//
// An object entry:
//   { "name": "Machine", "active": true, "position": [0, -1.6], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "MainGame/machine/body" } ],
//     "children": [ … ] }
// or a template placed in the document, with optional overrides:
//   { "template": "Customer", "name": "Guest", "position": [0, 4.2], "active": false }
//
// References in fields are slash paths whose first segment is a root of the same document
// ("MainGame/Machine/Cap"); in a template the root is the template's root. Every reference is
// resolved before any component of the document is awoken.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/TemplateRef.h"

namespace engine {

class ContentLibrary;
class GameObject;
class World;

namespace DocumentBuilder {

// Builds the objects of a scene document into the world's present scene. Throws ContentError;
// objects already built stay for the caller to clear.
void buildScene(World& world, ContentLibrary& library, const nlohmann::json& scene, const std::string& file);

// Creates a copy of a template under `parent` (or as a root of the present scene). With a
// position, the copy is placed there in world space. Returns null and logs when the template's
// data is broken.
GameObject* instantiate(World& world, ContentLibrary& library, const TemplateRef& ref, GameObject* parent,
                        std::optional<Vec3> worldPosition = std::nullopt);

}  // namespace DocumentBuilder

// Shorthand for components: a copy of a template from the content library among the world's
// services (the parent's world; without a parent, World::current()). Null, logged, without one.
GameObject* instantiate(const TemplateRef& ref, GameObject* parent, std::optional<Vec3> worldPosition = std::nullopt);

}  // namespace engine
