#pragma once
// What the puzzles need from the game scene, and the little they share with every view that shows
// a button picture. The game scene controller implements PuzzleHost; the game installs a locator
// that finds the live one. Puzzles without a host (a view shown outside the game scene) solve
// silently.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace kuroha {

class PuzzleHost {
public:
    virtual ~PuzzleHost() = default;
    // The solved-puzzle report: records the solution, closes the puzzle, tells the player.
    virtual void UnlockItem() = 0;
    virtual void PlaySoundEffect(std::string_view name) = 0;
};

// The host the locator finds now, or nullptr.
PuzzleHost* GetPuzzleHost();
// Replaces the locator (an empty one finds nothing). Asked on every report and sound, so it never
// hands out a host that has gone.
void SetPuzzleHostLocator(std::function<PuzzleHost*()> locator);

// The puzzles' sound of a solution.
inline constexpr const char* kSolveSound = "se_gimmick";
// Where button pictures come from.
inline constexpr const char* kPuzzleSpritePackage = "ab_kuroha_sprite";

// The picture named name from the sprite package: the whole texture, pivot at its lower-left
// corner, named after the texture. Without the package or the picture the sprite carries only the
// name (the name is the button's state, so the puzzle still works; the picture is a content fault).
std::shared_ptr<engine::Sprite> LoadPuzzleSprite(std::string_view name);

}  // namespace kuroha
