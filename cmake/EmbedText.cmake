# Writes OUTPUT, a C++ header holding the file INPUT as the string_view NAME in namespace
# quorvane::host. Run with cmake -P at build time.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
set(text "// Generated from ${INPUT} by cmake/EmbedText.cmake; do not edit.\n#pragma once\n\n")
string(APPEND text "#include <string_view>\n\nnamespace quorvane::host {\n\n")
string(APPEND text "inline constexpr char ${NAME}Bytes[] = {${bytes}};\n")
string(APPEND text "inline constexpr std::string_view ${NAME}(${NAME}Bytes, sizeof ${NAME}Bytes);\n")
string(APPEND text "\n} // namespace quorvane::host\n")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
