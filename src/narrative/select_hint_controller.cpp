/*
 * Runs the hint dialog: it builds a row for each of the save's hint records, opens the text of
 * unlocked entries and offers a video for locked ones. A click goes from SelectHintButton::OnClick
 * to RefreshDetailView or, through AskUnlock, to the question dialog; its OK button starts a
 * video, and the reward ends in UnlockHint, which sets the flag, saves and takes the lock picture
 * away. Rows, records and hintButtonList are matched by position, and selectedIndex with
 * answerFlag carries the choice from the question to the reward. createSelectHintButtons has to
 * run before there are rows to click.
 */
#include "narrative/select_hint_controller.h"

#include <memory>

#include "audio/sound_setting.h"
#include "data/app_property.h"
#include "narrative/hint_rows.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

constexpr const char* kUnlockHintQuestionJP = "動画を視聴して\nヒントを解放しますか？";
constexpr const char* kUnlockHintQuestionEN = "Would you like to watch a video to unlock the hint?";
constexpr const char* kUnlockAnswerQuestionJP = "動画を視聴して\n答えを解放しますか？";
constexpr const char* kUnlockAnswerQuestionEN = "Would you like to watch a video to unlock the answer?";
constexpr const char* kHintUnlockedJP = "ヒントを解放しました！";
constexpr const char* kHintUnlockedEN = "New hint has been unlocked!";
constexpr const char* kAnswerUnlockedJP = "答えを解放しました！";
constexpr const char* kAnswerUnlockedEN = "New answer has been unlocked!";
constexpr const char* kNoVideoJP = "動画広告の読み込みができません。時間を空けて再度お試しください";
constexpr const char* kNoVideoEN = "No video can be loaded right now. Please wait a while and try again.";

// The labels of a row's two buttons; the lock pictures let them show through, dimmed.
constexpr const char* kHintLabelJP = "ヒント";
constexpr const char* kHintLabelEN = "Hint";
constexpr const char* kAnswerLabelJP = "答え";
constexpr const char* kAnswerLabelEN = "Answer";

bool IsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

// A missing button, child or Text component is passed over without a word, as in the helpers
// below, so callers can hand over the result of Find unchecked.
void SetLabel(engine::Node* button, const char* label) {
    engine::Node* node = button ? button->Find("Label") : nullptr;
    if (engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = label;
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetDrawn(engine::Node* node, bool drawn) {
    if (engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr) image->SetEnabled(drawn);
}

void SetLocalX(engine::Node* node, float x) {
    if (!node) return;
    if (node->HasRect()) {
        node->SetAnchoredPosition({x, node->Rect().anchoredPosition.y});
    } else {
        engine::Vec3 p = node->LocalPosition();
        node->SetLocalPosition({x, p.y, p.z});
    }
}

engine::Node* ListContent(const engine::Handle<engine::Node>& list) {
    engine::Node* view = list.Get();
    return view ? view->Find("Viewport/Content") : nullptr;
}

}  // namespace

void SelectHintController::Awake() {
    SetActive(messageDialog2, false);
    SetActive(listParentView, true);
    SetActive(detailParentView, false);
    SetActive(backButton, false);
    SetActive(rowTemplate, false);
    if (engine::Node* dialog = messageDialog2.Get()) {
        // The click functions hold a handle instead of this and look it up at each click, so a
        // click after the controller has gone does nothing.
        engine::Handle<SelectHintController> self(this);
        const struct {
            const char* path;
            void (SelectHintController::*operation)();
        } kButtons[] = {{"Container/Button1", &SelectHintController::ButtonClickForUnlockOk},
                        {"Container/Button2", &SelectHintController::ButtonClickForUnlockCancel}};
        for (const auto& wiring : kButtons) {
            engine::Node* node = dialog->Find(wiring.path);
            engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
            if (!button) continue;
            auto operation = wiring.operation;
            button->AddOnClick([self, operation] {
                if (SelectHintController* controller = self.Get()) (controller->*operation)();
            });
        }
    }
    if (engine::Node* back = backButton.Get()) {
        if (engine::Button* button = back->GetComponent<engine::Button>()) {
            engine::Handle<SelectHintController> self(this);
            button->AddOnClick([self] {
                if (SelectHintController* controller = self.Get()) controller->ButtonClickForBack();
            });
        }
    }
}

// When the dialog is first shown, after every Awake, so the scene's advert networks are in place.
void SelectHintController::Start() { PrepareVideos(); }

void SelectHintController::PrepareVideos() {
    // The ids are read now: the settings are in place once a scene starts.
    m_videos = RewardedVideoChain(HintVideoProviders());
    m_videos.Prepare(AppProperty::Define::adTestMode);
}

void SelectHintController::OnDestroy() { m_videos.Release(); }

void SelectHintController::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>* node :
         {&parentView, &listParentView, &detailParentView, &rowTemplate, &messageDialog2, &backButton}) {
        visitor.Visit(*node);
    }
    for (engine::Handle<SelectHintButton>& row : hintButtonList) visitor.Visit(row);
}

// Looks the record up anew at each call, because the pointer leads into the host's vector and goes
// stale when that list is refilled or grows. With 3 records, indexes 0 to 2 answer a record; 3 and
// the initial -1 answer nullptr, as does a missing host or an unloaded list.
HintItem* SelectHintController::RecordAt(int32_t index) {
    HintHost* host = Host();
    std::vector<HintItem>* records = host ? host->HintRecords() : nullptr;
    if (!records || index < 0 || static_cast<std::size_t>(index) >= records->size()) return nullptr;
    return &(*records)[static_cast<std::size_t>(index)];
}

// Clones the template once per record and appends the copy to the scroll content and its button to
// hintButtonList. Both are only added to, so row i matches record i as long as this runs once on
// an empty list. Without records, content node or template nothing is built.
void SelectHintController::createSelectHintButtons() {
    HintHost* host = Host();
    std::vector<HintItem>* records = host ? host->HintRecords() : nullptr;
    engine::Node* content = ListContent(listParentView);
    engine::Node* original = rowTemplate.Get();
    if (!records || records->empty() || !content || !original) return;
    const bool japanese = IsJapanese();
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::unique_ptr<engine::Node> copy = original->Clone();
        copy->SetName("Row" + std::to_string(i + 1));
        copy->SetActive(true);
        engine::Node* row = content->AddChild(std::move(copy));
        const HintRowLayout layout = DescribeHintRow((*records)[i], japanese);
        if (engine::Node* title = row->Find("TitleText")) {
            if (engine::Text* text = title->GetComponent<engine::Text>()) text->text = layout.title;
        }
        SetDrawn(row->Find("HintLockImage"), layout.hintLockDrawn);
        SetDrawn(row->Find("AnswerLockImage"), layout.answerLockDrawn);
        SetLabel(row->Find("HintButton"), japanese ? kHintLabelJP : kHintLabelEN);
        SetLabel(row->Find("AnswerButton"), japanese ? kAnswerLabelJP : kAnswerLabelEN);
        SetActive(row->Find("HintButton"), layout.hintButtonShown);
        SetActive(row->Find("AnswerButton"), layout.answerButtonShown);
        // For a row with a single answer entry: the button goes to x = 0 and its lock to x = -120,
        // each keeping its y.
        if (layout.answerCentred) {
            SetLocalX(row->Find("AnswerButton"), kCentredAnswerButtonX);
            SetLocalX(row->Find("AnswerLockImage"), kCentredAnswerLockX);
        }
        // The template may already carry the component; only a row without one gets it here, so
        // that a click is not handled twice.
        SelectHintButton* button = row->GetComponent<SelectHintButton>();
        if (!button) button = row->AddComponent<SelectHintButton>();
        button->hintIndex = static_cast<int32_t>(i);
        hintButtonList.emplace_back(button);
    }
}

// Locks the listed entries again, both in the records and in the row pictures. Each row reaches
// its record through its own hintIndex, and the loop ends at the shorter of the content's children
// and hintButtonList. SaveHintsNow is not called, so only the records in memory change.
void SelectHintController::ResetUnlockDataForParentList() {
    engine::Node* content = ListContent(listParentView);
    const std::size_t rows = content ? content->ChildCount() : 0;
    const bool japanese = IsJapanese();
    for (std::size_t i = 0; i < rows && i < hintButtonList.size(); ++i) {
        SelectHintButton* button = hintButtonList[i].Get();
        HintItem* record = button ? RecordAt(button->hintIndex) : nullptr;
        if (!record) continue;
        record->unlockHint = false;
        record->unlockAnswer = false;
        // The locks follow the record the row shows: a new game may already have put fresh
        // (locked) records in the save's list before this runs.
        const HintRowLayout layout = DescribeHintRow(*record, japanese);
        engine::Node& row = button->Owner();
        SetDrawn(row.Find("HintLockImage"), layout.hintLockDrawn);
        SetDrawn(row.Find("AnswerLockImage"), layout.answerLockDrawn);
    }
}

void SelectHintController::ScrollToTop(const engine::Handle<engine::Node>& view) {
    engine::Node* node = view.Get();
    if (engine::ScrollView* scroll = node ? node->GetComponent<engine::ScrollView>() : nullptr) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void SelectHintController::ResetScrollPositionForParentList() { ScrollToTop(listParentView); }
void SelectHintController::ResetScrollPositionForParentDetail() { ScrollToTop(detailParentView); }

// Moves by a distance, not to a place, so calls have to come in pairs: from x = 0, opening gives
// -750 and going back adds 750 to reach 0 again. detailActive keeps them paired.
void SelectHintController::SlideParent(float dx) {
    engine::Node* parent = parentView.Get();
    if (!parent) return;
    if (parent->HasRect()) {
        const engine::Vec2 p = parent->Rect().anchoredPosition;
        parent->SetAnchoredPosition({p.x + dx, p.y});
    } else {
        const engine::Vec3 p = parent->LocalPosition();
        parent->SetLocalPosition({p.x + dx, p.y, p.z});
    }
}

// Fills the detail text, swaps the list for the detail and slides the dialog. The scroll reset
// comes ahead of the check, so it also happens when the detail is already open.
void SelectHintController::RefreshDetailView(int32_t index, bool answer) {
    ResetScrollPositionForParentDetail();
    // A second slide without a return would put the parent at -1500 instead of -750.
    if (detailActive) return;
    const HintItem* record = RecordAt(index);
    engine::Node* detail = detailParentView.Get();
    engine::Node* textNode = detail ? detail->Find("Viewport/Content/Text") : nullptr;
    if (engine::Text* text = textNode ? textNode->GetComponent<engine::Text>() : nullptr; text && record) {
        text->text = HintDetailText(*record, answer, IsJapanese());
    }
    SetActive(backButton, true);
    detailActive = true;
    SetActive(detailParentView, true);
    SetActive(listParentView, false);
    SlideParent(-kHintDetailSlide);
}

// Notes which entry is meant before asking, since UnlockHint runs only after the video and has
// just these three fields to go by. An index without a record, or a missing dialog, leaves an
// earlier selection untouched.
void SelectHintController::AskUnlock(int32_t index, bool answer) {
    engine::Node* dialog = messageDialog2.Get();
    if (!RecordAt(index) || !dialog) return;
    selectedIndex = index;
    hasSelection = true;
    answerFlag = answer;
    const bool japanese = IsJapanese();
    engine::Node* node = dialog->Find("Container/MessageBlock/Message");
    if (engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr) {
        text->text = answer ? (japanese ? kUnlockAnswerQuestionJP : kUnlockAnswerQuestionEN)
                            : (japanese ? kUnlockHintQuestionJP : kUnlockHintQuestionEN);
    }
    dialog->SetActive(true);
}

void SelectHintController::DisplayMessageForUnlockHint(int32_t index) { AskUnlock(index, false); }
void SelectHintController::DisplayMessageForUnlockAnswer(int32_t index) { AskUnlock(index, true); }

void SelectHintController::ButtonClickForUnlockOk() {
    // The question is closed first, because OnShowAd may at once bring up the shared message.
    SetActive(messageDialog2, false);
    PlaySoundEffect("se_button1");
    OnShowAd();
}

void SelectHintController::ButtonClickForUnlockCancel() {
    PlaySoundEffect("se_button1");
    SetActive(messageDialog2, false);
}

void SelectHintController::ButtonClickForBack() {
    // Undoes RefreshDetailView only if it has run; a stray click would otherwise slide the parent
    // 750 to the right of its place.
    if (!detailActive) return;
    PlaySoundEffect("se_button1");
    SetActive(backButton, false);
    detailActive = false;
    SetActive(listParentView, true);
    SetActive(detailParentView, false);
    SlideParent(kHintDetailSlide);
}

void SelectHintController::ButtonClickForClose() {
    if (HintHost* host = Host()) host->CloseHintDialog();
}

void SelectHintController::OnShowAd() {
    // The chain has no providers until PrepareVideos has run, so an OK click ahead of Start
    // prepares them here.
    if (m_videos.Providers().empty()) PrepareVideos();
    engine::Handle<SelectHintController> self(this);
    // The function runs when the video closes, by which time the controller may be gone; the
    // handle then answers nothing and no entry is unlocked.
    const bool shown = m_videos.Show([self] {
        if (SelectHintController* controller = self.Get()) controller->UnlockHint();
    });
    if (!shown) displayErrorMessage();
}

// Runs once the video has closed with its reward. The record is fetched by index now rather than
// kept from the question, so the flag lands in the list as it stands after the video. The text is
// not opened: the next click on the entry finds the flag set and goes to RefreshDetailView.
void SelectHintController::UnlockHint() {
    HintItem* record = hasSelection ? RecordAt(selectedIndex) : nullptr;
    if (!record) return;
    if (answerFlag) {
        record->unlockAnswer = true;
    } else {
        record->unlockHint = true;
    }
    HintHost* host = Host();
    if (host) host->SaveHintsNow();
    if (selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < hintButtonList.size()) {
        if (SelectHintButton* row = hintButtonList[static_cast<std::size_t>(selectedIndex)].Get()) {
            SetDrawn(row->Owner().Find(answerFlag ? "AnswerLockImage" : "HintLockImage"), false);
        }
    }
    const bool japanese = IsJapanese();
    if (host) {
        host->ShowSharedMessage(answerFlag ? (japanese ? kAnswerUnlockedJP : kAnswerUnlockedEN)
                                           : (japanese ? kHintUnlockedJP : kHintUnlockedEN));
    }
}

void SelectHintController::displayErrorMessage() {
    HintHost* host = Host();
    // Without a selected record, as at the initial index -1, no message is shown.
    if (!host || !RecordAt(selectedIndex)) return;
    host->ShowSharedMessage(IsJapanese() ? kNoVideoJP : kNoVideoEN);
}

// The namespace is needed: a plain PlaySoundEffect here would find this method and call itself
// without end.
void SelectHintController::PlaySoundEffect(std::string_view key) { kuroha::PlaySoundEffect(key); }

// ---------------------------------------------------------------- rows

void SelectHintButton::Awake() {
    engine::Handle<SelectHintButton> self(this);
    const struct {
        const char* child;
        bool answer;
    } kButtons[] = {{"HintButton", false}, {"AnswerButton", true}};
    for (const auto& wiring : kButtons) {
        engine::Node* node = Owner().Find(wiring.child);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        const bool answer = wiring.answer;
        button->AddOnClick([self, answer] {
            if (SelectHintButton* row = self.Get()) row->OnClick(answer);
        });
    }
}

void SelectHintButton::OnClickHint() { OnClick(false); }
void SelectHintButton::OnClickAnswer() { OnClick(true); }

// The single path for both buttons: finds the controller above the row, then lets the record's
// flag decide. For the answer with unlockAnswer false it asks about a video; with it true the
// detail opens. The flag is read at each click, so an unlock or a reset takes effect without
// rebinding the row.
void SelectHintButton::OnClick(bool answer) {
    kuroha::PlaySoundEffect("se_button1");
    engine::Node* parent = Owner().Parent();
    SelectHintController* controller = parent ? parent->GetComponentInParent<SelectHintController>() : nullptr;
    if (!controller) return;
    const HintItem* record = controller->RecordAt(hintIndex);
    if (!record) return;
    if (answer ? record->unlockAnswer : record->unlockHint) {
        controller->RefreshDetailView(hintIndex, answer);
    } else if (answer) {
        controller->DisplayMessageForUnlockAnswer(hintIndex);
    } else {
        controller->DisplayMessageForUnlockHint(hintIndex);
    }
}

}  // namespace kuroha
