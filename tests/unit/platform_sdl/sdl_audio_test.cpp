// The SDL_mixer backend on SDL's dummy sound driver: real decoding and channels, no device.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.h"

namespace engine {
namespace {

// A mono 16-bit WAV file of a quiet tone, long enough to be still playing during the test.
std::vector<std::uint8_t> ToneWav(int milliseconds) {
    // At 3000 ms this gives 66150 samples and 132300 data bytes. The product is an int, so lengths
    // above about 97 seconds would overflow it.
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::vector<std::uint8_t> out;
    // WAV fields are little-endian, so the lowest byte goes out first whatever the host's byte
    // order.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&out](const char* fourCc) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(fourCc[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk header make 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);     // chunk size
    put(1, 2);      // PCM
    put(1, 2);      // mono
    put(rate, 4);
    put(rate * 2, 4);  // bytes per second
    put(2, 2);      // block align
    put(16, 2);     // bits per sample
    tag("data");
    put(dataBytes, 4);
    // The sign flips every 25 samples, so a period is 50 samples and the square wave sounds at
    // 22050 / 50 = 441 Hz. The cast keeps the two's complement bits: -2000 becomes 0xF830, written
    // as 30 F8.
    for (int i = 0; i < samples; ++i) put(static_cast<std::uint16_t>((i / 25) % 2 ? 2000 : -2000), 2);
    return out;
}

class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the backend is created, because SDL reads the driver name when audio is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_backend = CreateMixerAudioBackend();
        ASSERT_NE(m_backend, nullptr) << "the dummy driver always opens";
    }
    std::unique_ptr<AudioBackend> m_backend;
};

TEST_F(MixerBackendTest, PlaysWavClipsOnSeparateChannelsAndStopsThem) {
    auto clip = std::make_shared<AudioClip>("se_tone", AudioFormat::Wav, ToneWav(3000));
    VoiceId a = m_backend->Play(clip, 0.5f, true);
    VoiceId b = m_backend->Play(clip, 1.0f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(m_backend->IsPlaying(a));
    EXPECT_TRUE(m_backend->IsPlaying(b));
    EXPECT_NE(clip->BackendData(), nullptr) << "the decoded clip is kept for the next play";
    m_backend->SetVolume(a, 0.1f);
    m_backend->Stop(a);
    EXPECT_FALSE(m_backend->IsPlaying(a));
    EXPECT_TRUE(m_backend->IsPlaying(b));
    m_backend->StopAll();
    EXPECT_FALSE(m_backend->IsPlaying(b));
}

TEST_F(MixerBackendTest, ABrokenClipIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    auto clip = std::make_shared<AudioClip>("se_broken", AudioFormat::Ogg, std::vector<std::uint8_t>{1, 2, 3, 4});
    EXPECT_EQ(m_backend->Play(clip, 1.0f, false), 0u);
    EXPECT_EQ(m_backend->Play(clip, 1.0f, false), 0u);
    std::size_t lines = 0;
    // The comparison adds 1 only for a line that begins with this text, so a second report from
    // the second Play would make the count 2.
    for (const LogLine& line : log.Lines()) lines += line.text.find("Audio: [se_broken] cannot be decoded") == 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(MixerBackendTest, ManyVoicesAtOnceGetMoreChannels) {
    auto clip = std::make_shared<AudioClip>("se_tone", AudioFormat::Wav, ToneWav(3000));
    std::vector<VoiceId> voices;
    // SDL_mixer starts with 8 channels, so 40 voices need more to be allocated. They loop so that
    // none can end before the check below.
    for (int i = 0; i < 40; ++i) voices.push_back(m_backend->Play(clip, 1.0f, true));
    for (VoiceId v : voices) EXPECT_TRUE(m_backend->IsPlaying(v));
}

// Standard error as written while it lives (the sound library writes there directly, not through
// the log).
class StderrCapture {
public:
    StderrCapture() : m_path(::testing::TempDir() + "/kuroha_stderr_capture.txt") {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        std::FILE* file = std::fopen(m_path.c_str(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Text() {
        Restore();
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

// A window on a machine without that sound card: the game says so in one line of its own, with
// the reason, and the sound library's own error lines stay off the terminal.
TEST(MixerBackendWithoutDevice, SaysSoInOneLineWithoutTheSoundLibrarysNoise) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97,0", 1);  // a card no machine has
    LogCapture log;
    Log::SetStderrEnabled(false);
    std::unique_ptr<AudioBackend> backend;
    std::string written;
    {
        StderrCapture capture;
        backend = CreateMixerAudioBackend();
        written = capture.Text();
    }
    Log::SetStderrEnabled(true);
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(backend, nullptr);
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_NE(log.Lines()[0].text.find("the game runs mute"), std::string::npos) << log.Joined();
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace engine
