# One target a folder: these functions make it from the folder's sources.

# Adds those of the named sub-folders that have a CMakeLists.txt; without names, all that have one.
function(zo_add_folders)
    set(folders ${ARGN})
    if(NOT folders)
        file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
        list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "" OUTPUT_VARIABLE folders)
    endif()
    foreach(folder IN LISTS folders)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# zo_library(NAME [LINK target...] [PACKAGES pkg-config-module...])
# A static library of every source below the current folder.
function(zo_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;PACKAGES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
    if(arg_PACKAGES)
        pkg_check_modules(${name}_packages REQUIRED QUIET IMPORTED_TARGET ${arg_PACKAGES})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}_packages)
    endif()
endfunction()

# zo_embed(TARGET SYMBOL FILE)
# Puts FILE's bytes into TARGET. Its code declares `std::span<const uint8_t> SYMBOL();` in namespace zo::ressources.
function(zo_embed target symbol file)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    add_custom_command(
        OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DSYMBOL=${symbol} -DINPUT=${file} -DOUTPUT=${source}
                -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
        DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
endfunction()

# zo_tests(NAME [LINK target...] [THREADED] [SHARDS N])
# The executable test_NAME, of every source below the current folder. THREADED ones also run under ThreadSanitizer.
# SHARDS runs it as N tests of a share of its cases each (NAME_0 ...), so that a long one does not hold back the others.
function(zo_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED" "SHARDS" "LINK")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${arg_LINK} test_support)
    # Optimising the tests' own code costs minutes of building and shows nothing.
    target_compile_options(test_${name} PRIVATE -O0)
    set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    if(arg_SHARDS)
        set(tests)
        math(EXPR last "${arg_SHARDS} - 1")
        foreach(index RANGE ${last})
            add_test(NAME ${name}_${index} COMMAND test_${name} --gtest_brief=1)
            set_tests_properties(${name}_${index} PROPERTIES
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
            list(APPEND tests ${name}_${index})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
        set(tests ${name})
    endif()
    # What the tests leave in the temporary folder, such as the pictures of a page exported to memory, stays here.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tmp)
    set_tests_properties(${tests} PROPERTIES TIMEOUT 900)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "TMPDIR=${PROJECT_BINARY_DIR}/tests/tmp")
    if(arg_THREADED)
        set_tests_properties(${tests} PROPERTIES LABELS threaded)
        add_dependencies(threaded_tests test_${name})
    endif()
endfunction()

# zo_bench(NAME [LINK target...] [WARM_MEMORY])
# The executable bench_NAME, of every source below the current folder; built only by the target `benchmarks`.
# WARM_MEMORY keeps freed memory in the program (bench/warm_memory.cpp says why).
function(zo_bench name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WARM_MEMORY" "" "LINK")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(arg_WARM_MEMORY)
        list(APPEND sources ${PROJECT_SOURCE_DIR}/bench/warm_memory.cpp)
    endif()
    add_executable(bench_${name} EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(bench_${name} PRIVATE ${arg_LINK} bench_support)
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    add_dependencies(benchmarks bench_${name})
endfunction()
