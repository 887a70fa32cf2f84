// Any text read as a game file, through the reader the window uses, then stepped.
#include "fuzz/Objetivos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    objetivos::Juego(datos, tamano);
    return 0;
}
