# SPDX-FileCopyrightText: 2026 The Vorteza developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `make package` (cpack -G DEB): vorteza_<version>_<arch>.deb. The libraries come from the
# programs themselves (dpkg-shlibdeps); the data packages the game opens at run time are named
# here: the Liberation faces of its labels and panel, and Qt's own texts in Spanish.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorteza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vorteza")
set(CPACK_PACKAGE_CONTACT "Vorteza maintainers <maintainers@users.noreply.c-seed-5edbd7be.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with the final prefix and a staging DESTDIR, so the menu entry's Exec line
# is written with /usr and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "real-time 3-D space combat against enemy ships and meteors
A single-player, real-time space-combat game in three dimensions. You fly
a ship among heavy, light, spy and suicide enemy ships and meteors, and
fight them with lasers, missiles and guided missiles, seen through eight
cameras inside a black disc beside an instrument panel. A scenario editor
prepares each fight; scenarios and games in progress are text files that
players may edit by hand. The game is in Spanish.
.
Combate espacial en tiempo real y en tres dimensiones para un jugador:
usted pilota una nave entre naves enemigas pesadas, livianas, espías y
suicidas y meteoritos, y las combate con láser, misiles y misiles
dirigidos, vistos por ocho cámaras dentro de un disco negro junto a un
panel de instrumentos. Un editor de escenarios prepara cada combate; los
escenarios y los juegos en curso son archivos de texto que se pueden
editar a mano.
.
vorteza-sim plays a scenario or a saved game without a window.")
include(CPack)
