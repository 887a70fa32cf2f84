# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What `cmake --install` puts where: Debian's layout for games. The game looks for its data beside
# itself first, then in ../share/games/vorteza from its own folder (app/Rutas.cpp), so the two
# folders must stay one folder apart.
set(VORTEZA_PROGRAMAS games)
set(VORTEZA_DATOS share/games/vorteza)

install(TARGETS vorteza vorteza-sim RUNTIME DESTINATION ${VORTEZA_PROGRAMAS})
install(FILES ${VORTEZA_ESCENARIO} DESTINATION ${VORTEZA_DATOS})
foreach(carpeta bitmaps sonidos misiones)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${carpeta} DESTINATION ${VORTEZA_DATOS})
endforeach()

# The desktop icons drawn by generar-iconos (tools/CMakeLists.txt), at every size of the icon theme
# and as SVG.
foreach(lado ${VORTEZA_LADOS_DE_ICONO})
  install(FILES ${VORTEZA_ICONOS}/vorteza-${lado}.png DESTINATION share/icons/hicolor/${lado}x${lado}/apps
          RENAME vorteza.png)
endforeach()
install(FILES ${VORTEZA_ICONOS}/vorteza.svg DESTINATION share/icons/hicolor/scalable/apps)

# The menu entry names the installed program by its full path: /usr/games is not on every
# session's path (root's, for one), and the entry then works for any install prefix too.
install(CODE "
  set(entrada \"\${CMAKE_INSTALL_PREFIX}/${VORTEZA_PROGRAMAS}/vorteza\")
  if(entrada MATCHES \"[ \\\"\\\\\\\\\$`]\")
    set(entrada \"\\\"\${entrada}\\\"\")
  endif()
  file(READ \"${CMAKE_SOURCE_DIR}/assets/vorteza.desktop\" texto)
  string(REGEX REPLACE \"(^|\\n)Exec=vorteza(\\n|$)\" \"\\\\1Exec=\${entrada}\\\\2\" texto \"\${texto}\")
  set(destino \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications\")
  message(STATUS \"Installing: \${destino}/vorteza.desktop\")
  file(MAKE_DIRECTORY \"\${destino}\")
  file(WRITE \"\${destino}/vorteza.desktop\" \"\${texto}\")
")

# The AppStream id wants a domain: the one the maintainers write from.
set(VORTEZA_APPSTREAM_ID example.c_seed_5edbd7be.vorteza)
install(FILES assets/vorteza.metainfo.xml DESTINATION share/metainfo RENAME ${VORTEZA_APPSTREAM_ID}.metainfo.xml)

# Manual pages, in English and in Spanish (man -L es), and the package's changelog, compressed
# as Debian keeps them (no name or time in the header, so every build gives the same bytes).
find_program(VORTEZA_GZIP gzip REQUIRED)
set(VORTEZA_COMPRIMIDOS ${CMAKE_BINARY_DIR}/comprimidos)
set(comprimidos)
foreach(fuente assets/man/vorteza.6 assets/man/vorteza-sim.6 assets/man/es/vorteza.6 assets/man/es/vorteza-sim.6
        assets/debian/changelog)
  # The pages of a language keep its folder: es/vorteza.6.gz beside vorteza.6.gz.
  string(REGEX REPLACE "^assets/(man|debian)/" "" nombre ${fuente})
  get_filename_component(carpeta ${VORTEZA_COMPRIMIDOS}/${nombre} DIRECTORY)
  add_custom_command(OUTPUT ${VORTEZA_COMPRIMIDOS}/${nombre}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${carpeta}
    COMMAND sh -c "'${VORTEZA_GZIP}' -9nc < '${CMAKE_SOURCE_DIR}/${fuente}' > '${VORTEZA_COMPRIMIDOS}/${nombre}.gz'"
    DEPENDS ${fuente} VERBATIM)
  list(APPEND comprimidos ${VORTEZA_COMPRIMIDOS}/${nombre}.gz)
endforeach()
add_custom_target(vorteza_comprimidos ALL DEPENDS ${comprimidos})
install(FILES ${VORTEZA_COMPRIMIDOS}/vorteza.6.gz ${VORTEZA_COMPRIMIDOS}/vorteza-sim.6.gz DESTINATION share/man/man6)
install(FILES ${VORTEZA_COMPRIMIDOS}/es/vorteza.6.gz ${VORTEZA_COMPRIMIDOS}/es/vorteza-sim.6.gz
        DESTINATION share/man/es/man6)
install(FILES ${VORTEZA_COMPRIMIDOS}/changelog.gz assets/debian/copyright DESTINATION share/doc/vorteza)
