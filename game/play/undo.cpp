// Recording and taking back the players' steps.
#include "game/play/undo.h"

#include "game/common/globals.h"
#include "game/play/jogador.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPlayerArrows.h"
#include "game/play/oPlayerArrows2.h"
#include "game/play/teclas_toque.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {

// Pixel offsets to add to the player's position, not absolute points.
struct Sondas {
    double ax, ay;   // the square next to the player
    double bx, by;   // the square beyond it
    double px, py;   // a point inside the cell beyond the box
};

// With 52-pixel cells, 1 pixel reaches the neighbour and 53 shifts the player's mask over the
// box's cell and one pixel into the next. The point differs by direction because positions are
// top-left corners: from y = 104, up gives 51, inside the cell at 0, while down gives 209, inside
// the cell at 208. The default also catches parada and inicio, so callers must pass a real move.
Sondas sondas(DirecaoPasso d) {
    switch (d) {
    case DirecaoPasso::cima: return {0, -1, 0, -53, 0, -53};
    case DirecaoPasso::baixo: return {0, 1, 0, 53, 0, 105};
    case DirecaoPasso::direita: return {1, 0, 53, 0, 105, 0};
    default: return {-1, 0, -53, 0, -53, 0};
    }
}

// Works out the result of a move by probing around the player, then stores it for the player and
// for each box under one step number, so that an undo can take them back together. self and j are
// the same object seen through its two bases.
void gravaPasso(eng::World& w, eng::Instance& self, JogadorComum& j, const LadoJogador& l, DirecaoPasso d) {
    if (j.comecaJogo == 0) return;
    const Sondas s = sondas(d);
    const std::vector<eng::TypeId> bloqueios{oParede::typeId(), l.outro};

    l.liberaUndo = 1;
    ++l.undoAtual;
    const int passo = l.undoAtual;
    // After an undo the counter stands below the old end of the history. With five moves made and
    // two taken back it is 3, so the new step is 4 and the old entries from 4 on go, for the
    // player and the boxes alike.
    l.pos.esqueceDesde(passo);
    for (auto& linha : l.caixa.passos) linha.esqueceDesde(passo);
    w.log().write("UndoAtual: " + std::to_string(passo));

    const double x = self.x, y = self.y;
    const eng::Box vizinho = self.boxAt(x + s.ax, y + s.ay);
    // The shifted mask finds a wall or the other player beyond the box. A second box needs the
    // separate point test, because the box being pushed would itself overlap that mask.
    const bool caixaPodeIr = w.placeFree(self, x + s.bx, y + s.by, bloqueios) &&
                             w.instanceAtPoint(x + s.px, y + s.py, oMonte::typeId()) == nullptr;

    DirecaoPasso doJogador;
    if (w.instanceAt(self, x + s.ax, y + s.ay, oMonte::typeId())) {
        doJogador = caixaPodeIr ? d : DirecaoPasso::parada;
        w.log().write(caixaPodeIr ? "O personagem foi pra " + std::string(palavra(d)) + " com caixa"
                                  : std::string("O personagem ficou preso"));
    } else if (w.placeFree(self, x + s.ax, y + s.ay, bloqueios)) {
        doJogador = d;
        w.log().write("O personagem foi pra " + std::string(palavra(d)) + " sem caixa");
    } else {
        // A blocked try still uses up a step number, stored as parada.
        doJogador = DirecaoPasso::parada;
        w.log().write("O personagem encostou na parede");
    }
    l.pos.set(passo, doJogador);

    // Each box gets an entry even when it did not move, which keeps its row in line with the
    // player's. A box that can no longer be found is stored as parada.
    for (std::size_t i = 0; i < l.caixa.caixas.size(); ++i) {
        eng::Instance* caixa = w.find(l.caixa.caixas[i]);
        DirecaoPasso daCaixa = DirecaoPasso::parada;
        if (caixa && vizinho.overlaps(caixa->box())) {
            daCaixa = caixaPodeIr ? d : DirecaoPasso::parada;
            w.log().write(caixaPodeIr ? "Uma caixa foi movida pra " + std::string(palavra(d))
                                      : std::string("Uma caixa não pode ser movida"));
        } else {
            w.log().write("Uma caixa ficou parada");
        }
        l.caixa.set(i, passo, daCaixa);
    }
}

// Speeds of a walk that takes a step back, and the pose of the walk it undoes.
void volta(DirecaoPasso d, double& h, double& v, Pose& pose) {
    // Zeroed first, so that parada and inicio give no motion and a real direction sets just one
    // axis.
    h = v = 0;
    switch (d) {
    // y grows downwards, so +4 takes back a step up while the picture still faces up.
    case DirecaoPasso::cima: v = 4; pose = Pose::andandoCima; break;
    case DirecaoPasso::baixo: v = -4; pose = Pose::andandoBaixo; break;
    case DirecaoPasso::esquerda: h = 4; pose = Pose::andandoEsquerda; break;
    case DirecaoPasso::direita: h = -4; pose = Pose::andandoDireita; break;
    default: pose = Pose::parado; break;
    }
}

// One cell back along a step's speeds: a walk of 4 pixels per frame lasts 13 frames.
constexpr double kFramesPorCelula = 13;

// With two players the cell a step came from may have been taken since: by the other player,
// or by a box that one of them pushed there. The player and every box the step moved must
// find their cells free, or nothing moves and the step stays for a later try.
bool passoPodeVoltar(eng::World& w, eng::Instance& self, const LadoJogador& l, int passo) {
    double h, v;
    Pose pose;
    volta(l.pos.get(passo), h, v, pose);
    // Speed times frames is one cell, 4 * 13 = 52: undoing a step to the right from x = 156 checks
    // x = 104.
    const double px = self.x + h * kFramesPorCelula, py = self.y + v * kFramesPorCelula;
    if (w.instanceAt(self, px, py, l.outro) || w.instanceAt(self, px, py, oMonte::typeId())) return false;
    for (std::size_t i = 0; i < l.caixa.caixas.size(); ++i) {
        const DirecaoPasso dc = l.caixa.get(i, passo);
        if (dc == DirecaoPasso::parada || dc == DirecaoPasso::inicio) continue;
        eng::Instance* caixa = w.get<oMonte>(l.caixa.caixas[i]);
        // A missing box does not hold up the undo of the others.
        if (!caixa) continue;
        volta(dc, h, v, pose);
        const double cx = caixa->x + h * kFramesPorCelula, cy = caixa->y + v * kFramesPorCelula;
        // The player doing the undo is not tested for. After a push to the right with the player
        // at 104 and the box at 156, the box returns to 104, the cell the player is just leaving.
        if (w.instanceAt(*caixa, cx, cy, l.outro) || w.instanceAt(*caixa, cx, cy, oMonte::typeId())) return false;
    }
    return true;
}

// True within a 70-pixel square starting at x0, with y from 440 to 510 and the edges included.
bool dentroDoQuadrado(eng::World& w, double x0) {
    const double px = w.pointer().x(), py = w.pointer().y();
    const double y0 = kAlturaSobreposicao - 80;
    return px >= x0 && px <= x0 + 70 && py >= y0 && py <= y0 + 70;
}

// A null quadradoX means the undo came from a key and skips the pointer test. All refusals come
// before the first change, so a refused undo leaves the counter, the speeds and the history as
// they were.
void desfazPasso(eng::World& w, eng::Instance& self, const LadoJogador& l, int& contador,
                 const double* quadradoX) {
    Globals& g = G(w);
    if (g.gameOver != 0) return;
    if (!eng::World::aligned(self)) return;
    if (quadradoX && !(g.touchControls && dentroDoQuadrado(w, *quadradoX))) return;
    if (self.hspeed != 0 || self.vspeed != 0) return;
    if (g.moveCaixa != 1) return;
    if (l.undoAtual <= 0) return;
    if (l.liberaUndo != 1) return;
    const int alvo = l.pos.ultimoMovimentoAte(l.undoAtual);
    if (alvo > 0 && !passoPodeVoltar(w, self, l, alvo)) return;

    // Further calls now stop at the liberaUndo check until it is 1 again, which gravaPasso sets
    // with the next recorded step.
    l.liberaUndo = 0;
    l.mudaSprite = 0;
    l.undoAtual = alvo;
    const int desfeito = l.undoAtual;
    const DirecaoPasso d = l.pos.get(desfeito);
    // With a target of 0 nothing moves and the counter stays at 0, yet the log lines and the event
    // still go out.
    if (desfeito > 0) {
        Pose pose;
        volta(d, self.hspeed, self.vspeed, pose);
        self.sprite = scr_sprite_personagem(w, l.personagem, pose);
        self.imageIndex = 0;
        self.imageSpeed = 0.3;
        l.mudaSprite = 1;
        for (std::size_t i = 0; i < l.caixa.caixas.size(); ++i) {
            const DirecaoPasso dc = l.caixa.get(i, desfeito);
            if (dc == DirecaoPasso::parada || dc == DirecaoPasso::inicio) continue;
            if (auto* caixa = w.get<oMonte>(l.caixa.caixas[i])) {
                double h, v;
                Pose ignorada;
                volta(dc, h, v, ignorada);
                // The box gets the same 4 pixels per frame as the player, so the two stay in step
                // on the way back.
                caixa->anda(h, v);
            }
        }
        // The counter moves on to the movement before this one: with moves at 1 and 3 and a
        // blocked try at 2, undoing 3 leaves it at 1.
        l.undoAtual = l.pos.ultimoMovimentoAte(desfeito - 1);
    }
    w.log().write("Desfazendo movimento: " + std::to_string(desfeito) + "Direção: " + palavra(d));
    w.log().write("O desfaz atual agora é: " + std::to_string(l.undoAtual));
    scr_envia_evento(w, "button_press_undo", contador);
}

} // namespace

void scr_grava_passo(eng::World& w, oPlayerArrows& p, DirecaoPasso d) { gravaPasso(w, p, p, p.lado(w), d); }
void scr_grava_passo(eng::World& w, oPlayerArrows2& p, DirecaoPasso d) { gravaPasso(w, p, p, p.lado(w), d); }

void scr_desfaz_passo(eng::World& w, oPlayerArrows& p) { desfazPasso(w, p, p.lado(w), p.mPressedUndoCount, nullptr); }
void scr_desfaz_passo(eng::World& w, oPlayerArrows2& p) {
    desfazPasso(w, p, p.lado(w), p.mPressedUndoDoisCount, nullptr);
}

void scr_desfaz_passo_toque(eng::World& w, oPlayerArrows& p) {
    // 832 / 2 - 165 = 251, so the square covers x from 251 to 321.
    const double x0 = kLarguraSobreposicao / 2 - 165;
    desfazPasso(w, p, p.lado(w), p.mPressedUndoCount, &x0);
}
void scr_desfaz_passo_toque(eng::World& w, oPlayerArrows2& p) {
    // 832 / 2 + 95 = 511, so the square covers x from 511 to 581. It does not meet player 1's, and
    // one touch cannot undo for both.
    const double x0 = kLarguraSobreposicao / 2 + 95;
    desfazPasso(w, p, p.lado(w), p.mPressedUndoDoisCount, &x0);
}

} // namespace quabrix
