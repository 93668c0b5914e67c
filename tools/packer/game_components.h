#pragma once
// The game's own component types, registered beside the engine's so the packer checks templates
// against every type the game can build. game_components.cpp holds the list.

namespace engine {
class ComponentRegistry;
}

namespace kuroha::packer {

// Registers every game subsystem's component types into the process-wide registry; later calls
// do nothing.
void RegisterGameComponentsForValidation();
// The same into any registry (tests); false when a type name was taken already.
bool RegisterGameComponentsForValidation(engine::ComponentRegistry& registry);

}  // namespace kuroha::packer
