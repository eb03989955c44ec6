# Layers that the build holds apart.
#
# A target's headers are reachable only through its own include folder in the build tree,
# which holds links to the headers of its folders (as "<folder>/<file>.h", the way the code
# includes them). A target sees the headers of the targets it links and no others, so an
# include of a higher layer fails to build.

# cropfit_stage_headers(<target> <folder>...): the headers directly in each folder.
function(cropfit_stage_headers target)
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  foreach(dir ${ARGN})
    file(GLOB _headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(h ${_headers})
      get_filename_component(_parent ${stage}/${h} DIRECTORY)
      file(MAKE_DIRECTORY ${_parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${stage}/${h} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# cropfit_sources(<var> <folder>...): the sources directly in each folder.
function(cropfit_sources var)
  set(_all)
  foreach(dir ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND _all ${_src})
  endforeach()
  set(${var} ${_all} PARENT_SCOPE)
endfunction()

# cropfit_layer(<target> [SHARED] DIRS <folder>... LINKS <target>...): one layer as a static
# library, or a shared one.
function(cropfit_layer target)
  cmake_parse_arguments(L "SHARED" "" "DIRS;LINKS" ${ARGN})
  cropfit_sources(_src ${L_DIRS})
  set(_type STATIC)
  if(L_SHARED)
    set(_type SHARED)
  endif()
  if(_src)
    add_library(${target} ${_type} ${_src})
    target_link_libraries(${target} PUBLIC ${L_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${L_LINKS})
  endif()
  cropfit_stage_headers(${target} ${L_DIRS})
endfunction()
