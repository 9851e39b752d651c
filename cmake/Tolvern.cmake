# Build helpers shared by every folder of the suite.

# Adds every sub-folder of the current folder that has a CMakeLists.txt, in name order,
# after the ones named in FIRST.
function(tolvern_add_subfolders)
  cmake_parse_arguments(A "" "" "FIRST" ${ARGN})
  foreach(d ${A_FIRST})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(d ${children})
    if(NOT d IN_LIST A_FIRST AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${d}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# A protocol library: toolkit-free MODULE, no "lib" prefix, in dist/Program/Protocols.
function(tolvern_protocol_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC OFF
    LIBRARY_OUTPUT_DIRECTORY ${TOLVERN_DIST}/Program/Protocols)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-z,defs)
endfunction()

# The exports of a device library by interface version, exactly these names.
set(TOLVERN_DL_EXPORTS_COMMON TL_GetTolvLibraryInfo DL_GetDevLibraryInfo DL_CreateLibForm
    DL_DestroyLibForm DL_ShowForm DL_HideForm DL_LoadConfig DL_UpdateConfig DL_SaveConfig
    DL_SetDataChanged DL_GetDataChanged DL_PrintConfig DL_GetActionList DL_ExecuteAction
    DL_GetAll DL_SendAll)
set(TOLVERN_DL_EXPORTS_4 ${TOLVERN_DL_EXPORTS_COMMON} DL_SetProtocolHandler)
set(TOLVERN_DL_EXPORTS_6 ${TOLVERN_DL_EXPORTS_COMMON} DL_RegisterProtocol DL_SetActionEnabler
    DL_ValidateConfig DL_SetFlags DL_GetFlags)

# A device library: Qt plug-in MODULE in dist/Program/Devices (OUTPUT_DIRECTORY: elsewhere) that
# speaks device interface 4 or 6. The framework's export sources are compiled into the module
# itself (an archive would drop them) and a version script leaves exactly the interface's names.
# Test variants only: EXPORT_SOURCES in place of the framework's export sources, OMIT_EXPORTS
# names kept out of the exported set.
function(tolvern_device_library name)
  cmake_parse_arguments(A "" "INTERFACE;OUTPUT_DIRECTORY" "SOURCES;LIBS;EXPORT_SOURCES;OMIT_EXPORTS"
    ${ARGN})
  if(NOT A_INTERFACE STREQUAL "4" AND NOT A_INTERFACE STREQUAL "6")
    message(FATAL_ERROR "tolvern_device_library(${name}): INTERFACE 4 or 6")
  endif()
  if(NOT A_OUTPUT_DIRECTORY)
    set(A_OUTPUT_DIRECTORY ${TOLVERN_DIST}/Program/Devices)
  endif()
  set(exports ${CMAKE_SOURCE_DIR}/devlib/exports/DLExports.cpp
      ${CMAKE_SOURCE_DIR}/devlib/exports/DLExports${A_INTERFACE}.cpp)
  if(A_EXPORT_SOURCES)
    set(exports ${A_EXPORT_SOURCES})
  endif()
  add_library(${name} MODULE ${A_SOURCES} ${exports})
  set_target_properties(${name} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${A_OUTPUT_DIRECTORY})
  target_link_libraries(${name} PRIVATE tolvern_devlib ${A_LIBS})
  set(names ${TOLVERN_DL_EXPORTS_${A_INTERFACE}})
  set(map ${CMAKE_BINARY_DIR}/devlib/DeviceExports${A_INTERFACE}.map)
  if(A_OMIT_EXPORTS)
    list(REMOVE_ITEM names ${A_OMIT_EXPORTS})
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  endif()
  list(JOIN names ";\n    " names)
  file(CONFIGURE OUTPUT ${map} CONTENT
    "/* A device library of interface ${A_INTERFACE} exports these names and nothing else. */\n{\n  global:\n    ${names};\n  local:\n    *;\n};\n")
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--version-script=${map})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# A program of the suite, in dist/Program (the launcher goes to dist with DIST_ROOT).
function(tolvern_program name)
  cmake_parse_arguments(A "DIST_ROOT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_DIST_ROOT)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLVERN_DIST})
  else()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLVERN_DIST}/Program)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# A GoogleTest executable registered with CTest. GUI tests get a main that creates a
# QApplication on the offscreen platform; DEPENDS names targets (libraries loaded by path)
# that must be built first.
function(tolvern_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  if(A_GUI)
    target_link_libraries(${name} PRIVATE tolvern_gui_test_main ${A_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ${A_LIBS})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest tolvern_test_support)
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOLVERN_DIST=${TOLVERN_DIST}"
    TIMEOUT 120)
endfunction()
