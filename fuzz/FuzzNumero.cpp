// The scenario dialog's number check and conversion on any text.
#include "model/SerializacionUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    if (!EsNumeroValido(texto)) return 0;
    try {
        ConvertirReal(texto);
    } catch (const EConversion&) {
    }
    return 0;
}
