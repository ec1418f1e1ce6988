#pragma once
// Backdrops: the floor of a level and the pictures behind the title and the language choice.
// They only draw, behind everything else.
#include "engine/core/world.h"

namespace quabrix {

constexpr int kProfundidadeFundo = 1000000;

// Every cell of a level's view in the floor of its world.
class oChao : public eng::Object<oChao> {
public:
    static constexpr const char* kName = "oChao";
    void onCreate(eng::World& w) override;
    void onDraw(eng::World& w, eng::Canvas& c) override;
};

class oFundoTitulo : public eng::Object<oFundoTitulo> {
public:
    static constexpr const char* kName = "oFundoTitulo";
    void onCreate(eng::World& w) override;
};

class oFundoIdioma : public eng::Object<oFundoIdioma> {
public:
    static constexpr const char* kName = "oFundoIdioma";
    void onCreate(eng::World& w) override;
};

} // namespace quabrix
