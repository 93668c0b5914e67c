/*
 * Keeps the one replaceable locator through which puzzles reach the game scene, and builds button
 * sprites by name.
 */
#include "puzzles/puzzle_host.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace kuroha {
namespace {

// A function-local static is ready on first use, even during the start-up of other statics.
std::function<PuzzleHost*()>& Locator() {
    static std::function<PuzzleHost*()> locator;
    return locator;
}

// Button pictures are drawn at their own pixel size in the interface, like the scene's sprites.
constexpr float kPixelsPerUnit = 133.4f;

}  // namespace

// Calling an empty std::function throws, hence the test first.
PuzzleHost* GetPuzzleHost() { return Locator() ? Locator()() : nullptr; }
void SetPuzzleHostLocator(std::function<PuzzleHost*()> locator) { Locator() = std::move(locator); }

std::shared_ptr<engine::Sprite> LoadPuzzleSprite(std::string_view name) {
    std::shared_ptr<engine::Texture> texture;
    if (std::shared_ptr<engine::Package> sprites = engine::GetPackageRegistry().FindPackage(kPuzzleSpritePackage)) {
        texture = sprites->FindTexture(name);
    }
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(texture, {0.0f, 0.0f}, kPixelsPerUnit));
    // Set even when no texture was found: picture dials read this name back to find their
    // position.
    sprite->name = std::string(name);
    return sprite;
}

}  // namespace kuroha
