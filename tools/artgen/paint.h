#pragma once
// A tiny anti-aliased painter: shapes are signed distance functions, so edges, outlines and
// scaling come out smooth at any size. Pixels are premultiplied floats until they are saved.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};

Col hex(std::uint32_t rgb, float a = 1);
Col mix(Col a, Col b, float t);
Col darker(Col c, float by);    // towards black
Col lighter(Col c, float by);   // towards white
Col withAlpha(Col c, float a);

struct Img {
    int w = 0, h = 0;
    std::vector<Col> px;   // premultiplied
    Img() = default;
    Img(int width, int height);
    // Source-over of a straight colour at a coverage.
    void put(int x, int y, Col c, float coverage);
    Col at(int x, int y) const;   // premultiplied
};

using Paint = std::function<Col(float x, float y)>;
Paint solid(Col c);
Paint vgrad(float y0, float y1, Col top, Col bottom);
Paint lgrad(float x0, float y0, float x1, float y1, Col c0, Col c1);
Paint rgrad(float cx, float cy, float r, Col inner, Col outer);

struct Shape {
    std::function<float(float, float)> d;   // negative inside, in pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // bounds
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape rrect(float x, float y, float w, float h, float r);
Shape capsule(float x1, float y1, float x2, float y2, float r);
struct Pt { float x, y; };
Shape poly(std::vector<Pt> pts);
Shape grow(const Shape& s, float by);
Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
// Moves and scales a shape: p' = p * k + (dx, dy).
Shape place(const Shape& s, float dx, float dy, float k = 1);

void fill(Img& img, const Shape& s, const Paint& p);
void fill(Img& img, const Shape& s, Col c);
// The friendly cartoon look: a dark rim of width lw around the body.
void stroked(Img& img, const Shape& s, const Paint& body, Col line, float lw);
void stroked(Img& img, const Shape& s, Col body, Col line, float lw);
// A band of the given width centred on the shape's edge.
void ring(Img& img, const Shape& s, float width, Col c);

// Whole-picture helpers.
void clear(Img& img, Col c);
void blit(Img& dst, const Img& src, int x, int y, float alpha = 1);
Img flipH(const Img& src);
Img scaled(const Img& src, int w, int h);   // box filtered down, bilinear up
void savePng(const Img& img, const std::string& path);   // throws on failure

// Deterministic noise, so every build draws the same pixels.
float hash01(int x, int y, int seed);
float smoothNoise(float x, float y, int seed);

// Text through SDL_ttf with the game's own font files.
enum class HA { Left, Center, Right };
enum class VA { Top, Middle, Bottom };
struct TextStyle {
    int size = 24;
    bool bold = true;
    Col color{1, 1, 1, 1};
    float outline = 0;     // pixels of rim, 0 for none
    Col outlineColor{0, 0, 0, 1};
    float shadow = 0;      // drop shadow offset, 0 for none
    Col shadowColor{0, 0, 0, 0.35f};
};
void initFonts(const std::string& regularTtf, const std::string& boldTtf);
void shutdownFonts();
int textWidth(const std::string& utf8, int size, bool bold);
// Draws one line; '#' is never special here. Returns the width drawn.
int text(Img& img, const std::string& utf8, float x, float y, const TextStyle& st, HA h = HA::Center,
         VA v = VA::Middle);
// Shrinks the size until the line fits maxWidth.
int fitSize(const std::string& utf8, int size, bool bold, int maxWidth);
// Several lines, centred on (x, y) as a block.
void textLines(Img& img, const std::vector<std::string>& lines, float x, float y, const TextStyle& st,
               float lineGap, HA h = HA::Center);

}  // namespace art
