#pragma once
// Registers the app shell's component types (menu pages, house adverts, the interstitial's
// component) with a registry, or once with the process-wide one.
namespace engine {
class ComponentRegistry;
}

namespace kuroha {

bool RegisterShellComponents(engine::ComponentRegistry& registry);
void RegisterShellComponents();

}  // namespace kuroha
