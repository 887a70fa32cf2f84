// Any text read as a space, then stepped and written.
#include "model/Espacio.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    try {
        cEspacio espacio(texto);
        for (int paso = 0; paso < 3; ++paso) espacio.mActualizar();
        espacio.mSerializar();
    } catch (const EJuego&) {
    }
    return 0;
}
