#pragma once
// The menu's settings page and the two settings it adds to the sound switch: the text size
// (stored as "kurohaTXT": 0 normal, 1 large, 2 larger; missing or any other value reads as normal)
// and reduced motion ("kurohaRDM", effects/motion_setting.h). Each entry is a button whose label
// says the setting and its state in the player's language; a touch changes the setting, stores it
// and applies it at once. The sound entry is wired by the game scene to the same toggle as the
// title's sound button; the page only keeps its label current.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

inline constexpr std::string_view kTextSizePrefsKey = "kurohaTXT";

enum class TextSize : std::int32_t { Normal = 0, Large = 1, Larger = 2 };
inline constexpr int kTextSizeCount = 3;
// The text scale of each size, by its stored value.
inline constexpr std::array<float, kTextSizeCount> kTextSizeScales = {1.0f, 1.25f, 1.5f};

TextSize StoredTextSize();
// Gives the engine's text layout the stored size's scale (at start and after every change).
void ApplyStoredTextSize();
// Stores the size, writes the preferences out and applies it.
void SetTextSize(TextSize size);

// The entries' labels as the page shows them.
std::string TextSizeLabel(TextSize size, bool japanese);
std::string MotionLabel(bool reduced, bool japanese);
std::string SoundLabel(bool soundOff, bool japanese);

class SettingsPage final : public engine::ComponentOf<SettingsPage> {
public:
    static constexpr const char* kTypeName = "SettingsPage";
    const char* TypeName() const override { return kTypeName; }

    // Set in the scene: buttons, each with a child "Label" holding a Text.
    engine::Handle<engine::Node> textSizeButton;
    engine::Handle<engine::Node> motionButton;
    engine::Handle<engine::Node> soundButton;

    // Next size (normal, large, larger, then normal again).
    void ButtonClickForTextSize();
    void ButtonClickForMotion();
    // Writes the three labels for the stored settings.
    void RefreshLabels();

    void Awake() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

private:
    // What the labels show now, so they are written only when a setting changed.
    int m_shownTextSize = -1;
    int m_shownMotion = -1;
    int m_shownSound = -1;
};

}  // namespace kuroha
