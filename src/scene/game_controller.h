#pragma once
// Wires the game scene: finds the interface by path, attaches GameManager to "ClassKeeper" while it
// is inactive (so the controller's creation waits until every reference is filled), binds every
// button to its operation, and then activates the holder. Exists once in the game scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "scene/scene_singleton.h"
#include "narrative/rewarded_videos.h"

namespace kuroha {

class GameManager;

class GameController final : public engine::ComponentOf<GameController>, public SceneSingleton<GameController> {
public:
    static constexpr const char* kTypeName = "GameController";
    const char* TypeName() const override { return kTypeName; }

    engine::Handle<GameManager> gameManager7;       // the controller it created
    engine::Handle<engine::Node> messageDialog1;    // the simple message dialog of the scene

    void Start() override;  // the wiring steps

    // Every path the wiring looks up from the scene root (references and buttons), for checks of
    // the scene template.
    static std::vector<std::string> WiredPaths();

    // Puts the text into "Container/MessageBlock/Message" of messageDialog1 and shows the dialog.
    void DisplayMessage(const std::string& messageText);
    void ButtonClickForCloseMessage();
    // Forwards to GameManager::ClosePopupDialogStory.
    void ClosePopupDialogStory(const std::string& storyId);

    // The ending replay's advert (game_controller_adverts.cpp): every third replay asks for a
    // rewarded video first (network A preferred, B the fallback; their reward flag is the
    // controller's movieAdRewarded); no video available lets the replay through.
    void CheckMovieAdCountForWatchEnding();
    void OnShowAd();
    void UnlockEnding();
    const RewardedVideoChain& EndingVideos() const { return m_endingVideos; }
    void OnDestroy() override;

    void VisitReferences(engine::ReferenceVisitor& visitor) override {
        visitor.Visit(gameManager7);
        visitor.Visit(messageDialog1);
    }

private:
    void PrepareEndingVideos();
    RewardedVideoChain m_endingVideos{std::vector<RewardedProvider>{}};
};

}  // namespace kuroha
