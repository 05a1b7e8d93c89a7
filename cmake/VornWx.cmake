# The GUI toolkit as one INTERFACE target. FindwxWidgets makes no imported
# target, so its results are wrapped here; the headers come in as SYSTEM so
# our warnings-as-errors never apply to them.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui core base)

add_library(vorn_wx INTERFACE)
target_include_directories(vorn_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(vorn_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(vorn_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(vorn_wx INTERFACE ${wxWidgets_LIBRARIES})

# The rich-text control and the libraries it needs, for the families that
# show one. Found in a function so the core results above stay as they are.
function(_vorn_wx_richtext)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS richtext html xml core base)
  add_library(vorn_wx_richtext INTERFACE)
  target_link_libraries(vorn_wx_richtext INTERFACE vorn_wx ${wxWidgets_LIBRARIES})
endfunction()
_vorn_wx_richtext()
