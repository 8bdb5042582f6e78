# Third-party libraries, all from Debian packages (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
# The HTTP transport reads TLS connections itself (engine/net/BoundedClient.cpp).
find_package(OpenSSL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

add_library(hideseek_thirdparty INTERFACE)
add_library(hideseek::thirdparty ALIAS hideseek_thirdparty)
target_include_directories(hideseek_thirdparty SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
target_compile_definitions(hideseek_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(hideseek_thirdparty INTERFACE
  nlohmann_json::nlohmann_json glm::glm
  SDL2::SDL2 SDL2_mixer::SDL2_mixer
  PkgConfig::BULLET PkgConfig::EPOXY PkgConfig::STB PkgConfig::IMGUI PkgConfig::HTTPLIB
  Freetype::Freetype Fontconfig::Fontconfig
  recast::Recast recast::Detour recast::DetourCrowd recast::DetourTileCache
  OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
