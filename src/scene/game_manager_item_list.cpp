// The item list in the header: 20 slots of which 5 show at once, each with the item's icon from
// the sprite package, its count when more than one is held, the selection frame and a background
// that tells an occupied slot from an empty one. The icon's sprite name is how a slot is found
// again for its item. Two arrows say whether the list scrolls further.
#include <cmath>
#include <memory>
#include <string>

#include "boot/content_package_manager.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

constexpr const char* kSpritePackage = "ab_kuroha_sprite";
constexpr const char* kEmptySlotBackground = "bg_item01";
constexpr const char* kOccupiedSlotBackground = "bg_item02";
// The last first-visible slot of a 20-slot list showing 5.
constexpr int32_t kLastFirstVisibleSlot = GameManager::kItemSlotCount - GameManager::kVisibleItemSlots;
// World z given to the new-item effect in place of the icon's own z; x and y still come from the
// icon.
constexpr float kEffectDepth = 10.0f;

// The parts of one list slot, looked up afresh on each use and not owned. A pointer is null when
// the slot lacks that child, so callers test each part before using it.
struct Slot {
    engine::Node* node = nullptr;
    engine::Node* icon = nullptr;
    engine::Node* count = nullptr;
    engine::Node* background = nullptr;

    engine::Image* IconImage() const { return icon ? icon->GetComponent<engine::Image>() : nullptr; }
    // The icon's own active flag is the only record of occupancy: switching the icon on or off is
    // what fills or frees a slot, whatever picture it holds.
    bool IsOccupied() const { return icon && icon->IsActiveSelf(); }
};

// Without a content node or a child at the index, the returned slot has all pointers null and
// counts as unoccupied.
Slot SlotAt(const engine::Node* content, std::size_t index) {
    Slot slot;
    slot.node = content ? content->Child(index) : nullptr;
    if (!slot.node) return slot;
    slot.icon = slot.node->FindChild("Image");
    slot.count = slot.node->FindChild("Text");
    slot.background = slot.node->FindChild("BackgroundImage");
    return slot;
}

// Changes the text only. Showing or hiding the count node is left to the caller.
void SetCountText(const Slot& slot, const std::string& text) {
    if (engine::Text* label = slot.count ? slot.count->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// The icon's picture, named TITLE_PREFIX + keyIconFileName even when the package lacks the
// texture (the slot then shows no picture but still knows its item).
void SetIcon(const Slot& slot, const KeyItem& item) {
    engine::Image* image = slot.IconImage();
    if (!image) return;
    const std::string name = std::string(GameManager::TITLE_PREFIX) + item.keyIconFileName;
    // An icon that already carries the right name is left alone, which saves fetching the texture
    // and building a new sprite.
    if (image->SpriteName() == name) return;
    auto sprite = std::make_shared<engine::Sprite>(
        engine::Sprite::Create(QX2::ContentPackageManager::GetTexture(kSpritePackage, name), {0.0f, 0.0f}));
    // The name must be set here, because the refresh for an item already held finds its slot by
    // comparing this name.
    sprite->name = name;
    image->SetSprite(std::move(sprite));
}

// Picks the picture from the icon's active flag, so it has to run after the icon has been switched
// on or off; run earlier, it would show the slot's former state.
void SetBackground(const Slot& slot) {
    engine::Image* image = slot.background ? slot.background->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const char* name = slot.IsOccupied() ? kOccupiedSlotBackground : kEmptySlotBackground;
    if (image->SpriteName() == name) return;
    auto texture = engine::GetResources().FindTexture(std::string("Sprites/") + name);
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture)));
    sprite->name = name;
    image->SetSprite(std::move(sprite));
}

// Drops one byte, so "lampA" becomes "lamp". Empty text comes back unchanged.
std::string WithoutLastCharacter(const std::string& text) { return text.empty() ? text : text.substr(0, text.size() - 1); }

// An arrow shows whether the list goes further that way; its page button takes taps only then.
void SetArrowShown(const engine::Handle<engine::Node>& arrow, bool shown) {
    engine::Node* node = arrow.Get();
    if (engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr) {
        // The arrow is hidden through its alpha while its node stays active; the page button below
        // it is a separate child and is switched on its own.
        image->color = {1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f};
    }
    engine::Node* button = node ? node->FindChild(GameManager::kItemListPageButton) : nullptr;
    if (button && button->IsActiveSelf() != shown) button->SetActive(shown);
}

// Width of one slot step, or 0 when there is no grid. Callers treat 0 as "cannot scroll", which
// also keeps them from dividing by it.
float StepWidth(const engine::Node* content) {
    const engine::GridLayout* grid = content ? content->GetComponent<engine::GridLayout>() : nullptr;
    return grid ? grid->StepWidth() : 0.0f;
}

}  // namespace

// Empties the display only: the saved inventory and the scroll position stay as they are. Unlike a
// full refresh it clears every slot, occupied or not, and takes the selection frames off too.
void GameManager::ResetItemListDisplay() {
    engine::Node* content = refs.content.Get();
    const std::size_t slots = content ? content->ChildCount() : 0;
    for (std::size_t i = 0; i < slots; ++i) {
        const Slot slot = SlotAt(content, i);
        if (engine::Image* image = slot.IconImage()) image->SetSprite(nullptr);
        SetCountText(slot, {});
        if (slot.count) slot.count->SetActive(false);
        if (slot.icon) slot.icon->SetActive(false);
        if (slot.node) SetItemSlotFrame(static_cast<int32_t>(i), false);
        SetBackground(slot);
    }
}

// Works in one of three ways: rebuild all slots from the saved records, update the count of an
// item already shown, or put a new item in the first free slot. Returns the icon image matched to
// the item, or null. AddKeyItem takes null as failure and then drops a newly added record, so null
// must keep meaning "not shown". With a null item the result is always null.
engine::Image* GameManager::RefreshItemListDisplay(bool allRefresh, bool alreadyExist, const KeyItem* item) {
    engine::Node* content = refs.content.Get();
    if (!content) return nullptr;
    const std::size_t slots = content->ChildCount();
    engine::Image* result = nullptr;
    if (allRefresh) {
        for (std::size_t i = 0; i < slots; ++i) {
            const Slot slot = SlotAt(content, i);
            if (!slot.IsOccupied()) continue;
            if (engine::Image* image = slot.IconImage()) image->SetSprite(nullptr);
            SetCountText(slot, {});
            if (slot.count) slot.count->SetActive(false);
            slot.icon->SetActive(false);
        }
        // The conditional yields a temporary, so this is a copy of the records whose life the
        // reference extends, not a view of the saved list.
        const std::vector<KeyItem>& records = saveData ? saveData->itemDatas : std::vector<KeyItem>{};
        // Record i goes to slot i. TouchItemInList uses the slot index directly as the record
        // index, so this order must hold. Records beyond the last slot are not drawn.
        for (std::size_t i = 0; i < records.size() && i < slots; ++i) {
            const Slot slot = SlotAt(content, i);
            if (!slot.icon) continue;
            SetIcon(slot, records[i]);
            // A single piece gets an empty text, while three pieces show "3".
            SetCountText(slot, records[i].keyCount > 1 ? std::to_string(records[i].keyCount) : std::string());
            if (slot.count) slot.count->SetActive(true);
            slot.icon->SetActive(true);
            const std::string recordIcon = WithoutLastCharacter(records[i].keyIconFileName);
            // The first match in record order wins. Names are compared without the record's last
            // character, so "lampA" matches an item with icon "lamp" and also one with "lampB".
            if (!result && item &&
                (recordIcon == item->keyIconFileName || recordIcon == WithoutLastCharacter(item->keyIconFileName))) {
                result = slot.IconImage();
            }
        }
        // Items used up shorten the list from the end; a list left scrolled past its last item
        // would show empty slots while the player still holds items out of view to the left.
        const int32_t held = static_cast<int32_t>(std::min(records.size(), slots));
        const int32_t first = FirstVisibleItemSlot();
        // With 7 items held and slot 5 first in view, 5 + 5 exceeds 7, so the list moves back to
        // slot 2. With fewer than five items it goes back to 0.
        if (first > 0 && first + kVisibleItemSlots > held) ScrollItemListTo(std::max(0, held - kVisibleItemSlots));
    } else if (item && alreadyExist) {
        // The slot is found by the full icon name, and only among occupied slots. If none carries
        // it, the result stays null.
        const std::string name = std::string(TITLE_PREFIX) + item->keyIconFileName;
        for (std::size_t i = 0; i < slots && !result; ++i) {
            const Slot slot = SlotAt(content, i);
            engine::Image* image = slot.IconImage();
            if (!slot.IsOccupied() || !image || image->SpriteName() != name) continue;
            SetCountText(slot, std::to_string(item->keyCount));
            if (slot.count) slot.count->SetActive(true);
            result = image;
        }
    } else if (item) {
        // Occupied slots run from the left without gaps, so with three items shown the new one
        // lands in slot 3, the index of the record just appended. No count is written, as a new
        // item starts with one piece.
        for (std::size_t i = 0; i < slots && !result; ++i) {
            const Slot slot = SlotAt(content, i);
            if (!slot.icon || slot.IsOccupied()) continue;
            SetIcon(slot, *item);
            slot.icon->SetActive(true);
            result = slot.IconImage();
        }
    }
    // Done last for all the ways above, since each may have changed which icons are active.
    for (std::size_t i = 0; i < slots; ++i) SetBackground(SlotAt(content, i));
    return result;
}

// A negative index or a missing slot is ignored, so callers can pass a last-slot value without
// checking it first.
void GameManager::SetItemSlotFrame(int32_t index, bool shown) {
    engine::Node* content = refs.content.Get();
    engine::Node* slot = content && index >= 0 ? content->Child(static_cast<std::size_t>(index)) : nullptr;
    engine::Node* frame = slot ? slot->FindChild("Frame") : nullptr;
    if (frame && frame->IsActiveSelf() != shown) frame->SetActive(shown);
}

void GameManager::OnChangedScrollByGetItem(int32_t position) { OnChangedScrollByScroll(position); }

void GameManager::OnChangedScrollByScroll(int32_t position) {
    // Only the distance from the start counts, so the sign of the position does not matter. At 0
    // only the right arrow shows, at 10 both, and from 15 on only the left.
    const int32_t p = position < 0 ? -position : position;
    SetArrowShown(refs.arrowLeft, p > 0);
    SetArrowShown(refs.arrowRight, p < kLastFirstVisibleSlot);
}

int32_t GameManager::FirstVisibleItemSlot() const {
    const engine::Node* content = refs.headerScrollContent.Get();
    const engine::RectTransform* rect = content ? content->FindRect() : nullptr;
    const float step = StepWidth(content);
    if (!rect || step <= 0.0f) return 0;
    // Scrolling moves the content to negative x, hence the absolute value. The division is cut
    // down to a whole slot: with a step of 100, an x of -250 gives slot 2.
    return std::max(0, static_cast<int32_t>(std::fabs(rect->anchoredPosition.x) / step));
}

// Takes a slot index, not a distance, and brings it into range itself. With 20 slots, 17 becomes
// 15 and -2 becomes 0.
void GameManager::ScrollItemListTo(int32_t first) {
    engine::Node* content = refs.headerScrollContent.Get();
    const float step = StepWidth(content);
    if (!content || !content->HasRect() || step <= 0.0f) return;
    // The inner max keeps the upper bound from falling below 0 when there are fewer than five
    // slots; std::clamp requires the bounds in order.
    first = std::clamp(first, 0, std::max(0, static_cast<int32_t>(content->ChildCount()) - kVisibleItemSlots));
    content->SetAnchoredPosition({-static_cast<float>(first) * step, content->Rect().anchoredPosition.y});
    OnChangedScrollByScroll(first);
}

void GameManager::ButtonClickForItemListLeft() {
    PlaySoundEffect("se_button1");
    // Pages by five slots; near either end ScrollItemListTo shortens the step.
    ScrollItemListTo(FirstVisibleItemSlot() - kVisibleItemSlots);
}

void GameManager::ButtonClickForItemListRight() {
    PlaySoundEffect("se_button1");
    ScrollItemListTo(FirstVisibleItemSlot() + kVisibleItemSlots);
}

// Scrolls just far enough to bring the slot into view, then plays the effect on its icon. The
// scroll comes first because the effect takes the icon's position after the move.
void GameManager::AnimationForGetNewItemInItemList(int32_t index) {
    const int32_t first = FirstVisibleItemSlot();
    engine::Node* content = refs.headerScrollContent.Get();
    const float step = StepWidth(content);
    if (content && content->HasRect() && step > 0.0f && index >= first + kVisibleItemSlots) {
        // Puts the slot at the right edge of the view: for index 7 the first visible slot becomes
        // 3, showing 3 to 7.
        content->SetAnchoredPosition({-static_cast<float>(index - (kVisibleItemSlots - 1)) * step,
                                      content->Rect().anchoredPosition.y});
        OnChangedScrollByGetItem(index);
    } else if (content && content->HasRect() && step > 0.0f && index < first) {
        // A slot left of the view becomes the first visible one.
        content->SetAnchoredPosition({-static_cast<float>(index) * step, content->Rect().anchoredPosition.y});
        OnChangedScrollByGetItem(index);
    } else {
        OnChangedScrollByGetItem(first);
    }
    engine::ParticleEmitter* effect = refs.newItemEffect.Get();
    engine::Node* list = refs.content.Get();
    engine::Node* slot = list && index >= 0 ? list->Child(static_cast<std::size_t>(index)) : nullptr;
    engine::Node* icon = slot ? slot->FindChild("Image") : nullptr;
    if (!effect || !icon) return;
    engine::Vec3 at = icon->Position();
    at.z = kEffectDepth;
    effect->Owner().SetPosition(at);
    effect->Emit(1);
}

}  // namespace kuroha
