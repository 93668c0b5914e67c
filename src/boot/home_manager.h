#pragma once
// The home scene's controller: fits the camera, handles the first launch of the app version,
// initialises the content package manager with the read-only content folder, then loads the seven
// content packages while the loading picture shows and switches to the scene "Game" one second
// later. Returning to "Home" repeats all of it. A package that cannot be loaded, or a text package
// without one of the tables, stops the boot on the home scene with a message to the player;
// nothing retries. A view that cannot be built in play comes back to the same stop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/particle_emitter.h"
#include "platform/ui_text.h"

namespace engine {
class Node;
class Package;
}  // namespace engine

namespace kuroha {

class HomeManager final : public engine::ComponentOf<HomeManager> {
public:
    // Set to true when the game scene has never been entered; the story table then adds the
    // tutorial story. Process-wide: once true it stays true until the process ends.
    static inline bool needTutorial = false;
    // What of the content could not be built in play ("room bg_game01_02"), empty while all could.
    // Set by StopOnDamagedContent; process-wide, so the home scene started next shows the load
    // error at once instead of loading again.
    static inline std::string damagedContent;

    float width = 750;           // design size of the screen, pixels
    float height = 1334;
    float pixelPerUnit = 133.4f;  // design pixels per world unit
    std::string packageSubDir = "Android/";
    std::string localLoadPath;   // extra path after the sub-folder (the manager's address only)
    std::vector<std::string> packageNames = {"ab_kuroha_text", "ab_kuroha_sprite", "ab_kuroha_item", "ab_kuroha_gimmick",
                                             "ab_kuroha_room", "ab_kuroha_spare", "ab_kuroha_bgm"};
    engine::Handle<engine::Node> loadingImage;    // shown while loading
    engine::Handle<engine::Text> loadingText;     // its "Loading…" line, set in the player's language
    engine::Handle<engine::Node> loadErrorView;   // shown when a package could not be loaded
    engine::Handle<engine::Text> loadErrorText;   // its message, set in the player's language
    engine::Handle<engine::Camera> mainCamera;    // empty: the scene's main camera
    engine::Handle<engine::Camera> effectCamera;  // the tap effect's camera
    engine::Handle<engine::ParticleEmitter> tapEffect;
    bool restrictTouchFlag = true;

    const char* TypeName() const override { return "HomeManager"; }
    void VisitReferences(engine::ReferenceVisitor& visitor) override;
    void Awake() override;
    void Start() override;

    // The home controller of the live scene, found by a scene search the first time it is asked
    // for and remembered while it lives; nullptr when there is none. Borrowed.
    static HomeManager* FindInstance();

    // Fits a camera to the screen so the design width always fills it: half-height 5 world units,
    // taller screens get proportionally more.
    void StableAspect(engine::Camera& camera, engine::Vec2 screenSize) const;
    // The half-height StableAspect gives for a screen size.
    float StableAspectHalfHeight(engine::Vec2 screenSize) const;

    // A view of the content that play needs (a room, close-up, item or puzzle view) cannot be built
    // from its template: one log line, and the game stops on the home scene's load error, in the
    // player's language, as for a damaged package. what names it ("room bg_game01_02").
    static void StopOnDamagedContent(const std::string& what);
    // What StopOnDamagedContent does after its line and after noting what; empty (the default)
    // switches to the home scene. Tests of the game scene on partial content set one that only
    // notes, so their scene stays.
    using DamagedContentHandler = std::function<void(const std::string& what)>;
    static inline DamagedContentHandler onDamagedContent;
    // The first table of kContentTableNames the text package lacks; nothing when all are there.
    static std::optional<std::string> MissingTable();

    // Unloads every loaded package with the objects taken from them.
    void UnloadPackages();
    // Switches to the scene "Game" at the end of the frame.
    void StartGame();
    // Loads the package file at path now and hands the package (or nothing when loading failed) to
    // handler. Does nothing for an empty path or without a handler.
    void LoadPackageFromLocalFile(const std::string& path,
                                  const std::function<void(std::shared_ptr<engine::Package>)>& handler);
    void OpenLoadingImage();
    void CloseLoadingImage();
    // Replaces the scene's asset container by a new instance of original (a scene root node).
    void InstantiateAsset(const engine::Node& original);

    void RestrictTouch() { restrictTouchFlag = true; }
    void ReleaseTouch() { restrictTouchFlag = false; }

    // The tap effect at a touch's screen position: a ring through the effect camera.
    void ShowTapEffect(engine::Vec2 screenPosition);

    // Whether the last boot failed on a package (the home scene then stays).
    bool HasLoadFailed() const { return m_loadFailed; }

    // The player's texts, Japanese when the device language is "Japanese".
    static std::string LoadingMessage();
    static std::string LoadFailedMessage();

private:
    void HandleFirstLaunch();
    void LoadingAndStart();
    void ShowLoadError();

    engine::Handle<engine::Node> m_assetContainer;
    bool m_loadFailed = false;
};

}  // namespace kuroha
