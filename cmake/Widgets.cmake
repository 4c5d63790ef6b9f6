# The two extensions, each a plug-in with its own copy of the platform, and the widget host.
#
# A plug-in is a shared module that exports one C function (cmake/plugin.map); everything it
# links, the platform included, stays inside it (hidden visibility, --exclude-libs). Beside
# each module lies its resource folder, <name>.resources, which the host names to it.
set(STRATOVANE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
file(GLOB _intentdefinition_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/intentdefinition/*.cpp)

# The extensions' code as libraries, so that the tests link the same code the plug-ins carry.
file(GLOB _widget_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/widget/*.cpp)
list(FILTER _widget_sources EXCLUDE REGEX "/widget/PluginEntry\\.cpp$")
add_library(stratovane_widget_code STATIC ${_widget_sources} ${_intentdefinition_sources})
target_link_libraries(stratovane_widget_code PUBLIC platform)
add_library(stratovane_intents_code STATIC ${CMAKE_SOURCE_DIR}/intents/IntentHandler.cpp
  ${_intentdefinition_sources})
target_link_libraries(stratovane_intents_code PUBLIC platform)

function(stratovane_plugin name entry code)
  add_library(${name} MODULE ${entry})
  target_link_libraries(${name} PRIVATE ${code})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${STRATOVANE_PLUGIN_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin.map)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/plugin.map)
endfunction()

stratovane_plugin(StratovaneWidgetExtension ${CMAKE_SOURCE_DIR}/widget/PluginEntry.cpp stratovane_widget_code)
stratovane_plugin(StratovaneIntent ${CMAKE_SOURCE_DIR}/intents/PluginEntry.cpp stratovane_intents_code)

# The widget extension's bundle: its string tables and detail pictures, the condition pictures
# and the six symbols its faces draw (one drawing of each, shared with the app).
file(GLOB _condition_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/assets/1[0-9][0-9][0-9]_*.svg)
set(_widget_symbols location.fill location.slash.fill arrow.up arrow.down
  antenna.radiowaves.left.and.right.slash exclamationmark.icloud.fill)
set(_symbol_files "")
foreach(symbol IN LISTS _widget_symbols)
  list(APPEND _symbol_files ${CMAKE_SOURCE_DIR}/resources/symbols/${symbol}.svg)
endforeach()
file(GLOB _widget_own_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/widget/resources/*/*)
set(_widget_bundle ${STRATOVANE_PLUGIN_DIR}/StratovaneWidgetExtension.resources)
add_custom_command(OUTPUT ${_widget_bundle}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_widget_bundle}/assets ${_widget_bundle}/symbols
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/widget/resources ${_widget_bundle}
  COMMAND ${CMAKE_COMMAND} -E copy ${_condition_pictures} ${_widget_bundle}/assets
  COMMAND ${CMAKE_COMMAND} -E copy ${_symbol_files} ${_widget_bundle}/symbols
  COMMAND ${CMAKE_COMMAND} -E touch ${_widget_bundle}/.stamp
  DEPENDS ${_condition_pictures} ${_symbol_files} ${_widget_own_files}
  COMMENT "The widget extension's resources")
add_custom_target(StratovaneWidgetExtension_resources ALL DEPENDS ${_widget_bundle}/.stamp)
add_dependencies(StratovaneWidgetExtension StratovaneWidgetExtension_resources)
add_custom_command(TARGET StratovaneIntent POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STRATOVANE_PLUGIN_DIR}/StratovaneIntent.resources)

# The widget host program. It seeds a new home's shared store through the extensions' own reader
# and writer.
add_executable(stratovane-widgets ${CMAKE_SOURCE_DIR}/tools/widgets/main.cpp
  ${CMAKE_SOURCE_DIR}/intentdefinition/UserLocationStruct.cpp)
target_link_libraries(stratovane-widgets PRIVATE platform ${CMAKE_DL_LIBS})
target_compile_definitions(stratovane-widgets PRIVATE STRATOVANE_PLUGIN_DIR="${STRATOVANE_PLUGIN_DIR}")
add_dependencies(stratovane-widgets StratovaneWidgetExtension StratovaneIntent)
