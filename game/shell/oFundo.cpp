/*
 * Sets up the backdrops at one shared, very large depth. The floor picks a frame from the current
 * level's world and tiles it over the scene in its own draw handler.
 */
#include "game/shell/oFundo.h"

#include "game/shell/rooms.h"

namespace quabrix {

void oChao::onCreate(eng::World& w) {
    sprite = w.sprite("sChao");
    imageSpeed = 0;
    depth = kProfundidadeFundo;
    int level = levelOfRoom(w.sceneIndex());
    // Worlds count from 1 and frames from 0, so world 3 uses frame 2; a scene that is not a level
    // gets frame 0.
    imageIndex = level > 0 ? worldOfLevel(level) - 1 : 0;
}

void oChao::onDraw(eng::World& w, eng::Canvas& c) {
    if (sprite == eng::kNoSprite) return;
    const int frame = static_cast<int>(imageIndex);
    for (int y = 0; y < w.sceneHeight(); y += 52)
        for (int x = 0; x < w.sceneWidth(); x += 52) c.drawSprite(sprite, frame, x, y, 1, 1, 0, eng::kWhite, 1);
}

void oFundoTitulo::onCreate(eng::World& w) {
    sprite = w.sprite("sFundoTitulo");
    imageSpeed = 0;
    depth = kProfundidadeFundo;
}

void oFundoIdioma::onCreate(eng::World& w) {
    sprite = w.sprite("sFundoIdioma");
    imageSpeed = 0;
    depth = kProfundidadeFundo;
}

} // namespace quabrix
