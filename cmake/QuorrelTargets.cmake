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

# quorrel_modules(TARGET VIEW_PREFIX SOURCE_ROOT INCLUDE_PREFIX ENTRY...): the modules inside a
# layer and the direction between them. Each ENTRY is "name:folder,folder:use,use": the module
# `name` is made of those folders of SOURCE_ROOT and may include the modules it uses, and the
# modules they use in turn (a module that names no uses sees only itself). Every source of
# TARGET under a module's folders compiles against that module's include view,
# build/layers/VIEW_PREFIX.name/ (INCLUDE_PREFIX/folder links, INCLUDE_PREFIX empty for
# none), so an include of a module it does not use fails to compile. A folder inside another
# module's folder is a module of its own (backend/sdl inside backend): it belongs to the module
# that names it, and the view of the outer folder links that folder's files and its other
# subfolders, not it. The include flags of each module go to build/layers/VIEW_PREFIX.name.flags
# (for tests/layers). Folders the target compiles that no module names are an error.
function(quorrel_modules target view_prefix source_root include_prefix)
  set(names)
  set(all_folders)
  foreach(entry ${ARGN})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 folders)
    string(REPLACE "," ";" folders "${folders}")
    set(uses)
    list(LENGTH parts count)
    if(count GREATER 2)
      list(GET parts 2 uses)
      string(REPLACE "," ";" uses "${uses}")
    endif()
    set(folders_${name} ${folders})
    set(uses_${name} ${uses})
    list(APPEND names ${name})
    list(APPEND all_folders ${folders})
  endforeach()
  get_target_property(target_sources ${target} SOURCES)
  set(claimed)
  foreach(name ${names})
    # The module and everything it uses, directly or through another module.
    set(seen ${name})
    set(queue ${uses_${name}})
    while(queue)
      list(POP_FRONT queue next)
      if(NOT DEFINED folders_${next})
        message(FATAL_ERROR "module ${name} of ${target} uses ${next}, which is not a module")
      endif()
      if(NOT next IN_LIST seen)
        list(APPEND seen ${next})
        list(APPEND queue ${uses_${next}})
      endif()
    endwhile()
    set(dir ${PROJECT_BINARY_DIR}/layers/${view_prefix}.${name})
    if(EXISTS ${dir})
      file(REMOVE_RECURSE ${dir})  # links and the folders holding them; never what they name
    endif()
    set(base ${dir})
    if(include_prefix)
      set(base ${dir}/${include_prefix})
    endif()
    foreach(module ${seen})
      foreach(folder ${folders_${module}})
        set(inner)
        foreach(other ${all_folders})
          if(other MATCHES "^${folder}/[^/]+$")
            list(APPEND inner ${other})
          endif()
        endforeach()
        get_filename_component(parent ${base}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT inner)
          file(CREATE_LINK ${source_root}/${folder} ${base}/${folder} SYMBOLIC)
        else()
          # The folder's own entries, less the modules inside it; a header added later is
          # picked up at the next configure, which the glob asks for.
          file(MAKE_DIRECTORY ${base}/${folder})
          file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${source_root}/${folder}/*)
          foreach(entry ${entries})
            file(RELATIVE_PATH relative ${source_root} ${entry})
            if(NOT relative IN_LIST inner)
              get_filename_component(leaf ${entry} NAME)
              file(CREATE_LINK ${entry} ${base}/${folder}/${leaf} SYMBOLIC)
            endif()
          endforeach()
        endif()
      endforeach()
    endforeach()
    set(module_sources)
    foreach(source ${target_sources})
      file(RELATIVE_PATH relative ${source_root} ${source})
      get_filename_component(folder ${relative} DIRECTORY)
      if(folder IN_LIST folders_${name})
        list(APPEND module_sources ${source})
        list(APPEND claimed ${source})
      endif()
    endforeach()
    if(module_sources)
      set_source_files_properties(${module_sources} PROPERTIES INCLUDE_DIRECTORIES ${dir})
    endif()
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layers/${view_prefix}.${name}.flags
      CONTENT "-I${dir}\n$<$<BOOL:${includes}>:-I$<JOIN:${includes},\n-I>\n>")
  endforeach()
  foreach(source ${target_sources})
    if(NOT source IN_LIST claimed)
      message(FATAL_ERROR "${source} of ${target} lies in no module: add its folder to one")
    endif()
  endforeach()
endfunction()
