// The transfer library loaded on first use. The program is not linked against libcurl: most runs
// never fetch a remote package, and loading libcurl with the dozens of libraries it pulls in
// (TLS, compression, name resolution) cost every start several milliseconds. The curl functions
// that http_transfer.cpp calls are defined here and forward to the library, opened (library_on_demand.h)
// by the first curl_global_init. When it is missing, that call logs one line and fails, the
// session then has no multi handle, and every transfer fails with "libcurl is not available";
// nothing else in the game needs it.
// The web build links its own port of the library and has no dlopen: nothing here applies.
#ifndef __EMSCRIPTEN__

#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <cstdarg>
#include <string>

#include "platform/curl_on_demand.h"
#include "platform/library_on_demand.h"

namespace {

// The runtime name of libcurl's current interface (the one curl/curl.h describes).
constexpr const char* kLibraryName = "libcurl.so.4";
const char* g_libraryName = kLibraryName;
bool g_tried = false;

struct CurlLibrary {
    bool loaded = false;
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    const char* (*multiStrerror)(CURLMcode) = nullptr;
};

CurlLibrary OpenLibrary() {
    const engine::OnDemandLibrary transfer{g_libraryName, "Http: the transfer library",
                                           "remote packages cannot be fetched (install libcurl4)",
                                           "remote packages cannot be fetched"};
    CurlLibrary library;
    library.loaded = engine::OpenOnDemandLibrary(transfer, [&library](engine::LibrarySymbols& symbols) {
        symbols.Find("curl_global_init", library.globalInit);
        symbols.Find("curl_global_cleanup", library.globalCleanup);
        symbols.Find("curl_easy_init", library.easyInit);
        symbols.Find("curl_easy_cleanup", library.easyCleanup);
        symbols.Find("curl_easy_setopt", library.easySetopt);
        symbols.Find("curl_easy_getinfo", library.easyGetinfo);
        symbols.Find("curl_easy_strerror", library.easyStrerror);
        symbols.Find("curl_multi_init", library.multiInit);
        symbols.Find("curl_multi_cleanup", library.multiCleanup);
        symbols.Find("curl_multi_add_handle", library.multiAddHandle);
        symbols.Find("curl_multi_remove_handle", library.multiRemoveHandle);
        symbols.Find("curl_multi_perform", library.multiPerform);
        symbols.Find("curl_multi_info_read", library.multiInfoRead);
        symbols.Find("curl_multi_strerror", library.multiStrerror);
    });
    return library.loaded ? library : CurlLibrary{};
}

// Opened by the first curl_global_init; every other call comes after it (a session starts with it).
CurlLibrary& Library() {
    static CurlLibrary library;
    return library;
}

}  // namespace

namespace QX2 {

void UseTransferLibraryForTests(const char* name) {
    g_libraryName = name != nullptr ? name : kLibraryName;
    g_tried = false;
    Library() = CurlLibrary{};
}

}  // namespace QX2

extern "C" {

CURLcode curl_global_init(long flags) {
    CurlLibrary& library = Library();
    if (!g_tried) {
        g_tried = true;
        library = OpenLibrary();
    }
    return library.loaded ? library.globalInit(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup() {
    if (Library().loaded) Library().globalCleanup();
}

CURL* curl_easy_init() { return Library().loaded ? Library().easyInit() : nullptr; }

void curl_easy_cleanup(CURL* easy) {
    if (Library().loaded && easy != nullptr) Library().easyCleanup(easy);
}

// Every option takes one argument whose kind the option's number tells, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    if (!Library().loaded) return CURLE_FAILED_INIT;
    std::va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = Library().easySetopt(easy, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_OFF_T) {
        // Object and function pointers alike are passed as one pointer-sized value.
        result = Library().easySetopt(easy, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = Library().easySetopt(easy, option, va_arg(args, curl_off_t));
    } else {
        result = Library().easySetopt(easy, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

// Every query takes one pointer to where the answer goes.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    if (!Library().loaded) return CURLE_FAILED_INIT;
    std::va_list args;
    va_start(args, info);
    void* answer = va_arg(args, void*);
    va_end(args);
    return Library().easyGetinfo(easy, info, answer);
}

const char* curl_easy_strerror(CURLcode code) {
    return Library().loaded ? Library().easyStrerror(code) : "libcurl is not available";
}

CURLM* curl_multi_init() { return Library().loaded ? Library().multiInit() : nullptr; }

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return Library().loaded ? Library().multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    return Library().loaded ? Library().multiAddHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    return Library().loaded ? Library().multiRemoveHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return Library().loaded ? Library().multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    return Library().loaded ? Library().multiInfoRead(multi, left) : nullptr;
}

const char* curl_multi_strerror(CURLMcode code) {
    return Library().loaded ? Library().multiStrerror(code) : "libcurl is not available";
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
