# One interface target carries the language standard, warnings and sanitizer flags for every target.
add_library(orvex_options INTERFACE)
target_compile_features(orvex_options INTERFACE cxx_std_20)
target_compile_options(orvex_options INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wpedantic)
# CI turns every warning of that set into an error; a developer's build only reports them.
option(ORVEX_WERROR "Treat compiler warnings as errors" OFF)
if(ORVEX_WERROR)
  target_compile_options(orvex_options INTERFACE -Werror)
endif()
if(ORVEX_SANITIZE)
  target_compile_options(orvex_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(orvex_options INTERFACE -fsanitize=address,undefined)
endif()
set(CMAKE_CXX_EXTENSIONS OFF)
