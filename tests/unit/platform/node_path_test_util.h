#pragma once
// Builds the part of a scene a test needs by the paths the code under test looks nodes up by.
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/node.h"

namespace enginetest {

// Makes every node along path ("UI/FooterArea/MessageArea/Text") that the engine's scene lacks;
// answers the last one.
inline engine::Node* MakeNodePath(engine::Engine& engine, std::string_view path) {
    engine::Node* node = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        engine::Node* next = node ? node->FindChild(name) : engine.Find(name);
        if (!next) next = engine.CreateNode(name, node);
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace enginetest
