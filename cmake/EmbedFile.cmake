# Writes one resource file as a C++ byte array, run at build time by
# vorn_embed_resources:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DSYMBOL=<name> -P EmbedFile.cmake
# Defines <ns>::<name>_data (16-byte aligned) and <ns>::<name>_size.
foreach(var INPUT OUTPUT NAMESPACE SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedFile.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
if(size EQUAL 0)
  # An array cannot be empty; the size says there is nothing.
  set(bytes "0x00")
else()
  # 16 bytes a line keeps the file readable for the compiler and for people.
  string(REPEAT "[0-9a-f]" 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
endif()

file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${INPUT}; do not edit.\n"
     "#include <cstddef>\n\n"
     "namespace ${NAMESPACE} {\n"
     "extern const std::size_t ${SYMBOL}_size = ${size};\n"
     "alignas(16) extern const unsigned char ${SYMBOL}_data[] = {\n${bytes}\n};\n"
     "}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
