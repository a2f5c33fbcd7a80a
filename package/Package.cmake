# The Debian packages: in the build folder, `cpack -G DEB` writes
# lumavers_<version>_<architecture>.deb with everything that `cmake --install`
# installs, under /usr, the binaries stripped and the dependencies computed by
# dpkg-shlibdeps (Debian package dpkg-dev). Where lumavers-import is built, it
# goes into a package of its own, lumavers-import_<version>_<architecture>.deb,
# so that installing Lumavers does not pull in the SWORD library.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumavers)
set(CPACK_PACKAGE_VENDOR "Équipe Lumavers")
set(CPACK_PACKAGE_CONTACT "Équipe Lumavers <equipe@lumavers.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(LUMAVERS_SUMMARY "recherche dans la Bible, en français, sur un écran texte 80x25")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumavers est un programme interactif de recherche dans la Bible, pour un
écran texte de 80 colonnes sur 25 lignes, entièrement en français : recherche
par référence (jn 3.16, puis les versets suivants avec la barre d'espacement)
et recherche par mot dans un livre, toute la Bible, l'Ancien ou le Nouveau
Testament, avec un mot ou deux. Les versets retenus s'ajoutent à un cahier de
notes.

Le programme lit les fichiers des livres (texte en code page 437) du dossier
courant ; lumavers-samples écrit une bibliothèque d'exemple au texte inventé.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_LUMAVERS_PACKAGE_NAME lumavers)
# Each package's Description field, its synopsis first: CPack would put one
# summary, CPACK_PACKAGE_DESCRIPTION_SUMMARY, at the top of both.
set(CPACK_DEBIAN_LUMAVERS_DESCRIPTION "${LUMAVERS_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
if(TARGET lumavers-import)
  set(CPACK_COMPONENTS_ALL lumavers import)
  set(CPACK_DEBIAN_IMPORT_PACKAGE_NAME lumavers-import)
  set(CPACK_DEBIAN_IMPORT_PACKAGE_SECTION text)
  set(CPACK_DEBIAN_IMPORT_PACKAGE_DEPENDS "lumavers (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_IMPORT_DESCRIPTION
      "convertit les Bibles SWORD installées en livres pour Lumavers
lumavers-import écrit les 66 livres d'un module biblique SWORD installé (par
exemple ceux des paquets sword-text-*) au format que lit Lumavers, pour l'une
de ses deux versions.")
else()
  set(CPACK_COMPONENTS_ALL lumavers)
endif()
include(CPack)
