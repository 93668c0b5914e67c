// The sound mixer library (SDL2_mixer) opened when sound is first started. Headless runs and muted
// windows never play a sound, and loading SDL2_mixer with the decoders it pulls in cost every start
// a few milliseconds. The mixer functions sdl_audio.cpp calls are defined here and forward to the
// library, opened with dlopen by the first Mix_Init; when it cannot be opened, one log line says so,
// Mix_OpenAudio fails, and the game runs mute as it does without a sound device.
// The web build links its own port of the library and has no dlopen: nothing here applies.
#ifndef __EMSCRIPTEN__

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <string>

#include "platform/log.h"

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct MixerLibrary {
    bool loaded = false;
    int (*init)(int) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int, Uint16, int, int) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int) = nullptr;
    int (*volume)(int, int) = nullptr;
    int (*playChannel)(int, Mix_Chunk*, int) = nullptr;
    int (*haltChannel)(int) = nullptr;
    int (*playing)(int) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int) = nullptr;
    void (*freeChunk)(Mix_Chunk*) = nullptr;
};

template <typename F>
void Find(void* handle, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(::dlsym(handle, name));
    if (function == nullptr && missing.empty()) missing = name;
}

MixerLibrary OpenLibrary() {
    MixerLibrary library;
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        engine::Log::Error(std::string("Audio: the mixer library ") + kLibraryName + " could not be loaded (" +
                           (why ? why : "not found") + "); the game runs mute");
        return library;
    }
    std::string missing;
    Find(handle, "Mix_Init", library.init, missing);
    Find(handle, "Mix_Quit", library.quit, missing);
    Find(handle, "Mix_OpenAudio", library.openAudio, missing);
    Find(handle, "Mix_CloseAudio", library.closeAudio, missing);
    Find(handle, "Mix_AllocateChannels", library.allocateChannels, missing);
    Find(handle, "Mix_Volume", library.volume, missing);
    Find(handle, "Mix_PlayChannel", library.playChannel, missing);
    Find(handle, "Mix_HaltChannel", library.haltChannel, missing);
    Find(handle, "Mix_Playing", library.playing, missing);
    Find(handle, "Mix_LoadWAV_RW", library.loadWavRw, missing);
    Find(handle, "Mix_FreeChunk", library.freeChunk, missing);
    if (!missing.empty()) {
        engine::Log::Error(std::string("Audio: the mixer library ") + kLibraryName + " lacks " + missing +
                           "; the game runs mute");
        ::dlclose(handle);
        return MixerLibrary{};
    }
    library.loaded = true;  // kept open for the rest of the run
    return library;
}

// Opened by the first Mix_Init; sound starts with it, so every other call comes after it.
MixerLibrary& Library() {
    static MixerLibrary library;
    return library;
}

}  // namespace

extern "C" {

int Mix_Init(int flags) {
    static bool tried = false;
    if (!tried) {
        tried = true;
        Library() = OpenLibrary();
    }
    return Library().loaded ? Library().init(flags) : 0;
}

void Mix_Quit() {
    if (Library().loaded) Library().quit();
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
    if (!Library().loaded) return SDL_SetError("the mixer library is not available");
    return Library().openAudio(frequency, format, channels, chunkSize);
}

void Mix_CloseAudio() {
    if (Library().loaded) Library().closeAudio();
}

int Mix_AllocateChannels(int channels) { return Library().loaded ? Library().allocateChannels(channels) : 0; }

int Mix_Volume(int channel, int volume) { return Library().loaded ? Library().volume(channel, volume) : 0; }

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    return Library().loaded ? Library().playChannel(channel, chunk, loops) : -1;
}

int Mix_HaltChannel(int channel) { return Library().loaded ? Library().haltChannel(channel) : 0; }

int Mix_Playing(int channel) { return Library().loaded ? Library().playing(channel) : 0; }

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    if (Library().loaded) return Library().loadWavRw(source, freeSource);
    if (freeSource != 0 && source != nullptr) SDL_RWclose(source);
    return nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (Library().loaded && chunk != nullptr) Library().freeChunk(chunk);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
