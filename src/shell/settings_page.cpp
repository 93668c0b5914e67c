/*
 * Reads, stores and applies the text size, and keeps the settings page's button labels in step
 * with the stored settings. The preferences hold the truth: a touch works out the new value from
 * the stored one, writes it back and redraws the labels. The page remembers only what its labels
 * last showed, which Update compares with the stored state to catch changes made elsewhere.
 */
#include "shell/settings_page.h"

#include <limits>

#include "audio/sound_setting.h"
#include "effects/motion_setting.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/text_scale.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

constexpr const char* kButtonEffect = "se_button1";

bool PlayerReadsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

void SetLabel(const engine::Handle<engine::Node>& button, const std::string& label) {
    engine::Node* node = button.Get();
    engine::Node* labelNode = node ? node->Find("Label") : nullptr;
    if (engine::Text* text = labelNode ? labelNode->GetComponent<engine::Text>() : nullptr) text->text = label;
}

// The operation is a member function of SettingsPage, called through a handle looked up at each
// click, so nothing runs once the page cannot be found. A missing node or button is left unwired.
template <typename Operation>
void OnClick(const engine::Handle<engine::Node>& button, engine::Handle<SettingsPage> page, Operation operation) {
    engine::Node* node = button.Get();
    engine::Button* component = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!component) return;
    component->AddOnClick([page, operation] {
        if (SettingsPage* p = page.Get()) (p->*operation)();
    });
}

}  // namespace

// The result is always one of the three sizes, so callers can use it as an array index unchecked.
// A missing key is normal and silent; a stored value outside 0 to 2, such as 7, is logged and read
// as Normal.
TextSize StoredTextSize() {
    const engine::Prefs& prefs = engine::GetPrefs();
    if (!prefs.HasKey(kTextSizePrefsKey)) return TextSize::Normal;
    // The fallback of -1 lies outside the valid range, so an entry that yields no number takes the
    // same path as a bad number.
    const std::int32_t value = prefs.GetInt(kTextSizePrefsKey, -1);
    if (value < 0 || value >= kTextSizeCount) {
        // Once per bad value: the settings page reads the size every frame.
        static std::int32_t lastReported = std::numeric_limits<std::int32_t>::min();
        if (value != lastReported) {
            engine::Log::Error("Settings: [" + std::string(kTextSizePrefsKey) + "] holds " +
                               (prefs.HoldsInt(kTextSizePrefsKey) ? std::to_string(value) : std::string("no number")) +
                               ", not a text size; reading it as normal");
            lastReported = value;
        }
        return TextSize::Normal;
    }
    return static_cast<TextSize>(value);
}

void ApplyStoredTextSize() { engine::SetTextScale(kTextSizeScales[static_cast<std::size_t>(StoredTextSize())]); }

// The value must be stored before it is applied, because ApplyStoredTextSize takes no argument and
// reads the size back from the preferences.
void SetTextSize(TextSize size) {
    engine::Prefs& prefs = engine::GetPrefs();
    prefs.SetInt(kTextSizePrefsKey, static_cast<std::int32_t>(size));
    prefs.Save();
    ApplyStoredTextSize();
}

// The size indexes the word lists directly, so they must keep the order of the enum's values, and
// a new size needs a word in both.
std::string TextSizeLabel(TextSize size, bool japanese) {
    static constexpr const char* kJapanese[] = {"標準", "大", "特大"};
    static constexpr const char* kEnglish[] = {"Normal", "Large", "Larger"};
    const auto i = static_cast<std::size_t>(size);
    return japanese ? std::string("文字の大きさ：") + kJapanese[i] : std::string("Text Size: ") + kEnglish[i];
}

std::string MotionLabel(bool reduced, bool japanese) {
    if (japanese) return reduced ? "動きを減らす：オン" : "動きを減らす：オフ";
    return reduced ? "Reduce Motion: On" : "Reduce Motion: Off";
}

std::string SoundLabel(bool soundOff, bool japanese) {
    if (japanese) return soundOff ? "サウンド：オフ" : "サウンド：オン";
    return soundOff ? "Sound: Off" : "Sound: On";
}

void SettingsPage::Awake() {
    const engine::Handle<SettingsPage> self(this);
    OnClick(textSizeButton, self, &SettingsPage::ButtonClickForTextSize);
    OnClick(motionButton, self, &SettingsPage::ButtonClickForMotion);
    RefreshLabels();
}

void SettingsPage::ButtonClickForTextSize() {
    PlaySoundEffect(kButtonEffect);
    // From Larger, (2 + 1) % 3 gives 0, which is Normal again. An invalid stored value counts as
    // Normal, so the first touch replaces it with Large.
    const int next = (static_cast<int>(StoredTextSize()) + 1) % kTextSizeCount;
    SetTextSize(static_cast<TextSize>(next));
    RefreshLabels();
}

void SettingsPage::ButtonClickForMotion() {
    PlaySoundEffect(kButtonEffect);
    SetMotionReduced(!IsMotionReduced());
    RefreshLabels();
}

// Each setting is read once, and the same value goes to the label and to the remembered state, so
// the two cannot disagree. Labels for buttons missing from the scene are skipped, yet their state
// is still remembered, which keeps Update from refreshing every frame.
void SettingsPage::RefreshLabels() {
    const bool japanese = PlayerReadsJapanese();
    const TextSize size = StoredTextSize();
    const bool reduced = IsMotionReduced();
    const bool soundOff = IsSoundOff();
    SetLabel(textSizeButton, TextSizeLabel(size, japanese));
    SetLabel(motionButton, MotionLabel(reduced, japanese));
    SetLabel(soundButton, SoundLabel(soundOff, japanese));
    m_shownTextSize = static_cast<int>(size);
    m_shownMotion = reduced;
    m_shownSound = soundOff;
}

// The sound entry is toggled by the game scene, and a script or the title may change a setting
// while the page is open: the labels follow the stored state.
void SettingsPage::Update() {
    // The remembered values start at -1, which no size or on/off state equals, so labels never yet
    // written count as out of date. A change of language alone does not trigger a refresh.
    if (static_cast<int>(StoredTextSize()) != m_shownTextSize || static_cast<int>(IsMotionReduced()) != m_shownMotion ||
        static_cast<int>(IsSoundOff()) != m_shownSound) {
        RefreshLabels();
    }
}

void SettingsPage::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>* node : {&textSizeButton, &motionButton, &soundButton}) visitor.Visit(*node);
}

}  // namespace kuroha
