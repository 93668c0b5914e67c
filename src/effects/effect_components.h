#pragma once
// Template names of the effect components (the C++ class names) and their fields:
//   FadeController  fadeSpeed, isFadeIn, isFadeOut, isFadeOutIn (the colour comes from its Image)
//   EventFader, ObjectFader, EventRotater, EventSlider, ObjectSwitcher   no fields
//   ArrowBlinker, ImageBlinker   interval
//   Blinker         interval, elapsedTime
//   TapCircle       AnimationTime, StartWidth, Width
//   PointLight2D    range, color
namespace engine {
class ComponentRegistry;
}

namespace kuroha {

// Registers them in the process-wide registry; later calls do nothing.
void RegisterEffectComponents();
// The same into any registry; false when a name was taken already (the first one stays).
bool RegisterEffectComponents(engine::ComponentRegistry& registry);

}  // namespace kuroha
