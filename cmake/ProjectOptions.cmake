# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O3 reports std::string concatenation as overlapping memcpy (a known false positive).
  add_compile_options(-Wno-error=restrict)
  # Optimised g++ 12 also reports strings inside brace-initialised test tables as maybe-uninitialized
  # (a known false positive); it stays a warning there.
  add_compile_options(-Wno-error=maybe-uninitialized)
endif()
# Boost.Asio/Beast and spdlog headers use the standard's features; keep their noise out of -Werror.
add_compile_definitions(BOOST_ASIO_NO_DEPRECATED SPDLOG_FMT_EXTERNAL)

if(CLIENT_SANITIZE)
  add_compile_options(-fsanitize=${CLIENT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${CLIENT_SANITIZE})
  if(CLIENT_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns that TSan does not model Asio's atomic_thread_fence; the fences are not ours to change.
    add_compile_options(-Wno-tsan)
  endif()
endif()

if(CLIENT_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # The fuzzers reach into every library: all of it carries coverage and the address and undefined
  # behaviour checks. Warnings stay the plain build's concern.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -Wno-error)
  # clang 14 cannot emit the function check's prologue data for split coroutines
  add_compile_options(-fno-sanitize=function)
  add_link_options(-fsanitize=address,undefined)
  # every record read straight from the parser is read through its document too, and must match
  add_compile_definitions(ENGINE_JSON_CROSS_CHECK)
endif()

# Shared project libraries keep the test programs small: each one would otherwise carry a copy of every
# library it links (several hundred megabytes per program under the sanitizers).
option(CLIENT_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
if(CLIENT_SHARED_LIBS)
  set(CLIENT_LIBRARY_KIND SHARED)
else()
  set(CLIENT_LIBRARY_KIND STATIC)
endif()

# client_library(NAME DIR DEPS...): one library per top folder, its sources found by glob so that
# adding a file needs no edit of a shared list.
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} ${CLIENT_LIBRARY_KIND} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
