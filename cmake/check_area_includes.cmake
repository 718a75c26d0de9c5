# Fails when a file of one folder of src/ includes a header of another folder of src/ that the
# folder may not use: the areas of the game depend one way, in the order their CMake calls declare.
#   cmake -DSRC_DIR=<src> -DAREA=<folder> -DALLOWED=<folder,folder,...> [-DSTAMP=<file>] -P this
# A quoted include whose first path part names a folder of SRC_DIR is checked; the folder's own
# headers and those of ALLOWED pass.
cmake_minimum_required(VERSION 3.25)
foreach(var SRC_DIR AREA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_area_includes: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB_RECURSE files ${SRC_DIR}/${AREA}/*.h ${SRC_DIR}/${AREA}/*.cpp)
set(problems "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
    if(folder STREQUAL AREA OR folder IN_LIST ALLOWED OR NOT IS_DIRECTORY ${SRC_DIR}/${folder})
      continue()
    endif()
    file(RELATIVE_PATH where ${SRC_DIR} ${file})
    string(STRIP "${line}" line)
    string(APPEND problems "\n  src/${where}: ${line}")
  endforeach()
endforeach()

if(problems)
  set(may "its own headers")
  if(ALLOWED)
    string(REPLACE ";" ", " allowed "${ALLOWED}")
    string(APPEND may " and those of ${allowed}")
  endif()
  message(FATAL_ERROR "src/${AREA}/ may include only ${may}; these reach an area it does not "
                      "build on:${problems}")
endif()
if(DEFINED STAMP)
  file(TOUCH ${STAMP})
endif()
