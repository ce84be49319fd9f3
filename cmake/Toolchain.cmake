# Language level, warnings, sanitizers, and the build accelerators that this machine has.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Werror)
# Argument structs are filled with designated initializers that leave the defaults out.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside its own std::string and std::optional when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # typeid(*pointer) is meant: it names the dynamic type of what the pointer holds.
    add_compile_options(-Wno-potentially-evaluated-expression)
endif()

if(TUMBAK_SANITIZERS)
    add_compile_options(-fsanitize=${TUMBAK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TUMBAK_SANITIZERS})
endif()
if(TUMBAK_FUZZERS)
    # Coverage for the fuzzer everywhere; only the fuzz targets link its main().
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths relative to the checkout let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(TUMBAK_SANITIZERS)
    # Instrumented test programs run to hundreds of megabytes each, much of it load-time
    # relocations and debug sections. A fixed load address does away with the one, and the
    # other compresses well.
    include(CheckLinkerFlag)
    foreach(flag -no-pie -Wl,--compress-debug-sections=zlib)
        string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
        check_linker_flag(CXX ${flag} ${have_flag})
        if(${have_flag})
            add_link_options(${flag})
        endif()
    endforeach()
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
