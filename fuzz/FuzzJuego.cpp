// Any text read as a game file, through the reader the window uses, then stepped.
#include "model/Archivos.h"
#include "model/Espacio.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
class cCallado : public iInformes {
public:
    void mInformar(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    cCallado informes;
    std::unique_ptr<cEspacio> espacio;
    try {
        if (LeerJuego(texto, "juego.jvz", espacio, informes) == eLecturaJuego::kNuevoEspacio) {
            for (int paso = 0; paso < 3; ++paso) espacio->mActualizar();
            TextoJuego(*espacio);
        }
    } catch (const EJuego&) {
    }
    return 0;
}
