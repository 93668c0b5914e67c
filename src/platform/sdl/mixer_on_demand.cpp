// The sound mixer library (SDL2_mixer) opened when sound is first started. Headless runs and muted
// windows never play a sound, and loading SDL2_mixer with the decoders it pulls in cost every start
// a few milliseconds. The mixer functions sdl_audio.cpp calls are defined here and forward to the
// library, opened (library_on_demand.h) by the first Mix_Init; when it cannot be opened, one log line says so,
// Mix_OpenAudio fails, and the game runs mute as it does without a sound device.
// The web build links its own port of the library and has no dlopen: nothing here applies.
#ifndef __EMSCRIPTEN__

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/library_on_demand.h"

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

MixerLibrary OpenLibrary() {
    static constexpr engine::OnDemandLibrary kMixer{kLibraryName, "Audio: the mixer library", "the game runs mute",
                                                    "the game runs mute"};
    MixerLibrary library;
    library.loaded = engine::OpenOnDemandLibrary(kMixer, [&library](engine::LibrarySymbols& symbols) {
        symbols.Find("Mix_Init", library.init);
        symbols.Find("Mix_Quit", library.quit);
        symbols.Find("Mix_OpenAudio", library.openAudio);
        symbols.Find("Mix_CloseAudio", library.closeAudio);
        symbols.Find("Mix_AllocateChannels", library.allocateChannels);
        symbols.Find("Mix_Volume", library.volume);
        symbols.Find("Mix_PlayChannel", library.playChannel);
        symbols.Find("Mix_HaltChannel", library.haltChannel);
        symbols.Find("Mix_Playing", library.playing);
        symbols.Find("Mix_LoadWAV_RW", library.loadWavRw);
        symbols.Find("Mix_FreeChunk", library.freeChunk);
    });
    return library.loaded ? library : MixerLibrary{};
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
