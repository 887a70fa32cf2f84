// Writes the default scenario "comun.evz": the player's ship at the origin, at rest, facing
// +x, and a first fight within reach of every radar. The heavy ships wait farther out, the
// light ones closer, a spy watches from the side, a suicide ship comes in from above and
// meteors lie ahead and around.
//
//   generar-escenario [file]      (default: assets/comun.evz)

#include "model/Archivos.h"
#include "model/Meteorito.h"
#include "ships/NavePropia.h"
#include "ships/NavesEnemigas.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

/// Prints every message of the writer.
class cInformesConsola : public iInformes {
public:
    void mInformar(const std::string& mensaje) override { std::fprintf(stderr, "%s\n", mensaje.c_str()); }
};

template <typename T>
void Agregar(tObjetos& objetos, cVector posicion, cVector velocidad) {
    objetos.push_back(std::make_unique<T>(&posicion, &velocidad));
}

void Meteoro(tObjetos& objetos, cVector posicion, cVector velocidad, long double dimension) {
    objetos.push_back(std::make_unique<cMeteorito>(&posicion, &velocidad, dimension, 5, 20));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string archivo = argc > 1 ? argv[1] : "assets/comun.evz";
    tEscenario escenario = EscenarioVacio();
    tObjetos& objetos = *escenario.aObjetos;

    // Heavy ships: slow to close in, seen from far away (radar 5000).
    Agregar<cNavePesada>(objetos, cVector(3200, 400, 0), cVector(-0.02L, 0, 0));
    Agregar<cNavePesada>(objetos, cVector(4500, -600, 250), cVector(-0.02L, 0, 0));
    // Light ships: quick, radar 3000, so they notice the player early.
    Agregar<cNaveLiviana>(objetos, cVector(2500, 600, -150), cVector(0, -0.03L, 0));
    Agregar<cNaveLiviana>(objetos, cVector(2600, -700, 100), cVector(0, 0.03L, 0));
    // The spy, off to the left, reports the player to everyone near it.
    Agregar<cNaveEspia>(objetos, cVector(300, 1800, 0), cVector(0.02L, 0, 0));
    // The suicide ship, above and ahead.
    Agregar<cNaveSuicida>(objetos, cVector(1800, -400, 1550), cVector(0, 0, 0));

    // Meteors ahead, a few to the sides and one behind.
    Meteoro(objetos, cVector(900, 60, -30), cVector(0, 0.01L, 0), 12);
    Meteoro(objetos, cVector(1400, -250, 80), cVector(0, 0, 0.008L), 20);
    Meteoro(objetos, cVector(2000, 350, 200), cVector(-0.01L, 0, 0), 30);
    Meteoro(objetos, cVector(1100, -900, -120), cVector(0, 0.005L, 0), 15);
    Meteoro(objetos, cVector(700, 1100, 300), cVector(0, 0, -0.006L), 18);
    Meteoro(objetos, cVector(-800, 300, -200), cVector(0.004L, 0, 0), 25);
    Meteoro(objetos, cVector(3000, 0, -400), cVector(0, 0, 0.01L), 40);

    cInformesConsola informes;
    if (!SerializarEscenario(archivo, *escenario.aNavePropia, objetos, informes)) return 1;
    std::printf("%s: %zu objects\n", archivo.c_str(), objetos.size());
    return 0;
}
