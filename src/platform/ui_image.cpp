/*
 * Resolves an image's sprite name, native size and drawn rectangle, coping with a missing sprite
 * or node.
 */
#include "platform/ui_image.h"

#include "platform/node.h"

namespace engine {

const std::string& Image::SpriteName() const {
    // Static because the name is returned by reference and must outlive the call.
    static const std::string kNone;
    return sprite ? sprite->name : kNone;
}

void Image::SetNativeSize() {
    Node* owner = OwnerOrNull();
    if (!sprite || !owner) return;
    owner->SetRectSize({sprite->rect.width, sprite->rect.height});
}

Rect Image::DrawRect() const {
    Node* owner = OwnerOrNull();
    if (!owner) return {};
    Rect r = owner->LocalRect();
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0) {
        return r;
    }
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float rectAspect = r.width / r.height;
    // The sprite is wider in shape than the rectangle: 200 x 100 in a 100 x 100 rectangle becomes
    // 100 x 50, moved by 25 in y to stay centred.
    if (spriteAspect > rectAspect) {
        float height = r.width / spriteAspect;
        return {r.x, r.y + (r.height - height) * 0.5f, r.width, height};
    }
    float width = r.height * spriteAspect;
    return {r.x + (r.width - width) * 0.5f, r.y, width, r.height};
}

}  // namespace engine
