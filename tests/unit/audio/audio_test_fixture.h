#pragma once
// A headless world for the sound tests: an engine on the fixed clock, a silent audio back end that
// records every voice, a memory-only preferences store, and a built-in resources folder holding a
// few effect clips and one built-in track. The clips are a handful of bytes: the silent back end
// never decodes them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "unit/platform/zip_writer_test_util.h"

namespace kuroha::test {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::InstallPrefs(engine::Prefs());
        for (const char* effect : {"se_button1", "se_getitem", "se_water_on", "se_tv"}) {
            WriteResource(std::string("Audio/SE/") + effect + ".wav", "RIFF effect");
        }
        WriteResource("Audio/BGM/kuroha_bgm_builtin.ogg", "OggS track");
        WriteResource("Audio/BGM/notes.txt", "not a track");
        engine::GetResources().SetRoot(folder.Path() + "/resources");
    }

    void TearDown() override {
        engine::GetResources().SetRoot(engine::Resources::DefaultRoot());
        engine::Audio::SetBackend(nullptr);
    }

    void WriteResource(const std::string& relative, std::string_view bytes) {
        ASSERT_TRUE(test_util::WriteBytes(folder.File("resources/" + relative), test_util::Bytes(bytes)));
    }

    static engine::SilentAudioBackend& Backend() {
        return dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend());
    }
    static std::size_t VoiceCount() { return Backend().Voices().size(); }
    // Voices started after the first `from`, by clip name.
    static std::size_t VoicesOf(const std::string& clipName, std::size_t from = 0) {
        std::size_t n = 0;
        const auto& voices = Backend().Voices();
        for (std::size_t i = from; i < voices.size(); ++i) n += voices[i].clipName == clipName ? 1 : 0;
        return n;
    }

    test_util::TempFolder folder;
    engine::Engine engine;
};

}  // namespace kuroha::test
