// Draws every sprite of the game into the asset folder and writes the sprite and font manifests.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "paint.h"
#include "sprites.h"

namespace fs = std::filesystem;

namespace {

struct Font { const char* name; int size; const char* file; };
// The game's four fonts, all DejaVu Sans Bold: it reads well small and on busy backgrounds.
constexpr Font kFonts[] = {
    {"fInterface", 32, "DejaVuSans-Bold.ttf"},
    {"fInterfaceSmall", 24, "DejaVuSans-Bold.ttf"},
    {"fSuperSmall", 17, "DejaVuSans-Bold.ttf"},
    {"fUltraSmall", 14, "DejaVuSans-Bold.ttf"},
};

void writeFonts(const fs::path& out, const fs::path& fontDir) {
    fs::create_directories(out / "fonts");
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        fs::path src = fontDir / f;
        if (!fs::exists(src)) throw std::runtime_error("font not found: " + src.string());
        fs::copy_file(src, out / "fonts" / f, fs::copy_options::overwrite_existing);
    }
    // The fonts' licence travels with them when the folder is installed.
    fs::path licence = "/usr/share/doc/fonts-dejavu-core/copyright";
    if (fs::exists(licence)) fs::copy_file(licence, out / "fonts" / "LICENSE-DejaVu.txt", fs::copy_options::overwrite_existing);
    std::ofstream m(out / "fonts.txt");
    m << "# NAME SIZE FILE (made by artgen; do not edit)\n";
    for (const auto& f : kFonts) m << f.name << " " << f.size << " fonts/" << f.file << "\n";
    if (!m) throw std::runtime_error("cannot write fonts.txt");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, fontDir = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--out") out = argv[i + 1];
        else if (a == "--fonts") fontDir = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: artgen --out DIR [--fonts DIR]\n");
        return 2;
    }
    try {
        SDL_SetMainReady();
        IMG_Init(IMG_INIT_PNG);
        fs::create_directories(out / "sprites");
        writeFonts(out, fontDir);
        art::initFonts((out / "fonts/DejaVuSans.ttf").string(), (out / "fonts/DejaVuSans-Bold.ttf").string());
        art::Atlas atlas(out.string());
        art::makeCharacters(atlas);
        art::makeTiles(atlas);
        art::makeUi(atlas);
        art::makeScreens(atlas);
        art::makeIcon((out / "quabrix.png").string());
        atlas.writeManifest((out / "sprites.txt").string());
        art::shutdownFonts();
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
