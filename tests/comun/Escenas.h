// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Scenes shared by the tests and the benchmarks.

#include "model/ObjetoVolador.h"
#include "model/Vectores.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Small edits the tests make to serial texts. An element is found by its start tag, with or
// without attributes ("<etiqueta>" or "<etiqueta class=...>"); a missing one is a test failure
// and leaves the text as it was.

/// `texto` without its first `etiqueta` element.
std::string Quitar(std::string texto, const std::string& etiqueta);
/// `texto` with the content of its first `etiqueta` element replaced by `valor`.
std::string Poner(std::string texto, const std::string& etiqueta, const std::string& valor);
/// The content of the first `etiqueta` element of `texto`; empty when there is none.
std::string ContenidoDe(const std::string& texto, const std::string& etiqueta);
/// `texto` with its first `de` replaced by `a`.
std::string Reemplazar(std::string texto, const std::string& de, const std::string& a);

/// The vector has these components up to `tolerancia`.
::testing::AssertionResult Cerca(const cVector& v, long double x, long double y, long double z,
                                 long double tolerancia = 1e-9L);
/// The vector has the components of `esperado` up to `tolerancia`.
::testing::AssertionResult Cerca(const cVector& v, const cVector& esperado, long double tolerancia = 1e-9L);

/// Runs `accion` and gives the message of the ESerializacion it raises, or a marker when it raises none.
std::string MensajeDeError(const std::function<void()>& accion);

/// Builds the text of a vector element without an id of the game's own drawing.
std::string TextoVector(long double x, long double y, long double z, const std::string& id = "00A1F0");

#include <cstddef>
#include <cstdint>
#include <memory>

class cEspacio;

/// `cantidad` objects of every kind in turn (heavy, light, spy, suicide, meteor, guided missile),
/// placed and aimed by a fixed generator seeded with `semilla` within `radio` of the origin: the
/// same arguments always give the same objects. Guided missiles hunt `blanco` (may be null).
std::unique_ptr<tObjetos> ObjetosVariados(std::size_t cantidad, long double radio = 3000, std::uint32_t semilla = 1,
                                          cObjetoVolador* blanco = nullptr);

/// A space of ObjetosVariados around the player's ship, which sits at the origin flying along x at
/// top speed and has the first object locked; time step 50.
std::unique_ptr<cEspacio> EspacioVariado(std::size_t cantidad, long double radio = 3000, std::uint32_t semilla = 1);

/// `texto` with every id replaced by its order of first appearance ("<id>000000</id>", "<id>000001</id>"...),
/// so texts of scenes built apart, whose drawn ids differ, can be compared.
std::string NormalizarIds(const std::string& texto);

/// The serial text of `objeto` with its own id (the first of the text) replaced by `id`.
std::string TextoConId(const cObjetoPersistente& objeto, const std::string& id);
