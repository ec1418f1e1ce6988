#pragma once
// Each player's history of steps, so its latest step can be taken back.
#include <map>
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace eng { class World; }

namespace quabrix {

enum class DirecaoPasso { inicio, cima, baixo, esquerda, direita, parada };
const char* palavra(DirecaoPasso d);   // "inicio", "cima", ...

// The words of a history, one per step number. Entry 0 is "inicio"; any step never written
// reads "parada". Only steps that moved something are stored, so a key held against a wall
// (one step every frame) costs nothing.
class PalavrasPasso {
public:
    DirecaoPasso get(int passo) const;
    void set(int passo, DirecaoPasso d);
    // Forgets the entries from this step up: they are stale once the cursor is below them.
    void esqueceDesde(int passo);
    void limpa() { moveu_.clear(); }
    // The highest step at or below `passo` that is not "parada" (0 when none).
    int ultimoMovimentoAte(int passo) const;
    std::size_t tamanho() const { return moveu_.size(); }

private:
    std::map<int, DirecaoPasso> moveu_;
};

// The box table: column 0 holds box i of the level, the other columns box i's word of each step.
struct TabelaCaixas {
    std::vector<eng::InstanceId> caixas;   // column 0, refreshed every frame
    std::vector<PalavrasPasso> passos;     // per row
    DirecaoPasso get(std::size_t linha, int passo) const;
    void set(std::size_t linha, int passo, DirecaoPasso d);
    void limpa() { caixas.clear(); passos.clear(); }
};

class oPlayerArrows;
class oPlayerArrows2;

// Records the step of a move that starts now from an aligned cell, in direction d
// (cima, baixo, esquerda or direita). Nothing while the player's box table is still empty.
void scr_grava_passo(eng::World& w, oPlayerArrows& p, DirecaoPasso d);
void scr_grava_passo(eng::World& w, oPlayerArrows2& p, DirecaoPasso d);
// Takes back the player's latest step that moved, when every condition holds.
void scr_desfaz_passo(eng::World& w, oPlayerArrows& p);
void scr_desfaz_passo(eng::World& w, oPlayerArrows2& p);
// The tap on the player's undo square (only while the on-screen keys are shown).
void scr_desfaz_passo_toque(eng::World& w, oPlayerArrows& p);
void scr_desfaz_passo_toque(eng::World& w, oPlayerArrows2& p);

} // namespace quabrix
