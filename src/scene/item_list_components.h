#pragma once
// The item list's components as the game scene names them:
//   ListItemButton    itemIndex (the slot's position): a click on the slot touches that slot
//   ClickableContent  content (node; default its own node): a click on the list content touches
//                     the slot under the pointer, position = floor(local x / step width)
//   PageScrollRect    the fields of ScrollView: a scroll view that snaps to whole slots when a drag ends
//   ClickDetector     ClickImage (node): writes a log line for every click on that image
// All of them end in GameManager::TouchItemInList or only log; none keeps a pointer past a call.
#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_event_trigger.h"
#include "platform/ui_scroll_view.h"

namespace engine {
class ComponentRegistry;
class Node;
}  // namespace engine

namespace kuroha {

class ListItemButton final : public engine::ComponentOf<ListItemButton>, public engine::PointerHandler {
public:
    static constexpr const char* kTypeName = "ListItemButton";
    const char* TypeName() const override { return kTypeName; }

    int32_t itemIndex = 0;

    bool HandlesPointerEvent(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::PointerClick;
    }
    void OnPointerClick(engine::PointerEventData& data) override;
    // The click handler: TouchItemInList(itemIndex) of the scene's controller.
    void OnClick();
};

class ClickableContent final : public engine::ComponentOf<ClickableContent>, public engine::PointerHandler {
public:
    static constexpr const char* kTypeName = "ClickableContent";
    const char* TypeName() const override { return kTypeName; }

    engine::Handle<engine::Node> content;
    float pageWidth = 0.0f;  // step width of the content's grid, measured at creation

    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(content); }
    bool HandlesPointerEvent(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::PointerClick;
    }
    void OnPointerClick(engine::PointerEventData& data) override;
    // The slot position of a point in the content's local space, or -1 outside the slots.
    int32_t SlotIndexAt(float localX) const;
};

class PageScrollRect final : public engine::ComponentOf<PageScrollRect, engine::ScrollView> {
public:
    static constexpr const char* kTypeName = "PageScrollRect";
    const char* TypeName() const override { return kTypeName; }

    float pageWidth = 0.0f;  // step width of the content's grid, measured at creation
    int32_t pageIndex = 0;
    int32_t prevPageIndex = 0;

    void Awake() override;
    void OnEndDrag(engine::PointerEventData& data) override;
    int32_t GetCurrentPageIndex() const { return pageIndex; }
    int32_t GetPageIndex() const { return prevPageIndex; }
    void SetPageIndex(int32_t index) { prevPageIndex = index; }
    // Moves the content to the whole step nearest to where it stands and sets the arrows.
    void SnapToPage();
};

class ClickDetector final : public engine::ComponentOf<ClickDetector> {
public:
    static constexpr const char* kTypeName = "ClickDetector";
    const char* TypeName() const override { return kTypeName; }

    engine::Handle<engine::Node> ClickImage;

    void Start() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(ClickImage); }
};

// Registers the four types; false when a name was taken.
bool RegisterItemListComponents(engine::ComponentRegistry& registry);

}  // namespace kuroha
