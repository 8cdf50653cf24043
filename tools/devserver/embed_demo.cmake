# Writes OUT: a source file holding every file of the demo data folder (FILES, a
# ";"-list, each named by its path under DEMO_DIR), so that the server can seed an empty
# data folder without its sources.
set(body "// Generated from tools/devserver/demo by embed_demo.cmake; do not edit.\n#include \"tools/devserver/embedded_demo.h\"\n\nnamespace devserver {\nnamespace {\n")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  file(RELATIVE_PATH name "${DEMO_DIR}" "${path}")
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kFile${index}[] = {${bytes}};\n")
  string(APPEND entries "      {\"${name}\", std::string(reinterpret_cast<const char*>(kFile${index}), sizeof kFile${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst std::vector<EmbeddedFile>& EmbeddedDemoFiles() {\n  static const std::vector<EmbeddedFile> files = {\n${entries}  };\n  return files;\n}\n\n}  // namespace devserver\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
