// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What every reader and writer of the serial text shares, in one include: the pattern search
// (model/Expresion.h, over the element shapes of model/FormasElemento.h), the numbers written and
// read (model/NumerosEscritos.h, model/NumerosLeidos.h), the reader of one object with its three
// error forms (model/Lector.h), the writer of one object with its elements (model/Escritor.h), the
// writer of references (model/Referencia.h), the numbered list (model/ListaNumerada.h) and the
// factory that builds a flying object from its class name (model/Fabrica.h).

#include "model/Escritor.h"
#include "model/Expresion.h"
#include "model/Fabrica.h"
#include "model/Lector.h"
#include "model/ListaNumerada.h"
#include "model/NumerosEscritos.h"
#include "model/NumerosLeidos.h"
#include "model/Referencia.h"
