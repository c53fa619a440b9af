# make fuzz builds the whole library with clang, which rejects some code that the normal build's
# compiler takes. So that fuzzing finds it building, make test runs clang_syntax_check: clang
# reads each source of the library once (syntax only, no code made) and again only when the
# source or a header it reads changes.
find_program(NALIA_CLANG_CXX clang++ REQUIRED)

set(check_dir ${CMAKE_CURRENT_BINARY_DIR}/clang-syntax)
set(definitions "$<TARGET_PROPERTY:nalia_lib,COMPILE_DEFINITIONS>")
set(include_dirs "$<TARGET_PROPERTY:nalia_lib,INCLUDE_DIRECTORIES>")
set(clang_flags -std=c++20 -fPIC -w
    "-D$<JOIN:$<REMOVE_DUPLICATES:${definitions}>,$<SEMICOLON>-D>"
    "-I$<JOIN:$<REMOVE_DUPLICATES:${include_dirs}>,$<SEMICOLON>-I>"
    -I${CMAKE_BINARY_DIR}/nalia_lib_autogen/include)

# The library's precompiled headers, precompiled for clang: parsing them for every source would
# cost most of the check.
set(pch ${check_dir}/precompiled.pch)
set(pch_source ${check_dir}/precompiled.hpp)
list(TRANSFORM NALIA_PRECOMPILED_HEADERS REPLACE "(.+)" "#include \\1" OUTPUT_VARIABLE pch_lines)
list(JOIN pch_lines "\n" pch_text)
file(WRITE ${pch_source}.in "${pch_text}\n")
configure_file(${pch_source}.in ${pch_source} COPYONLY)
add_custom_command(OUTPUT ${pch}
    COMMAND ${NALIA_CLANG_CXX} ${clang_flags} -x c++-header ${pch_source} -o ${pch}
        -MD -MF ${pch}.d -MT ${pch}
    DEPFILE ${pch}.d
    DEPENDS ${pch_source}
    COMMAND_EXPAND_LISTS VERBATIM)

get_target_property(library_sources nalia_lib SOURCES)
list(FILTER library_sources INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/.*\\.cpp$")
set(stamps)
foreach(source ${library_sources})
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/src ${source})
    set(stamp ${check_dir}/${name}.checked)
    get_filename_component(stamp_dir ${stamp} DIRECTORY)
    # A few sources have folders and definitions of their own (the recogniser's library).
    set(source_flags)
    foreach(property_flag INCLUDE_DIRECTORIES:-I COMPILE_DEFINITIONS:-D)
        string(REPLACE ":" ";" property_flag ${property_flag})
        list(GET property_flag 0 property)
        list(GET property_flag 1 flag)
        get_source_file_property(values ${source} TARGET_DIRECTORY nalia_lib ${property})
        if(values)
            list(TRANSFORM values PREPEND ${flag})
            list(APPEND source_flags ${values})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${stamp_dir}
        COMMAND ${NALIA_CLANG_CXX} ${clang_flags} ${source_flags} -include-pch ${pch}
            -fsyntax-only ${source}
            -MD -MF ${stamp}.d -MT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPFILE ${stamp}.d
        DEPENDS ${source} ${pch}
        COMMENT "Checking with clang: src/${name}"
        COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
endforeach()
add_custom_target(clang_syntax_check DEPENDS ${stamps})
# Sources read files the library's build makes (moc output, QML type registrations).
add_dependencies(clang_syntax_check nalia_lib)
