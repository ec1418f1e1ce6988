// Renders every sprite of the manifest, each frame labelled, into PNG pages for looking over.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "paint.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// One manifest row. w and h are the size of a single frame, ox and oy the origin inside it, and
// cols how many frames sit side by side in the sheet. Later code divides by cols and takes frame
// numbers modulo frames, so neither may be 0.
struct Entry {
    std::string name, file;
    int frames = 1, w = 0, h = 0, ox = 0, oy = 0, cols = 1;
};

// Fields are split on whitespace, so neither a sprite name nor its file name may hold a space. Row
// order is kept and decides the order on the pages.
std::vector<Entry> readManifest(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::vector<Entry> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Entry e;
        // The order of these reads is the file format. A line that fails to give all eight fields
        // is left out without an error.
        if (ls >> e.name >> e.frames >> e.w >> e.h >> e.ox >> e.oy >> e.cols >> e.file) out.push_back(e);
    }
    return out;
}

// Returns the image with colour already multiplied by alpha, as floats from 0 to 1. Both surfaces
// are freed here, so the caller owns nothing but the Img.
Img load(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) throw std::runtime_error("cannot load " + p.string() + ": " + IMG_GetError());
    // Fixes the byte order in memory to red, green, blue, alpha on any machine, which the q[0] to
    // q[3] reads below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Img img(s->w, s->h);
    auto* b = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, not by width times 4, because SDL may pad the end of a
            // row.
            std::uint8_t* q = b + y * s->pitch + x * 4;
            float a = q[3] / 255.0f;
            // Full red at alpha 128 is stored as about 0.5 red with 0.5 alpha, and a pixel with
            // alpha 0 loses its colour altogether.
            img.px[static_cast<std::size_t>(y * img.w + x)] = {q[0] / 255.0f * a, q[1] / 255.0f * a, q[2] / 255.0f * a, a};
        }
    SDL_FreeSurface(s);
    return img;
}

// Copies a w by h window whose top-left is at x0, y0. Callers work out that corner from the frame
// number and the sheet's cols.
Img crop(const Img& src, int x0, int y0, int w, int h) {
    Img out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.px[static_cast<std::size_t>(y * w + x)] = src.at(x0 + x, y0 + y);
    return out;
}

// Squares are counted from the cell's own corner, so the pattern starts the same way behind all
// frames. Pixel 0,0 is light, 8,0 is dark and 8,8 is light again.
void checker(Img& img, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            bool dark = ((xx / 8) + (yy / 8)) % 2;
            img.put(x + xx, y + yy, dark ? hex(0xB8B8C0) : hex(0xD8D8E0), 1);
        }
}

// Page size and border in pixels. The usable width is 1700 - 2 * 16 = 1668.
constexpr int kPageW = 1700, kPageH = 1300, kMargin = 16;

// Lays blocks out on one page held in memory and writes it when the next block no longer fits.
// Call sprite() for each entry, then finish() once, or the last page is lost.
class Pages {
public:
    Pages(fs::path dir, float zoom) : dir_(std::move(dir)), zoom_(zoom) { fresh(); }
    // Sprites flow left to right; a sprite whose frames do not fit the rest of the row starts a new one.
    void sprite(const Entry& e, const Img& sheet) {
        // Small frames are doubled, middling ones kept, and larger ones brought to 416 wide: a
        // 52x52 tile shows at 104, a 70x70 key at 70, and an 832x520 screen at 0.5, so 416x260.
        float scale = e.w <= 56 && e.h <= 56 ? 2.0f : e.w <= 420 && e.h <= 420 ? 1.0f : 416.0f / static_cast<float>(e.w);
        if (zoom_ > 0) scale = zoom_;
        int fw = static_cast<int>(e.w * scale), fh = static_cast<int>(e.h * scale);
        // The 24 keeps room for the frame number under very narrow frames, 10 is the gap between
        // cells, and the extra 20 below holds the number. A 70x70 frame at scale 1 takes a cell of
        // 80 by 90.
        int cellW = std::max(fw, 24) + 10, cellH = fh + 20;
        std::string title = e.name + "  " + std::to_string(e.frames) + "f " + std::to_string(e.w) + "x" + std::to_string(e.h) +
                            " @" + std::to_string(e.ox) + "," + std::to_string(e.oy);
        int titleW = textWidth(title, 13, true) + 16;
        // Cells of 80 give 1668 / 80 = 20 per row. The floor of 1 matters when a large zoom makes
        // a cell wider than the page, since perRow is a divisor below.
        int perRow = std::max(1, (kPageW - 2 * kMargin) / cellW);
        int cols = std::min(perRow, e.frames);
        // Rounds up: 25 frames at 20 per row give (25 + 19) / 20 = 2 rows.
        int rows = (e.frames + perRow - 1) / perRow;
        // The title can be wider than the frames, so the block takes the larger width and the next
        // title can't run into this one. The leading 20 in the height is the title line.
        int blockW = std::max(cols * cellW, titleW), blockH = 20 + rows * cellH + 8;
        // This has to come before the page test, because moving to a new row changes y_. On a
        // fresh page rowH_ is 0, so nothing is skipped.
        if (x_ + blockW > kPageW - kMargin) { x_ = kMargin; y_ += rowH_; rowH_ = 0; }
        // Without the second test, a block taller than a page would save a blank page and still
        // not fit on the next one.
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
            // The cell on the page follows perRow, while the crop below follows the sheet's own
            // cols. The two grids are unrelated and must not be mixed.
            int cx = x_ + (i % perRow) * cellW, cy = y_ + 20 + (i / perRow) * cellH;
            checker(page_, cx, cy, fw, fh);
            // With cols 4, frame 7 is column 3 of row 1, so its corner in the sheet is at 3 * w,
            // h.
            Img f = crop(sheet, (i % e.cols) * e.w, (i / e.cols) * e.h, e.w, e.h);
            if (scale != 1.0f) f = scaled(f, fw, fh);
            blit(page_, f, cx, cy);
            // The origin, as a small red cross.
            float ox = cx + e.ox * scale, oy = cy + e.oy * scale;
            // The origin is scaled along with the frame. The bars are 8 by 1, moved back by half
            // their size so that they cross exactly on it.
            fill(page_, rrect(ox - 4, oy - 0.5f, 8, 1, 0), hex(0xFF2040));
            fill(page_, rrect(ox - 0.5f, oy - 4, 1, 8, 0), hex(0xFF2040));
            text(page_, std::to_string(i), static_cast<float>(cx), static_cast<float>(cy + fh + 1), lab, HA::Left, VA::Top);
        }
        x_ += blockW + 14;
        // The next row starts below the tallest block of this one, not below the last.
        rowH_ = std::max(rowH_, blockH);
    }
    // Any block moves x_ past the margin, so both still at the margin means an empty page. It does
    // not start a new page, so a second call would write the same picture again under the next
    // number.
    void finish() { if (y_ > kMargin || x_ > kMargin) save(); }
    // Pages written so far, so the total is right only after finish().
    int count() const { return n_; }

private:
    // Clears the page and the cursor but leaves n_ alone, so numbering runs on from page to page.
    void fresh() {
        page_ = Img(kPageW, kPageH);
        clear(page_, hex(0xF4F4F8));
        x_ = kMargin;
        y_ = kMargin;
        rowH_ = 0;
    }
    void save() {
        // Counted before naming, so the first file is contact-01.png.
        ++n_;
        char name[32];
        std::snprintf(name, sizeof name, "contact-%02d.png", n_);
        savePng(page_, (dir_ / name).string());
    }
    fs::path dir_;
    float zoom_;
    Img page_;
    // Top-left corner of the next block, the tallest block in the current row, and the number of
    // pages saved.
    int x_ = 0, y_ = 0, rowH_ = 0, n_ = 0;
};


// Mock-ups: sprites placed where the game puts them, to judge sizes and origins together.
class Mockups {
public:
    // Entries are copied and keyed by name. If a name occurs twice in the manifest, the later row
    // wins.
    Mockups(const fs::path& assets, const std::vector<Entry>& entries) : assets_(assets) {
        for (const auto& e : entries) entries_[e.name] = e;
    }
    // Puts the sprite's origin, not its corner, at x, y. The 420x72 header with origin 210,36
    // drawn at 416,70 has its corner at 206,34.
    void draw(Img& dst, const std::string& name, int frame, float x, float y, float alpha = 1) {
        auto it = entries_.find(name);
        if (it == entries_.end()) throw std::runtime_error("mock-up asks for unknown sprite " + name);
        const Entry& e = it->second;
        auto sh = sheets_.find(name);
        // A sheet is read from disk on first use and kept for the life of the object, since the
        // same few sprites are drawn hundreds of times.
        if (sh == sheets_.end()) sh = sheets_.emplace(name, load(assets_ / e.file)).first;
        // Numbers past the end wrap round, so callers may ask for a world or animation step the
        // sprite doesn't have. A single-frame sprite gives frame 0 whatever is asked.
        frame %= e.frames;
        Img f = crop(sh->second, (frame % e.cols) * e.w, (frame / e.cols) * e.h, e.w, e.h);
        blit(dst, f, static_cast<int>(x) - e.ox, static_cast<int>(y) - e.oy, alpha);
    }
    void save(const Img& img, const fs::path& file) { savePng(img, file.string()); }

private:
    fs::path assets_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, Img> sheets_;
};

// Draws 832x520 views, which is 16 by 10 cells of 52. Later draws cover earlier ones, so the order
// of calls is the stacking order.
void drawMockups(Mockups& m, const fs::path& out, const fs::path& assets) {
    const int w = 832, h = 520;
    TextStyle white;
    white.size = 24;
    white.color = hex(0xFFFFFF);
    (void)assets;
    // A level of each world, with the on-screen keys shown.
    for (int world = 0; world < 5; ++world) {
        Img img(w, h);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 16; ++c) m.draw(img, "sChao", world, c * 52.0f, r * 52.0f);
        // Clouds drift over the floor, under every play piece.
        if (world == 3) m.draw(img, "sNuvemMundo4", 0, 300, 60, 0.8f);
        if (world == 4) m.draw(img, "sNuvemMundo5", 0, 520, 60, 0.8f);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 16; ++c) {
                // The outer border, plus a short inner wall in row 4 from column 4 to column 8.
                bool edge = r == 0 || r == 9 || c == 0 || c == 15 || (r == 4 && c > 3 && c < 9);
                if (edge) m.draw(img, "sParede", world, c * 52.0f, r * 52.0f);
            }
        m.draw(img, "sFechado", world, 5 * 52, 2 * 52);
        m.draw(img, "sAberto", world, 7 * 52, 2 * 52);
        // Same cell as the sAberto before it, so it must come second to lie on top.
        m.draw(img, "sMonte", world, 7 * 52, 2 * 52);
        m.draw(img, "sMonte", world, 4 * 52, 6 * 52);
        m.draw(img, "sFechado2", world, 10 * 52, 6 * 52);
        m.draw(img, "sAberto2", world, 11 * 52, 6 * 52);
        m.draw(img, "sMonte", world, 11 * 52, 6 * 52);
        // A closed gate carrying the end marker with the exit below it, and an open gate beside.
        m.draw(img, "sPortaoFechado", world, 13 * 52, 2 * 52);
        m.draw(img, "sFinal", world, 13 * 52, 2 * 52);
        m.draw(img, "sSaidaFase", world, 13 * 52, 3 * 52);
        m.draw(img, "sSeta", 2, 13 * 52, 3 * 52);
        m.draw(img, "sPortaoAberto", world, 11 * 52, 2 * 52);
        m.draw(img, "sFinal", world, 11 * 52, 2 * 52);
        // Aimed at the middle of the cell's bottom edge, and drawn before the figure so that it
        // stays underneath.
        m.draw(img, "sSombra", 0, 3 * 52 + 26, 6 * 52 + 52);
        // Odd and even worlds swap the two figures, so both get seen in both poses across the five
        // pictures.
        m.draw(img, world % 2 ? "sPlayerAndandoDireitaEmpurrando2" : "sPlayerAndandoDireitaEmpurrando", 1, 3 * 52, 6 * 52);
        m.draw(img, "sSombra", 0, 6 * 52 + 26, 7 * 52 + 52);
        m.draw(img, world % 2 ? "sPlayer" : "sPlayer2", 0, 6 * 52, 7 * 52);
        const char* scenery[] = {"sArvorezinha1", "sCamelo", "sMoitaInterna", "sNuvemMundo4", "sObstaculoInterno1Mundo5"};
        if (world == 0) { m.draw(img, "sArvorezinha1", 3, 2 * 52, 2 * 52); m.draw(img, "sMoitaInterna", 0, 3 * 52, 2 * 52); m.draw(img, "sRaiosDeSol", 0, 0, 0); }
        if (world == 1) { m.draw(img, "sCamelo", 4, 2 * 52, 2 * 52); m.draw(img, "sAnimaAgua", 0, 9 * 52, 7 * 52); m.draw(img, "sAnimaAgua", 3, 10 * 52, 7 * 52); }
        if (world == 4) m.draw(img, "sObstaculoInterno1Mundo5", 2, 2 * 52, 2 * 52);
        (void)scenery;
        m.draw(img, "sControl", 0, 10, 15);
        // The direction keys are 70 wide and stand 70 apart, so they touch without overlapping.
        // The second set below repeats the layout at the right, with the same 10 pixel margin.
        m.draw(img, "sArrowLeft", 0, 10, h - 150);
        m.draw(img, "sArrowRight", 1, 150, h - 150);
        m.draw(img, "sArrowUp", 0, 80, h - 220);
        m.draw(img, "sArrowDown", 0, 80, h - 80);
        m.draw(img, "sRecomecar", 0, w - 75, 95);
        m.draw(img, "sPlayerMode", 1, 10, 95);
        // World 2 shows the greyed look for nothing to undo, the others the ready one.
        m.draw(img, "sUndo", world == 2 ? 2 : 0, w / 2 - 165, h - 80);
        m.draw(img, "sUndo", 0, w / 2 + 95, h - 80);
        m.draw(img, "sPause", 0, w - 75, 15);
        m.draw(img, "sArrowLeft", 0, w - 220, h - 150);
        m.draw(img, "sArrowRight", 0, w - 80, h - 150);
        m.draw(img, "sArrowUp", 0, w - 150, h - 220);
        m.draw(img, "sArrowDown", 0, w - 150, h - 80);
        m.save(img, out / ("mockup-level-world" + std::to_string(world + 1) + ".png"));
    }
    // The end of a level, in Portuguese, and the end of the last one.
    for (int last = 0; last < 2; ++last) {
        Img img(w, h);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 16; ++c) m.draw(img, r == 0 || r == 9 || c == 0 || c == 15 ? "sParede" : "sChao", 2, c * 52.0f, r * 52.0f);
        m.draw(img, "sFimFase", last ? 3 : 1, w / 2, h / 2);
        if (last) {
            m.draw(img, "sPersonagemFinal", 3, -35, 195);
            m.draw(img, "sPersonagemFinal2", 3, w - 335, 195);
        }
        // 113 is half the 226 wide button, which centres it. Frame 1 is the Portuguese word, and
        // frame 3 on the next button is the same language pressed.
        m.draw(img, last ? "sSubmit" : "sProximo", 1, w / 2 - 113, h * 0.25f);
        m.draw(img, "sRecomecarPause", 3, w / 2 - 113, h * 0.4f);
        m.draw(img, "sVoltarMenu", 1, w / 2 - 113, h * 0.55f);
        // Given the button's own position: the highlight's origin of 6,6 shifts it out, so its
        // 238x62 frame leaves 6 pixels all round. Frame 4 is the fully grown one.
        m.draw(img, "sSelecionaMenu", 4, w / 2 - 113, h * 0.25f);
        m.save(img, out / (last ? "mockup-end-last.png" : "mockup-end-level.png"));
    }
    // The pause overlay over a level.
    {
        Img img(w, h);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 16; ++c) m.draw(img, "sChao", 0, c * 52.0f, r * 52.0f);
        // Darkens what is drawn so far, so the level must come before it and the pause controls
        // after.
        fill(img, rrect(0, 0, w, h, 0), withAlpha(hex(0x000000), 0.8f));
        m.draw(img, "sPause", 1, w - 75, 15);
        // The bar's origin is its bottom-left corner, so y is the view's full height and its top
        // lands at 520 - 140 = 380.
        m.draw(img, "sBarraPause", 0, 0, h);
        TextStyle cap;
        cap.size = 17;
        // 81 is the switch's left edge, 20, plus half its width of 122, so the caption sits
        // centred over it.
        text(img, "Sounds", 81, h - 105, cap);
        text(img, "Language", w - 81, h - 105, cap);
        text(img, "How to play", 105, h / 2 + 34, cap);
        text(img, "Info", w - 105, h / 2 + 34, cap);
        m.draw(img, "sJogoPausado", 0, w / 2, 70);
        m.draw(img, "sSons", 0, 20, h - 85);
        // The words here are English, so frame 1 offers Portuguese. The options picture below is
        // in Portuguese and uses frame 0.
        m.draw(img, "sIdioma", 1, w - 143, h - 85);
        m.draw(img, "sAjuda", 0, 50, h / 2 - 95);
        m.draw(img, "sCreditos", 0, w - 160, h / 2 - 95);
        m.draw(img, "sConquistas", 0, 10, 15);
        m.draw(img, "sRankings", 0, 85, 15);
        m.draw(img, "sContinuar", 0, w / 2 - 113, h * 0.25f);
        m.draw(img, "sRecomecarPause", 0, w / 2 - 113, h * 0.4f);
        m.draw(img, "sVoltarMenu", 2, w / 2 - 113, h * 0.55f);
        m.draw(img, "sSelecionaMenu", 4, w / 2 - 113, h * 0.25f);
        m.draw(img, "sSelecionaSom", 0, 20, h - 85);
        m.save(img, out / "mockup-pause.png");
    }
    // The title with its menu live, the options overlay, and the exit screen.
    {
        Img img(w, h);
        m.draw(img, "sFundoTitulo", 0, 0, 0);
        m.draw(img, "sTitulo", 64, 416, 110);
        m.draw(img, "sTituloLema", 0, 416, 180);
        m.draw(img, "sPersonagemCapa", 2, -35, 195);
        m.draw(img, "sPersonagemCapa2", 7, w - 335, 195);
        const char* labels[] = {"sTextoContinuar", "sTextoNovoJogo", "sTextoOpcoes", "sTextoSair"};
        // Buttons 50 tall at steps of 60 leave gaps of 10, starting at y 250. The highlight after
        // the loop adds one step and so frames the second label.
        for (int i = 0; i < 4; ++i) m.draw(img, labels[i], 0, w / 2 - 115, h / 2 - 10 + 60.0f * i);
        m.draw(img, "sSelecionaMenu", 4, w / 2 - 115, h / 2 - 10 + 60);
        m.draw(img, "sGooglePlus", 0, 10, 15);
        m.draw(img, "sFacebook", 0, 10, 90);
        m.draw(img, "sConfiguracoes", 0, w - 75, 15, 0.0f);
        m.save(img, out / "mockup-title.png");

        Img opt(w, h);
        m.draw(opt, "sFundoTitulo", 0, 0, 0);
        fill(opt, rrect(0, 0, w, h, 0), withAlpha(hex(0x000000), 0.8f));
        m.draw(opt, "sBarraPause", 0, 0, h);
        TextStyle cap;
        cap.size = 17;
        text(opt, "Sons", 81, h - 105, cap);
        text(opt, "Idioma", w - 81, h - 105, cap);
        text(opt, "Como jogar", 335, h / 2 + 34, cap);
        text(opt, "Info", w - 335, h / 2 + 34, cap);
        m.draw(opt, "sTextoConfiguracoes", 1, w / 2, 70);
        m.draw(opt, "sFechar", 0, w - 75, 15);
        m.draw(opt, "sSons", 1, 20, h - 85);
        m.draw(opt, "sIdioma", 0, w - 143, h - 85);
        m.draw(opt, "sConquistas", 0, 10, 15);
        m.draw(opt, "sRankings", 1, 85, 15);
        m.draw(opt, "sAjuda", 0, 280, h / 2 - 95);
        m.draw(opt, "sCreditos", 0, w - 390, h / 2 - 95);
        m.draw(opt, "sSelecionaAjuda", 0, 280, h / 2 - 95);
        m.save(opt, out / "mockup-options.png");

        Img ex(w, h);
        m.draw(ex, "sTelaSair", 0, 0, 0);
        TextStyle q;
        q.size = 24;
        text(ex, "Do you really want to exit?", w / 2, h / 2 - 135, q);
        TextStyle lab;
        lab.size = 14;
        text(ex, "Rate", w / 2 - 65, h / 2 + 18, lab);
        text(ex, "Yes", w / 2 + 65, h / 2 + 18, lab);
        text(ex, "No", w - 45, 102, lab);
        lab.color = hex(0x404040);
        textLines(ex, {"If you like this game,", "please leave a gentle review", "at the store"}, w / 2, h / 2 + 175, lab, 17);
        m.draw(ex, "sAvaliar", 0, w / 2 - 100, h / 2 - 70);
        m.draw(ex, "sConfirma", 0, w / 2 + 30, h / 2 - 70);
        m.draw(ex, "sConfirmaVoltar", 0, w - 75, 15);
        // This highlight is made for a 70 pixel square, so it fits any icon of that size. The
        // game-mode picture reuses it on sPlayerMode.
        m.draw(ex, "sSelecionaConquistas", 0, w / 2 + 30, h / 2 - 70);
        m.save(ex, out / "mockup-exit.png");
    }
    // Game mode in two-player mode, and a level-select page.
    {
        Img img(w, h);
        m.draw(img, "sGameMode", 0, 0, 0);
        TextStyle t;
        t.size = 24;
        text(img, "2 Players", w / 2, h / 2 - 144, t);
        TextStyle l;
        l.size = 17;
        l.color = hex(0xFFA040);
        text(img, "Player 1", w / 2 - 80, h / 2 - 20, l);
        text(img, "Player 2", w / 2 + 80, h / 2 - 20, l);
        m.draw(img, "sPlayerMode", 1, w / 2 - 35, h / 2 - 120);
        m.draw(img, "sChangePlayer", 0, w / 2 - 35, h / 2);
        m.draw(img, "sPlayer", 0, w / 2 - 104, h / 2 + 10);
        m.draw(img, "sPlayer2", 0, w / 2 + 52, h / 2 + 10);
        m.draw(img, "sContinueProgresso", 0, w / 2 - 115, h / 2 + 150);
        m.draw(img, "sSelecionaConquistas", 0, w / 2 - 35, h / 2 - 120);
        m.save(img, out / "mockup-gamemode.png");

        Img pg(w, h);
        m.draw(pg, "sMundo1p1", 0, 0, 0);
        // Read in pairs, these trace a winding path: up the first column, across, down the second,
        // across, and so on, in steps of 156.
        const float xs[] = {52, 52, 208, 208, 364, 364, 520, 520, 676, 676};
        const float ys[] = {260, 104, 104, 260, 260, 104, 104, 260, 260, 104};
        for (int i = 0; i < 10; ++i) {
            int n = 91 + i;
            // Three states on one page: the first six levels are open and marked sFaseOK, the
            // seventh, sLevel97, is open without the mark, and the last three show sBlock. The
            // highlight below lands on the seventh.
            m.draw(pg, i < 7 ? "sLevel" + std::to_string(n) : "sBlock", 0, xs[i], ys[i]);
            if (i < 6) m.draw(pg, "sFaseOK", 0, xs[i], ys[i]);
        }
        m.draw(pg, "sCoroaFinal", 0, xs[9], ys[9]);
        m.draw(pg, "sSelecionaFase", 0, xs[6], ys[6]);
        m.draw(pg, "sVoltaMundo", 0, 20, 420);
        m.save(pg, out / "mockup-levels.png");
    }
}

}  // namespace

// Returns 0 on success, 1 when an exception is caught while rendering and 2 when --assets or --out
// is missing.
int main(int argc, char** argv) {
    fs::path assets, out;
    std::string only;   // a name prefix: only those sprites, and no mock-ups
    float zoom = 0;     // a fixed scale for every frame; 0 picks one by size
    // Options are read in pairs of name and value. A last name with no value is ignored, and so is
    // a pair with an unknown name.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--only") only = argv[i + 1];
        else if (a == "--zoom") zoom = std::stof(argv[i + 1]);
    }
    if (assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contactsheet --assets DIR --out DIR [--only PREFIX] [--zoom K]\n");
        return 2;
    }
    try {
        // Needed because SDL_MAIN_HANDLED keeps SDL from supplying its own entry point.
        SDL_SetMainReady();
        IMG_Init(IMG_INIT_PNG);
        // Must come before the first sprite, since the layout measures its title with textWidth.
        initFonts((assets / "fonts/DejaVuSans.ttf").string(), (assets / "fonts/DejaVuSans-Bold.ttf").string());
        fs::create_directories(out);
        // Clears earlier results so a run with fewer pages leaves no stale ones behind. It deletes
        // any .png directly in the output folder, whatever wrote it, so don't point --out at a
        // folder of pictures to keep.
        for (const auto& old : fs::directory_iterator(out))
            if (old.path().extension() == ".png") fs::remove(old.path());
        Pages pages(out, zoom);
        auto entries = readManifest(assets / "sprites.txt");
        for (const auto& e : entries)
            if (e.name.rfind(only, 0) == 0) pages.sprite(e, load(assets / e.file));
        pages.finish();
        if (only.empty()) {
            Mockups mock(assets, entries);
            drawMockups(mock, out, assets);
        }
        std::printf("contactsheet: %d pages in %s\n", pages.count(), out.string().c_str());
        shutdownFonts();
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
