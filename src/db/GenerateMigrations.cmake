# Turns src/db/schema/*.sql into a C++ source holding every migration, so the
# program and the tests carry their schema with them.
file(GLOB sql_files "${SCHEMA_DIR}/*.sql")
list(SORT sql_files)
set(body "")
foreach(f IN LISTS sql_files)
  get_filename_component(name "${f}" NAME_WE)
  string(REGEX MATCH "^[0-9]+" version "${name}")
  string(REGEX REPLACE "^0+" "" version "${version}")
  file(READ "${f}" sql)
  string(APPEND body "        {${version}, QStringLiteral(\"${name}\"), QString::fromUtf8(R\"__SQL__(${sql})__SQL__\")},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from src/db/schema/*.sql; do not edit.\n#include \"db/Migrations.h\"\n\nnamespace db {\nconst std::vector<Migration>& compiledMigrations()\n{\n    static const std::vector<Migration> all = {\n${body}    };\n    return all;\n}\n} // namespace db\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
