/*
 * Finds a font file that covers Japanese and serves opened faces of it by pixel size. The file
 * path from FindJapaneseFontFile goes to FontLibrary::Open, which starts SDL_ttf and test-opens
 * the file before handing out a library. Measuring and line metrics all go through FontForSize,
 * which fills a map of open faces that the destructor closes.
 */
#include "platform/sdl/font_library.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "platform/file_io.h"
#include "platform/log.h"

namespace engine {

namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

#ifdef __EMSCRIPTEN__
// The browser build has no installed fonts: the page ships the IPA proportional Gothic face beside
// the game's files (web/, with its licence).
constexpr const char* kPageFontFile = "/fonts/ipagp.ttf";
#else
// The font file fontconfig picks for pattern text, when that face covers Japanese.
std::string MatchJapaneseFace(FcConfig* config, const char* patternText) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (!pattern) return {};
    // Added before the substitutions so that the language weighs in the match even when
    // patternText names only a family.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // fontconfig returns the nearest face even when the named family is not installed, so a match
    // alone proves nothing; the character test below decides.
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* path = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x6F22) && FcCharSetHasChar(charset, 'A')) {
        // path points into match, so the text is copied before match is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
    return file;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
Result<std::string> FindJapaneseFontFile() {
    if (!FileExists(kPageFontFile)) return Error{std::string("Font: [Japanese] the page's font ") + kPageFontFile + " is missing"};
    return std::string(kPageFontFile);
}
#else
Result<std::string> FindJapaneseFontFile() {
    if (!FcInit()) return Error{"Font: [fontconfig] cannot start fontconfig"};
    FcConfig* config = FcConfigGetCurrent();
    std::string file;
    // The proportional face first: English lines read far better than in the fixed-width one.
    for (const char* face : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", ":lang=ja"}) {
        file = MatchJapaneseFace(config, face);
        if (!file.empty()) break;
    }
    // Only the file name is kept; fontconfig's caches can go (the program asks once).
    FcFini();
    if (file.empty()) return Error{"Font: [Japanese] no installed font covers Japanese; install fonts-ipafont-gothic"};
    return file;
}
#endif

Result<std::unique_ptr<FontLibrary>> FontLibrary::Open(const std::string& fontFile) {
    if (!TTF_WasInit() && TTF_Init() != 0) return Error{std::string("Font: [SDL_ttf] cannot start: ") + TTF_GetError()};
    std::unique_ptr<FontLibrary> library(new FontLibrary(fontFile));
    // The probe stays in m_fonts, so a later request for size 32 reuses it. On the error returns
    // below, the message is built before library is destroyed and closes it.
    TTF_Font* probe = library->FontForSize(32);
    if (!probe) return Error{"Font: [" + fontFile + "] cannot be opened: " + TTF_GetError()};
    if (!TTF_GlyphIsProvided32(probe, 0x3042) || !TTF_GlyphIsProvided32(probe, 0x6F22)) {
        return Error{"Font: [" + fontFile + "] has no Japanese glyphs; install fonts-ipafont-gothic"};
    }
    return library;
}

FontLibrary::~FontLibrary() {
    // Faces are closed while SDL_ttf is still running, since TTF_Quit shuts down the font engine
    // they depend on.
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
    // SDL_ttf counts its users; this balances the TTF_Init of Open.
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* FontLibrary::FontForSize(int pixelSize) {
    // Clamping comes before the lookup, so out-of-range sizes share one face: 600 and 512 both use
    // key 512, and 2 uses key 4.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(m_fontFile.c_str(), pixelSize);
    if (!font) {
        if (!m_loggedFailure) Log::Error("Font: [" + m_fontFile + "] cannot be opened: " + TTF_GetError());
        // The failure is not cached: each later call for a size not yet open tries the file again,
        // but silently.
        m_loggedFailure = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(pixelSize, font);
    return font;
}

int FontLibrary::MeasureWidth(std::string_view utf8, int pixelSize) {
    TTF_Font* font = FontForSize(pixelSize);
    if (!font || utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 requires, hence the copy.
    std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int FontLibrary::LineHeight(int pixelSize) {
    TTF_Font* font = FontForSize(pixelSize);
    // Without a face the requested size, unclamped, stands in, so layout still gets a usable
    // height.
    return font ? TTF_FontHeight(font) : pixelSize;
}

int FontLibrary::LineSkip(int pixelSize) {
    TTF_Font* font = FontForSize(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace engine
