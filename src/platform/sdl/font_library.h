#pragma once
// The game's font: a Japanese gothic face found through fontconfig and opened with SDL_ttf, one
// open face per pixel size. The game draws every text, Japanese and English, with this one face.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The file of an installed font that covers Japanese (kana and common ideographs), preferring
// IPAGothic, then IPAPGothic and Noto Sans CJK JP, then any face fontconfig knows for lang "ja".
// The error text says which package to install.
Result<std::string> FindJapaneseFontFile();

class FontLibrary {
public:
    // Starts SDL_ttf and checks that fontFile opens and draws kana. The error text is one line.
    static Result<std::unique_ptr<FontLibrary>> Open(const std::string& fontFile);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::string& FontFile() const { return m_fontFile; }
    // The face at pixelSize (clamped to 4..512), opened on first use and kept. nullptr (logged once)
    // only when the file became unreadable. Borrowed: valid while the library lives.
    TTF_Font* FontForSize(int pixelSize);
    // Width in pixels of one line of UTF-8 text at pixelSize (0 on failure).
    int MeasureWidth(std::string_view utf8, int pixelSize);
    // Height of one line (ascent + descent) and the distance between baselines at pixelSize.
    int LineHeight(int pixelSize);
    int LineSkip(int pixelSize);

private:
    explicit FontLibrary(std::string fontFile) : m_fontFile(std::move(fontFile)) {}
    std::string m_fontFile;
    std::map<int, TTF_Font*> m_fonts;  // owned; closed in the destructor
    bool m_loggedFailure = false;
};

}  // namespace engine
