#include "packer/target_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "packer/game_components.h"
#include "platform/assets.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/node.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"
#include "platform/ui_scroll_view.h"
#include "scene/item_list_components.h"
#include "scene/touch_event.h"
#include "scene/touch_rules.h"

namespace kuroha::packer {
namespace {

// Room layouts are in world units; the main camera shows 133.4 design pixels per unit.
constexpr float kPixelsPerWorldUnit = 133.4f;
// Sizes are compared after rounding to a tenth of a pixel, so 0.6597 world units read as 88 px.
constexpr float kRounding = 0.05f;

using Names = std::set<std::string, std::less<>>;

// One conjunction of flag conditions: every id of set must be set and every id of unset unset.
struct Term {
    Names set, unset;
};
// When a spot answers: any of its terms holds. No term: never; one empty term: always.
using Condition = std::vector<Term>;

// A target while it is being gathered, with what decides when it is live.
struct Candidate {
    TouchTarget target;
    Condition live;
    float depth = 0;     // world z: smaller is hit first
    int order = 0;       // hierarchy position: for equal depth a later node is hit first
    int area = 0;        // touch area of its spot, from 1 (several boxes on one spot)
    bool fixed = false;  // a button, slot or puzzle collider: no event of the content takes it away
};

struct BuiltFile {
    const ContentFile* file = nullptr;
    std::string folder;
    std::unique_ptr<engine::Node> tree;
};

void EnsureRegistered() {
    static const bool registered = [] {
        engine::RegisterBuiltinComponents();
        RegisterGameComponentsForValidation();
        return true;
    }();
    (void)registered;
}

engine::Result<std::unique_ptr<engine::Node>> Build(const ContentFile& file, const std::vector<ContentFile>& all) {
    engine::TemplateOptions options;
    options.logErrors = false;
    // Pictures are checked by the template check; here only the geometry counts.
    options.sprites = [](std::string_view name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::string(name);
        return sprite;
    };
    options.clips = [](std::string_view name) -> std::shared_ptr<engine::AudioClip> {
        return std::make_shared<engine::AudioClip>(std::string(name), engine::AudioFormatFromFileName(name),
                                                   std::vector<std::uint8_t>{});
    };
    options.includes = [&all](std::string_view name) -> std::optional<std::string> {
        for (const ContentFile& other : all) {
            if (other.assetName == name) return other.text;
        }
        return std::nullopt;
    };
    engine::TemplateLoader loader(std::move(options));
    return loader.Load(file.text, file.assetName);
}

// Screen-space canvases take the design frame's size when the scene runs, and layout groups
// place their children then; both are done here so the built tree has its real geometry.
void SettleInterface(engine::Node& node) {
    if (const auto* canvas = node.GetComponent<engine::Canvas>();
        canvas && canvas->renderMode == engine::CanvasRenderMode::ScreenSpace && node.HasRect()) {
        node.SetRectSize(canvas->referenceResolution);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) SettleInterface(*node.Child(i));
    for (const auto& component : node.Components()) {
        if (auto* layout = dynamic_cast<engine::LayoutGroup*>(component.get())) layout->Rebuild();
    }
}

std::string PathOf(const engine::Node& node) {
    return node.Parent() ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

// The view a target competes in: a room's view (main view or close-up), one state of an item
// view, one area of a scene, or the whole close-up or puzzle view.
std::string GroupOf(const std::string& place, const std::string& folder) {
    std::size_t segments = folder == "room" || folder == "item" ? 2 : folder == "Scenes" ? 3 : 1;
    std::size_t end = 0;
    for (std::size_t i = 0; i < segments && end != std::string::npos; ++i) end = place.find('/', end + (i ? 1 : 0));
    return end == std::string::npos ? place : place.substr(0, end);
}

// The room a view's spots belong to, for the rooms' own rules: the view's name.
std::string RoomOfGroup(const std::string& group) {
    const std::size_t slash = group.rfind('/');
    return slash == std::string::npos ? group : group.substr(slash + 1);
}

void SetBox(TouchTarget& target, const engine::Vec2* corners, std::size_t count, float scale) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    target.left = minX * scale;
    target.bottom = minY * scale;
    target.width = (maxX - minX) * scale;
    target.height = (maxY - minY) * scale;
}

Condition SpotCondition(const TouchEvent& events, const std::string& room) {
    Condition live;
    for (const EventItem& e : events.eventItemList) {
        const EventLiveRequirements needs = LiveRequirementsOf(room, e);
        Term term;
        term.unset.insert(needs.unset.begin(), needs.unset.end());
        term.set.insert(needs.locks.begin(), needs.locks.end());
        term.set.insert(needs.set.begin(), needs.set.end());
        live.push_back(std::move(term));
    }
    return live;
}

// A scroll view's viewport, in design pixels: what lies outside it is clipped and cannot be pressed.
struct Clip {
    float left, bottom, right, top;
};

struct Gatherer {
    const BuiltFile& built;
    std::vector<Candidate>& out;
    int order = 0;
    std::vector<Clip> clips;

    float Scale() const { return built.folder == "room" ? kPixelsPerWorldUnit : 1.0f; }

    // Keeps the part of the target inside every viewport around it; none: it is scrolled away.
    bool Clipped(TouchTarget& target) const {
        for (const Clip& clip : clips) {
            const float left = std::max(target.left, clip.left), right = std::min(target.left + target.width, clip.right);
            const float bottom = std::max(target.bottom, clip.bottom), top = std::min(target.bottom + target.height, clip.top);
            if (right - left <= kRounding || top - bottom <= kRounding) return false;
            target.left = left;
            target.bottom = bottom;
            target.width = right - left;
            target.height = top - bottom;
        }
        return true;
    }

    void Add(TouchTarget target, Condition live, float depth, int area, bool fixed) {
        if (!Clipped(target)) return;
        out.push_back({std::move(target), std::move(live), depth, order, area, fixed});
    }

    bool PushViewport(const engine::Node& node) {
        const engine::ScrollView* scroll = nullptr;
        for (const auto& component : node.Components()) {
            if (!scroll) scroll = dynamic_cast<const engine::ScrollView*>(component.get());
        }
        if (!scroll) return false;
        const engine::Node* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : &node;
        if (!viewport->HasRect()) return false;
        engine::Vec3 corners3[4];
        viewport->WorldCorners(corners3);
        engine::Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = corners3[i].XY();
        TouchTarget box;
        SetBox(box, corners, 4, Scale());
        clips.push_back({box.left, box.bottom, box.left + box.width, box.bottom + box.height});
        return true;
    }

    void Visit(engine::Node& node) {
        ++order;
        const std::string place = PathOf(node);
        const std::string group = GroupOf(place, built.folder);
        const bool isPuzzle = built.folder == "gimmick";
        int area = 0;
        for (const auto& component : node.Components()) {
            auto* box = dynamic_cast<engine::BoxCollider2D*>(component.get());
            if (!box || !box->Enabled()) continue;
            const TouchEvent* events = node.GetComponentInParent<TouchEvent>();
            // A collider without events only blocks touches (the header, the footer), except
            // in a puzzle view, whose manager reads its stones' colliders itself.
            if (!events && !isPuzzle) continue;
            TouchTarget target{built.file->shownPath, place, group};
            if (events) target.place = PathOf(events->Owner());
            engine::Vec2 corners[4];
            box->WorldCorners(corners);
            SetBox(target, corners, 4, Scale());
            Condition live = events ? SpotCondition(*events, RoomOfGroup(group)) : Condition{Term{}};
            Add(std::move(target), std::move(live), node.LocalToWorld().tz, ++area, events == nullptr);
        }
        const auto* button = node.GetComponent<engine::Button>();
        const bool isSlot = node.GetComponent<ListItemButton>() != nullptr;
        if (((button && button->Enabled()) || isSlot) && node.HasRect()) {
            TouchTarget target{built.file->shownPath, place, group};
            engine::Vec3 corners3[4];
            node.WorldCorners(corners3);
            engine::Vec2 corners[4];
            for (int i = 0; i < 4; ++i) corners[i] = corners3[i].XY();
            SetBox(target, corners, 4, Scale());
            Add(std::move(target), Condition{Term{}}, node.LocalToWorld().tz, 1, true);
        }
        const bool clipped = PushViewport(node);
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i));
        if (clipped) clips.pop_back();
    }
};

// Key events and object actions run under their locks, so a key event's flag (or a running action)
// implies every lock that all the events running it carry (ke007, the open drawer, implies ke001,
// the lifted cover).
using Implications = std::map<std::string, Names, std::less<>>;

void CollectImplications(const engine::Node& node, Implications& implied, Names& seen) {
    if (const auto* events = node.GetComponent<TouchEvent>()) {
        for (const EventItem& e : events->eventItemList) {
            if ((e.eventType != EventType::KEY_EVENT && e.eventType != EventType::OBJECT_ACTION) || e.eventId.empty()) continue;
            Names locks(e.eventLockIdList.begin(), e.eventLockIdList.end());
            locks.erase("");
            if (seen.insert(e.eventId).second) {
                implied[e.eventId] = std::move(locks);
                continue;
            }
            Names& kept = implied[e.eventId];
            for (auto it = kept.begin(); it != kept.end();) it = locks.count(*it) ? std::next(it) : kept.erase(it);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectImplications(*node.Child(i), implied, seen);
}

bool Consistent(const Term& a, const Term& b, const Implications& implied) {
    Names set = a.set;
    set.insert(b.set.begin(), b.set.end());
    std::vector<std::string> todo(set.begin(), set.end());
    while (!todo.empty()) {
        const std::string flag = todo.back();
        todo.pop_back();
        auto it = implied.find(flag);
        if (it == implied.end()) continue;
        for (const std::string& more : it->second) {
            if (set.insert(more).second) todo.push_back(more);
        }
    }
    for (const Names* unset : {&a.unset, &b.unset}) {
        for (const std::string& flag : *unset) {
            if (set.count(flag)) return false;
        }
    }
    return true;
}

bool LiveTogether(const Condition& a, const Condition& b, const Implications& implied) {
    for (const Term& x : a) {
        for (const Term& y : b) {
            if (Consistent(x, y, implied)) return true;
        }
    }
    return false;
}

bool HitFirst(const Candidate& a, const Candidate& b) {
    if (std::fabs(a.depth - b.depth) > 1e-4f) return a.depth < b.depth;
    return a.order > b.order;
}

bool Inside(const TouchTarget& inner, const TouchTarget& outer) {
    return inner.left >= outer.left - kRounding && inner.bottom >= outer.bottom - kRounding &&
           inner.left + inner.width <= outer.left + outer.width + kRounding &&
           inner.bottom + inner.height <= outer.bottom + outer.height + kRounding;
}

// The gap between two boxes: the larger of the two axes' gaps; below 0 they overlap.
float Gap(const TouchTarget& a, const TouchTarget& b) {
    const float gapX = std::max(b.left - (a.left + a.width), a.left - (b.left + b.width));
    const float gapY = std::max(b.bottom - (a.bottom + a.height), a.bottom - (b.bottom + b.height));
    return std::max(gapX, gapY);
}

std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return text;
}

std::string Label(const Candidate& c) {
    return c.target.place + (c.area > 1 ? " (touch area " + std::to_string(c.area) + ")" : "");
}

struct Exception {
    std::string place, reason;
    int line = 0;
    bool used = false;
};

std::vector<Exception> ReadExceptions(const TargetCheckInput& input, std::vector<std::string>& faults) {
    std::vector<Exception> list;
    std::size_t start = 0;
    int lineNumber = 0;
    const std::string& text = input.exceptionsText;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::size_t colon = line.find(':');
        std::string place = colon == std::string::npos ? line : line.substr(0, colon);
        std::string reason = colon == std::string::npos ? std::string() : line.substr(colon + 1);
        place.erase(0, place.find_first_not_of(" \t"));
        place.erase(place.find_last_not_of(" \t\r") + 1);
        const std::size_t reasonStart = reason.find_first_not_of(" \t");
        reason = reasonStart == std::string::npos ? std::string() : reason.substr(reasonStart, reason.find_last_not_of(" \t\r") + 1 - reasonStart);
        if (place.empty() || reason.empty()) {
            faults.push_back(input.exceptionsShownPath + ": line " + std::to_string(lineNumber) +
                             ": write the place, a colon and the reason the layout cannot hold the rule");
            continue;
        }
        list.push_back({place, reason, lineNumber});
    }
    return list;
}

void MarkExcepted(std::vector<Candidate>& candidates, std::vector<Exception>& exceptions) {
    for (Candidate& c : candidates) {
        for (Exception& e : exceptions) {
            const std::string& p = c.target.place;
            if (p == e.place || (p.size() > e.place.size() && p.compare(0, e.place.size(), e.place) == 0 && p[e.place.size()] == '/')) {
                c.target.excepted = true;
                e.used = true;
            }
        }
    }
}

void CheckSizes(const std::vector<Candidate>& candidates, std::vector<std::string>& faults) {
    for (const Candidate& c : candidates) {
        if (c.target.excepted || c.live.empty()) continue;
        if (c.target.width + kRounding >= kMinTargetPixels && c.target.height + kRounding >= kMinTargetPixels) continue;
        faults.push_back(c.target.file + ": " + Label(c) + ": touch area " + Pixels(c.target.width) + " x " +
                         Pixels(c.target.height) + " px, below " + Pixels(kMinTargetPixels) + " x " +
                         Pixels(kMinTargetPixels));
    }
}

void CheckGaps(const std::vector<Candidate>& candidates, const Implications& implied, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& a = candidates[i];
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const Candidate& b = candidates[j];
            if (a.target.file != b.target.file || a.target.group != b.target.group) continue;
            if (a.target.place == b.target.place) continue;  // the boxes of one spot are one target
            if (a.target.excepted || b.target.excepted) continue;
            const float gap = Gap(a.target, b.target);
            if (gap + kRounding >= kMinGapPixels) continue;
            const Candidate& front = HitFirst(a, b) ? a : b;
            const Candidate& back = &front == &a ? b : a;
            // Under a cover: pressable once the cover is gone (its events spent, its picture faded or
            // hidden by the story). A button never goes, and what lies under one is never pressed.
            if (Inside(back.target, front.target) && !front.fixed) continue;
            if (!LiveTogether(a.live, b.live, implied)) continue;
            const std::string how = gap < 0 ? "overlaps" : Pixels(gap) + " px from";
            faults.push_back(a.target.file + ": " + Label(a) + ": " + how + " " + Label(b) + ", both pressable at once (keep " +
                             Pixels(kMinGapPixels) + " px apart)");
        }
    }
}

}  // namespace

std::string TargetFolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().filename().string();
}

TargetCheckResult CheckTouchTargets(const TargetCheckInput& input) {
    EnsureRegistered();
    TargetCheckResult result;
    std::vector<BuiltFile> built;
    for (const ContentFile& file : input.files) {
        if (file.folder == "tables" || file.assetName.rfind("placeholder_", 0) == 0) continue;
        engine::Result<std::unique_ptr<engine::Node>> tree = Build(file, input.files);
        if (!tree) {
            result.faults.push_back(file.shownPath + ": " + tree.ErrorText());
            continue;
        }
        SettleInterface(**tree);
        built.push_back({&file, file.folder, std::move(*tree)});
    }
    Implications implied;
    Names seen;
    for (const BuiltFile& b : built) CollectImplications(*b.tree, implied, seen);

    std::vector<Candidate> candidates;
    for (const BuiltFile& b : built) {
        Gatherer gatherer{b, candidates};
        gatherer.Visit(*b.tree);
    }
    std::vector<Exception> exceptions = ReadExceptions(input, result.faults);
    MarkExcepted(candidates, exceptions);
    for (const Exception& e : exceptions) {
        if (!e.used) {
            result.faults.push_back(input.exceptionsShownPath + ": line " + std::to_string(e.line) + ": \"" + e.place +
                                    "\" is no touch target of the content (remove the line)");
        }
    }
    CheckSizes(candidates, result.faults);
    CheckGaps(candidates, implied, result.faults);
    for (Candidate& c : candidates) result.targets.push_back(std::move(c.target));
    return result;
}

}  // namespace kuroha::packer
