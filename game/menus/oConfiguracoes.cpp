#include "game/menus/oConfiguracoes.h"

#include "game/common/globals.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
constexpr double kLadoFechar = 60;   // the close icon's extent when its art is missing
} // namespace

std::vector<WidgetSobreposicao> oConfiguracoes::widgets(eng::World& w) {
    const double W = w.sceneWidth(), H = w.sceneHeight();
    return {
        {oSons::typeId(), 20, H - 85, false},
        {oIdioma::typeId(), W - 143, H - 85, false},
        {oConquistas::typeId(), 10, 15, false},
        {oRankings::typeId(), 85, 15, false},
        {oAjuda::typeId(), 280, H / 2 - 95, false},
        {oCreditos::typeId(), W - 390, H / 2 - 95, false},
    };
}

void oConfiguracoes::onCreate(eng::World& w) {
    eng::Instance::sprite = w.sprite("sConfiguracoes");   // held, never drawn
    sprite = eng::kNoPicture;
    imageIndex = 0;
    imageSpeed = 0;
    depth = 10000;   // the veil lies under the overlay's buttons
    canvas_ = &w.canvas();
    // The pointer area lies under the close icon drawn at this place.
    eng::SpriteId fechar = w.sprite("sFechar");
    if (w.sprites().valid(fechar)) {
        const eng::SpriteInfo& i = w.sprites().info(fechar);
        setMask(-i.xorigin, -i.yorigin, i.width, i.height);
    } else {
        setMask(0, 0, kLadoFechar, kLadoFechar);
    }
    paused = 0;
    mPressedConfigCount = mPressedUnConfigCount = 0;
    G(w).options = 0;
    scr_configura_controle(w, *this);
}

oConfiguracoes::~oConfiguracoes() {
    // The title left while the overlay is open: its picture goes with it.
    if (canvas_ && sprite != eng::kNoPicture) canvas_->freePicture(sprite);
}

void oConfiguracoes::onStep(eng::World& w) {
    Globals& g = G(w);
    const eng::Gamepads& gp = w.gamepads();
    if (paused == 1 && (gp.pressed(pad, eng::PadButton::Start) || gp.pressed(pad, eng::PadButton::Face2) ||
                        teclaVoltarPressionada(w)))
        g.options = g.options ? 0 : 1;
    if (g.options == 1 && paused == 0 && transicaoEmCurso(w)) g.options = 0;
    if (g.options == 1) {
        g.options = 0;
        paused = paused ? 0 : 1;
        if (paused) abre(w);
        else fecha(w);
    }
}

void oConfiguracoes::onPointerReleased(eng::World& w) {
    if (paused == 1) G(w).options = G(w).options ? 0 : 1;
}

void oConfiguracoes::abre(eng::World& w) {
    scr_abre_sobreposicao(w, *this, sprite, widgets(w), oMenuOptionsNovo::typeId(), {});
    scr_envia_evento(w, "button_press_config", mPressedConfigCount);
}

void oConfiguracoes::fecha(eng::World& w) {
    scr_fecha_sobreposicao(w, *this, sprite, widgets(w), oMenuOptionsNovo::typeId());
    // The main menu wakes up later in this frame with Options still selected: the pad press
    // that closed the overlay must not open it again.
    w.gamepads().clear();
    scr_envia_evento(w, "button_press_unconfig", mPressedUnConfigCount);
}

void oConfiguracoes::onSystemNotice(eng::World& w, const eng::SystemNotice& n) { scr_detecta_controle(w, *this, n); }

void oConfiguracoes::onDraw(eng::World& w, eng::Canvas& c) {
    if (paused != 1) return;
    const double W = w.sceneWidth(), H = w.sceneHeight();
    if (sprite != eng::kNoPicture) c.drawPicture(sprite, 0, 0, 1);
    c.fillRect(0, 0, W, H, eng::kBlack, 0.8);
    c.drawSprite(w.sprite("sBarraPause"), 0, 0, H, 1, 1, 0, eng::kWhite, 1);
    const std::string& idioma = G(w).idioma;
    int l;
    if (idioma == "ingles") l = 0;
    else if (idioma == "portugues") l = 1;
    else return;
    struct Legenda { const char* texto[2]; double x, y; };
    const Legenda legendas[] = {
        {{"Sounds", "Sons"}, 81, H - 105},
        {{"Language", "Idioma"}, W - 81, H - 105},
        // Low enough to keep clear of the highlight around the two big buttons above.
        {{"How to play", "Como jogar"}, 335, H / 2 + 34},
        {{"Info", "Info"}, W - 335, H / 2 + 34},
    };
    const eng::FontId fonte = w.font("fSuperSmall");
    for (const Legenda& lg : legendas)
        c.drawText(fonte, lg.texto[l], lg.x, lg.y, eng::HAlign::Center, eng::VAlign::Middle, eng::kWhite, 1);
    c.drawSprite(w.sprite("sTextoConfiguracoes"), l, W / 2, 70, 1, 1, 0, eng::kWhite, 1);
}

void oConfiguracoes::onDrawOverlay(eng::World& w, eng::Canvas& c) {
    if (paused != 1) return;
    c.drawSprite(w.sprite("sFechar"), 0, w.sceneWidth() - 75, 15, 1, 1, 0, eng::kWhite, 1);
}

} // namespace quabrix
