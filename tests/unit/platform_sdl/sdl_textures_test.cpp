// The renderer's copies of pictures on a software renderer: what an upload keeps of the picture,
// and the budget that lets go of pictures not drawn lately and makes them again when drawn.
#include "platform/sdl/sdl_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/texture.h"
#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

class TextureUploaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSdlImageTextureDecoder();
        target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        uploader = std::make_unique<TextureUploader>(*renderer);
    }
    void TearDown() override {
        uploader.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        SetTextureDecoder({});
    }

    // Draws the upload over the whole target and reads the pixel at its middle (0xRRGGBB).
    std::uint32_t Drawn(const UploadedTextureView& view) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, view.texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const auto* row = static_cast<const std::uint8_t*>(target->pixels) + target->pitch * 2;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 2 * 4, 4);
        return pixel & 0xFFFFFF;
    }

    static std::shared_ptr<Texture> Picture(const char* name, int side, std::array<std::uint8_t, 4> rgba) {
        return Texture::CreateFromPng(name, test_util::MakePng(side, side, rgba));
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureUploader> uploader;
};

TEST_F(TextureUploaderTest, APicturesDecodedPixelsGoOnceUploadedAndPixelsMadeInMemoryStay) {
    auto picture = Picture("from a file", 4, {0, 255, 0, 255});
    UploadedTextureView view = uploader->Upload(*picture);
    ASSERT_NE(view.texture, nullptr);
    EXPECT_FALSE(picture->HasDecodedPixels());
    EXPECT_EQ(Drawn(view), 0x00FF00u);
    ASSERT_NE(picture->Pixels(), nullptr) << "decoded again when asked";

    TexturePixels pixels;
    pixels.width = pixels.height = 2;
    pixels.rgba.assign(16, 255);
    auto made = Texture::CreateFromPixels("made in memory", std::move(pixels));
    ASSERT_NE(uploader->Upload(*made).texture, nullptr);
    EXPECT_TRUE(made->HasDecodedPixels()) << "nothing to decode them from again";
}

TEST_F(TextureUploaderTest, PicturesNotDrawnLatelyAreLetGoToTheBudgetAndMadeAgainWhenDrawn) {
    // Eight pictures of 4 MB each, together above the budget.
    constexpr int kSide = 1024;
    const std::size_t bytes = std::size_t{kSide} * kSide * 4;
    ASSERT_GT(8 * bytes, TextureUploader::kUploadBudgetBytes);
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(Picture("picture", kSide, {static_cast<std::uint8_t>(10 * i), 0, 255, 255}));
    }
    // Frame 1 draws all of them: none is let go, whatever the budget.
    std::vector<SDL_Texture*> first;
    for (auto& picture : pictures) first.push_back(uploader->Upload(*picture).texture);
    uploader->EndFrame();
    EXPECT_EQ(uploader->UploadedBytes(), 8 * bytes);
    // Frame 2 draws the first two, after the others were last drawn: the others go, the two stay.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(uploader->Upload(*pictures[i]).texture, first[i]);
    uploader->EndFrame();
    EXPECT_LE(uploader->UploadedBytes(), TextureUploader::kUploadBudgetBytes);
    EXPECT_GE(uploader->UploadedBytes(), 2 * bytes);
    // Frame 3: the last picture, let go, is made again and draws as before.
    UploadedTextureView again = uploader->Upload(*pictures[7]);
    ASSERT_NE(again.texture, nullptr);
    EXPECT_EQ(Drawn(again), 0x4600FFu);
    EXPECT_EQ(uploader->Upload(*pictures[0]).texture, first[0]);
    uploader->EndFrame();
    EXPECT_LE(uploader->UploadedBytes(), TextureUploader::kUploadBudgetBytes);
}

}  // namespace
}  // namespace engine
