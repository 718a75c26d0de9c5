# Every library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
# SQLite linked in: the shared library is one more to map and bind at every start.
find_library(SQLITE3_STATIC_LIBRARY NAMES libsqlite3.a)
if(SQLITE3_STATIC_LIBRARY)
  set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${SQLITE3_STATIC_LIBRARY})
  set_property(TARGET SQLite::SQLite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
# FreeType linked in with what it reads fonts with (PNG glyphs, Brotli-packed WOFF2, zlib), and the
# stb image routines too: each shared library mapped at start is one more to bind at every run.
find_package(Freetype REQUIRED)
foreach(lib freetype png16 brotlidec brotlicommon z stb)
  find_library(STATIC_${lib} NAMES lib${lib}.a)
endforeach()
if(STATIC_freetype AND STATIC_png16 AND STATIC_brotlidec AND STATIC_brotlicommon AND STATIC_z)
  set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION ${STATIC_freetype}
                        IMPORTED_LOCATION_RELEASE ${STATIC_freetype} IMPORTED_LOCATION_DEBUG ${STATIC_freetype})
  set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES
               ${STATIC_png16} ${STATIC_brotlidec} ${STATIC_brotlicommon} ${STATIC_z} m)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
if(STATIC_stb)
  set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_LINK_LIBRARIES ${STATIC_stb} m)
endif()
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
