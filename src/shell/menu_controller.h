#pragma once
// The in-game menu's pages side by side on one strip: the menu page, and beside it either the
// message-log page or the settings page (settings_page.h). The log and settings entries slide the
// strip 750 units left to their page; the back button slides it back.
// The log page has one line per saved log record, filled with the records' texts in their colours
// when the menu opens, the oldest first; its scroll then goes to the bottom, the newest.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/save_data.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

// What the menu needs of the game scene.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void CloseMenuDialog() = 0;
    virtual void RefreshAdverts() = 0;
    // The saved log records; nullptr before the progress is loaded.
    virtual const std::vector<LogItem>* LogRecords() = 0;
};

inline constexpr float kMenuPageSlide = 750.0f;
inline constexpr int32_t kMenuLogLinesShown = 50;

// The colour of a log line by its record's type.
engine::Color LogLineColor(int32_t logType);

class MenuController final : public engine::ComponentOf<MenuController> {
public:
    static constexpr const char* kTypeName = "MenuController";
    const char* TypeName() const override { return kTypeName; }

    // Set in the scene.
    engine::Handle<engine::Node> parentView;
    engine::Handle<engine::Node> menuView;
    engine::Handle<engine::Node> logListView;
    engine::Handle<engine::Node> lineTemplate;
    engine::Handle<engine::Node> backButton;
    engine::Handle<engine::Node> settingsView;  // optional
    // The dialog's title: it names the page shown (optional).
    engine::Handle<engine::Node> pageTitle;
    // Runtime state.
    std::vector<engine::Handle<engine::Node>> logViewList;
    engine::Vec2 savedPositionForParentList{};
    engine::Vec2 savedPositionForParentDetail{};
    bool logListActive = false;
    bool settingsActive = false;

    std::function<MenuHost*()> findHost;

    void OpenMenuView();
    void OpenLogListView();
    bool LogListViewIsActive() const { return logListActive; }
    void RefreshLogListView();
    // The settings entry: slides to the settings page.
    void OpenSettingsView();
    bool SettingsViewIsActive() const { return settingsActive; }
    void ButtonClickForBack();
    void ButtonClickForClose();
    // One empty line per saved record, under the log page's content node.
    void InitializeLogViewList();
    void AddNewLog();
    void UpdateLogList();
    void ResetScrollPositionForLogListView();
    void ResetScrollPositionForParentList();

    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

private:
    engine::Node* LogContent() const;
    void WireSettingsEntry();
    enum class Page { Menu, Log, Settings };
    void ShowPageTitle(Page page);
    void SlideParent(float dx);
    MenuHost* Host() const { return findHost ? findHost() : nullptr; }
};

}  // namespace kuroha
