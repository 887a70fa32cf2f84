// Any text read as a scenario file, through the reader the window uses.
#include "model/Archivos.h"
#include "ships/NavePropia.h"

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
    tEscenario escenario = EscenarioVacio();
    try {
        LeerEscenario(texto, "escenario.evz", escenario, informes);
        TextoEscenario(*escenario.aNavePropia, *escenario.aObjetos);
    } catch (const EJuego&) {
    }
    return 0;
}
