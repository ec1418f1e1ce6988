#pragma once
// The level-select cursor: marks one of the page's ten levels, walks them in number order
// along the snake of places (Left/Right), switches between the two levels of a column
// (Up/Down), and opens the marked level on confirm. Its items are the level buttons, so it
// has no hit areas and no back key of its own.
#include <array>
#include <string>

#include "engine/core/world.h"
#include "game/shell/oMenu.h"

namespace quabrix {

class oMenuFasesNovo : public eng::Object<oMenuFasesNovo, oMenu> {
public:
    static constexpr const char* kName = "oMenuFasesNovo";
    static constexpr int kItens = 10;

    std::array<double, kItens> faseX{}, faseY{};     // odd pages
    std::array<double, kItens> faseX2{}, faseY2{};   // even pages
    std::array<double, kItens> lugarX{}, lugarY{};   // this page's, copied when drawing
    std::array<std::string, kItens> opcao;
    std::array<double, kItens> desbloqueio{};        // progress of the page's levels

    void setupMenu(eng::World& w) override;
    void menuAction(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;

private:
    void copiaLugares(eng::World& w);
};

} // namespace quabrix
