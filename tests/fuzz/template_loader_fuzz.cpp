// Feeds arbitrary text to the node-tree template loader, with every built-in component type
// registered and missing sprites allowed, then attaches what it built under a live engine for a
// few frames. A template from a content package is outside input: damage must end as an error
// with nothing built, and a tree that builds must wake, run and be destroyed cleanly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/template_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderrEnabled(false);
        engine::RegisterBuiltinComponents();
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TemplateOptions options;
    options.allowMissingSprites = true;
    options.logErrors = false;
    engine::TemplateLoader loader(options);
    auto tree = loader.Load(text, "fuzz");
    if (!tree) return 0;
    engine::Engine live;
    live.SceneRoot().AddChild(std::move(*tree));
    live.RunFrames(3);
    return 0;
}
