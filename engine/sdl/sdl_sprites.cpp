// Sprite sheets of the canvas: loaded on first draw a row of cells at a time, each frame
// trimmed to its inked box, repeats kept once; where a sprite lands and how it is painted.
#include "engine/sdl/sdl_canvas.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <unordered_map>

namespace eng::sdl {

namespace {

// Any frame number lands in 0..frames-1. C++ keeps the sign of the dividend, so of 8 frames -1
// gives -1 and is lifted to 7, while 9 gives 1.
int wrapFrame(int frame, int frames) {
    if (frames <= 0) return 0;
    int f = frame % frames;
    return f < 0 ? f + frames : f;
}

// Alpha is the fourth byte in memory, not the top bits of the number, which matches the R, G, B, A
// byte order libpng writes on either endianness.
inline Uint8 alphaOf(const Uint32& px) { return reinterpret_cast<const Uint8*>(&px)[3]; }

// The rows of a sheet, read a band at a time: decoded whole, the logo sheet
// alone would take 26 MB for a moment.
class SheetRows {
public:
    ~SheetRows() {
        if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_) std::fclose(file_);
        if (whole_) SDL_FreeSurface(whole_);
    }
    bool open(const std::string& path, std::string& err) {
        // openPng returns false from any step without closing what it opened. That is released
        // here, and the members set back to null so that the destructor does not release it twice.
        if (openPng(path)) return true;
        if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
        png_ = nullptr;
        info_ = nullptr;
        if (file_) std::fclose(file_);
        file_ = nullptr;
        // Anything libpng will not stream (another format, interlacing) is read whole.
        SDL_Surface* img = IMG_Load(path.c_str());
        if (!img) {
            err = IMG_GetError();
            return false;
        }
        // Asked of the image as it was loaded: after the conversion the surface has the sheet's
        // format and no longer tells whether the file had transparency.
        alpha_ = img->format->Amask != 0 || SDL_HasColorKey(img);
        whole_ = SDL_ConvertSurfaceFormat(img, kSheetFormat, 0);
        SDL_FreeSurface(img);
        if (!whole_) {
            err = SDL_GetError();
            return false;
        }
        w_ = whole_->w;
        h_ = whole_->h;
        return true;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool alpha() const { return alpha_; }
    // The next n rows (fewer at the bottom) into band, one row of width() pixels after another.
    int read(int n, std::vector<Uint32>& band) {
        // With 20 rows left and n = 48, 20 are read. Past the last row the result is 0, and -1
        // means that libpng gave up on the data.
        n = std::min(n, h_ - next_);
        if (n <= 0) return 0;
        band.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(n));
        if (whole_) {
            for (int y = 0; y < n; ++y)
                std::copy_n(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole_->pixels) +
                                                            (next_ + y) * whole_->pitch),
                            w_, band.data() + static_cast<std::size_t>(y) * w_);
        } else {
            // libpng reports an error by jumping to the last setjmp. The one in openPng belongs to
            // a call that has returned, so a new landing place is needed before any row is read.
            if (setjmp(png_jmpbuf(png_))) return -1;
            for (int y = 0; y < n; ++y)
                png_read_row(png_, reinterpret_cast<png_bytep>(band.data() + static_cast<std::size_t>(y) * w_),
                             nullptr);
        }
        next_ += n;
        return n;
    }

private:
    // Sets up libpng so that each row comes out as four bytes a pixel, the layout that read and
    // alphaOf count on. False sends open to the SDL_image path.
    bool openPng(const std::string& path) {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) return false;
        png_byte sig[8];
        if (std::fread(sig, 1, 8, file_) != 8 || png_sig_cmp(sig, 0, 8) != 0) return false;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
        if (!png_) return false;
        info_ = png_create_info_struct(png_);
        if (!info_ || setjmp(png_jmpbuf(png_))) return false;
        png_init_io(png_, file_);
        // The signature check already took these 8 bytes from the file; libpng must be told, or it
        // would look for them again.
        png_set_sig_bytes(png_, 8);
        png_read_info(png_, info_);
        if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) return false;
        const int type = png_get_color_type(png_, info_);
        // Must be asked before the transformations below. Transparency may sit in a tRNS chunk
        // instead of an alpha channel, as it does for palette images.
        alpha_ = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
        // Palettes, low bit depths and tRNS are expanded, 16-bit samples cut to 8, grey turned to
        // RGB, and a filler byte of 255 takes the place of a missing alpha: every colour type ends
        // as 4 bytes a pixel.
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        if (!alpha_) png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        // Only after this call does png_get_rowbytes count the transformed row. The test at the
        // end relies on it, since read hands libpng room for exactly width * 4 bytes a row.
        png_read_update_info(png_, info_);
        w_ = static_cast<int>(png_get_image_width(png_, info_));
        h_ = static_cast<int>(png_get_image_height(png_, info_));
        return png_get_rowbytes(png_, info_) == static_cast<std::size_t>(w_) * 4 && w_ > 0 && h_ > 0;
    }

    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    // Set only when the file was decoded at once; read then copies rows from here and does not
    // touch libpng.
    SDL_Surface* whole_ = nullptr;
    // next_ counts the rows handed out so far, so the sheet can only be read once, from top to
    // bottom.
    int w_ = 0, h_ = 0, next_ = 0;
    bool alpha_ = false;
};

// Two independent 64-bit hashes of a block of pixels: equal blocks are found without keeping
// their pixels in memory, and a false match is out of reach.
struct Digest {
    std::uint64_t a = 0, b = 0;
    bool operator==(const Digest&) const = default;
};
struct DigestHash {
    std::size_t operator()(const Digest& d) const { return static_cast<std::size_t>(d.a ^ (d.b >> 1)); }
};

// The pitch counts pixels here, not bytes as SDL's does: loadSheet passes W to this and W * 4 to
// SDL_UpdateTexture. The size is mixed into both seeds, so a 2 x 8 block and a 4 x 4 one with the
// same run of pixels differ.
Digest digest(const Uint32* px, int pitch, int w, int h) {
    std::uint64_t a = 0xcbf29ce484222325ull ^ static_cast<std::uint64_t>(w) << 32 ^ static_cast<std::uint64_t>(h);
    std::uint64_t b = 0x9e3779b97f4a7c15ull + static_cast<std::uint64_t>(w) * 31 + static_cast<std::uint64_t>(h);
    for (int y = 0; y < h; ++y) {
        const Uint32* row = px + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            a = (a ^ row[x]) * 0x100000001b3ull;
            b = (b + row[x]) * 0xff51afd7ed558ccdull;
            b ^= b >> 29;
        }
    }
    return {a, b};
}

constexpr int kTile = 16;                  // tiles of tiled frames, on the cell's grid
constexpr int kMostSearchedForSolid = 128 * 128;
constexpr int kPageColumns = 64;           // atlas pages of 1024 x 64 pixels
constexpr int kPageSlots = kPageColumns * 4;

} // namespace

// Goes through the frames in order, holding one row of cells in memory. A frame's pieces lie side
// by side in sheet.pieces, count of them from first, each naming a texture, a place in it and an
// offset from the frame's inked box. On failure the sheet comes back marked, so that sheet() can
// remember it.
SdlCanvas::Sheet SdlCanvas::loadSheet(const std::string& path, const SpriteInfo& info) {
    Sheet sheet;
    SheetRows rows;
    std::string err;
    if (!rows.open(path, err)) {
        sheet.failed = true;
        warn_("cannot load the sprite sheet " + path + ": " + err);
        return sheet;
    }
    const bool alpha = rows.alpha();
    // Where the canvas copies sprites itself it reads their textures, which only streaming
    // ones allow; in the software renderer they cost nothing more.
    sheet.readable = ownBlend_;
    const int access = ownBlend_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    // Large animated sheets are tiled: their frames mostly repeat each other part by part.
    const bool tiled = tileSheets_ && alpha && info.frames >= 4 && info.width * info.height >= 128 * 128;
    sheet.frames.resize(static_cast<std::size_t>(info.frames));
    std::unordered_map<Digest, int, DigestHash> wholeOf;   // a whole frame's pixels -> its frame
    std::unordered_map<Digest, int, DigestHash> tileOf;    // a tile's pixels -> its piece
    int slots = 0;
    std::vector<int> pages;   // the sheet's textures that hold tiles
    std::vector<Uint32> band;
    const int W = rows.width();
    for (int k = 0; k < info.frames; ++k) {
        Frame& fr = sheet.frames[static_cast<std::size_t>(k)];
        // A frame stands for itself until an earlier one with the same pixels is found; whole()
        // uses this number so that repeats share one assembled texture.
        fr.same = k;
        fr.first = static_cast<int>(sheet.pieces.size());
        // Left edge of the cell within the band: frame 10 of a sheet with 4 columns of 32 pixels
        // starts at 2 * 32 = 64.
        const int cx = (k % info.columns) * info.width;
        if (k % info.columns == 0) {
            // The next row of cells; rows between them (none in a well-formed sheet) are skipped.
            if (rows.read(info.height, band) < 0) {
                warn_("cannot read the sprite sheet " + path);
                break;
            }
        }
        // The last band may hold fewer rows than a cell is high, so the rows are counted from what
        // was read.
        const int bandRows = static_cast<int>(band.size()) / std::max(W, 1);
        // These corners are relative to the cell and inclusive, which is why the sizes further
        // down add 1.
        int x0 = 0, y0 = 0, x1 = std::min(info.width, W - cx) - 1, y1 = std::min(info.height, bandRows) - 1;
        if (x1 < 0 || y1 < 0) continue;   // the sheet is smaller than its layout says
        auto px = [&](int x, int y) -> const Uint32& { return band[static_cast<std::size_t>(y) * W + cx + x]; };
        if (alpha) {
            // Clear borders cost memory and blending on every draw; keep the inked box only.
            int bx0 = x1 + 1, by0 = y1 + 1, bx1 = -1, by1 = -1;
            // Rows are visited from the top, so the last inked one simply overwrites by1. When no
            // pixel has ink, bx1 keeps its -1 and the frame is left without pieces.
            for (int y = 0; y <= y1; ++y)
                for (int x = 0; x <= x1; ++x)
                    if (alphaOf(px(x, y))) {
                        bx0 = std::min(bx0, x);
                        bx1 = std::max(bx1, x);
                        by0 = std::min(by0, y);
                        by1 = y;
                    }
            if (bx1 < 0) continue;   // nothing to draw in this frame
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
            fr.opaque = true;
            for (int y = y0; y <= y1 && fr.opaque; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (alphaOf(px(x, y)) != 0xff) {
                        fr.opaque = false;
                        break;
                    }
        } else {
            fr.opaque = true;
        }
        // The trimmed box's place in its cell. place() adds it back, so trimming does not move the
        // picture on the screen.
        fr.x = x0;
        fr.y = y0;
        fr.w = x1 - x0 + 1;
        fr.h = y1 - y0 + 1;
        // What hides the things under it: worked out for frames of tile size and so, in a few
        // boxes; a larger one is cheaper to paint over than to search.
        if (fr.opaque) fr.solid[0] = {0, 0, fr.w, fr.h};
        else if (fr.w * fr.h <= kMostSearchedForSolid)
            fr.solid = filledBoxes(fr.w, fr.h, [&](int x, int y) { return alphaOf(px(x0 + x, y0 + y)) == 0xff; });
        const Uint32* box = band.data() + static_cast<std::size_t>(y0) * W + cx + x0;
        // An opaque frame is kept in one piece even in a tiled sheet: it has no clear tiles to
        // leave out, and whole() can hand out its texture as it is.
        if (!tiled || fr.opaque) {
            const Digest d = digest(box, W, fr.w, fr.h);
            if (auto it = wholeOf.find(d); it != wholeOf.end()) {
                const Frame& o = sheet.frames[static_cast<std::size_t>(it->second)];
                if (o.w == fr.w && o.h == fr.h) {
                    // The piece is copied rather than pointed to, because fr.first already names
                    // the end of the list. The new entry shares the earlier frame's texture, so no
                    // pixels are stored again.
                    sheet.pieces.push_back(sheet.pieces[static_cast<std::size_t>(o.first)]);
                    fr.count = 1;
                    fr.same = it->second;
                    continue;
                }
            }
            SDL_Texture* t = SDL_CreateTexture(r_, alpha ? kSheetFormat : static_cast<Uint32>(SDL_PIXELFORMAT_XBGR8888),
                                               access, fr.w, fr.h);
            // The frame then has no pieces and is not drawn. Its digest is not recorded either, so
            // a later repeat tries to make the texture afresh.
            if (!t) continue;
            SDL_UpdateTexture(t, nullptr, box, W * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            sheet.textures.push_back(t);
            sheet.pieces.push_back({static_cast<int>(sheet.textures.size()) - 1, {0, 0, fr.w, fr.h}, 0, 0});
            fr.count = 1;
            wholeOf.emplace(d, k);
            continue;
        }
        // Tiles on the cell's grid, cut to the inked box; clear ones are left out.
        for (int ty = y0 / kTile * kTile; ty <= y1; ty += kTile)
            for (int tx = x0 / kTile * kTile; tx <= x1; tx += kTile) {
                // With ink from x0 = 21 the first tile starts at 16 but is cut to 21..31, 11
                // pixels wide at offset 0; the next starts at 32 with offset 11.
                const int ax = std::max(tx, x0), ay = std::max(ty, y0);
                const int tw = std::min(tx + kTile - 1, x1) - ax + 1, th = std::min(ty + kTile - 1, y1) - ay + 1;
                const Uint32* tp = band.data() + static_cast<std::size_t>(ay) * W + cx + ax;
                bool inked = false;
                for (int y = 0; y < th && !inked; ++y)
                    for (int x = 0; x < tw; ++x)
                        if (alphaOf(tp[static_cast<std::ptrdiff_t>(y) * W + x])) {
                            inked = true;
                            break;
                        }
                if (!inked) continue;
                const Digest d = digest(tp, W, tw, th);
                Piece p;
                if (auto it = tileOf.find(d); it != tileOf.end()) {
                    // Texture and source are taken from the tile's first use; the offset copied
                    // along with them is that use's own and is replaced below.
                    p = sheet.pieces[static_cast<std::size_t>(it->second)];
                } else {
                    // A page holds 256 tiles. Number 300 goes to page 1, slot 44, at (704, 0);
                    // number 130 to page 0 at (32, 32).
                    const int page = slots / kPageSlots, slot = slots % kPageSlots;
                    if (page >= static_cast<int>(pages.size())) {
                        SDL_Texture* t = SDL_CreateTexture(r_, kSheetFormat, access,
                                                           kPageColumns * kTile, kPageSlots / kPageColumns * kTile);
                        // Without a page the tile is left out of the frame. slots has not moved,
                        // so the next new tile asks for the page again.
                        if (!t) continue;
                        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                        sheet.textures.push_back(t);
                        // Textures of whole frames may lie between the pages, so a page's number
                        // has to be turned into its index in sheet.textures.
                        pages.push_back(static_cast<int>(sheet.textures.size()) - 1);
                    }
                    p.tex = pages[static_cast<std::size_t>(page)];
                    p.src = {slot % kPageColumns * kTile, slot / kPageColumns * kTile, tw, th};
                    // A tile cut at the edge of the ink still takes a full slot; src records the
                    // smaller size, so the unused rest is not drawn.
                    SDL_UpdateTexture(sheet.textures[static_cast<std::size_t>(p.tex)], &p.src, tp, W * 4);
                    ++slots;
                    // This is the index the piece gets when it is pushed at the end of the round,
                    // so nothing may be added to pieces in between.
                    tileOf.emplace(d, static_cast<int>(sheet.pieces.size()));
                }
                p.dx = ax - x0;
                p.dy = ay - y0;
                sheet.pieces.push_back(p);
            }
        fr.count = static_cast<int>(sheet.pieces.size()) - fr.first;
        // A frame made of the same tiles in the same places as an earlier one is that frame.
        for (int j = 0; j < k; ++j) {
            const Frame& o = sheet.frames[static_cast<std::size_t>(j)];
            // Only frames that stand for themselves are compared, so same leads to the first of
            // its kind in one step, never through a chain.
            if (o.same != j || o.w != fr.w || o.h != fr.h || o.count != fr.count || o.count == 0) continue;
            bool equal = true;
            for (int i = 0; i < fr.count && equal; ++i) {
                const Piece& a = sheet.pieces[static_cast<std::size_t>(o.first + i)];
                const Piece& b = sheet.pieces[static_cast<std::size_t>(fr.first + i)];
                equal = a.tex == b.tex && a.src.x == b.src.x && a.src.y == b.src.y && a.dx == b.dx && a.dy == b.dy &&
                        a.src.w == b.src.w && a.src.h == b.src.h;
            }
            if (equal) {
                // Dropping the tail is possible because this frame's pieces are the last ones. No
                // entry of tileOf is left pointing there: a tile new in this frame would have a
                // slot of its own, and the frames would not have been equal.
                sheet.pieces.resize(static_cast<std::size_t>(fr.first));
                fr.first = o.first;
                fr.same = j;
                break;
            }
        }
    }
    return sheet;
}

// Gives the sheet of a sprite, loading it on the first request; nullptr for an unknown sprite or a
// sheet that failed. sheetOf_ points into sheets_, so the entries there must keep their addresses
// while sprites are drawn.
const SdlCanvas::Sheet* SdlCanvas::sheet(SpriteId s) {
    if (!sprites_.valid(s)) return nullptr;
    auto i = static_cast<std::size_t>(s);
    if (sheetOf_.size() <= i) {
        sheetOf_.resize(sprites_.size(), nullptr);
        sheetTried_.resize(sprites_.size(), 0);
    }
    if (sheetTried_[i]) return sheetOf_[i];
    // Marked before loading, whatever comes of it: a missing file is tried and warned about once,
    // not on every draw.
    sheetTried_[i] = 1;
    const SpriteInfo& info = sprites_.info(s);
    const std::string path = pathOf(info.file);
    // The layout is part of the key because frames are cut by it: sprites with the same file and
    // layout share a sheet, while the same file cut another way is loaded apart.
    const std::string key = path + '\n' + std::to_string(info.width) + 'x' + std::to_string(info.height) + '/' +
                            std::to_string(info.columns) + '/' + std::to_string(info.frames);
    auto it = sheets_.find(key);
    if (it == sheets_.end()) it = sheets_.emplace(key, loadSheet(path, info)).first;
    sheetOf_[i] = it->second.failed ? nullptr : &it->second;
    return sheetOf_[i];
}

// Failed sheets stay in sheets_ so that they are not loaded again, and have to be left out of the
// count.
std::size_t SdlCanvas::sheetsLoaded() const {
    return static_cast<std::size_t>(
        std::count_if(sheets_.begin(), sheets_.end(), [](const auto& kv) { return !kv.second.failed; }));
}

// Gives the frame as one texture and the part of it to copy, for drawing that cannot go tile by
// tile, such as scaling. A frame already in one piece comes straight from the sheet; a tiled one
// is assembled and kept. The caller does not own the texture, and a later call may destroy an
// assembled one to make room.
std::pair<SDL_Texture*, SDL_Rect> SdlCanvas::whole(const Sheet& sh, const Frame& fr) {
    if (fr.count == 0) return {nullptr, {}};
    const Piece& p0 = sh.pieces[static_cast<std::size_t>(fr.first)];
    if (fr.count == 1 && p0.dx == 0 && p0.dy == 0 && p0.src.w == fr.w && p0.src.h == fr.h)
        return {sh.textures[static_cast<std::size_t>(p0.tex)], p0.src};
    // The key is an address inside sh.frames, so that list must not be resized or moved while
    // assembled frames are kept.
    const Frame* id = &sh.frames[static_cast<std::size_t>(fr.same)];
    const SDL_Rect all{0, 0, fr.w, fr.h};
    if (auto it = assembled_.find(id); it != assembled_.end()) {
        // Moves the entry to the front as the most recently used. Splicing leaves iterators valid,
        // so the one stored in assembled_ still fits.
        assembledLru_.splice(assembledLru_.begin(), assembledLru_, it->second);
        return {it->second->second, all};
    }
    const std::size_t bytes = static_cast<std::size_t>(fr.w) * static_cast<std::size_t>(fr.h) * 4;
    SDL_Texture* tex = SDL_CreateTexture(r_, kSheetFormat, SDL_TEXTUREACCESS_TARGET, fr.w, fr.h);
    if (!tex) return {nullptr, {}};
    // paintSprite calls this in the middle of painting, with a target and a clip set; the switch
    // to the new texture must not leak into the drawing that follows.
    const Drawing was = drawingNow();
    SDL_SetRenderTarget(r_, tex);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    // Clear tiles were left out on loading, so what no piece covers has to start transparent.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // Copied as they are, so the frame's pixels come out exactly as in the sheet.
    for (int i = 0; i < fr.count; ++i) {
        const Piece& p = sh.pieces[static_cast<std::size_t>(fr.first + i)];
        SDL_Texture* t = sh.textures[static_cast<std::size_t>(p.tex)];
        // The sheet's textures are shared and keep the tint, alpha and blending of their last
        // draw. Left as they were, these would be baked into the kept frame.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_Rect at{p.dx, p.dy, p.src.w, p.src.h};
        SDL_RenderCopy(r_, t, &p.src, &at);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    drawAgain(was);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The least recently used go first, until the new frame fits. The new one is not yet in the
    // list, so it cannot be dropped here; one larger than the whole budget empties the list and is
    // still kept.
    while (!assembledLru_.empty() && assembledBytes_ + bytes > kAssembledBytes) {
        auto& [f, t] = assembledLru_.back();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        assembledBytes_ -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        SDL_DestroyTexture(t);
        // Must come before pop_back: f refers into the list entry that pop_back destroys.
        assembled_.erase(f);
        assembledLru_.pop_back();
    }
    assembledLru_.emplace_front(id, tex);
    assembled_.emplace(id, assembledLru_.begin());
    assembledBytes_ += bytes;
    return {tex, all};
}

// Destroys only the assembled copies and their bookkeeping. The pieces in the sheets remain, and
// whole() puts a frame together again when asked.
void SdlCanvas::dropAssembled() {
    for (auto& [f, t] : assembledLru_) SDL_DestroyTexture(t);
    assembledLru_.clear();
    assembled_.clear();
    assembledBytes_ = 0;
}

// Works out where a sprite lands, for both spriteBounds and paintSprite, so that the box that is
// repainted and the pixels painted cannot drift apart. Without a sheet in the result there is
// nothing to draw: unknown sprite, no alpha, zero scale or an empty frame.
SdlCanvas::Placed SdlCanvas::place(SpriteId s, int frame, double x, double y, double xscale, double yscale,
                                   double angle, double alpha) {
    Placed p;
    const Sheet* sh = sheet(s);
    if (!sh || alpha <= 0 || xscale == 0 || yscale == 0) return p;
    const SpriteInfo& info = sprites_.info(s);
    const Frame& fr = sh->frames[static_cast<std::size_t>(wrapFrame(frame, info.frames))];
    if (fr.count == 0) return p;
    double ax = std::abs(xscale), ay = std::abs(yscale);
    // The origin stays on (x, y) whatever the mirroring: a mirrored sprite flips around it.
    double ox = (xscale < 0 ? info.width - info.xorigin : info.xorigin) * ax;
    double oy = (yscale < 0 ? info.height - info.yorigin : info.yorigin) * ay;
    // Where the kept part of the cell lies once mirrored.
    double ux = (xscale < 0 ? info.width - fr.x - fr.w : fr.x) * ax;
    double uy = (yscale < 0 ? info.height - fr.y - fr.h : fr.y) * ay;
    p.sheet = sh;
    p.frame = &fr;
    // A cell 64 wide with origin 10 and ink at 4..23, drawn at x = 100 with xscale -2: ox = 54 * 2
    // = 108, ux = 40 * 2 = 80, so the box starts at 72 and is 40 wide.
    p.dst = {static_cast<float>(x - ox + ux), static_cast<float>(y - oy + uy), static_cast<float>(fr.w * ax),
             static_cast<float>(fr.h * ay)};
    // The turning point measured from the corner of dst, as SDL wants it; in the example above 108
    // - 80 = 28, which is x = 100 again.
    p.centre = {static_cast<float>(ox - ux), static_cast<float>(oy - uy)};
    p.flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    // The scales compared are absolute, so a sprite that is only mirrored counts as plain too;
    // callers look at flip as well.
    p.plain = angle == 0 && ax == 1 && ay == 1;
    if (p.plain) {
        p.dst.x = std::round(p.dst.x);
        p.dst.y = std::round(p.dst.y);
    }
    return p;
}

// The box must hold every pixel paintSprite may touch, since a changed frame is repainted only
// there. The branches follow those of paintSprite, and a change to one needs the other. The second
// value tells whether a clip may cut the drawing; when false, changedRegions grows its regions to
// hold the whole box.
SdlCanvas::Reach SdlCanvas::spriteBounds(SpriteId s, int frame, double x, double y, double xscale, double yscale,
                                         double angle, double alpha) {
    const Placed p = place(s, frame, x, y, xscale, yscale, angle, alpha);
    if (!p.sheet) return {};
    if (p.plain && p.flip == 0) {
        const int left = static_cast<int>(p.dst.x), top = static_cast<int>(p.dst.y);
        Reach r{Box{left, top, left + p.frame->w, top + p.frame->h}.inView(), true};
        // Only at full alpha does the sprite hide what lies under it. At 254 the solid boxes would
        // still let the background through, so no cover is claimed.
        if (alphaByte(alpha) == 255)
            for (std::size_t k = 0; k < r.cover.size(); ++k) r.cover[k] = p.frame->solid[k].moved(left, top).inView();
        return r;
    }
    if (angle != 0 && keepTurns_) {
        // A kept turn is copied as it is, in whole pixels (a pixel around it in case the turn
        // kept was made for a placement a hair away).
        const SDL_Rect b = turnBox(p.dst, p.centre, -angle);
        // The turn's size in bytes, 100 x 50 making 20000. Past a quarter of the budget the sprite
        // is not taken as kept and gets the wider box at the end, which may not be cut.
        if (static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h) * 4 <= kTurnCacheBytes / 4) {
            const int left = static_cast<int>(std::round(x + b.x)), top = static_cast<int>(std::round(y + b.y));
            return {Box{left - 1, top - 1, left + b.w + 1, top + b.h + 1}.inView(), true};
        }
    }
    if (angle == 0) {
        // Drawn from a kept copy: whole pixels, and only where the copy has ink.
        if (const Turned* k = keptFor(*p.sheet, *p.frame, p.dst, p.flip)) {
            const SDL_Point at = keptCorner(p.dst);
            Reach r{Box{at.x, at.y, at.x + static_cast<int>(k->w), at.y + static_cast<int>(k->h)}.inView(), true};
            for (std::size_t i = 0; i < k->ink.count; ++i) {
                const Box& b = k->ink.bands[i];
                const Box band = b.empty() ? Box{} : Box{b.x0 + at.x, b.y0 + at.y, b.x1 + at.x, b.y1 + at.y}.inView();
                // Bands outside the view are dropped, except that the first is stored even when
                // empty: a count of 0 would make reached() fall back to the whole box.
                if (!band.empty() || r.ink.count == 0) r.ink.bands[r.ink.count++] = band;
            }
            return r;
        }
        // Scaled or mirrored: rounding and smoothing may reach a pixel past the box.
        return {Box{static_cast<int>(std::floor(p.dst.x)) - 2, static_cast<int>(std::floor(p.dst.y)) - 2,
                    static_cast<int>(std::ceil(p.dst.x + p.dst.w)) + 2,
                    static_cast<int>(std::ceil(p.dst.y + p.dst.h)) + 2}
                    .inView(),
                false};
    }
    // Tilted about (x, y), either way round: the box about both turns of the corners.
    Box b;
    for (double turn : {angle, -angle}) {
        const SDL_Rect t = turnBox(p.dst, p.centre, turn);
        // x and y may have fractions, so the near side is rounded down and the far side up before
        // the margin is added.
        b = b.joined(Box{static_cast<int>(std::floor(x)) + t.x - 3, static_cast<int>(std::floor(y)) + t.y - 3,
                         static_cast<int>(std::ceil(x)) + t.x + t.w + 3, static_cast<int>(std::ceil(y)) + t.y + t.h + 3});
    }
    return {b.inView(), false};
}

// The box around dst turned about centre, relative to that point, with angles running clockwise as
// in SDL. A 10 x 10 box about its middle at 45 degrees has corners 7.07 away, which gives (-9, -9)
// and a size of 18 x 18, a pixel of margin included.
SDL_Rect SdlCanvas::turnBox(const SDL_FRect& dst, const SDL_FPoint& centre, double sdlAngle) {
    const double rad = sdlAngle * 3.14159265358979323846 / 180, c = std::cos(rad), sn = std::sin(rad);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        double rx = px * dst.w - centre.x, ry = py * dst.h - centre.y;
        double tx = rx * c - ry * sn, ty = rx * sn + ry * c;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    const int bx = static_cast<int>(std::floor(minX)) - 1, by = static_cast<int>(std::floor(minY)) - 1;
    return {bx, by, static_cast<int>(std::ceil(maxX)) + 1 - bx, static_cast<int>(std::ceil(maxY)) + 1 - by};
}

// Tries the cheapest way first: pieces copied one to one, then a kept turn, then a kept scaled or
// mirrored copy, and last the renderer scaling or turning the frame itself. Tint, alpha, blending
// and scale mode are set for the draw at hand, because sprites share textures and these settings
// stick.
void SdlCanvas::paintSprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                            Color blend, double alpha) {
    const Placed pl = place(s, frame, x, y, xscale, yscale, angle, alpha);
    if (!pl.sheet) return;
    const Sheet* sh = pl.sheet;
    const Frame& fr = *pl.frame;
    const double ax = std::abs(xscale), ay = std::abs(yscale);
    const SDL_FRect dst = pl.dst;
    const int flip = pl.flip;
    const bool plain = pl.plain;
    const Uint8 a = alphaByte(alpha);
    if (plain && flip == 0) {
        // Piece by piece: each pixel lands and blends exactly as the whole frame's would.
        for (int i = 0; i < fr.count; ++i) {
            const Piece& p = sh->pieces[static_cast<std::size_t>(fr.first + i)];
            SDL_Texture* t = sh->textures[static_cast<std::size_t>(p.tex)];
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
            SDL_SetTextureAlphaMod(t, a);
            // Opaque pixels at full alpha replace what is under them, so a plain copy gives the
            // same result as blending.
            SDL_SetTextureBlendMode(t, fr.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_FRect at{dst.x + static_cast<float>(p.dx), dst.y + static_cast<float>(p.dy),
                         static_cast<float>(p.src.w), static_cast<float>(p.src.h)};
            // paintRegions wraps other kinds of call in inParts but leaves sprites to do it here,
            // around the copy alone.
            inParts([&] { SDL_RenderCopyF(r_, t, &p.src, &at); });
        }
        return;
    }
    const SDL_FPoint centre = pl.centre;
    if (angle != 0 && keepTurns_) {
        // SDL turns clockwise while the sprite's angle runs the other way, hence the minus here,
        // in spriteBounds and in the last copy below.
        if (const Turned* k = turned(*sh, fr, dst, centre, -angle, flip, ax, ay)) {
            SDL_SetTextureColorMod(k->tex, blend.r, blend.g, blend.b);
            SDL_SetTextureAlphaMod(k->tex, a);
            // The turned box is kept relative to the turning point, which sits on (x, y).
            SDL_FRect at{static_cast<float>(std::round(x + k->dx)), static_cast<float>(std::round(y + k->dy)), k->w,
                         k->h};
            inParts([&] { SDL_RenderCopyF(r_, k->tex, nullptr, &at); });
            return;
        }
    }
    auto [t, src] = whole(*sh, fr);
    if (!t) return;
    if (angle == 0 && keepTurns_) {
        if (Turned* k = kept(*sh, fr, t, src, dst, centre, flip)) {
            const SDL_Point corner = keptCorner(dst);
            const bool white = blend.r == 255 && blend.g == 255 && blend.b == 255;
            // blendFadedCopy is given no tint, so only an untinted sprite may go that way. When it
            // declines, the renderer draws the same copy at the same corner.
            if (!white || !blendFadedCopy(*k, corner, a)) {
                SDL_SetTextureColorMod(k->tex, blend.r, blend.g, blend.b);
                SDL_SetTextureAlphaMod(k->tex, a);
                const SDL_Rect at{corner.x, corner.y, static_cast<int>(k->w), static_cast<int>(k->h)};
                inParts([&] { SDL_RenderCopy(r_, k->tex, nullptr, &at); });
            }
            // A copy handed back in transient_ serves this one draw, so its texture is destroyed
            // here, after the last use; other copies are left alone.
            if (k == &transient_) {
                SDL_DestroyTexture(transient_.tex);
                transient_.tex = nullptr;
            }
            return;
        }
    }
    SDL_SetTextureScaleMode(t, plain ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
    SDL_SetTextureAlphaMod(t, a);
    // A turned frame is blended even when opaque, because its slanted edges do not fill whole
    // pixels.
    const bool solid = fr.opaque && a == 255 && angle == 0;
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    inParts([&] {
        if (angle == 0 && flip == 0) SDL_RenderCopyF(r_, t, &src, &dst);
        else SDL_RenderCopyExF(r_, t, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    });
}

} // namespace eng::sdl
