# Build helpers shared by every layer: one static library per layer or
# subsystem, and tests registered with CTest.

set(INVENTORY_PCH_HEADERS
  <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
  <QtCore/QHash> <QtCore/QObject> <QtSql/QSqlDatabase> <QtSql/QSqlQuery>
  <memory> <optional> <string> <vector> <functional> <stdexcept>)
set(INVENTORY_PCH_WIDGETS <QtWidgets/QWidget> <QtWidgets/QDialog>
  <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLabel>)

# inventory_add_library(name [WIDGETS] SOURCES ... DEPS ...)
function(inventory_add_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_WIDGETS)
    target_precompile_headers(${name} PRIVATE ${INVENTORY_PCH_HEADERS} ${INVENTORY_PCH_WIDGETS})
  else()
    target_precompile_headers(${name} PRIVATE ${INVENTORY_PCH_HEADERS})
  endif()
endfunction()

set(INVENTORY_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  INVENTORY_SOURCE_DIR=${PROJECT_SOURCE_DIR})

# inventory_add_test(name SOURCES ... LIBS ...): a test that needs no database.
function(inventory_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS unit ENVIRONMENT "${INVENTORY_TEST_ENV}")
endfunction()

# inventory_add_db_test(name SOURCES ... LIBS ... [UNDER wm]): registered twice, once per
# engine, labelled sqlite and postgresql. The PostgreSQL run reads its server
# from INVENTORY_TEST_PG (set by scripts/test) and skips when it is not set.
# UNDER runs it on a virtual X display of its own under that window manager
# (tests/support/under-window-manager.sh), stopped after two minutes.
function(inventory_add_db_test name)
  cmake_parse_arguments(ARG "" "UNDER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} inventory_testsupport Qt6::Test)
  set(command ${name})
  set(limits)
  if(ARG_UNDER)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/under-window-manager.sh ${ARG_UNDER} -- $<TARGET_FILE:${name}>)
    set(limits TIMEOUT 120)
  endif()
  foreach(engine sqlite postgresql)
    add_test(NAME ${name}_${engine} COMMAND ${command})
    set_tests_properties(${name}_${engine} PROPERTIES
      LABELS ${engine}
      ENVIRONMENT "${INVENTORY_TEST_ENV};INVENTORY_TEST_ENGINE=${engine}"
      SKIP_RETURN_CODE 77 ${limits})
  endforeach()
endfunction()

# inventory_register_windows(lib file...): a subsystem's window registrations
# (INVENTORY_REGISTER_WINDOW) are compiled into the program itself, so the
# linker cannot drop them, and the program links the subsystem's library.
function(inventory_register_windows lib)
  foreach(f ${ARGN})
    target_sources(inventory PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  target_link_libraries(inventory PRIVATE ${lib})
endfunction()
