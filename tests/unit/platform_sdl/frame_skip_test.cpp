// Frames drawn only when they changed: after each kind of change the frame kept on the surface
// must equal the same frame drawn in full, and a frame without change is not drawn again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "front_end_test_scene.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sprite.h"
#include "platform/ui_text.h"

namespace enginetest {
namespace {

// A 64 x 64 picture of one colour, half transparent in its right half when told.
std::shared_ptr<engine::Texture> Picture(const char* name, Rgb colour, bool seeThroughHalf = false) {
    engine::TexturePixels pixels;
    pixels.width = pixels.height = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto alpha = static_cast<std::uint8_t>(seeThroughHalf && x >= 32 ? 128 : 255);
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                                                   static_cast<std::uint8_t>(colour.b), alpha});
        }
    }
    return engine::Texture::CreateFromPixels(name, std::move(pixels));
}

std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> texture) {
    return std::make_shared<engine::Sprite>(engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, 100.0f));
}

class FrameSkipTest : public HeadlessFrontEndTest {
protected:
    void SetUp() override {
        HeadlessFrontEndTest::SetUp();
        AddCamera();
        engine::Node* canvas = AddCanvas("UI", 0);
        m_picture = AddImage(canvas, "Picture", {-100, 200}, {200, 200}, {1, 1, 1, 1});
        m_picture->sprite = SpriteOf(Picture("red", {220, 40, 40}, true));
        m_plain = AddImage(canvas, "Plain", {150, -200}, {120, 80}, {0.2f, 0.6f, 0.9f, 1});
        engine::Node* label = canvas->CreateChild("Label");
        label->Rect().sizeDelta = {600, 80};
        label->SetAnchoredPosition({0, -450});
        m_text = label->AddComponent<engine::Text>();
        m_text->text = "蝋燭に火を灯した。 The candle is lit.";
        m_text->fontSize = 32;
        m_text->color = {1, 1, 1, 1};
    }

    // The frame kept on the surface after the last frame run, and the same frame drawn in full.
    void ExpectSameAsFullRedraw(const std::string& what) {
        const engine::TexturePixels kept = Screenshot();
        m_frontEnd->Renderer().SetFullRedraw(true);
        const engine::TexturePixels full = Screenshot();
        m_frontEnd->Renderer().SetFullRedraw(false);
        ASSERT_FALSE(kept.rgba.empty());
        EXPECT_TRUE(kept.rgba == full.rgba) << what << ": the kept frame differs from a full redraw";
    }

    engine::Image* m_picture = nullptr;
    engine::Image* m_plain = nullptr;
    engine::Text* m_text = nullptr;
};

TEST_F(FrameSkipTest, AFrameWithoutChangeIsNotDrawnAgain) {
    m_frontEnd->RunFrame();
    const auto drawn = m_frontEnd->Renderer().FramesDrawn();
    for (int i = 0; i < 5; ++i) m_frontEnd->RunFrame();
    EXPECT_EQ(m_frontEnd->Renderer().FramesDrawn(), drawn);
    ExpectSameAsFullRedraw("five frames without change");
}

TEST_F(FrameSkipTest, EveryKindOfChangeIsDrawn) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    std::shared_ptr<engine::Texture> replaced;
    const std::vector<Case> cases = {
        {"a picture's alpha", [&] { m_picture->color.a = 0.5f; }},
        {"a picture's colour", [&] { m_picture->color = {0.5f, 1, 0.8f, 0.5f}; }},
        {"a plain image's colour", [&] { m_plain->color = {0.9f, 0.3f, 0.1f, 1}; }},
        {"a plain image's alpha", [&] { m_plain->color.a = 0.4f; }},
        {"a node moved by a pixel", [&] { m_picture->Owner().SetAnchoredPosition({-99, 200}); }},
        {"a node scaled", [&] { m_plain->Owner().SetLocalScale({1.1f, 1, 1}); }},
        {"a node turned", [&] { m_plain->Owner().SetLocalRotation(10); }},
        {"a text's words", [&] { m_text->text = "The candle went out."; }},
        {"a text's colour", [&] { m_text->color = {1, 0.8f, 0.2f, 1}; }},
        {"a text's size", [&] { m_text->fontSize = 40; }},
        {"a sprite swapped for another of the same size", [&] { m_picture->sprite = SpriteOf(Picture("green", {40, 200, 60}, true)); }},
        {"the shown texture released",
         [&] {
             // Released while on screen: its pixels go, and the picture with them.
             m_picture->sprite->texture->Release();
         }},
        {"a new texture made in the place of a released one",
         [&] {
             // The freed renderer texture's memory may well be handed to the new one.
             replaced = Picture("blue", {30, 60, 230}, true);
             m_picture->sprite = SpriteOf(replaced);
         }},
        {"a node hidden", [&] { m_plain->Owner().SetActive(false); }},
        {"a node shown again", [&] { m_plain->Owner().SetActive(true); }},
    };
    m_frontEnd->RunFrame();
    for (const Case& c : cases) {
        m_frontEnd->RunFrame();  // a frame without change first: the next one is compared with it
        const auto drawn = m_frontEnd->Renderer().FramesDrawn();
        c.change();
        m_frontEnd->RunFrame();
        EXPECT_EQ(m_frontEnd->Renderer().FramesDrawn(), drawn + 1) << c.what << " was not drawn";
        ExpectSameAsFullRedraw(c.what);
    }
}

TEST_F(FrameSkipTest, AResizedFrameIsDrawnInFull) {
    m_frontEnd->RunFrame();
    ASSERT_TRUE(m_frontEnd->Resize({600, 1000}));
    m_frontEnd->RunFrame();
    ExpectSameAsFullRedraw("a resize");
}

TEST_F(FrameSkipTest, ANoticeAndAnAlertAreDrawn) {
    m_frontEnd->RunFrame();
    m_frontEnd->ShowNotice("Saved.");
    m_frontEnd->RunFrame();
    ExpectSameAsFullRedraw("a notice");
    m_frontEnd->Renderer().ShowAlert("The data folder cannot be written.");
    m_frontEnd->RunFrame();
    ExpectSameAsFullRedraw("an alert");
    m_frontEnd->Renderer().CloseAlert();
    m_frontEnd->RunFrame();
    ExpectSameAsFullRedraw("the alert closed");
}

}  // namespace
}  // namespace enginetest
