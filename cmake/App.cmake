# The app's own code: the sources of every subsystem folder in one library, and the program
# (app/main.cpp) linked from it.
set(STRATOVANE_APP_FOLDERS app intentdefinition state sync weather units storage backend account location components
    ui dashboard instruments maps editing customizations settings)
set(APP_SOURCES "")
foreach(folder IN LISTS STRATOVANE_APP_FOLDERS)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND APP_SOURCES ${_sources})
endforeach()
list(FILTER APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")

add_library(stratovane_app STATIC ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(stratovane_app PUBLIC platform)

if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_executable(stratovane ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(stratovane PRIVATE stratovane_app)
endif()

# Desktop integration: the launcher entry (which also claims the "stratovane"
# URL scheme), the app icon, and the resources the installed program reads.
include(GNUInstallDirs)
if(TARGET stratovane)
  install(TARGETS stratovane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(STRATOVANE_EXEC "${CMAKE_INSTALL_FULL_BINDIR}/stratovane")
  configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/com.quillmoss.Stratovane.desktop.in
                 ${CMAKE_BINARY_DIR}/com.quillmoss.Stratovane.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/com.quillmoss.Stratovane.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/assets/AppIcon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME com.quillmoss.Stratovane.svg)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stratovane/resources
          PATTERN "desktop" EXCLUDE)
endif()
