# Where the toolkit's files go, installed and in the build tree.
#
#   bin/                          the programs (replacer as a link, see below)
#   libexec/<project>/            replacer and the tables it looks for beside itself
#   share/<project>/              the data set: code table, dictionary, rules,
#                                 the strip table, the example text, their terms
#   share/doc/<project>/          README, licence, the pages of docs/ in docs/,
#                                 copyright and changelog.gz as Debian has them
#   share/man/man1/               one man page per program, gzipped
#
# A program that looks for its data does so relative to its own executable,
# ../share/<project>/ from bin/. The build tree keeps the same relation: every
# program is built one folder below the build root (build/translator/translator,
# later build/gloss/gloss), and the data set is copied to build/share/<project>/,
# so a built and an installed program find it the same way, wherever either lies.

include(GNUInstallDirs)

foreach(dir BINDIR LIBEXECDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix, so that the "
                        "programs find their files wherever the tree is installed")
  endif()
endforeach()

set(TOOLKIT_LIBEXEC_DIR "${CMAKE_INSTALL_LIBEXECDIR}/${PROJECT_NAME}")
set(TOOLKIT_DATA_DIR "${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}")
# The data folder as seen from the folder of a program in bin/; a program that
# needs its data takes this as a compile definition.
file(RELATIVE_PATH TOOLKIT_DATA_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${TOOLKIT_DATA_DIR}")
# The data folder of the build tree, seen the same way from a program built one
# folder below the build root.
get_filename_component(TOOLKIT_BUILD_DATA_DIR "${PROJECT_BINARY_DIR}/program/${TOOLKIT_DATA_FROM_BIN}" ABSOLUTE)

set(TOOLKIT_REPLACER_TABLES utf8-1256.zam 1256-utf8.zam 1256-strip.zam)
# The data set; a program's default data is whatever lies in this folder.
set(TOOLKIT_DATA_FILES
  ${PROJECT_SOURCE_DIR}/examples/arab0.r
  ${PROJECT_SOURCE_DIR}/examples/arab1.r
  ${PROJECT_SOURCE_DIR}/examples/slovarh.txt
  ${PROJECT_SOURCE_DIR}/examples/pravila.txt
  ${PROJECT_SOURCE_DIR}/examples/kindi_first_philosophy_ar.txt
  ${PROJECT_SOURCE_DIR}/examples/COPYING
  # The data's own copy of the strip table, read as data, not through replacer.
  ${PROJECT_SOURCE_DIR}/replacer/tables/1256-strip.zam)
# gloss's default dictionary.
if(EXISTS ${PROJECT_SOURCE_DIR}/examples/large/slovarh-large.txt)
  list(APPEND TOOLKIT_DATA_FILES ${PROJECT_SOURCE_DIR}/examples/large/slovarh-large.txt)
endif()
# gloss's fixed expressions, read beside the dictionary.
if(EXISTS ${PROJECT_SOURCE_DIR}/examples/large/expressions.txt)
  list(APPEND TOOLKIT_DATA_FILES ${PROJECT_SOURCE_DIR}/examples/large/expressions.txt)
endif()

foreach(file ${TOOLKIT_DATA_FILES})
  get_filename_component(name "${file}" NAME)
  configure_file("${file}" "${TOOLKIT_BUILD_DATA_DIR}/${name}" COPYONLY)
endforeach()
install(FILES ${TOOLKIT_DATA_FILES} DESTINATION ${TOOLKIT_DATA_DIR})

foreach(program translator htmlenc gloss dictcheck)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# replacer reads its tables from the folder of its own executable, a path in
# which the system has already resolved symbolic links: the program and its
# tables stay together, and bin/ gets a relative link to the program.
if(TARGET replacer)
  install(TARGETS replacer RUNTIME DESTINATION ${TOOLKIT_LIBEXEC_DIR})
  foreach(table ${TOOLKIT_REPLACER_TABLES})
    install(FILES ${PROJECT_SOURCE_DIR}/replacer/tables/${table} DESTINATION ${TOOLKIT_LIBEXEC_DIR})
  endforeach()
  file(RELATIVE_PATH replacer_link "/${CMAKE_INSTALL_BINDIR}" "/${TOOLKIT_LIBEXEC_DIR}/replacer")
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install-links)
  file(CREATE_LINK "${replacer_link}" ${PROJECT_BINARY_DIR}/install-links/replacer SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/install-links/replacer DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The man pages and the changelog are installed gzipped, as man and Debian
# expect them; -n leaves the name and the time out, so the same page always
# gives the same bytes.
find_program(TOOLKIT_GZIP gzip)
if(NOT TOOLKIT_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the man pages (Debian: apt-get install gzip)")
endif()
set(toolkit_man_pages)
foreach(program translator replacer htmlenc gloss dictcheck)
  if(TARGET ${program} AND EXISTS ${PROJECT_SOURCE_DIR}/man/${program}.1)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${program}.1 ${page}
      COMMAND ${TOOLKIT_GZIP} -9nf ${page}
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${program}.1
      VERBATIM)
    list(APPEND toolkit_man_pages ${page}.gz)
  endif()
endforeach()

# Who answers for the packages: the Maintainer of the .deb and the signature of
# the changelog's entries. A packager sets an address of their own.
set(TOOLKIT_MAINTAINER "arabic-ru-toolkit maintainers <maintainers@arabic-ru-toolkit.invalid>"
    CACHE STRING "The maintainer of the packages, as NAME <ADDRESS>")

# The changelog in Debian's format. Its first entry is the release built: a
# new version needs an entry of its own.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/changelog.in toolkit_changelog_head LIMIT_COUNT 1)
if(NOT toolkit_changelog_head MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/changelog.in begins with '${toolkit_changelog_head}', "
                      "not with an entry for ${PROJECT_NAME} ${PROJECT_VERSION}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${TOOLKIT_GZIP} -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${toolkit_man_pages} ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${toolkit_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file: the terms of the code and those of the data, from the
# files that state them.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE TOOLKIT_LICENSE_TEXT)
file(READ ${PROJECT_SOURCE_DIR}/examples/COPYING TOOLKIT_DATA_TERMS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/examples/COPYING)
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

file(GLOB toolkit_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
# The pages keep their folder, so the README's links to docs/ lead to them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${toolkit_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/examples/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

if(TOOLKIT_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/install/CMakeLists.txt)
  add_subdirectory(tests/install)
endif()
