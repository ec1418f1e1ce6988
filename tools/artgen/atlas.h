#pragma once
// Collects sprites into sheet pictures and the manifest line the engine reads for each.
#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace art {

struct SpriteDef {
    std::string name;
    int frames = 1;
    int w = 0, h = 0;
    int ox = 0, oy = 0;
};

class Atlas {
public:
    explicit Atlas(std::string assetDir) : dir_(std::move(assetDir)) {}
    // Draws every frame into its own transparent picture and packs them into one sheet.
    void add(const SpriteDef& def, const std::function<void(Img&, int frame)>& draw);
    void addFrames(const SpriteDef& def, const std::vector<Img>& frames);
    void writeManifest(const std::string& file) const;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::vector<std::string> lines_;
};

// The sheet's column count: roughly square, never wider or taller than 8192.
int sheetColumns(int frames, int w, int h);

}  // namespace art
