// The built-in commands of automation scripts. Each one reads its arguments, acts through the
// context and answers a failure text in the form "expected ..., saw ..." when it could not.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "automation/automation_driver.h"
#include "automation/scene_dump.h"
#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace engine {

namespace {

using Failure = std::optional<std::string>;

std::optional<float> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::string PointText(Vec2 p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return out.str();
}

// The frames that make up a span of game time at the context's frame time (at least 0).
int FramesFor(AutomationContext& context, float seconds) {
    const float frame = context.FrameSeconds();
    return seconds <= 0 || frame <= 0 ? 0 : static_cast<int>(std::lround(seconds / frame));
}

Failure ReadNumbers(const ScriptCommand& command, std::size_t count, float* out) {
    for (std::size_t i = 0; i < count; ++i) {
        auto value = ParseNumber(command.args[i]);
        if (!value) return "expected a number, saw " + Quote(command.args[i]);
        out[i] = *value;
    }
    return std::nullopt;
}

// The world point at the middle of what the node shows: its interface rectangle, else its box
// collider, else its sprite, else its position; and the camera that shows it.
bool NodeCentre(const Node& node, Vec3& world, const Camera*& camera) {
    Vec3 corners[4];
    if (node.HasRect()) {
        node.WorldCorners(corners);
        const Canvas* canvas = node.GetComponentInParent<Canvas>();
        camera = canvas ? canvas->EventCamera() : Camera::Main();
    } else if (const auto* box = node.GetComponent<BoxCollider2D>()) {
        Vec2 flat[4];
        box->WorldCorners(flat);
        for (int i = 0; i < 4; ++i) corners[i] = {flat[i].x, flat[i].y, node.Position().z};
        camera = Camera::Main();
    } else if (const auto* sprite = node.GetComponent<SpriteRenderer>(); sprite && sprite->sprite) {
        sprite->WorldCorners(corners);
        camera = Camera::Main();
    } else {
        for (Vec3& corner : corners) corner = node.Position();
        camera = Camera::Main();
    }
    world = (corners[0] + corners[2]) * 0.5f;
    return camera != nullptr;
}

Failure FindNode(AutomationContext& context, const std::string& path, Node*& node) {
    node = context.GetEngine().Find(path);
    if (!node) return "expected a node at " + path + ", saw none";
    return std::nullopt;
}

// A point anywhere in the drawable area, the bars beside the game frame included (a press there is
// the front end's to drop, as it drops the player's).
Failure OnScreen(AutomationContext& context, Vec2 p) {
    const Rect area = context.DrawableArea();
    if (p.x < area.x || p.y < area.y || p.x > area.x + area.width || p.y > area.y + area.height) {
        return "expected a point on the " + std::to_string(std::lround(area.width)) + "x" +
               std::to_string(std::lround(area.height)) + " screen, saw " + PointText({p.x - area.x, p.y - area.y});
    }
    return std::nullopt;
}

Failure Tap(AutomationContext& context, Vec2 at) {
    if (Failure f = OnScreen(context, at)) return f;
    context.PressAt(at);
    context.RunFrames(1);
    context.ReleaseAt(at);
    context.RunFrames(1);
    return std::nullopt;
}

Failure TapNode(AutomationContext& context, const ScriptCommand& command) {
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    if (!node->IsActiveInHierarchy()) return "expected " + command.args[0] + " to be active, saw it inactive";
    context.RefreshLayout();
    Vec3 world;
    const Camera* camera = nullptr;
    if (!NodeCentre(*node, world, camera)) return "expected a camera that shows " + command.args[0] + ", saw none";
    return Tap(context, camera->WorldToScreen(world));
}

Failure TapAt(AutomationContext& context, const ScriptCommand& command) {
    float xy[2];
    if (Failure f = ReadNumbers(command, 2, xy)) return f;
    return Tap(context, context.DesignToScreen({xy[0], xy[1]}));
}

// Press at the start, one move per frame along the line for the given time, release at the end.
Failure Drag(AutomationContext& context, const ScriptCommand& command) {
    float v[5];
    if (Failure f = ReadNumbers(command, 5, v)) return f;
    const Vec2 from = context.DesignToScreen({v[0], v[1]});
    const Vec2 to = context.DesignToScreen({v[2], v[3]});
    if (Failure f = OnScreen(context, from)) return f;
    if (Failure f = OnScreen(context, to)) return f;
    const int steps = std::max(1, FramesFor(context, v[4]));
    context.PressAt(from);
    context.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        context.MoveTo({Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
        context.RunFrames(1);
    }
    context.ReleaseAt(to);
    context.RunFrames(1);
    return std::nullopt;
}

// Enter and Space run three frames: the game hears the key in the first and asks for a tap on what
// is in focus, which is pressed in the second and released in the third, like a tap.
Failure Key(AutomationContext& context, const ScriptCommand& command) {
    const std::optional<ScriptKey> key = ScriptKeyFromName(command.args[0]);
    if (!key) return "expected a key name (back, tab, shift-tab, left, right, up, down, enter, space), saw " + Quote(command.args[0]);
    if (*key == ScriptKey::Back) {
        context.PressBackKey();
    } else {
        context.PushKey(*key);
    }
    context.RunFrames(*key == ScriptKey::Enter || *key == ScriptKey::Space ? 3 : 1);
    return std::nullopt;
}

Failure Wait(AutomationContext& context, const ScriptCommand& command) {
    float seconds = 0;
    if (Failure f = ReadNumbers(command, 1, &seconds)) return f;
    if (seconds < 0) return "expected seconds of 0 or more, saw " + command.args[0];
    context.RunFrames(FramesFor(context, seconds));
    return std::nullopt;
}

Failure Frames(AutomationContext& context, const ScriptCommand& command) {
    char* end = nullptr;
    long frames = std::strtol(command.args[0].c_str(), &end, 10);
    if (command.args[0].empty() || *end != '\0' || frames < 0 || frames > 100'000'000) {
        return "expected a whole number of frames, saw " + Quote(command.args[0]);
    }
    context.RunFrames(static_cast<int>(frames));
    return std::nullopt;
}

Failure ExpectActive(AutomationContext& context, const ScriptCommand& command) {
    const std::string& want = command.args[1];
    if (want != "true" && want != "false") return "expected true or false, saw " + Quote(want);
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    const bool active = node->IsActiveInHierarchy();
    if (active == (want == "true")) return std::nullopt;
    return std::string("expected ") + (active ? "inactive" : "active") + ", saw " + (active ? "active" : "inactive") +
           (!active && node->IsActiveSelf() ? " (an ancestor is inactive)" : "");
}

// Where the node is drawn, in pixels of the drawable area (left, top, width, height; bars beside
// the game frame included), within a pixel: what the player sees of the layout on this screen,
// whatever the design frame says.
Failure ExpectScreenRect(AutomationContext& context, const ScriptCommand& command) {
    float want[4];
    ScriptCommand numbers = command;
    numbers.args.erase(numbers.args.begin());
    if (Failure f = ReadNumbers(numbers, 4, want)) return f;
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    if (!node->HasRect()) return "expected an interface rectangle on " + command.args[0] + ", saw none";
    context.RefreshLayout();
    const Canvas* canvas = node->GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : Camera::Main();
    if (!camera) return "expected a camera that shows " + command.args[0] + ", saw none";
    Vec3 corners[4];
    node->WorldCorners(corners);
    Vec2 low = camera->WorldToScreen(corners[0]), high = low;
    for (const Vec3& corner : corners) {
        const Vec2 p = camera->WorldToScreen(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const Rect area = context.DrawableArea();
    const float seen[4] = {low.x - area.x, low.y - area.y, high.x - low.x, high.y - low.y};
    bool near = true;
    for (int i = 0; i < 4; ++i) near = near && std::fabs(seen[i] - want[i]) <= 1.0f;
    if (near) return std::nullopt;
    std::ostringstream text;
    text << "expected " << command.args[0] << " at " << want[0] << " " << want[1] << " " << want[2] << "x" << want[3]
         << ", saw " << std::lround(seen[0]) << " " << std::lround(seen[1]) << " " << std::lround(seen[2]) << "x"
         << std::lround(seen[3]);
    return text.str();
}

Failure ExpectText(AutomationContext& context, const ScriptCommand& command) {
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    const Text* text = node->GetComponent<Text>();
    if (!text) return "expected a Text on " + command.args[0] + ", saw none";
    if (text->text == command.args[1]) return std::nullopt;
    return "expected " + Quote(command.args[1]) + ", saw " + Quote(text->text);
}

// The size the text was last drawn at, in canvas pixels: its own size times the player's text size,
// fitted to its rectangle (text_scale.h). Runs one frame first, so a change just made is drawn.
Failure ExpectFontSize(AutomationContext& context, const ScriptCommand& command) {
    auto want = ParseNumber(command.args[1]);
    if (!want) return "expected a size in pixels, saw " + Quote(command.args[1]);
    context.RunFrames(1);
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    const Text* text = node->GetComponent<Text>();
    if (!text) return "expected a Text on " + command.args[0] + ", saw none";
    if (text->drawnFontSize == 0) return "expected " + command.args[0] + " drawn, saw it not drawn (inactive, empty or --no-draw)";
    if (text->drawnFontSize == static_cast<int>(std::lround(*want))) return std::nullopt;
    return "expected the text drawn at " + command.args[1] + " px, saw " + std::to_string(text->drawnFontSize) + " px";
}

// Counts the flashes of the pictures at or under PATH over SECONDS of play: a flash is a picture's
// seen alpha (its alpha while drawn, 0 while switched off or inactive) rising through one half. With a most of 0 the pictures must also hold their alpha still
// (nothing fades at all), which is what "no flashing" means to a player.
Failure ExpectFlashes(AutomationContext& context, const ScriptCommand& command) {
    float v[3];
    for (int i = 0; i < 3; ++i) {
        auto value = ParseNumber(command.args[static_cast<std::size_t>(i) + 1]);
        if (!value) return "expected a number, saw " + Quote(command.args[static_cast<std::size_t>(i) + 1]);
        v[i] = *value;
    }
    Node* root = nullptr;
    if (Failure f = FindNode(context, command.args[0], root)) return f;
    std::vector<Handle<Image>> images;
    root->ForEachInTree([&](Node& node) {
        if (Image* image = node.GetComponent<Image>()) images.emplace_back(image);
    });
    if (images.empty()) return "expected pictures under " + command.args[0] + ", saw none";
    // What the player sees of a picture: its alpha while it is drawn, none while it is not.
    const auto seen = [](const Handle<Image>& image) {
        const Image* picture = image.Get();
        return picture && picture->Enabled() && picture->Owner().IsActiveInHierarchy() ? picture->color.a : 0.0f;
    };
    std::vector<float> last;
    for (const Handle<Image>& image : images) last.push_back(seen(image));
    int flashes = 0;
    bool changed = false;
    const int frames = FramesFor(context, v[0]);
    for (int frame = 0; frame < frames; ++frame) {
        context.RunFrames(1);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const float alpha = seen(images[i]);
            if (last[i] < 0.5f && alpha >= 0.5f) ++flashes;
            if (std::fabs(alpha - last[i]) > 1e-4f) changed = true;
            last[i] = alpha;
        }
    }
    const int least = static_cast<int>(std::lround(v[1])), most = static_cast<int>(std::lround(v[2]));
    if (most == 0 && changed) return "expected the pictures under " + command.args[0] + " still, saw their alpha change (" + std::to_string(flashes) + " flashes)";
    if (flashes >= least && flashes <= most) return std::nullopt;
    return "expected " + command.args[2] + " to " + command.args[3] + " flashes under " + command.args[0] + " in " +
           command.args[1] + " seconds, saw " + std::to_string(flashes);
}

Failure ExpectSprite(AutomationContext& context, const ScriptCommand& command) {
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    std::string name;
    if (const auto* image = node->GetComponent<Image>()) {
        name = image->SpriteName();
    } else if (const auto* renderer = node->GetComponent<SpriteRenderer>()) {
        name = renderer->SpriteName();
    } else {
        return "expected an Image or SpriteRenderer on " + command.args[0] + ", saw neither";
    }
    if (name == command.args[1]) return std::nullopt;
    return "expected sprite " + Quote(command.args[1]) + ", saw " + (name.empty() ? std::string("no sprite") : Quote(name));
}

Failure ExpectLog(AutomationContext& context, const ScriptCommand& command) {
    if (context.HasLogLine(command.args[0])) return std::nullopt;
    return "expected a log line containing " + Quote(command.args[0]) + ", saw none";
}

Failure ExpectNoLog(AutomationContext& context, const ScriptCommand& command) {
    if (!context.HasLogLine(command.args[0])) return std::nullopt;
    return "expected no log line containing " + Quote(command.args[0]) + ", saw one";
}

// "none": no alert is up; otherwise one is up and its text contains TEXT.
Failure ExpectAlert(AutomationContext& context, const ScriptCommand& command) {
    const std::string shown = context.AlertText();
    const std::string& want = command.args[0];
    if (want == "none") {
        if (shown.empty()) return std::nullopt;
        return "expected no alert, saw " + Quote(shown);
    }
    if (!shown.empty() && shown.find(want) != std::string::npos) return std::nullopt;
    return "expected an alert containing " + Quote(want) + ", saw " + (shown.empty() ? std::string("none") : Quote(shown));
}

Failure ExpectWindowTitle(AutomationContext& context, const ScriptCommand& command) {
    const std::string shown = context.WindowTitle();
    if (shown == command.args[0]) return std::nullopt;
    return "expected the window title " + Quote(command.args[0]) + ", saw " + Quote(shown);
}

Failure Screenshot(AutomationContext& context, const ScriptCommand& command) {
    if (context.SaveScreenshot(command.args[0])) return std::nullopt;
    return "expected the screenshot " + command.args[0] + " to be written, saw it fail (see the log)";
}

Failure DumpTree(AutomationContext& context, const ScriptCommand& command) {
    const std::string& path = command.args[0];
    std::string folder = path.find('/') == std::string::npos ? std::string() : path.substr(0, path.find_last_of('/'));
    if (!folder.empty()) EnsureDirectory(folder);
    if (WriteFileAtomically(path, DumpSceneTree(context.GetEngine()).dump(2) + "\n")) return std::nullopt;
    return "expected the tree dump " + path + " to be written, saw it fail (see the log)";
}

}  // namespace

void RegisterBuiltinAutomationCommands(AutomationCommands& commands) {
    commands.Add("wait", {"wait SECONDS", 1, 1, Wait});
    commands.Add("frames", {"frames N", 1, 1, Frames});
    commands.Add("tap", {"tap PATH", 1, 1, TapNode});
    commands.Add("tap-at", {"tap-at X Y", 2, 2, TapAt});
    commands.Add("drag", {"drag X1 Y1 X2 Y2 SECONDS", 5, 5, Drag});
    commands.Add("key", {"key back|tab|shift-tab|left|right|up|down|enter|space", 1, 1, Key});
    commands.Add("expect-active", {"expect-active PATH true|false", 2, 2, ExpectActive});
    commands.Add("expect-text", {"expect-text PATH \"TEXT\"", 2, 2, ExpectText});
    commands.Add("expect-screen-rect", {"expect-screen-rect PATH X Y W H", 5, 5, ExpectScreenRect});
    commands.Add("expect-sprite", {"expect-sprite PATH NAME", 2, 2, ExpectSprite});
    commands.Add("expect-flashes", {"expect-flashes PATH SECONDS LEAST MOST", 4, 4, ExpectFlashes});
    commands.Add("expect-font-size", {"expect-font-size PATH PIXELS", 2, 2, ExpectFontSize});
    commands.Add("expect-log", {"expect-log \"TEXT\"", 1, 1, ExpectLog});
    commands.Add("expect-no-log", {"expect-no-log \"TEXT\"", 1, 1, ExpectNoLog});
    commands.Add("expect-alert", {"expect-alert \"TEXT\"|none", 1, 1, ExpectAlert});
    commands.Add("expect-window-title", {"expect-window-title \"TEXT\"", 1, 1, ExpectWindowTitle});
    commands.Add("screenshot", {"screenshot FILE", 1, 1, Screenshot});
    commands.Add("dump-tree", {"dump-tree FILE", 1, 1, DumpTree});
    RegisterRecordingAutomationCommands(commands);
}

}  // namespace engine
