# Third-party libraries, all from Debian packages (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# stb is header-only; Debian puts it under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(dd_stb INTERFACE)
target_include_directories(dd_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(TARGET glm::glm)
  set(DD_GLM glm::glm)
else()
  set(DD_GLM glm)
endif()
