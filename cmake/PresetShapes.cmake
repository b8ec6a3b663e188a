# Finds presetShapeDefinitions.xml, the preset shapes of ECMA-376, which the library embeds and the project does not hold.

set(ZO_PRESET_SHAPES "" CACHE FILEPATH "presetShapeDefinitions.xml of ECMA-376; when empty, it is taken from Debian")

# Extracts the file from the Debian package that carries it. Builds may race: it appears whole, or not at all.
function(zo_fetch_preset_shapes file)
    set(package libapache-poi-java)
    string(RANDOM suffix)
    set(scratch ${file}.${suffix})
    file(MAKE_DIRECTORY ${scratch})
    message(STATUS "Taking the preset shapes from ${package}")
    execute_process(
        COMMAND sh -ec "apt-get download ${package}
                        dpkg-deb -x ${package}_*.deb .
                        unzip -p usr/share/java/poi.jar '*/presetShapeDefinitions.xml' > shapes.xml"
        WORKING_DIRECTORY ${scratch}
        RESULT_VARIABLE failed
        OUTPUT_QUIET
        ERROR_VARIABLE reason)
    if(NOT failed)
        file(RENAME ${scratch}/shapes.xml ${file})
    endif()
    file(REMOVE_RECURSE ${scratch})
    if(failed)
        message(FATAL_ERROR
            "The preset shapes could not be taken from the Debian package ${package}:\n${reason}\n"
            "Run `apt-get update` and try again, or give your own copy of ECMA-376's file with "
            "-DZO_PRESET_SHAPES=/path/to/presetShapeDefinitions.xml")
    endif()
endfunction()

# The user's cache folder, which all builds and checkouts share; the build folder for a user who has none.
function(zo_cache_folder result)
    if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(${result} $ENV{XDG_CACHE_HOME}/${PROJECT_NAME} PARENT_SCOPE)
    elseif(IS_DIRECTORY "$ENV{HOME}")
        set(${result} $ENV{HOME}/.cache/${PROJECT_NAME} PARENT_SCOPE)
    else()
        set(${result} ${PROJECT_BINARY_DIR} PARENT_SCOPE)
    endif()
endfunction()

# zo_preset_shapes(RESULT)
# Sets RESULT to a copy of the file in the build folder, with its notice as a closing comment.
function(zo_preset_shapes result)
    if(ZO_PRESET_SHAPES)
        set(file ${ZO_PRESET_SHAPES})
    else()
        zo_cache_folder(cache)
        set(file ${cache}/presetShapeDefinitions.xml)
        if(NOT EXISTS ${file})
            zo_fetch_preset_shapes(${file})
        endif()
    endif()
    if(EXISTS ${file})
        file(READ ${file} shapes)
    endif()
    # The standard's file misspells its root in this way.
    if(NOT shapes MATCHES "</presetShapeDefinitons>")
        message(FATAL_ERROR "${file} is missing, or does not hold the preset shapes of ECMA-376")
    endif()

    set(notice_file ${PROJECT_SOURCE_DIR}/resources/preset_shapes_notice.txt)
    file(READ ${notice_file} notice)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notice_file} ${ZO_PRESET_SHAPES})
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/preset_shapes.xml)
    file(CONFIGURE OUTPUT ${copy} CONTENT "@shapes@\n<!--\n@notice@-->\n" @ONLY)
    set(${result} ${copy} PARENT_SCOPE)
endfunction()
