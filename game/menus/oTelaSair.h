#pragma once
// The exit screen of the title: the question, the labels of its buttons and, until the game
// has been rated, the plea for a review. It makes its buttons and its menu.
#include "engine/core/world.h"

namespace quabrix {

class oTelaSair : public eng::Object<oTelaSair> {
public:
    static constexpr const char* kName = "oTelaSair";
    int qualifica = 0;   // "qualificacao" was "true" when the screen opened

    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
};

// The rated flag of the open exit screen (0 without one).
int qualificaSaida(eng::World& w);

} // namespace quabrix
