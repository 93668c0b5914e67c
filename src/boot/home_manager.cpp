/*
 * Brings the home scene up: it fits the camera, loads the content packages from local files,
 * checks that the content tables are there and then switches to the game scene. Awake prepares the
 * package manager and clears what was loaded before, and Start then either loads or shows the load
 * error. A failure while loading ends in that error view with the packages unloaded again. Content
 * found damaged later comes back here through StopOnDamagedContent, whose note in damagedContent
 * makes Start stop instead of loading. Other code reaches the live manager through FindInstance.
 */
#include "boot/home_manager.h"

#include <algorithm>

#include "boot/boot_folders.h"
#include "boot/content_package_manager.h"
#include "data/content_tables.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"

namespace kuroha {
namespace {

constexpr const char* kGameScene = "Game";
constexpr const char* kHomeScene = "Home";
constexpr const char* kTextPackage = "ab_kuroha_text";
constexpr const char* kVersionKey = "V1.0.0";
constexpr const char* kInterstitialCounterKey = "CFIAS";
constexpr const char* kPlayedKey = "kurohaPLY";
constexpr float kStartDelaySeconds = 1.0f;
constexpr float kTapEffectDepth = 10.0f;

engine::Handle<HomeManager> g_instance;

bool IsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

}  // namespace

void HomeManager::VisitReferences(engine::ReferenceVisitor& visitor) {
    visitor.Visit(loadingImage);
    visitor.Visit(loadingText);
    visitor.Visit(loadErrorView);
    visitor.Visit(loadErrorText);
    visitor.Visit(mainCamera);
    visitor.Visit(effectCamera);
    visitor.Visit(tapEffect);
}

HomeManager* HomeManager::FindInstance() {
    // A manager that is being destroyed can still be reachable through the handle, so it is passed
    // over and the scene is searched again.
    if (HomeManager* known = g_instance.Get(); known && !known->IsDestroying()) return known;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    HomeManager* found = engine->SceneRoot().GetComponentInChildren<HomeManager>();
    g_instance = found;
    return found;
}

std::string HomeManager::LoadingMessage() { return IsJapanese() ? "読み込み中…" : "Loading…"; }

std::string HomeManager::LoadFailedMessage() {
    return IsJapanese() ? "データを読み込めませんでした" : "The game data could not be loaded.";
}

// ---------------------------------------------------------------- creation

void HomeManager::Awake() {
    g_instance = this;
    engine::Camera* camera = mainCamera.Get() ? mainCamera.Get() : engine::Camera::Main();
    engine::Engine* engine = engine::Engine::Current();
    if (camera && engine) StableAspect(*camera, engine->ScreenSize());
    HandleFirstLaunch();
    QX2::ContentPackageManager::Initialize("file://" + BootFolders::ContentFolder() + "/" + packageSubDir + localLoadPath);
    // Has to follow Initialize, because Unload does nothing before it. It clears packages left
    // from an earlier visit to this scene.
    UnloadPackages();
    if (!engine::PrefsArrays::GetBool(engine::GetPrefs(), kPlayedKey)) needTutorial = true;
}

void HomeManager::HandleFirstLaunch() {
    engine::Prefs& prefs = engine::GetPrefs();
    // The stored flag marks the first launch as done. Under another key, existing installs would
    // count as new and have their counter reset to 0.
    if (engine::PrefsArrays::GetBool(prefs, kVersionKey)) return;
    prefs.SetInt(kInterstitialCounterKey, 0);
    engine::PrefsArrays::SetBool(prefs, kVersionKey, true);
    prefs.Save();
}

// Half the visible height in world units. With a design of 640 by 960 at 100 pixels per unit, the
// base is 4.8. A 640 by 1280 screen has ratio 2 against 1.5, giving 6.4, and half the width is
// then 3.2, exactly the design's. A square screen stays at 4.8. Sizes of zero or less also give
// the base value and avoid a division by zero.
float HomeManager::StableAspectHalfHeight(engine::Vec2 screenSize) const {
    float halfHeight = height * 0.5f / pixelPerUnit;
    if (screenSize.x <= 0 || screenSize.y <= 0 || width <= 0) return halfHeight;
    float screenRatio = screenSize.y / screenSize.x;
    float designRatio = height / width;
    if (screenRatio < designRatio) return halfHeight;
    return halfHeight * (screenRatio / designRatio);
}

void HomeManager::StableAspect(engine::Camera& camera, engine::Vec2 screenSize) const {
    camera.orthographicSize = StableAspectHalfHeight(screenSize);
    // A wider screen keeps the design height and shows more at the sides; a taller one is covered
    // whole so the design width fills it.
    if (screenSize.x > 0 && screenSize.y / screenSize.x >= height / width) camera.viewport = {0, 0, 1, 1};
}

// ---------------------------------------------------------------- loading

void HomeManager::Start() {
    // Loading again would lead back to the same damaged content and from there to this scene,
    // round and round.
    if (!damagedContent.empty()) {
        CloseLoadingImage();
        ShowLoadError();
        return;
    }
    LoadingAndStart();
}

void HomeManager::StopOnDamagedContent(const std::string& what) {
    engine::Log::Error("HomeManager: [" + what + "] cannot be built from the content; the game stops on the load error");
    // Set before either way out, so that the handler or the reloaded home scene finds it. A
    // handler, when there is one, replaces the scene change.
    damagedContent = what;
    if (onDamagedContent) {
        onDamagedContent(what);
        return;
    }
    if (engine::Engine* engine = engine::Engine::Current()) engine->LoadScene(kHomeScene);
}

// Gives the first table without text, or nothing when all are present. The text package must be
// loaded, otherwise the first table is reported.
std::optional<std::string> HomeManager::MissingTable() {
    for (std::string_view table : kContentTableNames) {
        if (!QX2::ContentPackageManager::GetText(kTextPackage, table)) return std::string(table);
    }
    return std::nullopt;
}

void HomeManager::LoadingAndStart() {
    OpenLoadingImage();
    m_loadFailed = false;
    const std::string folder = BootFolders::ContentFolder() + "/" + packageSubDir;
    for (const std::string& name : packageNames) {
        QX2::ContentPackageManager::Unload(std::vector<std::string>{name});
        // The handler runs before LoadPackageFromLocalFile returns. Capturing name by reference
        // and reading m_loadFailed right after the loop both depend on that; a load that finished
        // later would break them.
        LoadPackageFromLocalFile(folder + name, [this, &name](std::shared_ptr<engine::Package> package) {
            if (package) return;
            // The loop goes on after a failure, so the log names each package that could not be
            // loaded.
            m_loadFailed = true;
            engine::Log::Error("HomeManager: [" + name + "] the package could not be loaded");
        });
    }
    if (!m_loadFailed) {
        // A package list without the text package skips the table check, which would otherwise
        // fail for certain.
        const bool holdsTables = std::find(packageNames.begin(), packageNames.end(), kTextPackage) != packageNames.end();
        if (std::optional<std::string> missing = holdsTables ? MissingTable() : std::nullopt) {
            m_loadFailed = true;
            engine::Log::Error("HomeManager: [" + std::string(kTextPackage) + "] the table " + *missing + " is missing");
        }
    }
    if (!m_loadFailed) {
        DelayMethod(kStartDelaySeconds, [this] {
            CloseLoadingImage();
            StartGame();
        }, "StartGame");
        return;
    }
    CloseLoadingImage();
    ShowLoadError();
    // Packages that did load are dropped as well, so no half-loaded set stays behind the error
    // view.
    QX2::ContentPackageManager::Unload(packageNames);
}

void HomeManager::LoadPackageFromLocalFile(const std::string& path,
                                           const std::function<void(std::shared_ptr<engine::Package>)>& handler) {
    if (path.empty() || !handler) return;
    handler(engine::GetPackageRegistry().LoadFromFile(path));
}

void HomeManager::ShowLoadError() {
    if (engine::Text* text = loadErrorText.Get()) text->text = LoadFailedMessage();
    if (engine::Node* view = loadErrorView.Get()) view->SetActive(true);
}

void HomeManager::UnloadPackages() { QX2::ContentPackageManager::Unload(true); }

void HomeManager::StartGame() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->LoadScene(kGameScene);
}

void HomeManager::OpenLoadingImage() {
    if (engine::Text* text = loadingText.Get()) text->text = LoadingMessage();
    if (engine::Node* image = loadingImage.Get()) image->SetActive(true);
}

void HomeManager::CloseLoadingImage() {
    if (engine::Node* image = loadingImage.Get()) image->SetActive(false);
}

void HomeManager::InstantiateAsset(const engine::Node& original) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    // Only one instantiated asset is kept: the previous one is destroyed before the new one takes
    // its place.
    if (engine::Node* old = m_assetContainer.Get()) old->Destroy();
    m_assetContainer = engine->Instantiate(original);
}

// ---------------------------------------------------------------- tap effect

void HomeManager::ShowTapEffect(engine::Vec2 screenPosition) {
    engine::Camera* camera = effectCamera.Get();
    engine::ParticleEmitter* emitter = tapEffect.Get();
    if (!camera || !emitter) return;
    // The emitter is moved before it emits, so the particle starts under the finger, 10 units deep
    // as seen by the effect camera.
    emitter->Owner().SetPosition(camera->ScreenToWorld(screenPosition, kTapEffectDepth));
    emitter->Emit(1);
}

}  // namespace kuroha
