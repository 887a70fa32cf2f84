// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A surface that shows nothing, for a view that lives without a window: the simulator keeps
// one so that its game is the window's game (the view's cameras are objects of the game too),
// and the checks draw on it when only the view's arithmetic matters.

#include "view/Vista.h"

/// Draws nothing and loads no file: every picture it gives only remembers its transparency.
class cSuperficieMuda : public iSuperficie {
public:
    /// A square client of 400 pixels.
    int mAncho() const override { return 400; }
    /// A square client of 400 pixels.
    int mAlto() const override { return 400; }
    /// A region that clips nothing.
    std::unique_ptr<iRegion> mCrearRegionEliptica(int, int, int, int) override;
    /// Nothing to clip.
    void mFijarRegionDeRecorte(const iRegion&) override {}
    /// Nothing to fill.
    void mRellenarElipse(int, int, int, int, std::uint32_t) override {}
    /// A blank picture; `ruta` is not opened, so no picture file is needed.
    std::unique_ptr<iImagen> mCargarImagen(const std::string& ruta) override;
    /// Nothing to draw.
    void mDibujarImagen(const iImagen&, int, int, int, int) override {}
};
