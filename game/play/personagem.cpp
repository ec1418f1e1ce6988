/*
 * Turns a character and a pose into a sprite id, looking the built name up on first use and
 * keeping the result in a global table.
 */
#include "game/play/personagem.h"

#include "game/common/globals.h"

namespace quabrix {

namespace {
const char* nomeBase(Pose pose) {
    switch (pose) {
    case Pose::parado: return "sPlayer";
    case Pose::andandoCima: return "sPlayerAndandoCima";
    case Pose::andandoBaixo: return "sPlayerAndandoFrente";
    case Pose::andandoDireita: return "sPlayerAndandoDireita";
    case Pose::andandoEsquerda: return "sPlayerAndandoEsquerda";
    case Pose::empurrandoCima: return "sPlayerAndandoCimaEmpurrando";
    case Pose::empurrandoBaixo: return "sPlayerAndandoFrenteEmpurrando";
    case Pose::empurrandoDireita: return "sPlayerAndandoDireitaEmpurrando";
    case Pose::empurrandoEsquerda: return "sPlayerAndandoEsquerdaEmpurrando";
    }
    // Reached only by a value outside the enum.
    return "sPlayer";
}
} // namespace

std::string nomeSpritePersonagem(const std::string& personagem, Pose pose) {
    std::string nome = nomeBase(pose);
    if (personagem == "menina") nome += "2";
    return nome;
}

// kPoses is the offset of the second character's half of the table. A pose added after
// empurrandoEsquerda escapes this check, so add new ones before it and raise kPoses.
static_assert(static_cast<std::size_t>(Pose::empurrandoEsquerda) + 1 == kPoses);

eng::SpriteId scr_sprite_personagem(eng::World& w, const std::string& personagem, Pose pose) {
    // For andandoDireita, 3 in the enum, "menina" gives 9 + 3 = 12 and "menino" gives 3.
    const std::size_t k = (personagem == "menina" ? kPoses : 0) + static_cast<std::size_t>(pose);
    eng::SpriteId& s = G(w).spritesPoses.at(k);
    // The marker differs from kNoSprite, so a stored kNoSprite is not looked up again.
    if (s == kSpriteAProcurar) s = w.sprite(nomeSpritePersonagem(personagem, pose));
    return s;
}

} // namespace quabrix
