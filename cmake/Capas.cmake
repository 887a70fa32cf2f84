# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The core in layers. Each layer is an object library that sees only its own headers and those
# of the layers it is declared to use: its include folder holds links to exactly those headers,
# so a source that includes a header of a layer above it does not build.
#
#   texto      serial text, numbers, patterns, vectors and frames
#   voladores  flying objects, meteors, the weak reference, the factory, the numbered list
#   naves      ships, weapons and the visibility filters (the player's ship owns one)
#   espacio    the space, its step and its grids
#   vista      cameras and the view
#   juego      the game files, the missions' table and the key map
#
# vorteza_nucleo gathers them for the programs, tests, benchmarks and fuzz targets on top.

set(VORTEZA_CAPAS_CARPETA ${CMAKE_BINARY_DIR}/capas)

# vorteza_capa(<name> ARCHIVOS <module>... USA <layer>...)
# A module is a path without extension (model/Vectores); its .cpp, when there is one, is compiled
# into the layer and its .h is what the layer shows to the layers above.
function(vorteza_capa nombre)
  cmake_parse_arguments(CAPA "" "" "ARCHIVOS;USA" ${ARGN})
  set(objetivo vorteza_${nombre})
  set(carpeta ${VORTEZA_CAPAS_CARPETA}/${nombre})
  set(fuentes)
  foreach(modulo ${CAPA_ARCHIVOS})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${modulo}.h)
      get_filename_component(sub ${modulo} DIRECTORY)
      file(MAKE_DIRECTORY ${carpeta}/${sub})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${modulo}.h ${carpeta}/${modulo}.h SYMBOLIC)
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${modulo}.cpp)
      list(APPEND fuentes ${CMAKE_SOURCE_DIR}/${modulo}.cpp)
    endif()
  endforeach()
  if(fuentes)
    add_library(${objetivo} OBJECT ${fuentes})
    target_include_directories(${objetivo} PUBLIC ${carpeta})
    foreach(capa ${CAPA_USA})
      target_link_libraries(${objetivo} PUBLIC vorteza_${capa})
    endforeach()
  else()
    add_library(${objetivo} INTERFACE)
    target_include_directories(${objetivo} INTERFACE ${carpeta})
  endif()
  set_property(GLOBAL APPEND PROPERTY VORTEZA_CAPAS ${objetivo})
endfunction()
