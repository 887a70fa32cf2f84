// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/SuperficieMuda.h"

namespace {

// Minimal products for the silent surface: the loader ignores its path and gives a picture that
// draws nothing, and the region factory ignores its bounds.
class cImagenMuda : public iImagen {
public:
    // Drops the first two arguments and keeps the switch.
    void mFijarTransparencia(std::uint32_t, bool, bool activa) override { aActiva = activa; }
    bool mTransparente() const override { return aActiva; }

private:
    bool aActiva = false;
};

}  // namespace

std::unique_ptr<iRegion> cSuperficieMuda::mCrearRegionEliptica(int, int, int, int) {
    return std::make_unique<iRegion>();
}

std::unique_ptr<iImagen> cSuperficieMuda::mCargarImagen(const std::string&) { return std::make_unique<cImagenMuda>(); }
