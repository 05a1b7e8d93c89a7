# Resources compiled into a program.
#
#   vorn_embed_resources(<target> FOLDER <dir> FUNCTION <namespace>::<name>)
#
# Every file under <dir> is a resource: <dir>/<type>/[<scale>/]<name>, for
# example png/150/cross.png (type "png", scale 150, name "cross.png") or
# string/help-default.xml (scale 100 when there is no scale folder); files
# directly in <dir> and hidden files are not resources. Each file
# becomes a byte array in a generated source, rebuilt when the file changes;
# one generated table lists them all:
#
#   std::span<const vorn::gui::wx::EmbeddedResource> <FUNCTION>();
#
# in the given namespace. The program declares that function and hands its table to vorn::gui::wx::fillImageResources at
# start-up. The folder is globbed with CONFIGURE_DEPENDS, so a new resource
# needs no list edit.
include_guard(GLOBAL)

set(VORN_EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

# Splits <type>/[<scale>/]<name> into the three parts; fails on a file that
# does not fit the layout, so a misplaced resource is noticed at configure time.
function(_vorn_resource_parts relative out_type out_scale out_name)
  string(REGEX MATCH "^([^/]+)/(.+)$" parts "${relative}")
  set(type ${CMAKE_MATCH_1})
  set(rest ${CMAKE_MATCH_2})
  set(scale 100)
  if(rest MATCHES "^([0-9]+)/(.+)$")
    set(scale ${CMAKE_MATCH_1})
    set(rest ${CMAKE_MATCH_2})
  endif()
  if(relative MATCHES "[\"\\\\]")
    message(FATAL_ERROR "Resource '${relative}': quotes and backslashes are not allowed in names")
  endif()
  if(rest MATCHES "/")
    message(FATAL_ERROR "Resource '${relative}' is nested too deep: use <type>/[<scale>/]<name>")
  endif()
  if(scale EQUAL 0)
    message(FATAL_ERROR "Resource '${relative}' has scale 0")
  endif()
  set(${out_type} ${type} PARENT_SCOPE)
  set(${out_scale} ${scale} PARENT_SCOPE)
  set(${out_name} ${rest} PARENT_SCOPE)
endfunction()

function(vorn_embed_resources target)
  cmake_parse_arguments(ARG "" "FOLDER;FUNCTION" "" ${ARGN})
  if(NOT ARG_FOLDER OR NOT ARG_FUNCTION MATCHES "^(.+)::([^:]+)$")
    message(FATAL_ERROR "vorn_embed_resources(${target}) needs FOLDER and FUNCTION <namespace>::<name>")
  endif()
  set(function_namespace "${CMAKE_MATCH_1}")
  set(function_name "${CMAKE_MATCH_2}")
  get_filename_component(folder "${ARG_FOLDER}" ABSOLUTE)
  string(MAKE_C_IDENTIFIER "${target}" target_id)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(data_namespace "vorn::embedded::${target_id}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
  list(SORT files)
  # Hidden files (editor and version-control leftovers) are no resources.
  list(FILTER files EXCLUDE REGEX "/\\.[^/]*$")

  set(sources "")
  set(declarations "")
  set(rows "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${folder}" "${file}")
    # Files beside the type folders (a README) describe the folder.
    if(NOT relative MATCHES "/")
      continue()
    endif()
    _vorn_resource_parts("${relative}" type scale name)
    # The hash keeps "a-b" and "a_b" apart after the identifier is made.
    string(MD5 hash "${relative}")
    string(SUBSTRING "${hash}" 0 8 hash)
    string(MAKE_C_IDENTIFIER "${relative}" symbol)
    set(symbol "r_${symbol}_${hash}")
    set(output ${out_dir}/${symbol}.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DNAMESPACE=${data_namespace} -DSYMBOL=${symbol}
              -P ${VORN_EMBED_FILE_SCRIPT}
      DEPENDS ${file} ${VORN_EMBED_FILE_SCRIPT}
      COMMENT "Embedding resource ${relative}"
      VERBATIM)
    list(APPEND sources ${output})
    string(APPEND declarations "extern const std::size_t ${symbol}_size;\nextern const unsigned char ${symbol}_data[];\n")
    string(APPEND rows "        {\"${type}\", \"${name}\", ${scale}, ${data_namespace}::${symbol}_data, ${data_namespace}::${symbol}_size},\n")
  endforeach()

  if(rows)
    set(body "static const vorn::gui::wx::EmbeddedResource table[] = {\n${rows}    };\n    return table;")
  else()
    set(body "return {};")
  endif()
  # Rewritten only when the list changes, so a configure run with no new
  # resource rebuilds nothing.
  file(CONFIGURE OUTPUT ${out_dir}/resource_table.cpp @ONLY CONTENT
       "// Generated from the files under ${folder}; do not edit.
#include <cstddef>
#include <span>

#include \"vorn/gui/wx/core/vorn_gui_wx_imageresources.h\"

namespace ${data_namespace} {
${declarations}}  // namespace ${data_namespace}

namespace ${function_namespace} {

std::span<const vorn::gui::wx::EmbeddedResource> ${function_name}();

std::span<const vorn::gui::wx::EmbeddedResource> ${function_name}() {
    ${body}
}

}  // namespace ${function_namespace}
")
  target_sources(${target} PRIVATE ${sources} ${out_dir}/resource_table.cpp)
endfunction()
