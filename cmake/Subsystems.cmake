# helixpane_subsystem(<folder> [DEPENDS <folders below>...] [THIRD_PARTY <targets>...] [EXCLUDE <files>...])
#
# Makes the static library helixpane_<folder> from <folder>/*.cpp. It links the libraries of
# the folders it depends on PUBLIC and its third-party libraries PRIVATE, and compiles against
# build/layers/<folder>, a directory of links to <folder> and to every folder it depends on,
# directly or through another: the only folders of ours its includes can reach.
function(helixpane_subsystem folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;THIRD_PARTY;EXCLUDE" ${ARGN})

  set(visible ${folder})
  foreach(dependency ${ARG_DEPENDS})
    if(NOT TARGET helixpane_${dependency})
      message(FATAL_ERROR "${folder} depends on ${dependency}, which is not a layer below it")
    endif()
    get_target_property(below helixpane_${dependency} HELIXPANE_VISIBLE_FOLDERS)
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)

  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(visible_folder ${visible})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible_folder} ${view}/${visible_folder} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()

  set_property(GLOBAL APPEND PROPERTY HELIXPANE_SUBSYSTEM_FOLDERS ${folder})
  add_library(helixpane_${folder} STATIC ${sources})
  set_target_properties(helixpane_${folder} PROPERTIES HELIXPANE_VISIBLE_FOLDERS "${visible}")
  target_include_directories(helixpane_${folder} PRIVATE ${view})
  target_compile_options(helixpane_${folder} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(helixpane_${folder} PUBLIC helixpane::deps)
  foreach(dependency ${ARG_DEPENDS})
    target_link_libraries(helixpane_${folder} PUBLIC helixpane_${dependency})
  endforeach()
  if(ARG_THIRD_PARTY)
    target_link_libraries(helixpane_${folder} PRIVATE ${ARG_THIRD_PARTY})
  endif()
endfunction()
