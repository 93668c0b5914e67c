#pragma once
// A headless front end and the few nodes its tests build: a main camera, canvases, images,
// buttons, and a way to read pixels back from a screenshot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/node.h"
#include "platform/sdl/front_end.h"
#include "platform/texture.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"

namespace enginetest {

struct Rgb {
    int r, g, b;
};

class HeadlessFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { Open({750, 1334}); }

    void Open(engine::Vec2 size, bool draw = true) {
        m_frontEnd.reset();
        engine::FrontEndConfig config;
        config.headless = true;
        config.size = size;
        config.draw = draw;
        auto frontEnd = engine::FrontEnd::Create(config, m_engine);
        ASSERT_TRUE(frontEnd.Ok()) << frontEnd.ErrorText();
        m_frontEnd = std::move(*frontEnd);
    }

    engine::Camera* AddCamera() {
        engine::Node* node = m_engine.CreateNode("Main Camera");
        node->SetLocalPosition({0, 0, -10});
        auto* camera = node->AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->clearColor = {0, 0, 0, 1};
        return camera;
    }

    engine::Node* AddCanvas(const char* name, int sortingOrder) {
        engine::Node* node = m_engine.CreateNode(name);
        node->Rect();
        node->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return node;
    }

    // An image centred at a design point (pixels from the canvas centre, y up).
    static engine::Image* AddImage(engine::Node* parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                                   engine::Color color) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = size;
        node->SetAnchoredPosition(position);
        auto* image = node->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // The frame as RGBA pixels (top row first), read back through a PNG screenshot.
    engine::TexturePixels Screenshot() {
        // One file per process: CTest runs the tests side by side.
        const std::string path = ::testing::TempDir() + "front_end_test_shot_" + std::to_string(getpid()) + ".png";
        EXPECT_TRUE(m_frontEnd->SaveScreenshot(path));
        auto bytes = engine::ReadFile(path);
        std::remove(path.c_str());
        if (!bytes) return {};
        auto texture = engine::Texture::CreateFromPng("shot", std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        const engine::TexturePixels* pixels = texture ? texture->Pixels() : nullptr;
        return pixels ? *pixels : engine::TexturePixels{};
    }

    static Rgb PixelAt(const engine::TexturePixels& pixels, int x, int y) {
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
            ADD_FAILURE() << "pixel " << x << ", " << y << " is outside the " << pixels.width << "x" << pixels.height << " shot";
            return {-1, -1, -1};
        }
        const std::size_t i = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
        return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
    }

    engine::Engine m_engine;  // declared first: the front end borrows it and goes first
    std::unique_ptr<engine::FrontEnd> m_frontEnd;
};

}  // namespace enginetest
