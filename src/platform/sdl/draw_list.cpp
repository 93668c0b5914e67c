/*
 * A Collector turns the live node tree into a flat, sorted list. Its constructor numbers the
 * cameras and finds the scroll view viewports, which the walk then looks up. Run walks the scene
 * root and then the persistent root, passing the current clip down and gathering items, clips and
 * button tints. Once both walks are done it applies the tints and sorts the items.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"
#include "platform/ui_image.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

namespace engine {

namespace {

// The screen rectangle (top-left origin) that holds a node's interface rectangle.
Rect ScreenBounds(const Node& node, const Camera& camera) {
    // A rotated node gets the upright box around its corners, which is larger than the node
    // itself.
    Vec3 corners[4];
    node.WorldCorners(corners);
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vec3& corner : corners) {
        Vec2 p = camera.WorldToScreen(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, not a negative one: 0 to 100 against 150 to
    // 200 gives x 150 and width 0. ItemClipRect later turns such a clip into nothing.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Good for one collection only: Run moves the items and clips out, and the tree counter is not
// reset.
class Collector {
public:
    explicit Collector(Engine& engine) {
        std::vector<Camera*> cameras = Camera::AllCameras();
        // The position in AllCameras becomes the sort key between cameras. A camera that is not in
        // this map draws nothing.
        for (std::size_t i = 0; i < cameras.size(); ++i) m_cameraIndex[cameras[i]] = static_cast<int>(i);
        // Both trees are searched before any walk, because Walk recognises a viewport by its node,
        // not by meeting its ScrollView first.
        FindViewports(engine.SceneRoot());
        FindViewports(engine.PersistentRoot());
    }

    DrawList Run(Engine& engine) {
        Clip none;
        Walk(engine.SceneRoot(), none);
        Walk(engine.PersistentRoot(), none);
        // Has to wait for both walks, since a button may be visited before or after the graphic it
        // tints.
        ApplyButtonTints();
        // The overlay flag is compared first, so a burst with sorting order 0 still lands after a
        // sprite with order 100. Two items never tie on all keys: a component gives at most one
        // item per camera, and the tree and component indices tell components apart. The result
        // therefore does not depend on the order of insertion, even though std::sort is not
        // stable.
        std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.overlay != b.overlay) return b.overlay;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.cameraIndex != b.cameraIndex) return a.cameraIndex < b.cameraIndex;
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.treeIndex != b.treeIndex) return a.treeIndex < b.treeIndex;
            return a.componentIndex < b.componentIndex;
        });
        return {std::move(m_items), std::move(m_clips)};
    }

private:
    struct Clip {
        bool active = false;
        Rect screen{};
        int index = -1;
    };

    void FindViewports(Node& root) {
        std::vector<ScrollView*> views;
        root.GetComponentsInChildren(views);
        for (ScrollView* view : views) {
            // A viewport without a rectangle has no bounds to clip to and is left out. When two
            // views name the same viewport, emplace keeps the first.
            if (Node* viewport = view->ViewportNode(); viewport && viewport->HasRect()) m_viewports.emplace(viewport, view);
        }
    }

    // The clip is passed by value, so a viewport narrows it for its own subtree and leaves its
    // siblings untouched.
    void Walk(Node& node, Clip clip) {
        // Returning here drops the whole subtree, not just this node.
        if (!node.IsActiveInHierarchy()) return;
        // Done before the components are added, so graphics on the viewport node itself are
        // clipped as well.
        if (auto it = m_viewports.find(&node); it != m_viewports.end()) clip = ClipToViewport(node, *it->second, clip);
        // Taken before the children are walked, which gives a parent a lower index than its
        // descendants. The counter runs on from the scene tree into the persistent one.
        const std::size_t treeIndex = m_nextTreeIndex++;
        for (std::size_t i = 0; i < node.Components().size(); ++i) {
            m_componentIndex = i;
            AddComponent(*node.Components()[i], treeIndex, clip);
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), clip);
    }

    Clip ClipToViewport(const Node& viewport, const ScrollView& view, Clip clip) {
        Canvas* canvas = viewport.GetComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        // Without a canvas or camera there is no screen rectangle to work out, so the contents
        // keep the outer clip.
        if (!camera) return clip;
        Rect bounds = ScreenBounds(viewport, *camera);
        // Must come before clip.index is replaced, because the old value is the link to the outer
        // viewport. The stored bounds stay uncut while clip.screen is narrowed: an inner viewport
        // from 300 to 500 inside an outer one from 0 to 400 is stored as 300 to 500 but clips to
        // 300 to 400.
        m_clips.push_back({&viewport, &view, bounds, clip.index});
        clip.index = static_cast<int>(m_clips.size() - 1);
        clip.screen = clip.active ? Intersect(clip.screen, bounds) : bounds;
        clip.active = true;
        return clip;
    }

    void AddComponent(const Component& component, std::size_t treeIndex, const Clip& clip) {
        if (!component.IsActiveAndEnabled()) return;
        if (const auto* button = dynamic_cast<const Button*>(&component)) {
            // Keyed by the target graphic, which may belong to another node. If several buttons
            // share a target, the last one visited wins. A disabled button does not get this far,
            // so it adds no tint.
            if (const Graphic* target = button->FindTargetGraphic()) m_tints[target] = button->CurrentTint();
            return;
        }
        if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
            AddGraphic(*graphic, treeIndex, clip);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
            AddWorldItem(DrawKind::Sprite, *sprite, sprite->sortingOrder, false, treeIndex);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&component)) {
            if (!emitter->Bursts().empty()) AddWorldItem(DrawKind::Particles, *emitter, 0, true, treeIndex);
        }
    }

    // One item per camera that draws the node's layer.
    void AddWorldItem(DrawKind kind, const Component& component, int sortingOrder, bool overlay, std::size_t treeIndex) {
        const Node& node = component.Owner();
        // The map has no fixed order, which is harmless because the sort compares cameraIndex.
        for (const auto& [camera, index] : m_cameraIndex) {
            if (!camera->DrawsLayer(node.Layer())) continue;
            DrawItem item;
            item.kind = kind;
            item.component = &component;
            item.camera = camera;
            item.sortingOrder = sortingOrder;
            item.cameraIndex = index;
            item.depth = node.Position().z;
            item.overlay = overlay;
            item.treeIndex = treeIndex;
            item.componentIndex = m_componentIndex;
            m_items.push_back(item);
        }
    }

    void AddGraphic(const Graphic& graphic, std::size_t treeIndex, const Clip& clip) {
        DrawKind kind;
        if (dynamic_cast<const Image*>(&graphic)) {
            kind = DrawKind::Image;
        } else if (dynamic_cast<const Text*>(&graphic)) {
            kind = DrawKind::Text;
        } else {
            // Other kinds of Graphic produce no item.
            return;
        }
        Canvas* canvas = graphic.FindCanvas();
        if (!canvas || !canvas->IsActiveAndEnabled()) return;
        // With nested canvases the root supplies the camera and the depth, while the nearest
        // canvas supplies the sorting order. Both must be active and enabled.
        Canvas* root = canvas->RootCanvas();
        if (!root || !root->IsActiveAndEnabled()) return;
        const Camera* camera = root->renderMode == CanvasRenderMode::ScreenSpace ? root->EventCamera() : Camera::Main();
        auto index = m_cameraIndex.find(camera);
        // Also catches a null camera, which is never a key in the map.
        if (index == m_cameraIndex.end()) return;
        DrawItem item;
        item.kind = kind;
        item.component = &graphic;
        item.camera = camera;
        item.sortingOrder = canvas->EffectiveSortingOrder();
        item.cameraIndex = index->second;
        item.depth = root->Owner().Position().z;
        item.treeIndex = treeIndex;
        item.componentIndex = m_componentIndex;
        item.clipped = clip.active;
        item.clipScreen = clip.screen;
        item.clipIndex = clip.index;
        m_items.push_back(item);
    }

    void ApplyButtonTints() {
        for (DrawItem& item : m_items) {
            auto it = m_tints.find(item.component);
            // Items without an entry keep the default white, which leaves their colour unchanged
            // when multiplied.
            if (it != m_tints.end()) item.tint = it->second;
        }
    }

    std::unordered_map<const Camera*, int> m_cameraIndex;
    std::unordered_map<const Node*, const ScrollView*> m_viewports;
    std::vector<DrawClip> m_clips;
    std::unordered_map<const Component*, Color> m_tints;
    std::vector<DrawItem> m_items;
    std::size_t m_nextTreeIndex = 0;
    // Set by Walk before each AddComponent and read when an item is built, which saves passing it
    // through every call.
    std::size_t m_componentIndex = 0;
};

}  // namespace

// The clips are discarded here, so clipIndex has no list to point into; use CollectDrawList when
// it is needed.
std::vector<DrawItem> CollectDrawItems(Engine& engine) { return Collector(engine).Run(engine).items; }

DrawList CollectDrawList(Engine& engine) { return Collector(engine).Run(engine); }

}  // namespace engine
