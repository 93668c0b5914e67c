#pragma once
// The game scene's nodes and components that GameManager works on, found once by the scene's
// wiring (game_controller.cpp) before "ClassKeeper" is activated. Weak handles: a node that died
// reads empty, never dangles.
#include "platform/node.h"
#include "platform/object.h"

namespace engine {
class Animation;
class Camera;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace kuroha {

struct SceneRefs {
    engine::Handle<engine::Node> HeaderArea, FooterArea;
    engine::Handle<engine::Node> popupBackground, popupDialog1, popupDialog2, popupDialog3;
    engine::Handle<engine::Node> MessageArea, CloseButton, fadeDialog1, soundButtonForMenu;
    engine::Handle<engine::Node> topView, initDialog, finishDialog, reviewDialog;
    engine::Handle<engine::Node> EndingDialog, StoryDialog, MenuDialog, HintDialog;
    engine::Handle<engine::Text> RoomNameText;
    engine::Handle<engine::Node> arrowLeft, arrowRight, soundButton;
    engine::Handle<engine::Node> headerScrollContent, content;
    engine::Handle<engine::Camera> mainCamera, effectCamera;
    engine::Handle<engine::Node> LeftButton, BackButton, RightButton;
    engine::Handle<engine::Node> InterAdArea, HeaderAdArea, FooterAdArea, MenuAdArea;
    engine::Handle<engine::ParticleEmitter> tapEffect, newItemEffect;
    engine::Handle<engine::Animation> curtain;
};

}  // namespace kuroha
