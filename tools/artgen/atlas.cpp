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

void Atlas::add(const SpriteSpec& spec, const std::function<void(Img&, int)>& draw) {
    std::vector<Img> frames;
    frames.reserve(static_cast<std::size_t>(spec.frames));
    for (int i = 0; i < spec.frames; ++i) {
        Img f(spec.w, spec.h);
        draw(f, i);
        frames.push_back(std::move(f));
    }
    addFrames(spec, frames);
}

void Atlas::addFrames(const SpriteSpec& spec, const std::vector<Img>& frames) {
    if (static_cast<int>(frames.size()) != spec.frames) throw std::runtime_error(spec.name + ": frame count");
    int cols = sheetColumns(spec.frames, spec.w, spec.h);
    int rows = (spec.frames + cols - 1) / cols;
    Img sheet(cols * spec.w, rows * spec.h);
    for (int i = 0; i < spec.frames; ++i) blit(sheet, frames[static_cast<std::size_t>(i)], (i % cols) * spec.w, (i / cols) * spec.h);
    std::string file = "sprites/" + spec.name + ".png";
    savePng(sheet, dir_ + "/" + file);
    lines_.push_back(spec.name + " " + std::to_string(spec.frames) + " " + std::to_string(spec.w) + " " +
                     std::to_string(spec.h) + " " + std::to_string(spec.ox) + " " + std::to_string(spec.oy) + " " +
                     std::to_string(cols) + " " + file);
}

void Atlas::writeManifest(const std::string& file) const {
    std::ofstream out(file);
    out << "# NAME FRAMES WIDTH HEIGHT XORIGIN YORIGIN COLUMNS FILE (made by artgen; do not edit)\n";
    for (const auto& l : lines_) out << l << "\n";
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace art
