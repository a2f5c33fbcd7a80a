# The Debian packages: in the build folder, `cpack -G DEB` writes
# lumavers_<version>_<architecture>.deb with everything that `cmake --install`
# installs, under /usr, the binaries stripped and the dependencies computed by
# dpkg-shlibdeps (Debian package dpkg-dev). lumavers-import is in it; its reader
# of SWORD modules, where it is built, goes into a package of its own,
# lumavers-import-sword_<version>_<architecture>.deb, so that installing
# Lumavers does not pull in the SWORD library. The built-in Bibles are the
# package lumavers-bibles_<version>_all.deb, which lumavers depends on.
#
# Each package's doc folder holds the copyright file and the changelog,
# compressed as Debian does it (gzip -9n).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
execute_process(COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress package/changelog")
endif()
set(LUMAVERS_DOC_PACKAGES lumavers:lumavers bibles:lumavers-bibles)
if(TARGET lumavers-import-sword)
  list(APPEND LUMAVERS_DOC_PACKAGES sword:lumavers-import-sword)
endif()
foreach(entry IN LISTS LUMAVERS_DOC_PACKAGES)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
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
courant, des dossiers de LUMAVERS_BIBLE ou de la bibliothèque installée, où
le paquet lumavers-bibles met la Louis Segond 1910 et la Bible J.N. Darby ;
lumavers-import les écrit à partir d'une Bible en USFM, OSIS ou
Zefania (les modules SWORD demandent le paquet lumavers-import-sword).")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_LUMAVERS_PACKAGE_NAME lumavers)
# Each package's Description field, its synopsis first: CPack would put one
# summary, CPACK_PACKAGE_DESCRIPTION_SUMMARY, at the top of both.
set(CPACK_DEBIAN_LUMAVERS_DESCRIPTION "${LUMAVERS_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
# The editor keys run sensible-editor when no editor is named.
set(CPACK_DEBIAN_LUMAVERS_PACKAGE_DEPENDS "sensible-utils, lumavers-bibles (= ${PROJECT_VERSION})")
# The forms of a word (~aimer) need the French dictionary of hunspell.
set(CPACK_DEBIAN_LUMAVERS_PACKAGE_RECOMMENDS "hunspell-fr")

set(CPACK_DEBIAN_BIBLES_PACKAGE_NAME lumavers-bibles)
set(CPACK_DEBIAN_BIBLES_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_BIBLES_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_BIBLES_DESCRIPTION
    "Bibles françaises pour Lumavers : Louis Segond 1910 et J.N. Darby
Les deux Bibles intégrées de Lumavers, au format de ses livres, dans
/usr/share/lumavers/bible : la Louis Segond 1910 (version s-) et la Bible
J.N. Darby, révision de 2024 (version d-), toutes deux dans le domaine
public. Lumavers les trouve là quand le dossier où on le lance n'a pas de
livres à lui.")
set(CPACK_COMPONENTS_ALL lumavers bibles)
if(TARGET lumavers-import-sword)
  list(APPEND CPACK_COMPONENTS_ALL sword)
  set(CPACK_DEBIAN_SWORD_PACKAGE_NAME lumavers-import-sword)
  set(CPACK_DEBIAN_SWORD_PACKAGE_SECTION text)
  set(CPACK_DEBIAN_SWORD_PACKAGE_DEPENDS "lumavers (= ${PROJECT_VERSION})")
  # Debian's own Bible modules.
  set(CPACK_DEBIAN_SWORD_PACKAGE_SUGGESTS "sword-text-kjv, sword-text-web, sword-text-sparv")
  set(CPACK_DEBIAN_SWORD_DESCRIPTION
      "lecture des modules bibliques SWORD pour lumavers-import
Avec ce paquet, lumavers-import de Lumavers convertit aussi les modules
bibliques SWORD installés (par exemple ceux des paquets sword-text-*) en livres
pour Lumavers. Les fichiers USFM, OSIS et Zefania se lisent sans lui.")
endif()
include(CPack)
