#pragma once
// Registers the engine's own component classes (sprites, colliders, animation, interface…).
namespace engine {
void registerEngineClasses();
}
