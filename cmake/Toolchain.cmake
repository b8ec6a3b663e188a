# Language, warnings, sanitizers, and the tools that make a rebuild quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Library and host each carry their own copy of the value classes; neither may see the other's.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Records are filled with designated initializers that leave out the fields whose default is right.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12's optimiser reports these inside std::string, std::vector and std::optional on correct code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                        -Wno-array-bounds -Wno-use-after-free -Wno-free-nonheap-object)
endif()

if(ZO_SANITIZE)
    add_compile_options(-fsanitize=${ZO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZO_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# mold where there is one, each segment on pages of its own: mold 1.x otherwise starts the segment that is made
# read-only after relocation at a program's thread-local variables, which can lie on a page that nothing maps, and the
# program then fails to load. (lld 14 loses the way to unwind an exception through the cold parts of optimised
# functions.)
find_program(MOLD mold)
if(MOLD)
    # A target that links with GNU ld instead says so by its property ZO_GNU_LD, which has no such option.
    add_link_options(-fuse-ld=mold "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:ZO_GNU_LD>>>:-Wl,-z,separate-loadable-segments>")
endif()
add_link_options(LINKER:--as-needed)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
