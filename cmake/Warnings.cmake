# bb_target_warnings(target): the project's warning set; errors when BB_WERROR is on (CI).
function(bb_target_warnings target)
  # -Wshadow=local is GCC's; clang (the fuzz preset) has no such level.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                         -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(BB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# bb_add_library(name [DEPS ...] [FOLDERS child ...] [EXCEPT file ...]): one library per source
# folder, every .cpp in it. Child folders are libraries of their own unless FOLDERS names them as
# part of this one; EXCEPT keeps files out of it.
function(bb_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;FOLDERS;EXCEPT" ${ARGN})
  set(_patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(_folder ${ARG_FOLDERS})
    list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.c)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${_patterns})
  # A child folder with sources belongs somewhere: its own library or FOLDERS of this one.
  file(GLOB_RECURSE _nested LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  foreach(_file ${_nested})
    string(REGEX REPLACE "/.*" "" _child ${_file})
    if(NOT _child IN_LIST ARG_FOLDERS AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      message(FATAL_ERROR "${name}: ${_child}/ has sources but no CMakeLists.txt; add one or name it in FOLDERS")
    endif()
  endforeach()
  foreach(_except ${ARG_EXCEPT})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${_except})
  endforeach()
  add_library(${name} STATIC ${srcs})
  if(BB_FUZZ)
    bb_fuzz_coroutine_sources(${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  bb_target_warnings(${name})
endfunction()

# bb_add_test(name [SERIAL] SOURCES ... LIBS ...): a GoogleTest executable whose cases CTest lists one
# by one; SERIAL runs each of them with nothing else of the suite beside it.
function(bb_add_test name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Sanitizer builds run several times slower: their presets scale every time-out.
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${BB_TEST_TIMEOUT_SCALE}")
  math(EXPR _discovery "60 * ${BB_TEST_TIMEOUT_SCALE}")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE BB_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BB_BINARY_DIR="${CMAKE_BINARY_DIR}"
                             BB_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets" BB_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  bb_target_warnings(${name})
  set(_properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_SERIAL)
    # Timing on a real-time device: nothing else of the suite may run beside it.
    list(APPEND _properties RUN_SERIAL TRUE)
  endif()
  if(BB_TEST_ENVIRONMENT)
    list(APPEND _properties ENVIRONMENT "${BB_TEST_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${_discovery} PROPERTIES ${_properties})
endfunction()

# bb_add_subdirs(): adds every child folder that has a CMakeLists.txt.
macro(bb_add_subdirs)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# bb_add_bench(name SOURCES ... LIBS ...): a Google Benchmark executable, run by hand.
function(bb_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_compile_definitions(${name} PRIVATE BB_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BB_BINARY_DIR="${CMAKE_BINARY_DIR}"
                             BB_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
  bb_target_warnings(${name})
endfunction()
