#include "atlas.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace art {

int sheetColumns(int frames, int w, int h) {
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frames) * h / w)));
    cols = std::max(1, std::min(cols, frames));
    while (cols < frames && (frames + cols - 1) / cols * h > 8192) ++cols;
    if (cols * w > 8192 || (frames + cols - 1) / cols * h > 8192)
        throw std::runtime_error("sprite sheet would pass 8192 pixels");
    return cols;
}

void Atlas::add(const SpriteDef& def, const std::function<void(Img&, int)>& draw) {
    std::vector<Img> frames;
    frames.reserve(static_cast<std::size_t>(def.frames));
    for (int i = 0; i < def.frames; ++i) {
        Img f(def.w, def.h);
        draw(f, i);
        frames.push_back(std::move(f));
    }
    addFrames(def, frames);
}

void Atlas::addFrames(const SpriteDef& def, const std::vector<Img>& frames) {
    if (static_cast<int>(frames.size()) != def.frames) throw std::runtime_error(def.name + ": frame count");
    int cols = sheetColumns(def.frames, def.w, def.h);
    int rows = (def.frames + cols - 1) / cols;
    Img sheet(cols * def.w, rows * def.h);
    for (int i = 0; i < def.frames; ++i) blit(sheet, frames[static_cast<std::size_t>(i)], (i % cols) * def.w, (i / cols) * def.h);
    std::string file = "sprites/" + def.name + ".png";
    savePng(sheet, dir_ + "/" + file);
    lines_.push_back(def.name + " " + std::to_string(def.frames) + " " + std::to_string(def.w) + " " +
                     std::to_string(def.h) + " " + std::to_string(def.ox) + " " + std::to_string(def.oy) + " " +
                     std::to_string(cols) + " " + file);
}

void Atlas::writeManifest(const std::string& file) const {
    std::ofstream out(file);
    out << "# NAME FRAMES WIDTH HEIGHT XORIGIN YORIGIN COLUMNS FILE (made by artgen; do not edit)\n";
    for (const auto& l : lines_) out << l << "\n";
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace art
