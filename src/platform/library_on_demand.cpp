/*
 * Opens shared libraries with dlopen, resolves functions by name, and logs and closes a library
 * that lacks one.
 */
#include "platform/library_on_demand.h"

#ifndef __EMSCRIPTEN__

#include <dlfcn.h>

#include "platform/log.h"

namespace engine {

void* LibrarySymbols::Address(const char* name) {
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr && m_missing.empty()) m_missing = name;
    return address;
}

void* OpenLibraryHandle(const OnDemandLibrary& library) {
    void* handle = ::dlopen(library.fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so the result is kept for both uses below.
        const char* why = ::dlerror();
        Log::Error(std::string(library.lead) + " " + library.fileName + " could not be loaded (" +
                   (why ? why : "not found") + "); " + library.unloaded);
    }
    return handle;
}

// After a false return the library is closed, so pointers already filled by find must not be
// called.
bool KeepLibraryHandle(const OnDemandLibrary& library, void* handle, const LibrarySymbols& symbols) {
    if (symbols.Missing().empty()) return true;  // kept open for the rest of the run
    Log::Error(std::string(library.lead) + " " + library.fileName + " lacks " + symbols.Missing() + "; " +
               library.incomplete);
    ::dlclose(handle);
    return false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
