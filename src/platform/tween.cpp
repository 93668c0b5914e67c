#include "platform/tween.h"

#include "platform/engine.h"

namespace engine {

struct NodeTweens {};

void NodeTweensDeleter::operator()(NodeTweens* tweens) const { delete tweens; }

NodeTweens& Node::EnsureTweens() {
    if (!m_tweens) m_tweens.reset(new NodeTweens());
    if (Engine* engine = Engine::Current()) engine->RegisterTweenOwner(*this);
    return *m_tweens;
}

bool StepNodeTweens(Node&, float) { return false; }

}  // namespace engine
