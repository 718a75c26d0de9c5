# A game area (mission, shooting, characters, menus, bridges) is one library of components built
# from every .cpp in its folder, so that parallel work on an area never edits a shared list.
function(kestrune_game_area name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY KESTRUNE_COMPONENT_LIBS ${name})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE game_core ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC game_core ${ARGN})
  endif()
endfunction()

# Links every library that registers components (engine modules and game areas), whole, because
# the game's areas call into each other and scenes name components of any of them.
function(kestrune_link_all_components target)
  get_property(libs GLOBAL PROPERTY KESTRUNE_COMPONENT_LIBS)
  kestrune_link_components(${target} ${libs})
endfunction()

# A folder of tests for one game area: every .cpp becomes part of one test program.
function(kestrune_game_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(${name} PRIVATE KESTRUNE_MISSIONS_DIR="${KESTRUNE_CONTENT_DIR}/missions")
  kestrune_link_all_components(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
