#pragma once
// Template names of the story components (the C++ class names) and their fields:
//   StoryController  uiText (a node with a Text; default: its own node),
//                    intervalForCharacterDisplay (seconds per character, >= 0; default 0.05),
//                    intervalForCharacterDisplayEN (the same for English lines; default 0.025)
//   TextController   scenarios (list of lines), uiText, intervalForCharacterDisplay
namespace engine {
class ComponentRegistry;
}

namespace kuroha {

// Registers them in the process-wide registry; later calls do nothing.
void RegisterNarrativeComponents();
// The same into any registry; false when a name was taken already (the first one stays).
bool RegisterNarrativeComponents(engine::ComponentRegistry& registry);

}  // namespace kuroha
