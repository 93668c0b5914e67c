// colour-share: how much of a screenshot is drawn in given colours.
//
//   colour-share [--max PERCENT] [--min PERCENT] [--tolerance N] [--area X,Y,W,H] COLOURS FILE.png...
//
// COLOURS is a comma-separated list of #RRGGBB; a pixel counts when each of its channels lies
// within N (default 8) of one of them. --area counts only the pixels of that rectangle (pixels,
// top-left origin, cut to the picture; a rectangle wholly outside it is an error), such as the
// bars beside a landscape window's game frame or the frame itself. Prints one line per file with the share in percent and
// exits 1 when a share is above --max or below --min, 2 when a file cannot be read or an argument
// is wrong. The end-to-end tests use it to see what the player sees (the parked curtains' red must
// not be on screen), which the scene tree alone cannot tell.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Colour {
    int r = 0, g = 0, b = 0;
};

struct Area {
    long x = 0, y = 0, w = -1, h = -1;  // w < 0: the whole picture
};

bool ParseArea(const char* text, Area& out) {
    long values[4];
    const char* at = text;
    for (int k = 0; k < 4; ++k) {
        char* end = nullptr;
        values[k] = std::strtol(at, &end, 10);
        if (end == at || *end != (k < 3 ? ',' : '\0')) return false;
        at = end + 1;
    }
    if (values[2] <= 0 || values[3] <= 0) return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ParseColours(std::string_view text, std::vector<Colour>& out) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view one = text.substr(0, comma);
        if (one.size() != 7 || one[0] != '#') return false;
        char* end = nullptr;
        const std::string hex(one.substr(1));
        const long value = std::strtol(hex.c_str(), &end, 16);
        if (*end != '\0') return false;
        out.push_back({static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                       static_cast<int>(value & 0xFF)});
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return !out.empty();
}

bool Near(int a, int b, int tolerance) { return a - b <= tolerance && b - a <= tolerance; }

// The share in percent of the pixels of the file (in the area) that match; -1 when it cannot be
// read, -2 when the area lies wholly outside it.
double Share(const char* path, const std::vector<Colour>& colours, int tolerance, Area area) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return -1;
    if (area.w < 0) area = {0, 0, rgba->w, rgba->h};
    const long x0 = std::max(0L, area.x), y0 = std::max(0L, area.y);
    const long x1 = std::min<long>(rgba->w, area.x + area.w), y1 = std::min<long>(rgba->h, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) {
        SDL_FreeSurface(rgba);
        return -2;
    }
    long matching = 0;
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    for (long y = y0; y < y1; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (long x = x0; x < x1; ++x) {
            const unsigned char* p = row + 4 * x;
            for (const Colour& c : colours) {
                if (Near(p[0], c.r, tolerance) && Near(p[1], c.g, tolerance) && Near(p[2], c.b, tolerance)) {
                    ++matching;
                    break;
                }
            }
        }
    }
    const double total = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    SDL_FreeSurface(rgba);
    return total > 0 ? 100.0 * static_cast<double>(matching) / total : 0;
}

int Usage() {
    std::fprintf(stderr, "usage: colour-share [--max PERCENT] [--min PERCENT] [--tolerance N] [--area X,Y,W,H] "
                         "#RRGGBB[,#RRGGBB...] FILE.png...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double maxPercent = 100, minPercent = 0;
    int tolerance = 8;
    Area area;
    int i = 1;
    for (; i + 1 < argc && std::string_view(argv[i]).starts_with("--"); i += 2) {
        const std::string_view option = argv[i];
        if (option == "--area") {
            if (!ParseArea(argv[i + 1], area)) return Usage();
            continue;
        }
        char* end = nullptr;
        const double value = std::strtod(argv[i + 1], &end);
        if (*end != '\0') return Usage();
        if (option == "--max") maxPercent = value;
        else if (option == "--min") minPercent = value;
        else if (option == "--tolerance") tolerance = static_cast<int>(value);
        else return Usage();
    }
    std::vector<Colour> colours;
    if (i + 1 >= argc || !ParseColours(argv[i], colours)) return Usage();
    const char* colourList = argv[i];
    int status = 0;
    for (++i; i < argc; ++i) {
        const double share = Share(argv[i], colours, tolerance, area);
        if (share == -2) {
            std::fprintf(stderr, "colour-share: %s: the area lies outside the picture\n", argv[i]);
            return 2;
        }
        if (share < 0) {
            std::fprintf(stderr, "colour-share: %s: cannot be read (%s)\n", argv[i], IMG_GetError());
            return 2;
        }
        const bool ok = share <= maxPercent && share >= minPercent;
        std::printf("%s: %.2f %% of the pixels within %d of %s (allowed %g to %g %%)%s\n", argv[i], share, tolerance,
                    colourList, minPercent, maxPercent, ok ? "" : ": outside");
        if (!ok) status = 1;
    }
    return status;
}
