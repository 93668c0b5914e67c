#include "platform/sdl/web_page.h"

#include "platform/file_io.h"
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side (web/page.js) keeps one copy to IndexedDB running at a time and runs one more
// after it when files were written meanwhile, so the last write always reaches the storage.
EM_JS(void, kuroha_page_keep_files, (), {
    if (Module.kurohaKeepFiles) Module.kurohaKeepFiles();
});

EM_JS(void, kuroha_page_script_result, (int passed, const char* failure), {
    if (Module.kurohaScriptResult) Module.kurohaScriptResult(passed !== 0, UTF8ToString(failure));
});

EM_JS(char*, kuroha_page_storage_problem, (), {
    const text = Module.kurohaStorageProblem || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
#endif

namespace engine {

namespace {

std::function<void(const std::string&)> g_storageProblemHandler;
bool g_storageProblemTold = false;

#ifdef __EMSCRIPTEN__
void KeepFileInPageStorage(const std::string&) { kuroha_page_keep_files(); }
#endif

}  // namespace

void KeepWrittenFilesInPageStorage() {
#ifdef __EMSCRIPTEN__
    SetFileWrittenHook(&KeepFileInPageStorage);
#endif
}

void SetPageStorageProblemHandler(std::function<void(const std::string& reason)> handler) {
    g_storageProblemHandler = std::move(handler);
    g_storageProblemTold = false;
#ifdef __EMSCRIPTEN__
    char* problem = kuroha_page_storage_problem();
    const std::string reason = problem;
    free(problem);
    if (!reason.empty()) {
        g_storageProblemTold = true;
        if (g_storageProblemHandler) g_storageProblemHandler(reason);
    }
#endif
}

void ReportScriptResultToPage(const std::optional<std::string>& failure) {
#ifdef __EMSCRIPTEN__
    kuroha_page_script_result(failure ? 0 : 1, failure ? failure->c_str() : "");
#else
    (void)failure;
#endif
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// Called by the page when a copy to IndexedDB fails later in play (the storage is full, or the
// browser took it away).
extern "C" EMSCRIPTEN_KEEPALIVE void kuroha_page_storage_failed(const char* reason) {
    const std::string text = reason ? reason : "unknown";
    engine::Log::Error("Page: [storage] the browser's storage cannot keep the files: " + text);
    if (engine::g_storageProblemTold) return;
    engine::g_storageProblemTold = true;
    if (engine::g_storageProblemHandler) engine::g_storageProblemHandler(text);
}
#endif
