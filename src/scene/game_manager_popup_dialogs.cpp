// The three popup dialogs: their entries (item, close-up, puzzle), loading a view into them from
// its content package, switching the shown state of a view, and the delayed close of a close-up.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "boot/content_package_manager.h"
#include "data/content_tables.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/texture.h"
#include "scene/game_manager.h"

#include "boot/home_manager.h"
#include "scene/popup_text.h"
#include "scene/scene_components.h"

namespace kuroha {
namespace {

using popup_text::SetActive;


struct DialogView {
    const char* viewPath;  // the view's parent inside the dialog
    const char* package;   // where views of this dialog come from
    const char* kind;      // what a view is, for the log
};
constexpr DialogView kItemView{"Container/Items", "ab_kuroha_item", "item view"};
constexpr DialogView kSpareView{"Container/Spares", "ab_kuroha_spare", "close-up view"};
constexpr DialogView kGimmickView{"Container/Gimmicks", "ab_kuroha_gimmick", "puzzle view"};

// Lead lines of the Japanese new-item message: where the item was taken from.
struct LeadLine {
    std::string_view keyId;
    std::string_view text;
};
constexpr LeadLine kLeadLines[] = {
    {"item006", "茶器入れからアイテムを取り出した\n"},
    {"item007", "古びた木箱からアイテムを取り出した\n"},
    {"item015", "骨壺からアイテムを取り出した\n"},
    {"item016", "レンガの中からアイテムを取り出した\n"},
    {"item024", "小さな金庫からアイテムを取り出した\n"},
    {"item028", "樹液をコップですくった\n"},
};

std::string NewItemMessage(const KeyItem& item) {
    if (!popup_text::IsJapanese()) return "You got the " + item.keyNameEN + "!";
    std::string message;
    for (const LeadLine& lead : kLeadLines) {
        if (lead.keyId == item.keyId) message = lead.text;
    }
    return message + "『" + item.keyNameJP + "』を手に入れた";
}

// Replaces the dialog's view by a fresh instance of the template imageName. Answers the new view
// (owned by the tree), or nullptr when the dialog, its view node or the template is missing; the
// old view is gone in every case but the first two.
engine::Node* LoadView(engine::Node* dialog, const DialogView& where, const std::string& imageName) {
    if (!dialog) return nullptr;
    engine::Node* parent = dialog->Find(where.viewPath);
    if (!parent) {
        engine::Log::Error("GameManager: [" + dialog->Name() + "] has no " + where.viewPath);
        return nullptr;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->Destroy();
    // Every item, close-up and puzzle the tables name ships with its view: one missing or damaged
    // is damaged content, which stops the game on the load error rather than show an empty view.
    std::optional<std::string> json = QX2::ContentPackageManager::GetTemplate(where.package, imageName);
    if (!json) {
        engine::Log::Error("GameManager: [" + imageName + "] no view template in " + where.package);
        HomeManager::StopOnDamagedContent(std::string(where.kind) + " " + imageName);
        return nullptr;
    }
    engine::Result<engine::Node*> view = ContentTemplateLoader().InstantiateText(*json, *parent, imageName);
    if (!view) {  // the loader wrote the line
        HomeManager::StopOnDamagedContent(std::string(where.kind) + " " + imageName);
        return nullptr;
    }
    engine::Node* node = *view;
    node->SetName(imageName);
    return node;
}

// Hides every active child of parent and shows the one named name; false when there is none.
bool SwitchToChild(engine::Node& parent, const std::string& name) {
    engine::Node* shown = nullptr;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Node* child = parent.Child(i);
        if (child->IsActiveSelf()) child->SetActive(false);
        if (!shown && child->Name() == name && !child->IsDestroying()) shown = child;
    }
    if (!shown) return false;
    shown->SetActive(true);
    return true;
}

engine::Node* FindLiveChild(const engine::Node& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Node* child = parent.Child(i);
        if (child->Name() == name && !child->IsDestroying()) return child;
    }
    return nullptr;
}

}  // namespace

void GameManager::PrepareOpenItemInPopupDialog1(const KeyItem* item, bool getEvent, bool synthFlag) {
    if (!item || !refs.popupDialog1 || !refs.MessageArea || !refs.CloseButton) return;
    std::string message;
    if (getEvent) {
        message = NewItemMessage(*item);
        if (saveData) {
            for (std::size_t i = 0; i < saveData->itemDatas.size(); ++i) {
                if (saveData->itemDatas[i].keyId != item->keyId) continue;
                AnimationForGetNewItemInItemList(static_cast<int32_t>(i));
                break;
            }
        }
    }
    const KeyItem entryItem = *item;  // the caller's record may live in a list that changes
    CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Item), message, getEvent, synthFlag, &entryItem,
                    nullptr, nullptr, {});
}

void GameManager::PrepareOpenItemInPopupDialog2(const std::string& spareId) {
    const SpareItem* record = SpareItems::GetSpareItemFromId(spareId);
    if (!refs.popupDialog2 || !refs.MessageArea || !refs.CloseButton || !record) return;
    const SpareItem spare = *record;
    CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Spare), {}, false, false, nullptr, &spare, nullptr, {});
    OpenPopupArea();
}

void GameManager::PrepareOpenItemInPopupDialog3(const std::string& gimmickId) {
    const GimmickItem* record = GimmickItems::GetGimmickItemFromId(gimmickId);
    if (!refs.popupDialog3 || !refs.MessageArea || !refs.CloseButton || !record) return;
    const GimmickItem gimmick = *record;
    CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Gimmick), {}, false, false, nullptr, nullptr, &gimmick,
                    {});
    OpenPopupArea();
}

void GameManager::ChangeItemInPopupDialog1(const std::string& imageName) {
    engine::Node* dialog = refs.popupDialog1.Get();
    if (!dialog) return;
    LoadView(dialog, kItemView, imageName);
    // Item views are named by item id.
    const KeyItem* row = KeyItems::GetKeyItemFromId(imageName);
    popup.currentItemInPopup = row ? std::optional<KeyItem>(*row) : std::nullopt;
}

void GameManager::ChangeItemInPopupDialog2(const std::string& imageName) {
    engine::Node* dialog = refs.popupDialog2.Get();
    if (!dialog) return;
    // A close-up shows its objects in the state the progress flags say.
    if (engine::Node* view = LoadView(dialog, kSpareView, imageName)) RefreshItemAndObjectInRoom(view);
}

void GameManager::ChangeItemInPopupDialog3(const std::string& imageName) {
    engine::Node* dialog = refs.popupDialog3.Get();
    if (!dialog) return;
    LoadView(dialog, kGimmickView, imageName);
}

bool GameManager::ChangeStateOfItemInPopupDialog1(const EventItem& receivedEventItem) {
    if (!receivedEventItem.eventRequirementId.empty()) {
        const std::optional<KeyItem>& selected = inventory.SelectedItem();
        if (!selected || selected->keyId != receivedEventItem.eventRequirementId) return false;
    }
    engine::Node* dialog = refs.popupDialog1.Get();
    engine::Node* view = popup_text::LastLiveChild(dialog ? dialog->Find(kItemView.viewPath) : nullptr);
    if (!view) return false;
    return SwitchToChild(*view, receivedEventItem.eventIdSuffix);
}

bool GameManager::ChangeStateOfObjectInPopupDialog2(const std::string& receivedRequirementId,
                                                     const std::string& receivedEventIdSuffix) {
    // With nothing selected the requirement does not stop the switch.
    const std::optional<KeyItem>& selected = inventory.SelectedItem();
    if (!receivedRequirementId.empty() && selected && selected->keyId != receivedRequirementId) return false;
    engine::Node* dialog = refs.popupDialog2.Get();
    engine::Node* view = popup_text::LastLiveChild(dialog ? dialog->Find(kSpareView.viewPath) : nullptr);
    engine::Node* eventArea = view ? view->FindChild("EventArea") : nullptr;
    if (!eventArea || eventArea->ChildCount() == 0) return false;
    return SwitchToChild(*eventArea, receivedEventIdSuffix);
}

// Returns to the room after a change seen in a close-up, but only if the player still looks at
// that close-up when the time is up. No touch lock follows: the player did not touch anything.
void GameManager::AutoClosePopupDialog2(const std::string& spareId, float time) {
    DelayMethod(time, [this, spareId] {
        engine::Node* dialog = refs.popupDialog2.Get();
        if (!dialog || !dialog->IsActiveSelf() || spareId.empty()) return;
        engine::Node* views = dialog->Find(kSpareView.viewPath);
        engine::Node* view = views ? FindLiveChild(*views, spareId) : nullptr;
        if (!view || !view->IsActiveSelf()) return;
        popup.popupItems.clear();
        SetActive(refs.popupBackground, false);
        SetActive(refs.popupDialog2, false);
        SetActive(refs.MessageArea, false);
        SetActive(refs.CloseButton, false);
        RefreshMoveButtons();
        RemoveAllActionItems();
    });
}

std::string_view popup_text::LeadLineAtStart(std::string_view text) {
    for (const LeadLine& lead : kLeadLines) {
        if (text.starts_with(lead.text)) return lead.text;
    }
    return {};
}

}  // namespace kuroha
