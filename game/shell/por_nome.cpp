/*
 * Finds types by name in the global registry and creates instances from them.
 */
#include "game/shell/por_nome.h"

#include <string>

namespace quabrix {

eng::TypeId tipoPorNome(const char* type) { return eng::TypeRegistry::global().find(type); }

eng::Instance* criaPorNome(eng::World& w, const char* type, double x, double y) {
    eng::TypeId t = tipoPorNome(type);
    // An unregistered name yields a null pointer, so a caller using the result must test it.
    if (t == eng::kNoType) {
        w.log().write(std::string("tipo desconhecido: ") + type);
        return nullptr;
    }
    return &w.createType(t, x, y);
}

} // namespace quabrix
