#pragma once
// Registers every game component class with the engine's registry, so scene data can name them.
namespace game {
void registerGameClasses();
}
