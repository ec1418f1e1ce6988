/*
 * Picks the scene's track on creation and restarts the audio only when the track's name changes.
 * The globals musica, musicaAtual and ondeEsta carry the state from one scene's controller to the
 * next.
 */
#include "game/shell/oMusica.h"

#include "game/common/globals.h"
#include "game/play/oPause.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// A search from position 0 can match only at the start, so this is a prefix test.
bool comecaCom(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string nomeDoSom(eng::World& w, eng::SoundId s) {
    const auto& sounds = w.audio().sounds();
    return sounds.valid(s) ? sounds.info(s).name : std::string();
}
} // namespace

std::string musicaDaCena(eng::World& w, const std::string& sceneName, const oMusica& self) {
    if (sceneName == "room_titulo") return "xMusicaTitulo";
    if (comecaCom(sceneName, "room_menu")) return "xMusicaMenu";
    if (comecaCom(sceneName, "room_level")) {
        w.random().randomize();
        // range includes both ends, so numeroMusicasFase is the last index, 2, and not the count,
        // 3.
        return self.musicaFase[static_cast<std::size_t>(w.random().range(0, self.numeroMusicasFase))];
    }
    return {};
}

void oMusica::onCreate(eng::World& w) {
    Globals& g = G(w);
    const std::string& cena = w.sceneName();
    bool primeira = g.comeca == 1;

    if (primeira) {
        musicaTocando = 1;
        w.log().write("Música começou a tocar!");
    } else {
        // Read before g.musica is replaced below, because scr_musica_tocando asks about the track
        // stored there.
        musicaTocando = scr_musica_tocando(w) ? 1 : 0;
        w.log().write(musicaTocando ? "Música tocando!" : "Música não tá tocando!");
    }

    bool outraCena = cena != g.ondeEsta;
    if (primeira) {
        g.musica = w.sound("xMusicaTitulo");
    } else if (outraCena) {
        std::string faixa = musicaDaCena(w, cena, *this);
        // An empty name keeps the current track, so the name test below finds no change and the
        // music plays on.
        if (!faixa.empty()) g.musica = w.sound(faixa);
    }

    if (primeira) {
        if (g.auxiliarMusica == 1) {
            w.audio().play(g.musica, 1, true);
            g.auxiliarMusica = 0;
        }
    } else if (outraCena && nomeDoSom(w, g.musica) != g.musicaAtual) {
        // musicaTocando was taken before this stop, so music that was silent stays silent after a
        // change of track.
        w.audio().stopAll();
        if (musicaTocando == 1 && g.auxiliarMusica == 1) {
            w.audio().play(g.musica, 1, true);
            g.auxiliarMusica = 0;
        }
    }

    g.musicaAtual = nomeDoSom(w, g.musica);
    w.log().write("Música atual: " + g.musicaAtual);
    g.ondeEsta = cena;
    g.comeca = 0;
    g.auxiliarMusica = 1;
}

void oMusica::onStep(eng::World& w) {
    if (auto* p = w.first<oPause>()) scr_ajusta_musica(w, p->paused, 1);
}

} // namespace quabrix
