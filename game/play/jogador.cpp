// Walking, blocking, pushing and the idle stop, shared by both players.
#include "game/play/jogador.h"

#include <cmath>

#include "game/common/globals.h"
#include "game/play/modos.h"
#include "game/play/oMonte.h"
#include "game/play/oParede.h"
#include "game/play/oPlayerArrows.h"
#include "game/play/oPlayerArrows2.h"

namespace quabrix {

namespace {

// Whole values lose their decimals: 53.0 gives "53", while 4.5 gives "4.500000". The bound keeps
// the cast within the range of long long.
std::string numero(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

Pose andando(DirecaoPasso d) {
    switch (d) {
    case DirecaoPasso::cima: return Pose::andandoCima;
    case DirecaoPasso::baixo: return Pose::andandoBaixo;
    case DirecaoPasso::direita: return Pose::andandoDireita;
    default: return Pose::andandoEsquerda;
    }
}

} // namespace

// Gives null for an instance that is not a player, so the result has to be tested.
JogadorComum* comoJogador(eng::Instance& i) { return dynamic_cast<JogadorComum*>(&i); }

// The vertical axis is tested first, so a diagonal speed would count as up or down. Negative
// vspeed is up.
DirecaoPasso direcaoDaVelocidade(double hspeed, double vspeed) {
    if (vspeed < 0) return DirecaoPasso::cima;
    if (vspeed > 0) return DirecaoPasso::baixo;
    if (hspeed > 0) return DirecaoPasso::direita;
    if (hspeed < 0) return DirecaoPasso::esquerda;
    return DirecaoPasso::parada;
}

// Runs once per held key. A key that is not one of this player's four is ignored, as is any key
// after game over. mudaSprite is a latch: 0 lets the next call load the walking sprite and restart
// its animation, and 1 stops the animation from restarting on each frame.
void jogadorTeclaSegura(eng::World& w, eng::Instance& self, JogadorComum& j, const LadoJogador& l, eng::Key k) {
    DirecaoPasso d;
    if (k == l.cima) d = DirecaoPasso::cima;
    else if (k == l.baixo) d = DirecaoPasso::baixo;
    else if (k == l.direita) d = DirecaoPasso::direita;
    else if (k == l.esquerda) d = DirecaoPasso::esquerda;
    else return;
    if (G(w).gameOver != 0) return;

    if (l.mudaSprite == 0) {
        self.sprite = scr_sprite_personagem(w, l.personagem, andando(d));
        self.imageIndex = 0;
        self.imageSpeed = 0.3;
        l.mudaSprite = 1;
    }
    if (!eng::World::aligned(self)) return;   // a move once started runs to the next cell
    // Both speeds are written together, so one axis is always 0 and no diagonal move can start.
    // With two keys held on an aligned frame, the key handled last wins.
    self.hspeed = d == DirecaoPasso::direita ? 4 : d == DirecaoPasso::esquerda ? -4 : 0;
    self.vspeed = d == DirecaoPasso::baixo ? 4 : d == DirecaoPasso::cima ? -4 : 0;
    // Reopens the latch, so the next key call loads the sprite that fits its direction.
    l.mudaSprite = 0;
    if (d == DirecaoPasso::baixo)
        w.log().write("Posição X: " + numero(self.x) + "#Posição X+53: " + numero(self.x + 53) +
                      "#Posição X-53: " + numero(self.x - 53));
    // Several keys held on one aligned frame make one move, so the step is recorded once,
    // for the direction actually taken, when the frame's keys have all been heard.
    j.passoPendente = true;
}

// Brings the player to rest once none of its four keys is held. Between cells the speed is left
// alone, so the move runs on until the player is aligned. The speed is tested before it is zeroed:
// on the arrival frame the walking sprite stays, and the following call finds speed 0 and sets the
// idle one.
void jogadorSemTecla(eng::World& w, eng::Instance& self, const LadoJogador& l) {
    const eng::Keyboard& kb = w.keyboard();
    if (kb.held(l.cima) || kb.held(l.baixo) || kb.held(l.direita) || kb.held(l.esquerda)) return;
    if (self.hspeed == 0 && self.vspeed == 0) {
        self.sprite = scr_sprite_personagem(w, l.personagem, Pose::parado);
        self.imageSpeed = 0.3;
        l.mudaSprite = 0;
    } else {
        self.imageSpeed = 0.3;
        l.mudaSprite = 1;
    }
    if (eng::World::aligned(self)) self.hspeed = self.vspeed = 0;
}

void jogadorContatoOutro(eng::World& w, eng::Instance& self, const LadoJogador& l) {
    // Only a player stopped between cells with no movement key held is turned round. Reversing the
    // speed takes it back towards the cell it left.
    if (eng::World::aligned(self) || algumaTeclaMovimento(w)) return;
    self.hspeed = -self.hspeed;
    self.vspeed = -self.vspeed;
    // The step was not completed, so its recorded direction is overwritten with parada. The test
    // skips the case where no step has been recorded.
    if (l.undoAtual > 0) l.pos.set(l.undoAtual, DirecaoPasso::parada);
}

// Switches the walking sprite to the matching pushing one and moves the box along at the player's
// speed. The two pose tables are paired by index and must keep the same order. A sprite that is
// not a walking one, such as a pushing one already set, is left as it is.
void jogadorEmpurra(eng::World& w, eng::Instance& self, const LadoJogador& l, eng::Instance& caixa) {
    static const Pose andandoPoses[] = {Pose::andandoCima, Pose::andandoBaixo, Pose::andandoDireita,
                                        Pose::andandoEsquerda};
    static const Pose empurrandoPoses[] = {Pose::empurrandoCima, Pose::empurrandoBaixo,
                                           Pose::empurrandoDireita, Pose::empurrandoEsquerda};
    for (int i = 0; i < 4; ++i) {
        if (self.sprite == scr_sprite_personagem(w, l.personagem, andandoPoses[i])) {
            self.sprite = scr_sprite_personagem(w, l.personagem, empurrandoPoses[i]);
            break;
        }
    }
    const std::vector<eng::TypeId> bloqueios{oParede::typeId(), oPlayerArrows::typeId(),
                                             oPlayerArrows2::typeId()};
    // A place is free when it holds no wall, neither player and no other box, so a box cannot push
    // a second one.
    auto livre = [&](double px, double py) {
        return w.placeFree(caixa, px, py, bloqueios) && !w.instanceAt(caixa, px, py, oMonte::typeId());
    };
    // Each axis is tested alone. With hspeed 4 and vspeed 0, the first line adds nothing and the
    // second takes a box from x 100 to 104 if that place is free.
    if (livre(caixa.x, caixa.y + self.vspeed)) caixa.y += self.vspeed;
    if (livre(caixa.x + self.hspeed, caixa.y)) caixa.x += self.hspeed;
}

void jogadorDesenha(eng::World& w, eng::Instance& self, eng::Canvas& c) {
    // The shadow is drawn first, so the player covers it.
    c.drawSprite(w.sprite("sSombra"), 0, self.x + 26, self.y + 52, 1, 1, 0, eng::kWhite, 1);
    self.drawSelf(w, c);
}

// Rebuilds the list of box ids from the world. passos only grows, so recorded steps survive: going
// from five boxes to three keeps five entries. comecaJogo is set once a box exists and is not
// reset here.
void jogadorAtualizaCaixas(eng::World& w, JogadorComum& j, TabelaCaixas& caixa) {
    caixa.caixas.clear();
    w.forEachOf(oMonte::typeId(), [&](eng::Instance& m) { caixa.caixas.push_back(m.id()); });
    if (caixa.passos.size() < caixa.caixas.size()) caixa.passos.resize(caixa.caixas.size());
    if (!caixa.caixas.empty()) j.comecaJogo = 1;
}

} // namespace quabrix
