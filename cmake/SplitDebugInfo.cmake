# Moves an executable's debug information into a file of its own and strips the executable, so
# that what is published carries only what users need, while crash reports can still be read:
# the debug file lies in .debug/ next to the executable (where debuggers follow its debug link)
# and under DEBUG_DIR/.build-id/ (where they look it up by the executable's build id).
#
# cmake -DEXECUTABLE=path -DDEBUG_DIR=folder -DOBJCOPY=objcopy -DREADELF=readelf -P SplitDebugInfo.cmake

execute_process(COMMAND ${READELF} -n ${EXECUTABLE} OUTPUT_VARIABLE notes RESULT_VARIABLE status)
string(REGEX MATCH "Build ID: ([0-9a-f]+)" found "${notes}")
if(NOT status EQUAL 0 OR NOT found)
  message(FATAL_ERROR "${EXECUTABLE} has no build id; it is linked with one so that its debug file can be found")
endif()
set(build_id ${CMAKE_MATCH_1})
string(SUBSTRING ${build_id} 0 2 id_folder)
string(SUBSTRING ${build_id} 2 -1 id_rest)

get_filename_component(folder ${EXECUTABLE} DIRECTORY)
get_filename_component(name ${EXECUTABLE} NAME)
set(debug_file ${folder}/.debug/${name}.debug)
file(MAKE_DIRECTORY ${folder}/.debug ${DEBUG_DIR}/.build-id/${id_folder})

execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${EXECUTABLE} ${debug_file} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot copy the debug information of ${EXECUTABLE}")
endif()
execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${debug_file} ${EXECUTABLE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot strip ${EXECUTABLE}")
endif()
file(CREATE_LINK ${debug_file} ${DEBUG_DIR}/.build-id/${id_folder}/${id_rest}.debug SYMBOLIC)
