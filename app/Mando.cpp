// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Mando.h"

#include <SDL2/SDL.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>

int cEje::mPaso(int valor) {
    const int magnitud = std::abs(valor);
    if (magnitud <= kZonaMuerta) {
        aAcumulado = 0;
        return 0;
    }
    const int signo = valor < 0 ? -1 : 1;
    if (aAcumulado * signo < 0) aAcumulado = 0;
    // −32768 is one step further than 32767: both are full deflection.
    aAcumulado += signo * std::min(magnitud - kZonaMuerta, kRecorrido);
    if (aAcumulado * signo < kRecorrido) return 0;
    aAcumulado -= signo * kRecorrido;
    return signo;
}

namespace {

struct tCerrarMando {
    void operator()(SDL_GameController* mando) const noexcept { SDL_GameControllerClose(mando); }
};

/// The order of a button, or none for the buttons outside the map.
std::optional<tPedido> PedidoDeBoton(std::uint8_t boton) {
    switch (boton) {
        case SDL_CONTROLLER_BUTTON_A: return tPedido{ePedido::kOrden, eOrden::kDisparar};
        case SDL_CONTROLLER_BUTTON_B: return tPedido{ePedido::kOrden, eOrden::kCambiarArma};
        case SDL_CONTROLLER_BUTTON_X: return tPedido{ePedido::kOrden, eOrden::kLockear};
        case SDL_CONTROLLER_BUTTON_Y: return tPedido{ePedido::kOrden, eOrden::kSiguienteCamara};
        case SDL_CONTROLLER_BUTTON_BACK: return tPedido{ePedido::kMapa, eOrden::kNinguna};
        case SDL_CONTROLLER_BUTTON_START: return tPedido{ePedido::kIniciar, eOrden::kNinguna};
        default: return std::nullopt;
    }
}

}  // namespace

/// One open controller and its axes' running sums.
struct cMandos::tMando {
    std::unique_ptr<SDL_GameController, tCerrarMando> aMando;
    SDL_JoystickID aId = -1;
    cEje aGiro, aNariz, aRolido, aAcelerar, aFrenar;

    void mSoltar() {
        for (cEje* eje : {&aGiro, &aNariz, &aRolido, &aAcelerar, &aFrenar}) eje->mSoltar();
    }
    /// One axis's order for this step, if any: `negativa` on its negative side, `positiva` on the other.
    void mEje(cEje& eje, SDL_GameControllerAxis ejeSdl, eOrden negativa, eOrden positiva,
              std::vector<tPedido>& pedidos) {
        const int lado = eje.mPaso(SDL_GameControllerGetAxis(aMando.get(), ejeSdl));
        if (lado != 0) pedidos.push_back({ePedido::kOrden, lado < 0 ? negativa : positiva});
    }
    void mPalancas(std::vector<tPedido>& pedidos) {
        mEje(aGiro, SDL_CONTROLLER_AXIS_LEFTX, eOrden::kGirarIzquierda, eOrden::kGirarDerecha, pedidos);
        // SDL's y grows toward the player: pulling the stick back raises the nose.
        mEje(aNariz, SDL_CONTROLLER_AXIS_LEFTY, eOrden::kGirarAbajo, eOrden::kGirarArriba, pedidos);
        mEje(aRolido, SDL_CONTROLLER_AXIS_RIGHTX, eOrden::kRotarIzquierda, eOrden::kRotarDerecha, pedidos);
    }
    void mGatillos(std::vector<tPedido>& pedidos) {
        // A trigger reads 0 at rest: only its positive side gives an order.
        mEje(aAcelerar, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, eOrden::kNinguna, eOrden::kAcelerar, pedidos);
        mEje(aFrenar, SDL_CONTROLLER_AXIS_TRIGGERLEFT, eOrden::kNinguna, eOrden::kDesacelerar, pedidos);
    }
};

// The game's window is Qt's, never SDL's: SDL must not wait for a window of its own to have the
// focus before it reports the controllers.
cMandos::cMandos(const std::string& dispositivos)
    : aSdl(SDL_INIT_GAMECONTROLLER, {{SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"}}), aDispositivos(dispositivos) {}

cMandos::~cMandos() {
    aAviso.reset();
    if (aVigia >= 0) ::close(aVigia);
    aMandos.clear();
}

std::size_t cMandos::mConectados() const { return aMandos.size(); }

void cMandos::mAlEnchufar(std::function<void()> aviso) {
    aAviso.reset();
    if (aVigia < 0) aVigia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without the folder (a machine with no input devices at all) nothing is ever plugged in.
    if (aVigia < 0 || ::inotify_add_watch(aVigia, aDispositivos.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO) < 0)
        return;
    aAviso = std::make_unique<QSocketNotifier>(aVigia, QSocketNotifier::Read);
    QObject::connect(aAviso.get(), &QSocketNotifier::activated, aAviso.get(), [this, aviso = std::move(aviso)] {
        char sucesos[4096];
        while (::read(aVigia, sucesos, sizeof sucesos) > 0) {}
        aLecturasDeGracia = kLecturasDeGracia;
        aviso();
    });
}

std::vector<tPedido> cMandos::mLeer(bool corriendo) {
    std::vector<tPedido> pedidos;
    if (aLecturasDeGracia > 0) --aLecturasDeGracia;
    if (!mActivo()) return pedidos;
    std::vector<tPedido> botones;
    SDL_Event evento;
    // Also brings the axes up to date, for the reading below.
    while (SDL_PollEvent(&evento)) {
        switch (evento.type) {
            case SDL_CONTROLLERDEVICEADDED: {
                // Sent for the controllers already there at start too; a controller is opened once.
                const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(evento.cdevice.which);
                if (std::any_of(aMandos.begin(), aMandos.end(), [id](const auto& m) { return m->aId == id; })) break;
                auto mando = std::make_unique<tMando>();
                mando->aMando.reset(SDL_GameControllerOpen(evento.cdevice.which));
                if (!mando->aMando) break;  // unplugged again already, or refused: no message
                mando->aId = id;
                aMandos.push_back(std::move(mando));
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED:
                std::erase_if(aMandos, [&](const auto& m) { return m->aId == evento.cdevice.which; });
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (const auto pedido = PedidoDeBoton(evento.cbutton.button))
                    if (corriendo || pedido->aPedido == ePedido::kIniciar) botones.push_back(*pedido);
                break;
            default: break;
        }
    }
    if (!corriendo) {
        for (auto& mando : aMandos) mando->mSoltar();
        return botones;
    }
    for (auto& mando : aMandos) mando->mPalancas(pedidos);
    pedidos.insert(pedidos.end(), botones.begin(), botones.end());
    for (auto& mando : aMandos) mando->mGatillos(pedidos);
    return pedidos;
}
