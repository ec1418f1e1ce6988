/*
 * Paints vector shapes, gradients, noise and text into float pictures and saves them as PNG. A
 * Shape is a signed distance function, negative inside, with a bounding box, and a Paint gives a
 * colour for a point; fill samples both at pixel centres and blends through Img::put. Pictures
 * hold colour premultiplied by alpha, while the colours passed in are not, so put and clear
 * multiply and savePng divides again. Text goes through SDL_ttf with a font cache shared by the
 * text functions, so initFonts must run before them and shutdownFonts after the last.
 */
#include "paint.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace art {

// Takes 0xRRGGBB and ignores higher bits; alpha comes separately. 0x3A86FF gives 58/255, 134/255
// and 1.
Col hex(std::uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// t is not clamped here: values outside 0 to 1 run past the two colours, which is why the
// gradients clamp first.
Col mix(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Col darker(Col c, float by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a}; }
Col lighter(Col c, float by) { return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a}; }
Col withAlpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

Img::Img(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), Col{0, 0, 0, 0}) {}

// Blends c over the pixel, with coverage scaling its alpha. Opaque red at coverage 0.5 on an empty
// pixel stores (0.5, 0, 0, 0.5). Points outside the picture are ignored, so shapes and text may
// hang over the edge.
void Img::put(int x, int y, Col c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Col& d = px[static_cast<std::size_t>(y * w + x)];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

// Outside the picture this reads as transparent, which scaled relies on when it samples neighbours
// past the border.
Col Img::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    return px[static_cast<std::size_t>(y * w + x)];
}

Paint solid(Col c) {
    return [c](float, float) { return c; };
}

// y0 and y1 must differ, as their difference is the divisor. Rows beyond them keep the end
// colours.
Paint vgrad(float y0, float y1, Col top, Col bottom) {
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint lgrad(float x0, float y0, float x1, float y1, Col c0, Col c1) {
    // Dividing the dot product by the squared length gives the position along the line without a
    // root. From (0, 0) to (10, 0), x = 5 gives 50 / 100 = 0.5.
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        float t = ((x - x0) * dx + (y - y0) * dy) / len2;
        return mix(c0, c1, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint rgrad(float cx, float cy, float r, Col inner, Col outer) {
    return [=](float x, float y) {
        float t = std::hypot(x - cx, y - cy) / r;
        return mix(inner, outer, std::clamp(t, 0.0f, 1.0f));
    };
}

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Distance scaled by the gradient: close to exact near the edge, which is all AA needs.
    return {[=](float x, float y) {
                // k is 1 on the edge, and g is how fast k changes per pixel. With radii 10 and 5,
                // the point 12 to the right has k 1.2 and g 0.1, so the distance is 0.2 / 0.1 = 2.
                float px = (x - cx) / rx, py = (y - cy) / ry;
                float k = std::hypot(px, py);
                // At the centre the gradient has no direction and k would divide by zero, so the
                // smaller radius stands as the depth.
                if (k < 1e-6f) return -std::min(rx, ry);
                float gx = px / rx, gy = py / ry;
                float g = std::hypot(gx, gy) / k;
                return (k - 1) / std::max(g, 1e-6f);
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

// Measures to an inner box shrunk by r and then takes r off, which rounds the corners. r should
// not exceed half the shorter side, or the inner half sizes turn negative.
Shape rrect(float x, float y, float w, float h, float r) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return {[=](float px, float py) {
                float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                // The first term measures outside the inner box and is zero within it; the second
                // supplies the negative depth inside.
                return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            x, y, x + w, y + h};
}

Shape capsule(float x1, float y1, float x2, float y2, float r) {
    return {[=](float px, float py) {
                float bx = x2 - x1, by = y2 - y1, ax = px - x1, ay = py - y1;
                float l2 = bx * bx + by * by;
                // Clamping t to the segment gives the round ends. When both ends coincide t stays
                // 0 and the shape is a circle.
                float t = l2 > 0 ? std::clamp((ax * bx + ay * by) / l2, 0.0f, 1.0f) : 0;
                return std::hypot(ax - bx * t, ay - by * t) - r;
            },
            std::min(x1, x2) - r, std::min(y1, y2) - r, std::max(x1, x2) + r, std::max(y1, y2) + r};
}

// The size comes from the nearest edge and the sign from an even-odd crossing count, so the points
// may run in either direction and the last joins the first. An empty list leaves the box inverted,
// and fill then visits no pixel.
Shape poly(std::vector<Pt> v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : v) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    return {[v](float px, float py) {
                float d = 1e9f;
                bool inside = false;
                std::size_t n = v.size();
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                    float wx = px - v[i].x, wy = py - v[i].y;
                    float l2 = ex * ex + ey * ey;
                    float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.0f, 1.0f) : 0;
                    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
                    // Comparing with > on both ends counts a vertex shared by two edges once, and
                    // it skips level edges, whose height would be a zero divisor below.
                    if ((v[i].y > py) != (v[j].y > py) &&
                        px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            x0, y0, x1, y1};
}

// Moves the edge outwards by that many pixels, or inwards when negative. The distance function is
// copied into the result, so s need not outlive the call; the other combiners do the same.
Shape grow(const Shape& s, float by) {
    auto d = s.d;
    return {[d, by](float x, float y) { return d(x, y) - by; }, s.x0 - by, s.y0 - by, s.x1 + by, s.y1 + by};
}

Shape unite(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.x0, b.x0),
            std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Negating b's distance turns it inside out. The box stays a's, since cutting can't extend it.
Shape subtract(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape intersect(const Shape& a, const Shape& b) {
    auto da = a.d, db = b.d;
    return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.x0, b.x0),
            std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Scales by k about the origin, then moves. Points are mapped back into the shape's own space, and
// the distance is multiplied by k to be in pixels again; otherwise the soft edge would be k pixels
// wide.
Shape place(const Shape& s, float dx, float dy, float k) {
    auto d = s.d;
    return {[=](float x, float y) { return d((x - dx) / k, (y - dy) / k) * k; }, s.x0 * k + dx, s.y0 * k + dy,
            s.x1 * k + dx, s.y1 * k + dy};
}

void fill(Img& img, const Shape& s, const Paint& p) {
    // The box is widened by 2 pixels for the soft edge and clipped to the picture. A shape whose
    // box is too small gets cut off here.
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0)) - 2);
    int x1 = std::min(img.w - 1, static_cast<int>(std::ceil(s.x1)) + 2);
    int y1 = std::min(img.h - 1, static_cast<int>(std::ceil(s.y1)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Makes an edge one pixel wide: a centre on the outline gets 0.5, half a pixel inside
            // gets 1, half a pixel outside gets 0.
            float cov = std::clamp(0.5f - s.d(fx, fy), 0.0f, 1.0f);
            if (cov > 0) img.put(x, y, p(fx, fy), cov);
        }
}

void fill(Img& img, const Shape& s, Col c) { fill(img, s, solid(c)); }

// The line straddles the edge, half outside and half inside. The body is painted over the line
// colour, so a translucent body lets it show through, and a part thinner than lw ends up all line.
void stroked(Img& img, const Shape& s, const Paint& body, Col line, float lw) {
    fill(img, grow(s, lw / 2), line);
    fill(img, grow(s, -lw / 2), body);
}

void stroked(Img& img, const Shape& s, Col body, Col line, float lw) { stroked(img, s, solid(body), line, lw); }

void ring(Img& img, const Shape& s, float width, Col c) {
    auto d = s.d;
    // The absolute distance makes a band on both sides of the edge, leaving the interior
    // untouched.
    Shape band{[d, width](float x, float y) { return std::fabs(d(x, y)) - width / 2; }, s.x0 - width,
               s.y0 - width, s.x1 + width, s.y1 + width};
    fill(img, band, c);
}

// Overwrites rather than blends, so it must multiply by alpha itself.
void clear(Img& img, Col c) {
    for (auto& p : img.px) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void blit(Img& dst, const Img& src, int ox, int oy, float alpha) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            Col s = src.px[static_cast<std::size_t>(y * src.w + x)];
            if (s.a <= 0) continue;
            int dx = x + ox, dy = y + oy;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            Col& d = dst.px[static_cast<std::size_t>(dy * dst.w + dx)];
            float a = s.a * alpha;
            // The source is already premultiplied, so its colour is scaled by the extra alpha
            // only; using a here would darken soft edges. On an empty sheet with alpha 1 this is
            // an exact copy.
            d.r = s.r * alpha + d.r * (1 - a);
            d.g = s.g * alpha + d.g * (1 - a);
            d.b = s.b * alpha + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}

Img flipH(const Img& src) {
    Img out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            out.px[static_cast<std::size_t>(y * src.w + x)] = src.px[static_cast<std::size_t>(y * src.w + src.w - 1 - x)];
    return out;
}

// Averages blocks of pixels when neither axis grows, and interpolates between four neighbours
// otherwise. Both work on premultiplied values, so transparent pixels add no colour to the edges.
Img scaled(const Img& src, int w, int h) {
    Img out(w, h);
    float sx = static_cast<float>(src.w) / w, sy = static_cast<float>(src.h) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Col acc{0, 0, 0, 0};
            if (sx >= 1 && sy >= 1) {
                int ax = static_cast<int>(x * sx), ay = static_cast<int>(y * sy);
                // The lower bound of one pixel keeps n above zero. Going from 10 to 4 columns,
                // column 0 averages pixels 0 and 1, and column 1 averages 2 to 4.
                int bx = std::max(ax + 1, static_cast<int>((x + 1) * sx)), by = std::max(ay + 1, static_cast<int>((y + 1) * sy));
                int n = 0;
                for (int yy = ay; yy < by; ++yy)
                    for (int xx = ax; xx < bx; ++xx) {
                        Col c = src.at(xx, yy);
                        acc = {acc.r + c.r, acc.g + c.g, acc.b + c.b, acc.a + c.a};
                        ++n;
                    }
                acc = {acc.r / n, acc.g / n, acc.b / n, acc.a / n};
            } else {
                // Lines up pixel centres. Doubling a width of 2, column 0 maps to -0.25, so a
                // quarter of it comes from the transparent outside and the border softens. floor
                // is needed as a plain cast would round -0.25 to 0.
                float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
                int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                float tx = fx - ix, ty = fy - iy;
                Col a = mix(src.at(ix, iy), src.at(ix + 1, iy), tx);
                Col b = mix(src.at(ix, iy + 1), src.at(ix + 1, iy + 1), tx);
                acc = mix(a, b, ty);
            }
            out.px[static_cast<std::size_t>(y * w + x)] = acc;
        }
    return out;
}

void savePng(const Img& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot make a surface for " + path + ": " + SDL_GetError());
    auto* bytes = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Col c = img.px[static_cast<std::size_t>(y * img.w + x)];
            std::uint8_t* p = bytes + y * s->pitch + x * 4;
            float a = std::clamp(c.a, 0.0f, 1.0f);
            // Undoes the premultiplication, since PNG stores plain colour: (0.5, 0, 0, 0.5)
            // becomes 255, 0, 0, 128. Empty pixels skip the division and stay black.
            auto chan = [a](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255));
            };
            p[0] = chan(c.r);
            p[1] = chan(c.g);
            p[2] = chan(c.b);
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is checked, so a failed save doesn't leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

// Gives the same value for the same cell and seed on every run. Unsigned arithmetic makes overflow
// and negative coordinates wrap predictably, and 24 bits divided by 2^24 fit a float exactly and
// stay below 1.
float hash01(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float smoothNoise(float x, float y, int seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float tx = x - ix, ty = y - iy;
    // Eases the blend so that its slope is zero at whole coordinates, which hides the grid between
    // cells.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

namespace {

std::string gRegular, gBold;
std::map<std::pair<int, int>, TTF_Font*> gFonts;   // (size, bold) -> font

// Opens a font on first use and keeps it. The cache owns the pointer, so callers must not close
// it, and whatever they set on the font stays for the next user.
TTF_Font* font(int size, bool bold) {
    auto key = std::make_pair(size, bold ? 1 : 0);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    const std::string& file = bold ? gBold : gRegular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) throw std::runtime_error("cannot open font " + file + ": " + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    gFonts.emplace(key, f);
    return f;
}

// Uses only the surface's alpha and takes the colour from c, so one white rendering serves for
// both shadow and body. The conversion fixes the byte order, making offset 3 the alpha. The caller
// still owns s.
void drawSurface(Img& img, SDL_Surface* s, int ox, int oy, Col c) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return;
    auto* bytes = static_cast<std::uint8_t*>(conv->pixels);
    for (int y = 0; y < conv->h; ++y)
        for (int x = 0; x < conv->w; ++x) {
            std::uint8_t a = bytes[y * conv->pitch + x * 4 + 3];
            if (a) img.put(ox + x, oy + y, c, a / 255.0f);
        }
    SDL_FreeSurface(conv);
}

}  // namespace

// Only stores the paths; a missing font file shows up as an exception from the first text that
// needs it.
void initFonts(const std::string& regularTtf, const std::string& boldTtf) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    gRegular = regularTtf;
    gBold = boldTtf;
}

void shutdownFonts() {
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [k, f] : gFonts) TTF_CloseFont(f);
    gFonts.clear();
    TTF_Quit();
}

int textWidth(const std::string& utf8, int size, bool bold) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font(size, bold), utf8.c_str(), &w, &h);
    return w;
}

// Steps down one size at a time and stops at 8 even if the text is still too wide. Each size tried
// stays open in the font cache.
int fitSize(const std::string& utf8, int size, bool bold, int maxWidth) {
    while (size > 8 && textWidth(utf8, size, bold) > maxWidth) --size;
    return size;
}

// Paints shadow, outline and body in that order. The returned width and the alignment count the
// body alone, without outline or shadow.
int text(Img& img, const std::string& utf8, float x, float y, const TextStyle& st, HA h, VA v) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(st.size, st.bold);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* body = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
    if (!body) return 0;
    int w = body->w, hgt = body->h;
    float left = h == HA::Left ? x : h == HA::Center ? x - w / 2.0f : x - w;
    float top = v == VA::Top ? y : v == VA::Middle ? y - hgt / 2.0f : y - hgt;
    int ix = static_cast<int>(std::lround(left)), iy = static_cast<int>(std::lround(top));
    if (st.shadow > 0) {
        int o = static_cast<int>(std::lround(st.shadow));
        drawSurface(img, body, ix + o, iy + o, st.shadowColor);
    }
    if (st.outline > 0) {
        int o = static_cast<int>(std::lround(st.outline));
        TTF_SetFontOutline(f, o);
        SDL_Surface* rim = TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
        // The font is shared through the cache, so the outline must go back to 0 or later
        // measuring and drawing at this size would include it.
        TTF_SetFontOutline(f, 0);
        if (rim) {
            // The outlined rendering is o pixels larger on each side, so it starts o earlier to
            // stay centred behind the body.
            drawSurface(img, rim, ix - o, iy - o, st.outlineColor);
            SDL_FreeSurface(rim);
        }
    }
    drawSurface(img, body, ix, iy, st.color);
    SDL_FreeSurface(body);
    return w;
}

void textLines(Img& img, const std::vector<std::string>& lines, float x, float y, const TextStyle& st,
               float lineGap, HA h) {
    // Centres the row positions on y: three lines with a gap of 20 go to y - 20, y and y + 20. An
    // empty list draws nothing.
    float total = lineGap * static_cast<float>(lines.size() - 1);
    float top = y - total / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) text(img, lines[i], x, top + lineGap * static_cast<float>(i), st, h);
}

}  // namespace art
