// The engine's own component types as templates name them. JSON field names are the C++ member
// names; absent fields keep the members' defaults. docs/templates.md lists every field.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/particle_emitter.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_event_trigger.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

namespace engine {
namespace {

// One table of names for both Text's "alignment" and the layouts' "childAlignment", so a new
// anchor is added here once. At namespace scope the list's backing array lasts as long as the
// program, whereas the braced lists written inside the ReadEnum calls below live only until the
// end of that call.
const std::initializer_list<EnumName<TextAnchor>> kTextAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight},
};

// "%g" drops trailing zeros, so a bound of 1.0 prints as "1" and 0.5 as "0.5". It keeps six
// significant digits, so 1234567 prints as 1.23457e+06; this is for messages, not for storing
// values.
std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A number that must be at least min (counts, sizes) — below it the component would misbehave.
template <typename T>
void ReadAtLeast(FieldReader& fields, std::string_view key, T& out, T min) {
    // Read goes into a copy that starts from the present value, so a number below min never
    // reaches the component: out changes only once the check has passed. T is deduced from both
    // out and min, so the literal a caller passes must have exactly the field's type.
    T value = out;
    if (!fields.Read(key, value)) return;
    if (value < min) {
        fields.Fail(key, "must be at least " + FormatNumber(min) + ", got " + FormatNumber(value));
        return;
    }
    out = value;
}

// Both bounds are allowed values: with 0..1, 0 and 1 pass while 1.5 fails with "must be within
// 0..1, got 1.5" and leaves out as it was.
void ReadInRange(FieldReader& fields, std::string_view key, float& out, float min, float max) {
    float value = out;
    if (!fields.Read(key, value)) return;
    if (value < min || value > max) {
        fields.Fail(key, "must be within " + FormatNumber(min) + ".." + FormatNumber(max) + ", got " + FormatNumber(value));
        return;
    }
    out = value;
}

// Reads the fields Image and Text share through Graphic; each of them calls this first and then
// reads its own.
void ReadGraphic(Graphic& graphic, FieldReader& fields) {
    fields.Read("color", graphic.color);
    fields.Read("raycastTarget", graphic.raycastTarget);
}

// Registers the canvas and the widgets drawn or used on it. Each later RegisterType call stands to
// the left of "&& ok", so it runs even after an earlier one answered false; written the other way
// round, one failure would skip every type after it.
bool RegisterUi(ComponentRegistry& registry) {
    bool ok = registry.RegisterType<Canvas>("Canvas", [](Canvas& canvas, FieldReader& fields) {
        fields.ReadEnum("renderMode", canvas.renderMode,
                        {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"World", CanvasRenderMode::World}});
        fields.ReadComponentRef("worldCamera", canvas.worldCamera, "Camera");
        fields.Read("sortingOrder", canvas.sortingOrder);
        fields.Read("overrideSorting", canvas.overrideSorting);
        fields.Read("referenceResolution", canvas.referenceResolution);
        fields.Read("planeDistance", canvas.planeDistance);
    });
    ok = registry.RegisterType<Image>("Image", [](Image& image, FieldReader& fields) {
        ReadGraphic(image, fields);
        fields.ReadSprite("sprite", image.sprite);
        fields.Read("preserveAspect", image.preserveAspect);
    }) && ok;
    ok = registry.RegisterType<Text>("Text", [](Text& text, FieldReader& fields) {
        ReadGraphic(text, fields);
        fields.Read("text", text.text);
        ReadAtLeast(fields, "fontSize", text.fontSize, 1);
        fields.ReadEnum("alignment", text.alignment, kTextAnchors);
        fields.Read("lineSpacing", text.lineSpacing);
        fields.Read("wrap", text.wrap);
        fields.Read("bold", text.bold);
    }) && ok;
    ok = registry.RegisterType<Button>("Button", [](Button& button, FieldReader& fields) {
        fields.Read("interactable", button.interactable);
        fields.ReadComponentRef("targetGraphic", button.targetGraphic, "Image or Text");
        fields.Read("normalTint", button.normalTint);
        fields.Read("pressedTint", button.pressedTint);
        fields.Read("disabledTint", button.disabledTint);
    }) && ok;
    // No field is read here, but the type still has to be registered for the registry to know its
    // name.
    ok = registry.RegisterType<EventTrigger>("EventTrigger", [](EventTrigger&, FieldReader&) {}) && ok;
    ok = registry.RegisterType<ScrollView>("ScrollView", [](ScrollView& view, FieldReader& fields) {
        fields.ReadNodeRef("content", view.content);
        fields.ReadNodeRef("viewport", view.viewport);
        fields.Read("horizontal", view.horizontal);
        fields.Read("vertical", view.vertical);
        fields.Read("inertia", view.inertia);
        ReadInRange(fields, "decelerationRate", view.decelerationRate, 0.0f, 1.0f);
    }) && ok;
    return ok;
}

// Reads what the grid and both linear layouts have in common. "spacing" is left to the callers,
// since GridLayout and LinearLayout each have their own member for it.
void ReadLayoutGroup(LayoutGroup& group, FieldReader& fields) {
    // Each side is read into its own member, so a padding object that gives only "left" leaves the
    // other three sides at their defaults.
    fields.ReadObject("padding", [&group](FieldReader& padding) {
        padding.Read("left", group.padding.left);
        padding.Read("right", group.padding.right);
        padding.Read("top", group.padding.top);
        padding.Read("bottom", group.padding.bottom);
        return true;
    });
    fields.ReadEnum("childAlignment", group.childAlignment, kTextAnchors);
    fields.Read("fitWidthToChildren", group.fitWidthToChildren);
    fields.Read("fitHeightToChildren", group.fitHeightToChildren);
}

// Takes the base type, so the same function can be handed to RegisterType for VerticalLayout and
// HorizontalLayout below. A field that belongs to only one of the two cannot be read here.
void ReadLinearLayout(LinearLayout& layout, FieldReader& fields) {
    ReadLayoutGroup(layout, fields);
    fields.Read("spacing", layout.spacing);
    fields.Read("controlChildWidth", layout.controlChildWidth);
    fields.Read("controlChildHeight", layout.controlChildHeight);
}

bool RegisterLayouts(ComponentRegistry& registry) {
    bool ok = registry.RegisterType<GridLayout>("GridLayout", [](GridLayout& grid, FieldReader& fields) {
        ReadLayoutGroup(grid, fields);
        fields.Read("cellSize", grid.cellSize);
        fields.Read("spacing", grid.spacing);
        fields.ReadEnum("startCorner", grid.startCorner,
                        {{"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                         {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight}});
        fields.ReadEnum("startAxis", grid.startAxis, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
        fields.ReadEnum("constraint", grid.constraint,
                        {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount},
                         {"FixedRowCount", GridConstraint::FixedRowCount}});
        // The minimum of 1 holds whatever "constraint" says, so a count of 0 is refused even for a
        // Flexible grid.
        ReadAtLeast(fields, "constraintCount", grid.constraintCount, 1);
    });
    ok = registry.RegisterType<VerticalLayout>("VerticalLayout", ReadLinearLayout) && ok;
    ok = registry.RegisterType<HorizontalLayout>("HorizontalLayout", ReadLinearLayout) && ok;
    // Only the top and bottom padding are read, so a "left" or "right" here has no member to go
    // to.
    ok = registry.RegisterType<TextHeightFit>("TextHeightFit", [](TextHeightFit& fit, FieldReader& fields) {
        fields.ReadObject("padding", [&fit](FieldReader& padding) {
            padding.Read("top", fit.padding.top);
            padding.Read("bottom", fit.padding.bottom);
            return true;
        });
    }) && ok;
    return ok;
}

bool RegisterWorld(ComponentRegistry& registry) {
    bool ok = registry.RegisterType<Camera>("Camera", [](Camera& camera, FieldReader& fields) {
        fields.Read("orthographicSize", camera.orthographicSize);
        // The bound itself is excluded, which is why ReadAtLeast does not fit: half a visible
        // height of 0 would show nothing. The check looks at the member after Read, so it also
        // covers the default of 5, and a refused value is already stored in the camera when Fail
        // is called.
        if (camera.orthographicSize <= 0) fields.Fail("orthographicSize", "must be above 0");
        fields.Read("viewport", camera.viewport);
        fields.Read("depth", camera.depth);
        fields.Read("isMain", camera.isMain);
        fields.Read("clearColor", camera.clearColor);
        fields.Read("clearsColor", camera.clearsColor);
        fields.Read("cullingLayers", camera.cullingLayers);
    });
    ok = registry.RegisterType<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& renderer, FieldReader& fields) {
        fields.ReadSprite("sprite", renderer.sprite);
        fields.Read("color", renderer.color);
        fields.Read("sortingOrder", renderer.sortingOrder);
        fields.Read("flipX", renderer.flipX);
        fields.Read("flipY", renderer.flipY);
    }) && ok;
    ok = registry.RegisterType<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& box, FieldReader& fields) {
        fields.Read("offset", box.offset);
        fields.Read("size", box.size);
    }) && ok;
    ok = registry.RegisterType<ParticleEmitter>("ParticleEmitter", [](ParticleEmitter& emitter, FieldReader& fields) {
        fields.Read("lifetimeSeconds", emitter.lifetimeSeconds);
        fields.Read("startColor", emitter.startColor);
        fields.Read("endColor", emitter.endColor);
        fields.Read("startSize", emitter.startSize);
        fields.Read("endSize", emitter.endSize);
        fields.Read("ringWidth", emitter.ringWidth);
        // The member is unsigned, so the number goes through an int to keep its sign: -1 is seen
        // as below 1 and refused, where a direct conversion to std::size_t would turn it into a
        // huge count. After a refusal the int still holds the old value, and the cast back changes
        // nothing.
        int maxBursts = static_cast<int>(emitter.maxBursts);
        ReadAtLeast(fields, "maxBursts", maxBursts, 1);
        emitter.maxBursts = static_cast<std::size_t>(maxBursts);
    }) && ok;
    return ok;
}

// Fills a curve that its caller has already appended to the clip, and answers whether it was read
// without a failure. An early return leaves the curve partly filled, and also skips the checks
// after it, including the reference for the path.
bool ReadCurve(AnimationCurve& curve, FieldReader& fields) {
    fields.Read("path", curve.path);
    fields.ReadEnum("property", curve.property,
                    {{"PositionX", AnimatedProperty::PositionX}, {"PositionY", AnimatedProperty::PositionY},
                     {"ScaleX", AnimatedProperty::ScaleX}, {"ScaleY", AnimatedProperty::ScaleY},
                     {"Scale", AnimatedProperty::Scale}, {"Rotation", AnimatedProperty::Rotation},
                     {"Alpha", AnimatedProperty::Alpha}});
    std::vector<Vec2> keys;  // [timeSeconds, value] pairs
    if (!fields.Read("keys", keys)) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Equal times are accepted, so two keys may share a moment: 0, 0.5, 0.5, 1 passes, while
        // 0, 1, 0.5 fails at key 2, counting from 0. Keys before the bad one have already been
        // added to the curve.
        if (i > 0 && keys[i].x < keys[i - 1].x) {
            fields.Fail("keys", "key times must not go down (key " + std::to_string(i) + ")");
            return false;
        }
        curve.keys.push_back({keys[i].x, keys[i].y});
    }
    // The player walks the path down from its node (Node::Find), so only descendants can be named.
    std::string padded = "/" + curve.path + "/";
    // The added slashes let "." and ".." match only as whole steps, at the start, middle or end:
    // "../Arm" becomes "/../Arm/" and is refused, while "Arm..L" becomes "/Arm..L/" and passes. A
    // leading slash has to be looked for in the original path, because the padded one always
    // starts with one. An empty path means the animated node itself.
    if (!curve.path.empty() && (curve.path[0] == '/' || padded.find("/./") != std::string::npos ||
                                padded.find("/../") != std::string::npos)) {
        fields.Fail("path", "names a node below the animated one (\"Child/Grandchild\", \"\" for itself)");
        return false;
    }
    // Missing targets are skipped while playing; in a template they are a typo, so check them.
    fields.Context().AddReference(fields.Holder(), curve.path.empty() ? "." : curve.path, fields.Place() + ": curve path",
                                  [](Node&) { return true; });
    // The results of reading "path" and "property" are not tested above, so a failure recorded
    // there is answered for here.
    return !fields.Failed();
}

bool RegisterAnimationAndSound(ComponentRegistry& registry) {
    bool ok = registry.RegisterType<Animation>("Animation", [](Animation& animation, FieldReader& fields) {
        // "clips" is an object whose member names are the clip names, not an array with a name
        // field in each clip.
        fields.ForEachMember("clips", [&animation](std::string_view name, FieldReader& clipFields) {
            AnimationClip clip;
            clip.name = std::string(name);
            clipFields.Read("loop", clip.loop);
            clipFields.ForEachObject("curves", [&clip](FieldReader& curveFields, std::size_t) {
                // The curve is appended first and filled in place, so it stays in the clip even
                // when ReadCurve answers false. The reference to back() holds because nothing adds
                // to clip.curves during the call.
                clip.curves.emplace_back();
                return ReadCurve(clip.curves.back(), curveFields);
            });
            // The clip is handed over only after its name, loop flag and curves are set; it is
            // moved from here and must not be used afterwards.
            animation.AddClip(std::move(clip));
            return true;
        });
        fields.Read("defaultClip", animation.defaultClip);
        fields.Read("playAutomatically", animation.playAutomatically);
        // This has to come after the clips are added, since FindClip searches the animation
        // itself. An empty name is allowed and not looked up, and the check is skipped once
        // something has failed, so a clip that could not be read does not bring a second message
        // about its name.
        if (!fields.Failed() && !animation.defaultClip.empty() && !animation.FindClip(animation.defaultClip))
            fields.Fail("defaultClip", "no clip is named \"" + animation.defaultClip + "\"");
    });
    ok = registry.RegisterType<AudioSource>("AudioSource", [](AudioSource& source, FieldReader& fields) {
        // AudioSource is set through methods, so the fields are read into locals first. Volume and
        // the two flags start from the getters, which keeps the source's own values for absent
        // fields and for a refused volume, as the setters below run in every case. The clip starts
        // out null instead.
        std::shared_ptr<AudioClip> clip;
        float volume = source.Volume();
        bool loop = source.Loop();
        bool playOnAwake = source.PlayOnAwake();
        fields.ReadAudioClip("clip", clip);
        ReadInRange(fields, "volume", volume, 0.0f, 1.0f);
        fields.Read("loop", loop);
        fields.Read("playOnAwake", playOnAwake);
        source.SetClip(std::move(clip));
        source.SetVolume(volume);
        source.SetLoop(loop);
        source.SetPlayOnAwake(playOnAwake);
    }) && ok;
    ok = registry.RegisterType<AudioListener>("AudioListener", [](AudioListener&, FieldReader&) {}) && ok;
    return ok;
}

}  // namespace

// Adds every group to the given registry and answers false if any group did, after trying them
// all. It has no guard against repetition: a second call with the same registry registers each
// type again.
bool RegisterBuiltinComponents(ComponentRegistry& registry) {
    bool ok = RegisterUi(registry);
    ok = RegisterLayouts(registry) && ok;
    ok = RegisterWorld(registry) && ok;
    ok = RegisterAnimationAndSound(registry) && ok;
    return ok;
}

// Fills the registry from GetComponentRegistry() on the first call and does nothing on later ones.
// The flag is set before the work starts, so a call made while registering returns at once instead
// of starting over.
void RegisterBuiltinComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterBuiltinComponents(GetComponentRegistry());
}

}  // namespace engine
