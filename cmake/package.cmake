# Packages of the installed tree: a .deb for Debian and a .tar.gz to unpack
# anywhere (its programs find their files relative to themselves).
#   cmake --build build --target package      or      cd build && cpack

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "arabic-ru-toolkit")
# TOOLKIT_MAINTAINER (cmake/install.cmake) is also the .deb's Maintainer.
set(CPACK_PACKAGE_CONTACT "${TOOLKIT_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The .deb's long description; its first line is the summary above.
set(CPACK_PACKAGE_DESCRIPTION
    "gloss turns any Arabic text, UTF-8 or windows-1256, into a readable
interlinear HTML page: every word with its first Russian gloss under it, the
other glosses and the analysis on hover, with a general dictionary of about
8,400 entries; dictcheck checks a dictionary against the rules that are to
reach its entries. translator, the exact older tool, cuts a windows-1256
text into words, derives their stems with rewrite rules and writes a page
with the translations a dictionary gives under each word. replacer copies a
file replacing byte strings as a table prescribes (recoding, removing
diacritics); htmlenc turns UTF-8 text into code page 866 with character
references.")

include(CPack)
