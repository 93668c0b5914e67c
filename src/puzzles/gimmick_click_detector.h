#pragma once
// A diagnostic helper for puzzle templates: writes one log line for every pointer-down, drag and
// end of drag on its node's event trigger. Nothing in the game depends on it.
#include "platform/component.h"

namespace kuroha {

class GimmickClickDetector final : public engine::ComponentOf<GimmickClickDetector> {
public:
    static constexpr const char* kTypeName = "GimmickClickDetector";
    const char* TypeName() const override { return kTypeName; }
    void Awake() override;
};

}  // namespace kuroha
