/*
 * Checks reading the size from a PNG header, decoding a texture's pixels on demand, and cutting
 * sprites out of textures. A texture made from PNG data takes its size from the header and asks
 * the installed decoder for pixels when Pixels is called. The decoder is shared by the whole
 * process, so tests that install one use a fixture that removes it afterwards. The sprite test
 * relies on rects being measured from the bottom of the texture.
 */
#include "platform/texture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sprite.h"
#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

// A PNG whose IHDR bytes were changed by edit, with the chunk CRC made right again, so only the
// edited field is wrong.
std::vector<std::uint8_t> PngWithHeaderEdit(void (*edit)(std::vector<std::uint8_t>&)) {
    std::vector<std::uint8_t> png = test_util::MakePng(5, 7);
    edit(png);
    // The checksum covers the chunk's type and data: 4 + 13 = 17 bytes, starting after the 8-byte
    // signature and the 4-byte length, so at 12. It is stored right behind them, at 12 + 17 = 29.
    std::uint32_t crc = test_util::Crc32(std::span<const std::uint8_t>(png).subspan(12, 17));
    // PNG stores numbers with the highest byte first, so i = 0 takes the top 8 bits (shift 24) and
    // i = 3 the lowest (shift 0).
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(ReadPngSizeTest, ReadsTheSizeOrRefusesABrokenHeader) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    // Width and height differ, so a reader that swaps them fails the valid cases.
    std::vector<std::uint8_t> good = test_util::MakePng(5, 7);
    std::vector<std::uint8_t> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<std::uint8_t> badCrc = good;
    // Flips one bit in the last byte of the stored checksum and leaves the header fields intact.
    badCrc[32] ^= 1;
    // Signature, length, type, data and checksum take 8 + 4 + 4 + 13 + 4 = 33 bytes, so 33 bytes
    // are enough to read the size and 32 are not. In the huge height case the top byte becomes
    // 0x7F, which turns 7 into 2130706439. The lowercase 'i' lies inside the checksummed bytes, so
    // that case fails on the chunk type and not on the checksum.
    const Case kCases[] = {
        {"valid", good, true},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 33), true},
        {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 32), false},
        {"empty", {}, false},
        {"signature", badSignature, false},
        {"crc", badCrc, false},
        {"zero width", PngWithHeaderEdit([](auto& p) { p[16] = p[17] = p[18] = p[19] = 0; }), false},
        {"huge height", PngWithHeaderEdit([](auto& p) { p[20] = 0x7F; }), false},
        {"depth 3", PngWithHeaderEdit([](auto& p) { p[24] = 3; }), false},
        {"colour type 5", PngWithHeaderEdit([](auto& p) { p[25] = 5; }), false},
        {"palette of 16 bits", PngWithHeaderEdit([](auto& p) { p[24] = 16; p[25] = 3; }), false},
        {"interlace 2", PngWithHeaderEdit([](auto& p) { p[28] = 2; }), false},
        {"chunk not IHDR", PngWithHeaderEdit([](auto& p) { p[12] = 'i'; }), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::optional<PngSize> size = ReadPngSize(c.bytes);
        // Stops the test on a mismatch, because the lines below open the optional.
        ASSERT_EQ(size.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(size->width, 5);
            EXPECT_EQ(size->height, 7);
        }
    }
}

class TextureDecodeTest : public ::testing::Test {
protected:
    // Runs after each test of the fixture, even one ended by a failed ASSERT. One decoder refers
    // to a local counter of its test, so it must not stay installed once that test has returned.
    void TearDown() override { SetTextureDecoder(nullptr); }
};

TEST_F(TextureDecodeTest, FailedDecodeIsLoggedOnceAndNotRetried) {
    int calls = 0;
    SetTextureDecoder([&calls](std::span<const std::uint8_t>) -> std::optional<TexturePixels> {
        ++calls;
        return std::nullopt;
    });
    std::shared_ptr<Texture> texture = Texture::CreateFromPng("kuroha_bg01", test_util::MakePng(2, 2));
    ASSERT_NE(texture, nullptr);
    LogCapture log;
    // The first call runs the decoder and logs the failure. The second gives null again without
    // another decoder call or log line, so a renderer that asks each frame would not fill the log.
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Joined(), "Texture: [kuroha_bg01] could not be decoded\n");
}

// A decoder that disagrees with the header would let a renderer read past the pixel buffer.
TEST_F(TextureDecodeTest, DecodedSizeMustMatchTheHeader) {
    SetTextureDecoder([](std::span<const std::uint8_t>) -> std::optional<TexturePixels> {
        // The buffer fits its own stated size, 3 * 2 * 4 = 24 bytes, so the disagreement with the
        // 2 x 2 header is what gets it refused.
        return TexturePixels{3, 2, std::vector<std::uint8_t>(3 * 2 * 4)};
    });
    std::shared_ptr<Texture> texture = Texture::CreateFromPng("kuroha_bg02", test_util::MakePng(2, 2));
    LogCapture log;
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_TRUE(log.Contains("decoded size differs from its header")) << log.Joined();
}

TEST_F(TextureDecodeTest, DecoderInstalledLaterIsUsed) {
    std::shared_ptr<Texture> texture = Texture::CreateFromPng("kuroha_bg03", test_util::MakePng(1, 1));
    // With no decoder installed the answer is null too, but it is not remembered as a failure: the
    // same texture is decoded once a decoder arrives.
    EXPECT_EQ(texture->Pixels(), nullptr);
    SetTextureDecoder([](std::span<const std::uint8_t>) -> std::optional<TexturePixels> {
        return TexturePixels{1, 1, {1, 2, 3, 4}};
    });
    ASSERT_NE(texture->Pixels(), nullptr);
    EXPECT_EQ(texture->Pixels()->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(TextureTest, TextureFromPixelsNeedsAMatchingBuffer) {
    // Four bytes per pixel make 2 * 1 * 4 = 8, which fits. The 2 x 2 case below would need 16 and
    // gets 8, so no texture is created.
    std::shared_ptr<Texture> made = Texture::CreateFromPixels("generated", TexturePixels{2, 1, std::vector<std::uint8_t>(8, 9)});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Width(), 2);
    ASSERT_NE(made->Pixels(), nullptr);
    EXPECT_EQ(made->Pixels()->rgba.size(), 8u);

    LogCapture log;
    EXPECT_EQ(Texture::CreateFromPixels("short", TexturePixels{2, 2, std::vector<std::uint8_t>(8)}), nullptr);
    EXPECT_EQ(log.Joined(), "Texture: [short] pixel buffer does not match its size; not created\n");
}

TEST(TextureTest, ReleaseDropsTheDataButKeepsTheName) {
    std::shared_ptr<Texture> texture = Texture::CreateFromPixels("kuroha_item02", TexturePixels{1, 1, {0, 0, 0, 255}});
    texture->SetBackendData(std::make_shared<int>(5));
    texture->Release();
    EXPECT_TRUE(texture->IsReleased());
    EXPECT_EQ(texture->Pixels(), nullptr);
    // Release lets go of the backend's data along with the pixels, and asking for either
    // afterwards gives null.
    EXPECT_EQ(texture->BackendData(), nullptr);
    EXPECT_EQ(texture->Name(), "kuroha_item02");
}

TEST(SpriteTest, SpriteIsNamedLikeItsTexture) {
    std::shared_ptr<Texture> texture = Texture::CreateFromPng("kuroha_item01", test_util::MakePng(40, 20));
    Sprite whole = Sprite::Create(texture);
    EXPECT_EQ(whole.name, "kuroha_item01");
    EXPECT_EQ(whole.rect, (Rect{0, 0, 40, 20}));
    EXPECT_EQ(whole.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(whole.pixelsPerUnit, 100.0f);
    // Size in units is pixels over pixelsPerUnit: 40 / 100 = 0.4 and 20 / 100 = 0.2.
    EXPECT_EQ(whole.SizeInUnits(), (Vec2{0.4f, 0.2f}));

    Sprite part = Sprite::Create(texture, Rect{10, 5, 20, 10}, Vec2{0, 1}, 133.4f);
    EXPECT_EQ(part.name, "kuroha_item01");
    EXPECT_EQ(part.texture, texture);
    EXPECT_EQ(part.pivot, (Vec2{0, 1}));
    // 5 pixels above the bottom of a 20-pixel texture, 10 high: 5 pixels below the top.
    EXPECT_EQ(part.RectFromTop(), (Rect{10, 5, 20, 10}));
    // The case above gives the same rect from either edge, so it cannot show a missing conversion.
    // This one can: 20 - 0 - 4 = 16.
    EXPECT_EQ(Sprite::Create(texture, Rect{0, 0, 40, 4}, Vec2{}).RectFromTop(), (Rect{0, 16, 40, 4}));

    Sprite none = Sprite::Create(nullptr);
    EXPECT_FALSE(none.HasTexture());
    EXPECT_TRUE(none.name.empty());
}

}  // namespace
}  // namespace engine
