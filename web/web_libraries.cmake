# The libraries of the browser build, built for WebAssembly by scripts/web_libs (their install
# folders come in as CMAKE_FIND_ROOT_PATH), under the names the desktop build gives them, so that
# src/ links the same targets in both builds.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_library(KUROHA_PHYSFS_LIBRARY NAMES physfs REQUIRED)
find_path(KUROHA_PHYSFS_INCLUDE physfs.h REQUIRED)
# SDL2_mixer's package names vorbisfile alone; the libraries under it come in order after it.
find_library(KUROHA_VORBIS_LIBRARY NAMES vorbis REQUIRED)
find_library(KUROHA_OGG_LIBRARY NAMES ogg REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static ${KUROHA_VORBIS_LIBRARY} ${KUROHA_OGG_LIBRARY})
add_library(PkgConfig::PHYSFS INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PHYSFS INTERFACE ${KUROHA_PHYSFS_LIBRARY})
target_include_directories(PkgConfig::PHYSFS INTERFACE ${KUROHA_PHYSFS_INCLUDE})
# The page ships its font, and remote downloads are left out: neither library is linked.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)

# nlohmann-json is header-only: Debian's headers, seen through a folder that holds them alone (the
# rest of the system's include folder is not for WebAssembly).
set(KUROHA_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "Debian's nlohmann-json headers")
if(NOT EXISTS ${KUROHA_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann-json is missing (${KUROHA_JSON_HEADERS}/json.hpp): install nlohmann-json3-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/json-include)
file(CREATE_LINK ${KUROHA_JSON_HEADERS} ${CMAKE_BINARY_DIR}/generated/json-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/generated/json-include)
