// The share link offered after the last level.
#include <string>

#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "game/common/globals.h"
#include "game/records/oSubmit.h"
#include "game/records/records.h"
#include "game/shell/shell.h"

namespace quabrix {

namespace {
// The default serves both a missing key and a world without settings, so callers never test the
// pointer.
std::string ajuste(const eng::Settings* s, const std::string& key, const std::string& def = "") {
    return s ? s->getOr(key, def) : def;
}
} // namespace

std::string linkCompartilha(eng::World& w) {
    const eng::Settings* s = G(w).settings;
    const std::string loja = ajuste(s, "storePage");
    // Without a share address of its own, the link points to the store page.
    const std::string alvo = ajuste(s, "shareUrl", loja);
    const std::string mensagem =
        G(w).idioma == "portugues"
            ? "Ei! Eu terminei todas as 100 fases do Quabrix! Voce tambem quer tentar?"
            : "Hey! I finished all the 100 levels on Quabrix! Do you want to try too?";
    // The tags are encoded as well: a raw comma and blank would make a malformed address.
    const std::string tags = ajuste(s, "shareTagProduct") + ", " + ajuste(s, "shareTagMaker");
    // Each value is encoded on its own and the separators are added raw; encoding the joined
    // string would turn the "&" and "=" between parameters into data. The host is inserted as it
    // is, so the setting must hold a bare host name without a scheme.
    return "https://" + ajuste(s, "shareHost") + "/intent/tweet" +
           "?original_referer=" + eng::urlEncode(loja) +
           "&text=" + eng::urlEncode(mensagem) +
           "&hashtags=" + eng::urlEncode(tags) +
           "&url=" + eng::urlEncode(alvo);
}

void scr_compartilha(eng::World& w) {
    w.browser().open(linkCompartilha(w));
    // The menu reaches this function too, so the count is looked up on the button and both routes
    // use the same one.
    if (oSubmit* botao = w.first<oSubmit>()) {
        scr_envia_evento(w, "button_press_share", botao->mPressedShareCount);
    } else {
        // With no button to hold the count, a temporary one starting at zero takes its place and
        // is dropped after the call.
        int contador = 0;
        scr_envia_evento(w, "button_press_share", contador);
    }
}

} // namespace quabrix
