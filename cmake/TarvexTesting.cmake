include(GoogleTest)

# tarvex_add_gtest(<target> PREFIX <folder.prefix.> SOURCES ... LIBS ... [DISPLAY] [ENV k=v ...])
# Registers each test case with CTest as <prefix><Suite>.<Case>. ENV takes one
# variable (NAME=value) for the test's environment. DISPLAY marks
# tests that need an X display (run under Xvfb by scripts/test).
function(tarvex_add_gtest target)
  cmake_parse_arguments(T "DISPLAY" "PREFIX;TIMEOUT" "SOURCES;LIBS;ENV;DEPENDS" ${ARGN})
  add_executable(${target} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_environment.cpp)
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${target} PRIVATE
    TARVEX_DIST_DIR="${TARVEX_DIST_DIR}"
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # ALSOFT_DRIVERS=null and QT_QPA_PLATFORM=offscreen come from test_environment.cpp
  # unless the environment sets them; ENV adds more.
  # Only non-empty properties: an empty value would shift the pairs that follow.
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_ENV)
    list(APPEND props ENVIRONMENT "${T_ENV}")
  endif()
  if(T_DISPLAY)
    list(APPEND props LABELS display)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${T_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
