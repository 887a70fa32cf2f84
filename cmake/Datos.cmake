# SPDX-FileCopyrightText: 2027 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The data the game reads beside itself, copied next to the programs of the build: the pictures,
# the default scenario, the sounds (synthesised by tools/GenerarSonidos.cpp) and the missions
# (listed by model/Misiones.cpp, written by tools/GenerarEscenario.cpp). Installed, they go apart
# from the programs (cmake/Instalacion.cmake), where the game looks for them next (app/Rutas.h).

add_custom_target(vorteza_bitmaps ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/bitmaps ${CMAKE_BINARY_DIR}/bin/bitmaps)

set(VORTEZA_ESCENARIO ${CMAKE_SOURCE_DIR}/assets/comun.evz)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/comun.evz
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORTEZA_ESCENARIO} ${CMAKE_BINARY_DIR}/bin/comun.evz
  DEPENDS ${VORTEZA_ESCENARIO})
add_custom_target(vorteza_escenario ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/comun.evz)

add_custom_target(vorteza_sonidos ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/sonidos ${CMAKE_BINARY_DIR}/bin/sonidos)

add_custom_target(vorteza_misiones ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/misiones ${CMAKE_BINARY_DIR}/bin/misiones)

# Every program that runs the game needs its data beside it.
function(vorteza_con_datos programa)
  add_dependencies(${programa} vorteza_bitmaps vorteza_escenario vorteza_sonidos vorteza_misiones)
endfunction()

# Where generar-iconos (tools/CMakeLists.txt) draws the desktop icons, and at which sizes: they
# are not read by the game, only installed.
set(VORTEZA_ICONOS ${CMAKE_BINARY_DIR}/iconos)
set(VORTEZA_LADOS_DE_ICONO 16 32 48 64 128 256)
