// Web pages opened from the menus: their addresses are settings of the build.
#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "game/common/globals.h"
#include "game/menus/menus.h"

namespace quabrix {

void abrePaginaDoAjuste(eng::World& w, const std::string& chave) {
    const eng::Settings* s = G(w).settings;
    if (!s || !s->has(chave)) {
        w.log().write("sem endereço para " + chave);
        return;
    }
    // One argument to the browser, which refuses anything but a plain https address.
    w.browser().open(s->get(chave));
}

} // namespace quabrix
