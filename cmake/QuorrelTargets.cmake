# quorrel_library(NAME SOURCES...): a static library of ours; while a module has no
# sources yet it is an interface target, so the tree configures at every stage of growth.
function(quorrel_library name)
  set(sources ${ARGN})
  if(sources)
    add_library(${name} STATIC ${sources})
    set(${name}_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# quorrel_include_view(VIEW OUT_DIR [NAME=SOURCE_FOLDER]...): builds the include folder a layer
# compiles against, build/layers/VIEW, holding one symbolic link per folder the layer may
# name, and nothing else. A layer's target gets this folder (not the source root) as its
# include directory, so an #include of a header from a layer it must not know cannot be found
# and fails to compile. The views are rebuilt at every configure; stale links are removed.
function(quorrel_include_view view out_var)
  set(dir ${PROJECT_BINARY_DIR}/layers/${view})
  file(MAKE_DIRECTORY ${dir})
  # Only the links themselves are removed (file(REMOVE) never follows a link).
  file(GLOB stale_links LIST_DIRECTORIES true ${dir}/*)
  if(stale_links)
    file(REMOVE ${stale_links})
  endif()
  foreach(entry ${ARGN})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 link_name)
    list(GET pair 1 target_folder)
    file(CREATE_LINK ${target_folder} ${dir}/${link_name} SYMBOLIC)
  endforeach()
  set(${out_var} ${dir} PARENT_SCOPE)
endfunction()

# quorrel_discover_tests(TARGET LABEL [SLOW GTEST-FILTER]): the GoogleTest program's tests,
# registered with ctest under LABEL. Those matching the SLOW filter (whole games, child
# processes, long runs) also carry the label "slow" and a high COST, so that a parallel run
# starts them first and does not end waiting on one of them.
# (Test discovery flattens a list given in PROPERTIES, so the slow tests' two labels are set by
# a file of ours that ctest reads after the discovered tests.)
set(QUORREL_SLOW_TEST_COST 1000)
set(QUORREL_LONGEST_TEST_COST 2000)  # the kill and soak runs, the longest of all
function(quorrel_discover_tests target label)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SLOW" "")
  set(common DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  if(NOT arg_SLOW)
    gtest_discover_tests(${target} ${common} PROPERTIES LABELS ${label})
    return()
  endif()
  gtest_discover_tests(${target} ${common} TEST_FILTER "-${arg_SLOW}" PROPERTIES LABELS ${label})
  gtest_discover_tests(${target} ${common} TEST_FILTER "${arg_SLOW}" TEST_LIST ${target}_slow_tests)
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow_labels.cmake)
  file(WRITE ${labels} "if(${target}_slow_tests)\n  set_tests_properties(\${${target}_slow_tests} "
    "PROPERTIES LABELS \"${label};slow\" COST ${QUORREL_SLOW_TEST_COST})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()

# quorrel_test_suite(NAME DIR LIBS... [SLOW GTEST-FILTER]): one GoogleTest program from every
# *.cpp under DIR, its tests registered by quorrel_discover_tests (SLOW as there).
# Tests find assets and fixtures through QUORREL_SOURCE_DIR; tests/TestDevices.cpp picks SDL's
# offscreen and dummy drivers (an ENVIRONMENT list does not survive test discovery).
function(quorrel_test_suite name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SLOW" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestDevices.cpp)
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main
    GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE QUORREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(arg_SLOW)
    quorrel_discover_tests(${name} ${name} SLOW "${arg_SLOW}")
  else()
    quorrel_discover_tests(${name} ${name})
  endif()
endfunction()
