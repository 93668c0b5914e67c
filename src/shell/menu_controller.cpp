/*
 * Switches the menu's pages by showing and hiding their nodes, retitling the dialog and shifting
 * the shared parent node sideways. Two flags, logListActive and settingsActive, record which side
 * page is open; the opening methods refuse to run while either is set and the back button refuses
 * while neither is, so each shift left is matched by one shift right. Log lines come in two steps:
 * AddNewLog clones empty ones from the template, then UpdateLogList fits their number to the
 * host's records and fills in text and colour. Scene nodes are reached through handles that are
 * tested at each use, so a missing node skips its step.
 */
#include "shell/menu_controller.h"

#include <algorithm>
#include <memory>

#include "audio/sound_setting.h"
#include "data/content_tables.h"
#include "platform/device.h"
#include "platform/ui_button.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

constexpr const char* kMenuTitleJP = "メニュー";
constexpr const char* kMenuTitleEN = "Menu";
constexpr const char* kLogTitleJP = "メッセージログ";
constexpr const char* kLogTitleEN = "Message Log";
constexpr const char* kSettingsTitleJP = "設定";
constexpr const char* kSettingsTitleEN = "Settings";

// An unset handle is passed over, which lets the page methods name the optional settings page
// without testing for it.
void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

engine::Vec2 AnchoredPosition(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n && n->HasRect() ? n->Rect().anchoredPosition : engine::Vec2{};
}

void ScrollTo(const engine::Handle<engine::Node>& view, engine::Vec2 position) {
    engine::Node* node = view.Get();
    if (engine::ScrollView* scroll = node ? node->GetComponent<engine::ScrollView>() : nullptr) {
        scroll->SetNormalizedPosition(position);
    }
}

}  // namespace

// Types with no colour of their own, such as 0, 2 and 3, come out white. Components run from 0 to
// 1 in the order red, green, blue, alpha.
engine::Color LogLineColor(int32_t logType) {
    switch (logType) {
        case 1: return {0.419f, 0.831f, 0.219f, 1.0f};
        case 4: return {0.945f, 0.513f, 0.388f, 1.0f};
        case 5: return {0.584f, 0.705f, 0.952f, 1.0f};
        default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// The menu page is opened directly, without the slide, because the strip starts at its resting
// place. The line template is hidden here and serves only as the source of clones, so AddNewLog
// has to switch each copy on.
void MenuController::Awake() {
    OpenMenuView();
    WireSettingsEntry();
    SetActive(backButton, false);
    SetActive(lineTemplate, false);
    savedPositionForParentList = AnchoredPosition(menuView);
    savedPositionForParentDetail = AnchoredPosition(logListView);
    if (engine::Node* back = backButton.Get()) {
        if (engine::Button* button = back->GetComponent<engine::Button>()) {
            // The click handler holds a handle instead of a bare this, and looks the controller up
            // at each click, so a click that finds none does nothing.
            engine::Handle<MenuController> self(this);
            button->AddOnClick([self] {
                if (MenuController* menu = self.Get()) menu->ButtonClickForBack();
            });
        }
    }
}

// The menu page's "Settings" entry opens the settings page.
void MenuController::WireSettingsEntry() {
    engine::Node* menu = menuView.Get();
    engine::Node* entry = menu ? menu->FindChild("Settings") : nullptr;
    engine::Button* button = entry ? entry->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Handle<MenuController> self(this);
    button->AddOnClick([self] {
        if (MenuController* controller = self.Get()) controller->OpenSettingsView();
    });
}

// Hands over each node handle the class holds, the log lines included. A handle field added to the
// class must be added here too, or the visitor will not see it.
void MenuController::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>* node :
         {&parentView, &menuView, &logListView, &lineTemplate, &backButton, &settingsView, &pageTitle}) {
        visitor.Visit(*node);
    }
    for (engine::Handle<engine::Node>& line : logViewList) visitor.Visit(line);
}

void MenuController::OpenMenuView() {
    SetActive(menuView, true);
    SetActive(logListView, false);
    SetActive(settingsView, false);
    ShowPageTitle(Page::Menu);
}

// Only swaps the visible page and the title. The flag, the back button and the slide belong to
// RefreshLogListView, which calls this.
void MenuController::OpenLogListView() {
    SetActive(menuView, false);
    SetActive(settingsView, false);
    SetActive(logListView, true);
    ShowPageTitle(Page::Log);
}

void MenuController::ShowPageTitle(Page page) {
    engine::Node* node = pageTitle.Get();
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The language is read at each page change, so a title already on screen keeps its wording
    // until the next one.
    const bool japanese = engine::Device::LanguageName() == "Japanese";
    switch (page) {
        case Page::Log: text->text = japanese ? kLogTitleJP : kLogTitleEN; break;
        case Page::Settings: text->text = japanese ? kSettingsTitleJP : kSettingsTitleEN; break;
        case Page::Menu: text->text = japanese ? kMenuTitleJP : kMenuTitleEN; break;
    }
}

void MenuController::OpenSettingsView() {
    // Without a settings page in the scene the entry does nothing, not even the sound. The flag
    // test keeps a second touch from sliding the strip again, to -1500 instead of -750.
    if (logListActive || settingsActive || !settingsView) return;
    kuroha::PlaySoundEffect("se_button1");
    SetActive(backButton, true);
    settingsActive = true;
    SetActive(menuView, false);
    SetActive(logListView, false);
    SetActive(settingsView, true);
    ShowPageTitle(Page::Settings);
    SlideParent(-kMenuPageSlide);
}

// The move is relative to where the strip stands: from x = 0, opening a page gives -750 and going
// back adds 750 to return to 0. It holds no position of its own, so callers must keep the two
// moves paired.
void MenuController::SlideParent(float dx) {
    engine::Node* parent = parentView.Get();
    if (!parent || !parent->HasRect()) return;
    const engine::Vec2 p = parent->Rect().anchoredPosition;
    parent->SetAnchoredPosition({p.x + dx, p.y});
}

void MenuController::RefreshLogListView() {
    if (logListActive || settingsActive) return;
    SetActive(backButton, true);
    logListActive = true;
    OpenLogListView();
    SlideParent(-kMenuPageSlide);
}

void MenuController::ButtonClickForBack() {
    // Also stops a double touch on the back button: the first clears both flags, so the second
    // leaves before it could slide the strip past the menu page.
    if (!logListActive && !settingsActive) return;
    kuroha::PlaySoundEffect("se_button1");
    SetActive(backButton, false);
    logListActive = false;
    settingsActive = false;
    OpenMenuView();
    SlideParent(kMenuPageSlide);
    // The host is told last, when the flags already say that no side page is open and the menu
    // page is showing.
    if (MenuHost* host = Host()) host->RefreshAdverts();
}

void MenuController::ButtonClickForClose() {
    if (MenuHost* host = Host()) host->CloseMenuDialog();
}

engine::Node* MenuController::LogContent() const {
    engine::Node* view = logListView.Get();
    return view ? view->Find("Viewport/Content") : nullptr;
}

// Clears the content node's children and the tracked lines before building new ones. The list is
// emptied before AddNewLog runs, because that method numbers lines by the list's size and would
// otherwise not begin at Line1.
void MenuController::InitializeLogViewList() {
    engine::Node* content = LogContent();
    if (content) {
        for (std::size_t i = 0; i < content->ChildCount(); ++i) content->Child(i)->Destroy();
    }
    for (engine::Handle<engine::Node>& line : logViewList) {
        if (engine::Node* node = line.Get()) node->Destroy();
    }
    logViewList.clear();
    MenuHost* host = Host();
    const std::vector<LogItem>* records = host ? host->LogRecords() : nullptr;
    if (!records) return;
    for (std::size_t i = 0; i < records->size(); ++i) AddNewLog();
}

// With three lines in the list the copy is named Line4. The content node takes ownership of the
// copy and logViewList keeps only a handle to it. The text is cleared so the template's wording
// never shows before UpdateLogList fills the line.
void MenuController::AddNewLog() {
    engine::Node* content = LogContent();
    engine::Node* original = lineTemplate.Get();
    if (!content || !original) return;
    std::unique_ptr<engine::Node> copy = original->Clone();
    copy->SetName("Line" + std::to_string(logViewList.size() + 1));
    copy->SetActive(true);
    engine::Node* line = content->AddChild(std::move(copy));
    if (engine::Node* textNode = line->Find("MessageText")) {
        if (engine::Text* text = textNode->GetComponent<engine::Text>()) text->text.clear();
    }
    logViewList.emplace_back(line);
}

void MenuController::UpdateLogList() {
    MenuHost* host = Host();
    const std::vector<LogItem>* records = host ? host->LogRecords() : nullptr;
    if (!records) return;
    // One line per record whoever made the lines: missing ones are added, surplus ones (a new game
    // emptied the log) go.
    const std::size_t shown = std::min(records->size(), static_cast<std::size_t>(kMenuLogLinesShown));
    while (logViewList.size() < shown && lineTemplate && LogContent()) AddNewLog();
    // With five lines and three records, the last two lines are destroyed and their handles
    // dropped with them.
    while (logViewList.size() > shown) {
        if (engine::Node* node = logViewList.back().Get()) node->Destroy();
        logViewList.pop_back();
    }
    for (std::size_t i = 0; i < shown; ++i) {
        // There can still be fewer lines than records to show, when none could be cloned above;
        // the surplus records are then skipped.
        engine::Node* line = i < logViewList.size() ? logViewList[i].Get() : nullptr;
        engine::Node* textNode = line ? line->Find("MessageText") : nullptr;
        engine::Text* text = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        // Lines logged before the player changed language keep their Japanese in the save; a fixed
        // line of the program among them reads in English all the same.
        text->text = TextItems::ForPlayer((*records)[i].logText, engine::Device::LanguageName() != "Japanese");
        text->color = LogLineColor((*records)[i].logType);
    }
}

void MenuController::ResetScrollPositionForLogListView() {
    // Vertical position 0 is the bottom of the log. The scroll is left alone unless the log page
    // is the one open.
    if (logListActive) ScrollTo(logListView, {0.0f, 0.0f});
}

void MenuController::ResetScrollPositionForParentList() { ScrollTo(menuView, {0.0f, 1.0f}); }

}  // namespace kuroha
