#pragma once
// The animated close-ups show a picture by its alpha: white with that alpha on its image, a picture
// that is gone (or has no image) left alone.
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui_image.h"

namespace kuroha {

inline void SetWhiteAlpha(const engine::Handle<engine::Node>& picture, float alpha) {
    engine::Node* node = picture.Get();
    engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (image) image->color = {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace kuroha
