/*
 * Gathers the nodes a finger could hit, from a walk over the scene tree and from a window of the
 * item list's children. Both functions append to the caller's vector without clearing it, so one
 * vector can collect both results. The pointers own nothing and hold only while the nodes live.
 */
#include "scene/touch_targets.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"

namespace kuroha {

void CollectLayerSpots(const GameManager& game, std::vector<engine::Node*>& out) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || game.IsTouchBlockedNow()) return;
    const std::string_view layer = game.TouchLayerNow();
    // The walk covers the whole tree, so a spot under an inactive parent has to be ruled out
    // through the hierarchy check.
    engine->SceneRoot().ForEachInTree([&](engine::Node& node) {
        const auto* box = node.GetComponent<engine::BoxCollider2D>();
        if (box && box->Enabled() && node.Layer() == layer && node.IsActiveInHierarchy()) out.push_back(&node);
    });
}

void CollectItemSlotsInView(const GameManager& game, std::vector<engine::Node*>& out) {
    engine::Node* content = GameProbe(game).Nodes().content.Get();
    const engine::Node* header = GameProbe(game).Nodes().HeaderArea.Get();
    if (!content || !header || !header->IsActiveInHierarchy()) return;
    const int32_t first = game.FirstVisibleItemSlot();
    // The window can reach past the last child; a slot that does not exist is skipped.
    for (int32_t i = first; i < first + GameManager::kVisibleItemSlots; ++i) {
        if (engine::Node* slot = content->Child(static_cast<std::size_t>(i))) out.push_back(slot);
    }
}

}  // namespace kuroha
