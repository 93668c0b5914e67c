#pragma once
// Keeps the stage curtain right on screens wider than the design frame. The curtain's clips were
// drawn for the 750-pixel design width: its halves close over that width and park just beyond its
// edges. On a wider screen (landscape, full screen) the fitter
//   - pushes every parked position (a PositionX key beyond the design frame's half-width) outward
//     by the extra half-width, so the parked halves stay off screen;
//   - widens each half outward with its child named sideName (plain cloth, stretched across the
//     extra width and hidden when there is none), so the closed curtain covers the whole screen.
// The crest and the cords on the halves keep their shape: only the plain side cloth is stretched.
// It sits on the node with the Animation and refits when the main camera's visible width changes.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/component.h"

namespace kuroha {

class CurtainFitter final : public engine::ComponentOf<CurtainFitter> {
public:
    // Half of the design frame's width in world units: 750 / 2 pixels at 133.4 pixels per unit.
    float designHalfWidth = 375.0f / 133.4f;
    std::string sideName = "Side";

    const char* TypeName() const override { return "CurtainFitter"; }
    void Start() override;
    void Update() override;

    // How far the main camera shows beyond the design frame on each side, world units (0 on
    // screens as narrow as the design or narrower, and without a camera).
    static float ExtraHalfWidth(float designHalfWidth);
    // Fits the clips and the side cloth for extraHalfWidth now (Update calls it on a change).
    void Fit(float extraHalfWidth);

private:
    void FitSides(float extraHalfWidth);
    std::vector<engine::AnimationClip> m_designClips;  // the clips as the scene drew them
    bool m_haveDesign = false;
    float m_fittedExtra = -1;
};

}  // namespace kuroha
