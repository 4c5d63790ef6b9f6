# The app's own code: one library for every subsystem folder, then the programs.
set(STRATOVANE_APP_FOLDERS app weather units storage backend account location components ui
    dashboard instruments maps settings)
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
