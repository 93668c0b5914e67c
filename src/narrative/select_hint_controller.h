#pragma once
// The hint dialog's list: one row per hint stage with two locked entries (the hint and the answer).
// A locked entry asks whether to watch a video; a video watched to its reward unlocks the entry
// for good (its lock picture goes, a message says so, the save is written at once). An unlocked
// entry slides in the detail view with its text; the back button slides it out again.
//
// The rows show the records of the save's hint list through HintHost, by position, so an unlock
// always lands in the list that is saved (also after a new game refilled it).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_records.h"
#include "narrative/rewarded_videos.h"
#include "platform/adverts.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

class SelectHintButton;

// What the hint dialog needs of the game scene.
class HintHost {
public:
    virtual ~HintHost() = default;
    // The save's hint records; nullptr before the progress is loaded.
    virtual std::vector<HintItem>* HintRecords() = 0;
    // Writes the save at once (the flags as of the last regular save).
    virtual void SaveHintsNow() = 0;
    // The shared message dialog; false when the scene has none.
    virtual bool ShowSharedMessage(const std::string& text) = 0;
    virtual void CloseHintDialog() = 0;
};

inline constexpr float kHintDetailSlide = 750.0f;

class SelectHintController final : public engine::ComponentOf<SelectHintController> {
public:
    static constexpr const char* kTypeName = "SelectHintController";
    const char* TypeName() const override { return kTypeName; }

    // Set in the scene.
    engine::Handle<engine::Node> parentView;
    engine::Handle<engine::Node> listParentView;
    engine::Handle<engine::Node> detailParentView;
    engine::Handle<engine::Node> rowTemplate;
    engine::Handle<engine::Node> messageDialog2;
    engine::Handle<engine::Node> backButton;
    // Runtime state.
    std::vector<engine::Handle<SelectHintButton>> hintButtonList;
    int32_t selectedIndex = -1;
    bool hasSelection = false;
    bool answerFlag = false;
    bool detailActive = false;

    // Finds the game scene behind the dialog; empty or answering nullptr: no host (nothing saves).
    std::function<HintHost*()> findHost;

    void createSelectHintButtons();
    void ResetUnlockDataForParentList();
    void ResetScrollPositionForParentList();
    void ResetScrollPositionForParentDetail();
    void RefreshDetailView(int32_t index, bool answer);
    void DisplayMessageForUnlockHint(int32_t index);
    void DisplayMessageForUnlockAnswer(int32_t index);
    void ButtonClickForUnlockOk();
    void ButtonClickForUnlockCancel();
    void ButtonClickForBack();
    void ButtonClickForClose();
    void OnShowAd();
    void UnlockHint();
    void displayErrorMessage();
    void PlaySoundEffect(std::string_view key);

    // The record at a row's position, or nullptr.
    HintItem* RecordAt(int32_t index);

    // The three rewarded-video providers (hintA preferred, then hintB, then hintC), prepared at
    // Start (the dialog's first showing); their reward flag is the controller's movieAdRewarded.
    const RewardedVideoChain& Videos() const { return m_videos; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

private:
    void PrepareVideos();
    RewardedVideoChain m_videos{std::vector<RewardedProvider>{}};
    void AskUnlock(int32_t index, bool answer);
    void SlideParent(float dx);
    void ScrollToTop(const engine::Handle<engine::Node>& view);
    HintHost* Host() const { return findHost ? findHost() : nullptr; }
};

// One row of the list; its two buttons call OnClickHint and OnClickAnswer.
class SelectHintButton final : public engine::ComponentOf<SelectHintButton> {
public:
    static constexpr const char* kTypeName = "SelectHintButton";
    const char* TypeName() const override { return kTypeName; }

    int32_t hintIndex = -1;

    void OnClickHint();
    void OnClickAnswer();
    void Awake() override;  // binds "HintButton" and "AnswerButton"

private:
    void OnClick(bool answer);
};

}  // namespace kuroha
