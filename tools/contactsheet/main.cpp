// Renders every sprite of the manifest, each frame labelled, into PNG pages for looking over.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "paint.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

struct Entry {
    std::string name, file;
    int frames = 1, w = 0, h = 0, ox = 0, oy = 0, cols = 1;
};

std::vector<Entry> readManifest(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::vector<Entry> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Entry e;
        if (ls >> e.name >> e.frames >> e.w >> e.h >> e.ox >> e.oy >> e.cols >> e.file) out.push_back(e);
    }
    return out;
}

Img load(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) throw std::runtime_error("cannot load " + p.string() + ": " + IMG_GetError());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Img img(s->w, s->h);
    auto* b = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t* q = b + y * s->pitch + x * 4;
            float a = q[3] / 255.0f;
            img.px[static_cast<std::size_t>(y * img.w + x)] = {q[0] / 255.0f * a, q[1] / 255.0f * a, q[2] / 255.0f * a, a};
        }
    SDL_FreeSurface(s);
    return img;
}

Img crop(const Img& src, int x0, int y0, int w, int h) {
    Img out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.px[static_cast<std::size_t>(y * w + x)] = src.at(x0 + x, y0 + y);
    return out;
}

void checker(Img& img, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            bool dark = ((xx / 8) + (yy / 8)) % 2;
            img.put(x + xx, y + yy, dark ? hex(0xB8B8C0) : hex(0xD8D8E0), 1);
        }
}

constexpr int kPageW = 1700, kPageH = 1300, kMargin = 16;

class Pages {
public:
    explicit Pages(fs::path dir) : dir_(std::move(dir)) { fresh(); }
    // Sprites flow left to right; a sprite whose frames do not fit the rest of the row starts a new one.
    void sprite(const Entry& e, const Img& sheet) {
        float scale = e.w <= 56 && e.h <= 56 ? 2.0f : e.w <= 420 && e.h <= 420 ? 1.0f : 416.0f / static_cast<float>(e.w);
        int fw = static_cast<int>(e.w * scale), fh = static_cast<int>(e.h * scale);
        int cellW = std::max(fw, 24) + 10, cellH = fh + 20;
        std::string title = e.name + "  " + std::to_string(e.frames) + "f " + std::to_string(e.w) + "x" + std::to_string(e.h) +
                            " @" + std::to_string(e.ox) + "," + std::to_string(e.oy);
        int titleW = textWidth(title, 13, true) + 16;
        int perRow = std::max(1, (kPageW - 2 * kMargin) / cellW);
        int cols = std::min(perRow, e.frames);
        int rows = (e.frames + perRow - 1) / perRow;
        int blockW = std::max(cols * cellW, titleW), blockH = 20 + rows * cellH + 8;
        if (x_ + blockW > kPageW - kMargin) { x_ = kMargin; y_ += rowH_; rowH_ = 0; }
        if (y_ + blockH > kPageH - kMargin && y_ > kMargin) { save(); fresh(); }
        TextStyle head;
        head.size = 13;
        head.color = hex(0x20203A);
        text(page_, title, static_cast<float>(x_), static_cast<float>(y_), head, HA::Left, VA::Top);
        TextStyle lab;
        lab.size = 11;
        lab.bold = false;
        lab.color = hex(0x404060);
        for (int i = 0; i < e.frames; ++i) {
            int cx = x_ + (i % perRow) * cellW, cy = y_ + 20 + (i / perRow) * cellH;
            checker(page_, cx, cy, fw, fh);
            Img f = crop(sheet, (i % e.cols) * e.w, (i / e.cols) * e.h, e.w, e.h);
            if (scale != 1.0f) f = scaled(f, fw, fh);
            blit(page_, f, cx, cy);
            // The origin, as a small red cross.
            float ox = cx + e.ox * scale, oy = cy + e.oy * scale;
            fill(page_, rrect(ox - 4, oy - 0.5f, 8, 1, 0), hex(0xFF2040));
            fill(page_, rrect(ox - 0.5f, oy - 4, 1, 8, 0), hex(0xFF2040));
            text(page_, std::to_string(i), static_cast<float>(cx), static_cast<float>(cy + fh + 1), lab, HA::Left, VA::Top);
        }
        x_ += blockW + 14;
        rowH_ = std::max(rowH_, blockH);
    }
    void finish() { if (y_ > kMargin || x_ > kMargin) save(); }
    int count() const { return n_; }

private:
    void fresh() {
        page_ = Img(kPageW, kPageH);
        clear(page_, hex(0xF4F4F8));
        x_ = kMargin;
        y_ = kMargin;
        rowH_ = 0;
    }
    void save() {
        ++n_;
        char name[32];
        std::snprintf(name, sizeof name, "contact-%02d.png", n_);
        savePng(page_, (dir_ / name).string());
    }
    fs::path dir_;
    Img page_;
    int x_ = 0, y_ = 0, rowH_ = 0, n_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contactsheet --assets DIR --out DIR\n");
        return 2;
    }
    try {
        SDL_SetMainReady();
        IMG_Init(IMG_INIT_PNG);
        initFonts((assets / "fonts/DejaVuSans.ttf").string(), (assets / "fonts/DejaVuSans-Bold.ttf").string());
        fs::create_directories(out);
        for (const auto& old : fs::directory_iterator(out))
            if (old.path().extension() == ".png") fs::remove(old.path());
        Pages pages(out);
        for (const auto& e : readManifest(assets / "sprites.txt")) pages.sprite(e, load(assets / e.file));
        pages.finish();
        std::printf("contactsheet: %d pages in %s\n", pages.count(), out.string().c_str());
        shutdownFonts();
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
