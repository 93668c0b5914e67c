#pragma once
// Small shared pieces of the popup area's two source files: the stand-in for empty texts, the
// language rule of the popups, and showing or hiding a node that may be gone.
#include <string>
#include <string_view>

#include "data/content_tables.h"
#include "platform/device.h"
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha::popup_text {

// What the message line shows instead of an empty text.
inline const std::string kEmptyText = "……。";

// Japanese texts when the system language is "Japanese", English ones otherwise.
inline bool IsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

inline const std::string& Localized(const std::string& japanese, const std::string& english) {
    return IsJapanese() ? japanese : english;
}

inline const std::string& OrEmptyText(const std::string& text) { return text.empty() ? kEmptyText : text; }

// A line as this player reads it: a fixed Japanese line of the program in English (from the
// "texts" table) when the language is not Japanese; any other text as it is.
inline const std::string& ForPlayer(const std::string& line) { return TextItems::ForPlayer(line, !IsJapanese()); }

// The Japanese-only lead line of the new-item message ("茶器入れからアイテムを取り出した\n" …) that
// text begins with, or empty.
std::string_view LeadLineAtStart(std::string_view text);

// A missing node is left alone.
inline void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}
inline void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// The last child that is not about to be destroyed (views are replaced by a deferred destroy, so
// the old one stays in the tree until the end of the frame).
inline engine::Node* LastLiveChild(const engine::Node* parent) {
    if (!parent) return nullptr;
    for (std::size_t i = parent->ChildCount(); i > 0; --i) {
        engine::Node* child = parent->Child(i - 1);
        if (child && !child->IsDestroying()) return child;
    }
    return nullptr;
}

}  // namespace kuroha::popup_text
