# A game area (bridges, mission, shooting, characters, menus) is one library of components built
# from every .cpp in its folder and in its rooms (one level of subfolders), so that parallel work
# on an area never edits a shared list. The areas depend one way: DEPENDS names the areas declared
# before it that this one builds on. An area may include the headers of the engine, of core, its
# own and those of the areas it builds on (directly or through them); a header of any other area
# fails the build before the area compiles. A later area reaches back only through what an earlier
# one offers it: a typed call, or an interface or callback the later area registers.
function(kestrune_game_area name)
  cmake_parse_arguments(AREA "" "" "DEPENDS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(allowed engine core)
  foreach(dep IN LISTS AREA_DEPENDS)
    get_property(dep_folders GLOBAL PROPERTY KESTRUNE_AREA_FOLDERS_${dep})
    if(NOT dep_folders)
      message(FATAL_ERROR "${name} DEPENDS ${dep}, which is not a game area declared before it")
    endif()
    list(APPEND allowed ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(own ${allowed} ${folder})
  list(REMOVE_ITEM own engine core)
  set_property(GLOBAL PROPERTY KESTRUNE_AREA_FOLDERS_${name} ${own})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY KESTRUNE_COMPONENT_LIBS ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC game_core engine ${AREA_DEPENDS} ${AREA_UNPARSED_ARGUMENTS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE game_core engine ${AREA_DEPENDS} ${AREA_UNPARSED_ARGUMENTS})
  endif()
  kestrune_check_area_includes(${name} ${folder} ${allowed})
  add_dependencies(${name} ${name}_includes)
endfunction()

# The check behind the order: a target `<name>_includes` that fails when a file under src/<folder>/
# includes a header of a folder of src/ other than its own and the `allowed` ones.
function(kestrune_check_area_includes name folder)
  set(allowed ${ARGN})
  string(REPLACE ";" "," allowed "${allowed}")
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.checked)
  set(script ${CMAKE_SOURCE_DIR}/cmake/check_area_includes.cmake)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${CMAKE_SOURCE_DIR}/src -DAREA=${folder} -DALLOWED=${allowed}
            -DSTAMP=${stamp} -P ${script}
    DEPENDS ${checked} ${script}
    COMMENT "Checking that src/${folder}/ includes no later area"
    VERBATIM)
  add_custom_target(${name}_includes ALL DEPENDS ${stamp})
endfunction()

# Links every library that registers components (engine modules and game areas), whole, because
# scenes name components of any of them.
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
