// Any text read as any of the nine flying classes: a clear error or an object, nothing else.
#include "model/ObjetoVolador.h"
#include "model/SerializacionUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static const char* const kClases[] = {"cMeteorito",  "cLaser",       "cMisil",     "cMisilDirigido", "cNavePropia",
                                          "cNavePesada", "cNaveLiviana", "cNaveEspia", "cNaveSuicida"};
    if (tamano == 0) return 0;
    const std::string texto(reinterpret_cast<const char*>(datos) + 1, tamano - 1);
    try {
        auto objeto = CrearObjeto(kClases[datos[0] % 9], texto);
        // What was read must write and read back.
        const std::string escrito = objeto->mSerializar();
        CrearObjeto(objeto->mNombreClase(), escrito);
    } catch (const EJuego&) {
    }
    return 0;
}
