#pragma once
// The keyboard's focus ring: the one node keyboard play has in focus, drawn by the front end as a
// bright frame around where the node lies on the screen (screen_targets.h), over everything. The
// node is held through a weak handle: once it is gone or inactive no ring is drawn.
namespace engine {

class Node;

namespace FocusRing {

void Show(Node& node);
void Hide();
// The node in focus while it is active in the hierarchy, else nullptr. Borrowed.
Node* Target();

}  // namespace FocusRing
}  // namespace engine
