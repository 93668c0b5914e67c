/*
 * Turns clicks and drags on the item list into slot and page numbers for the GameManager. A slot
 * button sends its stored index, while a click on the content is converted to local space and
 * divided by the grid's step width; both go through TouchSlot, which does nothing without a
 * GameManager. The step width is measured once in Awake, so the grid must have its final step by
 * then. When a drag ends, the scroll view stops, rounds to a whole step and reports the page.
 */
#include "scene/item_list_components.h"

#include <cmath>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui_layout.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

// Zero stands for no content or no grid. SlotIndexAt and SnapToPage give up on it, which also
// prevents a division by zero.
float GridStepWidth(const engine::Node* content) {
    const engine::GridLayout* grid = content ? content->GetComponent<engine::GridLayout>() : nullptr;
    return grid ? grid->StepWidth() : 0.0f;
}

void TouchSlot(int32_t index) {
    if (GameManager* game = GameManager::FindInstance()) game->TouchItemInList(index);
}

}  // namespace

void ListItemButton::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void ListItemButton::OnClick() { TouchSlot(itemIndex); }

void ClickableContent::Awake() {
    // The default must be filled in before the width is measured from it.
    if (!content) content = &Owner();
    pageWidth = GridStepWidth(content.Get());
}

int32_t ClickableContent::SlotIndexAt(float localX) const {
    const engine::Node* node = content.Get();
    if (!node || pageWidth <= 0.0f) return -1;
    const float fromLeft = localX - node->LocalRect().x;
    // With a left edge of -300 and a step of 100, local x -50 gives 250 / 100 and slot 2. A point
    // just left of the edge floors to -1 and is rejected; a plain cast would make it slot 0.
    const int32_t index = static_cast<int32_t>(std::floor(fromLeft / pageWidth));
    return index >= 0 && index < static_cast<int32_t>(node->ChildCount()) ? index : -1;
}

void ClickableContent::OnPointerClick(engine::PointerEventData& data) {
    const engine::Node* node = content.Get();
    if (!node) return;
    const engine::Vec3 local = node->WorldToLocal().Apply(data.worldPosition);
    if (const int32_t index = SlotIndexAt(local.x); index >= 0) TouchSlot(index);
}

void PageScrollRect::Awake() { pageWidth = GridStepWidth(content.Get()); }

void PageScrollRect::OnEndDrag(engine::PointerEventData& data) {
    // The base class finishes its drag first; stopping the movement afterwards keeps leftover
    // speed from carrying the content off the snapped step.
    ScrollView::OnEndDrag(data);
    StopMovement();
    SnapToPage();
}

void PageScrollRect::SnapToPage() {
    engine::Node* node = content.Get();
    if (!node || !node->HasRect() || pageWidth <= 0.0f) return;
    const engine::Vec2 at = node->Rect().anchoredPosition;
    // The page keeps the sign of the position: at -260 with a step of 100 it is -3, and the
    // content moves to -300.
    pageIndex = static_cast<int32_t>(std::lround(at.x / pageWidth));
    node->SetAnchoredPosition({static_cast<float>(pageIndex) * pageWidth, at.y});
    // During this call GetCurrentPageIndex already gives the new page, while GetPageIndex still
    // gives the old one.
    if (GameManager* game = GameManager::FindInstance()) game->OnChangedScrollByScroll(pageIndex);
    prevPageIndex = pageIndex;
}

void ClickDetector::Start() {
    engine::Node* image = ClickImage.Get();
    if (!image) return;
    engine::EventTrigger* trigger = image->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = image->AddComponent<engine::EventTrigger>();
    // The listener holds a copy of the name, so it does not depend on the node.
    const std::string name = image->Name();
    trigger->AddListener(engine::PointerEventType::PointerClick,
                         [name](engine::PointerEventData&) { engine::Log::Info("ClickDetector: [" + name + "] clicked"); });
}

bool RegisterItemListComponents(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<ListItemButton>(ListItemButton::kTypeName, [](ListItemButton& self, engine::FieldReader& fields) {
        int index = self.itemIndex;
        fields.Read("itemIndex", index);
        self.itemIndex = index;
    });
    // The registration stands left of &&, so it runs even when an earlier one failed.
    ok = registry.RegisterType<ClickableContent>(ClickableContent::kTypeName,
                                                 [](ClickableContent& self, engine::FieldReader& fields) {
                                                     fields.ReadNodeRef("content", self.content);
                                                 }) && ok;
    ok = registry.RegisterType<PageScrollRect>(PageScrollRect::kTypeName, [](PageScrollRect& view, engine::FieldReader& fields) {
        fields.ReadNodeRef("content", view.content);
        fields.ReadNodeRef("viewport", view.viewport);
        fields.Read("horizontal", view.horizontal);
        fields.Read("vertical", view.vertical);
        fields.Read("inertia", view.inertia);
        fields.Read("decelerationRate", view.decelerationRate);
    }) && ok;
    ok = registry.RegisterType<ClickDetector>(ClickDetector::kTypeName, [](ClickDetector& self, engine::FieldReader& fields) {
        fields.ReadNodeRef("ClickImage", self.ClickImage);
    }) && ok;
    return ok;
}

}  // namespace kuroha
