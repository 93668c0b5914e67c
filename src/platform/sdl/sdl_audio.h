#pragma once
// The SDL_mixer implementation of the sound output (see platform/audio.h).
#include <memory>

#include "platform/audio.h"

namespace engine {

// Opens the default sound device through SDL_mixer. Nothing, with one log line, when there is no
// device or the mixer cannot start: the caller keeps the silent backend and the game runs mute.
// The backend closes the device when it is destroyed.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend();

}  // namespace engine
