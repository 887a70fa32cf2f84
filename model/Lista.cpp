// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Lista.h"

// cLista is a template; this unit checks that its header stands on its own.
template class cLista<int>;
