// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Meteorito.h"

#include "model/SerializacionUtils.h"

namespace {
const tRegistroVolador<cMeteorito> kRegistro("cMeteorito");
}
