#include "effects/curtain_fitter.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/sprite_renderer.h"

namespace kuroha {
namespace {

// The sprite's width in world units at the node's own scale; 0 without a sprite.
float SpriteWidth(const engine::Node& node) {
    const auto* renderer = node.GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite || renderer->sprite->pixelsPerUnit <= 0) return 0;
    return renderer->sprite->rect.width / renderer->sprite->pixelsPerUnit;
}

// Which way the half opens: the sign of its parked key in any clip (0 when it has none).
float OpeningSide(const std::vector<engine::AnimationClip>& clips, const std::string& path, float designHalfWidth) {
    for (const engine::AnimationClip& clip : clips) {
        for (const engine::AnimationCurve& curve : clip.curves) {
            if (curve.path != path || curve.property != engine::AnimatedProperty::PositionX) continue;
            for (const engine::Keyframe& key : curve.keys) {
                if (std::fabs(key.value) > designHalfWidth) return key.value < 0 ? -1.0f : 1.0f;
            }
        }
    }
    return 0;
}

}  // namespace

float CurtainFitter::ExtraHalfWidth(float designHalfWidth) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return 0;
    return std::max(0.0f, camera->ViewSizeInUnits().x * 0.5f - designHalfWidth);
}

void CurtainFitter::Start() {
    if (const auto* animation = Owner().GetComponent<engine::Animation>()) {
        m_designClips = animation->clips;
        m_haveDesign = true;
    }
    Fit(ExtraHalfWidth(designHalfWidth));
}

void CurtainFitter::Update() {
    const float extra = ExtraHalfWidth(designHalfWidth);
    if (std::fabs(extra - m_fittedExtra) > 1e-4f) Fit(extra);
}

void CurtainFitter::Fit(float extraHalfWidth) {
    m_fittedExtra = extraHalfWidth;
    auto* animation = Owner().GetComponent<engine::Animation>();
    if (animation && m_haveDesign) {
        for (engine::AnimationClip clip : m_designClips) {
            for (engine::AnimationCurve& curve : clip.curves) {
                if (curve.property != engine::AnimatedProperty::PositionX) continue;
                for (engine::Keyframe& key : curve.keys) {
                    if (std::fabs(key.value) > designHalfWidth) key.value += key.value < 0 ? -extraHalfWidth : extraHalfWidth;
                }
            }
            animation->AddClip(std::move(clip));
        }
        // A clip that has run its course holds its last frame; show that frame at the new width.
        if (!animation->IsPlaying() && animation->FindClip(animation->CurrentClip())) {
            animation->Sample(animation->FindClip(animation->CurrentClip())->LengthSeconds());
        }
    }
    FitSides(extraHalfWidth);
}

void CurtainFitter::FitSides(float extraHalfWidth) {
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::Node* half = Owner().Child(i);
        engine::Node* side = half->FindChild(sideName);
        if (!side) continue;
        const float outward = OpeningSide(m_designClips, half->Name(), designHalfWidth);
        const float sideWidth = SpriteWidth(*side);
        if (extraHalfWidth <= 0 || outward == 0 || sideWidth <= 0) {
            side->SetActive(false);
            continue;
        }
        // A little more than the extra width, so no seam shows at the half's outer edge.
        constexpr float kOverlap = 0.05f;
        const float width = extraHalfWidth + kOverlap;
        const engine::Vec3 p = side->LocalPosition();
        side->SetLocalPosition({outward * (SpriteWidth(*half) * 0.5f + width * 0.5f - kOverlap), p.y, p.z});
        const engine::Vec3 s = side->LocalScale();
        side->SetLocalScale({width / sideWidth, s.y, s.z});
        side->SetActive(true);
    }
}

}  // namespace kuroha
