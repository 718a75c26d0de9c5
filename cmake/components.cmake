# Component types register themselves from static initialisers in their own .cpp files, so the
# libraries that hold them must be linked whole or the linker drops the registrations.
function(kestrune_link_components target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${lib})
    # One option per library: CMake drops repeated options, so separate flags would only wrap the first.
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${lib}>,--no-whole-archive")
    add_dependencies(${target} ${lib})
  endforeach()
endfunction()
