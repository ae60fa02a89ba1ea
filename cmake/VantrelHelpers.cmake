# Small helpers so that each folder's CMakeLists.txt stays a few lines long.

# vantrel_add_tests(LIBS <libs...> [GUI] [HEADLESS <files...> HEADLESS_LIBS <libs...>]): every *_test.cpp in
# this folder becomes one test program. GUI: with a QApplication and LIBS; the files named after HEADLESS run
# without widgets and link HEADLESS_LIBS instead, so a folder's logic tests stay free of the forms.
# Tests run headless; each test program gets its own temporary settings folder from the test main.
function(vantrel_add_tests)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;HEADLESS;HEADLESS_LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    get_filename_component(_file ${_t} NAME)
    set(_exe ${_folder}_${_name})
    add_executable(${_exe} ${_t})
    set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(_file IN_LIST ARG_HEADLESS)
      target_link_libraries(${_exe} PRIVATE vantrel_test_main ${ARG_HEADLESS_LIBS})
    elseif(ARG_GUI)
      target_link_libraries(${_exe} PRIVATE vantrel_test_main_gui ${ARG_LIBS})
    else()
      target_link_libraries(${_exe} PRIVATE vantrel_test_main ${ARG_LIBS})
    endif()
    # The test main finds the program's folder and the sources through these definitions.
    target_compile_definitions(${_exe} PRIVATE VANTREL_TEST_NAME="${_exe}")
    gtest_discover_tests(${_exe}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES LABELS ${_folder} TIMEOUT 300)
  endforeach()
endfunction()

# vantrel_add_benchmark(<name> <sources...> LIBS <libs...>)
function(vantrel_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT VANTREL_BENCH)
    return()
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()
