#pragma once
// A shared library opened when it is first needed instead of when the program starts (the sound
// mixer, the transfer library): the program is not linked against it, and the functions it calls
// are defined beside it and forward to the library once opened. Opening it either finds every
// function asked for or fails with one log line naming the library and what the game does
// without it; nothing stays open after a failure.
// The web build links its own ports of those libraries and has no dlopen: nothing here applies.
#include <string>

namespace engine {

// What the one log line of a failure says: "LEAD NAME could not be loaded (WHY); UNLOADED" or
// "LEAD NAME lacks FUNCTION; INCOMPLETE".
struct OnDemandLibrary {
    const char* fileName;    // "libcurl.so.4"
    const char* lead;        // "Http: the transfer library"
    const char* unloaded;    // "remote packages cannot be fetched (install libcurl4)"
    const char* incomplete;  // "remote packages cannot be fetched"
};

// Looks up the functions of an opened library; the first one missing is remembered.
class LibrarySymbols {
public:
    explicit LibrarySymbols(void* handle) : m_handle(handle) {}
    template <typename F>
    void Find(const char* name, F& function) {
        function = reinterpret_cast<F>(Address(name));
    }
    const std::string& Missing() const { return m_missing; }

private:
    void* Address(const char* name);
    void* m_handle;
    std::string m_missing;
};

// Opens the library and calls find with its symbols, which fills the caller's function pointers.
// True when the library opened and every function was found (it then stays open for the rest of
// the run); false, with one log line, otherwise.
template <typename FindAll>
bool OpenOnDemandLibrary(const OnDemandLibrary& library, FindAll&& find);

// The parts of OpenOnDemandLibrary that do not depend on the functions asked for.
void* OpenLibraryHandle(const OnDemandLibrary& library);
bool KeepLibraryHandle(const OnDemandLibrary& library, void* handle, const LibrarySymbols& symbols);

template <typename FindAll>
bool OpenOnDemandLibrary(const OnDemandLibrary& library, FindAll&& find) {
    void* handle = OpenLibraryHandle(library);
    if (handle == nullptr) return false;
    LibrarySymbols symbols(handle);
    find(symbols);
    return KeepLibraryHandle(library, handle, symbols);
}

}  // namespace engine
