# make fuzz builds the whole library with clang, which rejects some code that the normal build's
# compiler takes. So that fuzzing finds it building, make test runs clang_syntax_check: clang
# reads every source of the library once (syntax only, no code made) and again only when the
# source or a header it reads changes.
find_program(NALIA_CLANG_CXX clang++ REQUIRED)

set(check_dir ${CMAKE_CURRENT_BINARY_DIR}/clang-syntax)
set(definitions "$<TARGET_PROPERTY:nalia_lib,COMPILE_DEFINITIONS>")
set(include_dirs "$<TARGET_PROPERTY:nalia_lib,INCLUDE_DIRECTORIES>")
set(clang_flags -std=c++20 -fPIC -w
    "-D$<JOIN:$<REMOVE_DUPLICATES:${definitions}>,$<SEMICOLON>-D>"
    "-I$<JOIN:$<REMOVE_DUPLICATES:${include_dirs}>,$<SEMICOLON>-I>"
    -I${CMAKE_BINARY_DIR}/nalia_lib_autogen/include)

# The Qt headers nearly every source reads, precompiled for clang: parsing them for every
# source would cost most of the check.
set(common_headers <QtCore/QtCore> <QtGui/QtGui> <QtNetwork/QtNetwork> <QCoroTask>)
set(pch ${check_dir}/precompiled.pch)
set(pch_source ${check_dir}/precompiled.hpp)
list(TRANSFORM common_headers REPLACE "(.+)" "#include \\1" OUTPUT_VARIABLE pch_lines)
list(JOIN pch_lines "\n" pch_text)
file(WRITE ${pch_source}.in "${pch_text}\n")
configure_file(${pch_source}.in ${pch_source} COPYONLY)
add_custom_command(OUTPUT ${pch}
    COMMAND ${NALIA_CLANG_CXX} ${clang_flags} -x c++-header ${pch_source} -o ${pch}
        -MD -MF ${pch}.d -MT ${pch}
    DEPFILE ${pch}.d
    DEPENDS ${pch_source}
    COMMAND_EXPAND_LISTS VERBATIM)

# Sources are read eight to a batch, as one file that includes them: clang then reads the headers
# they share once a batch, and a helper in an anonymous namespace needs a name no other source of
# the library uses. Sources with folders and definitions of their own (the recogniser's library)
# are read alone, with those.
set(batch_size 8)

# Adds the rule that reads `file` (a source, or a batch of the SOURCES given), with the FLAGS
# given, and stamps `stamp` when clang takes it.
function(nalia_clang_check file stamp comment)
    cmake_parse_arguments(PARSE_ARGV 3 check "" "" "FLAGS;SOURCES")
    get_filename_component(stamp_dir ${stamp} DIRECTORY)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${stamp_dir}
        COMMAND ${NALIA_CLANG_CXX} ${clang_flags} ${check_FLAGS} -include-pch ${pch}
            -fsyntax-only ${file}
            -MD -MF ${stamp}.d -MT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPFILE ${stamp}.d
        DEPENDS ${file} ${check_SOURCES} ${pch}
        COMMENT "Checking with clang: ${comment}"
        COMMAND_EXPAND_LISTS VERBATIM)
    set(stamps ${stamps} ${stamp} PARENT_SCOPE)
endfunction()

get_target_property(library_sources nalia_lib SOURCES)
list(FILTER library_sources INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/.*\\.cpp$")
set(stamps)
set(batched)
foreach(source ${library_sources})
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
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/src ${source})
    if(source_flags)
        nalia_clang_check(${source} ${check_dir}/${name}.checked src/${name} FLAGS ${source_flags})
    else()
        list(APPEND batched ${source})
    endif()
endforeach()

list(LENGTH batched batched_count)
set(batch_number 0)
set(first 0)
while(first LESS batched_count)
    list(SUBLIST batched ${first} ${batch_size} batch)
    list(TRANSFORM batch REPLACE "(.+)" "#include \"\\1\"" OUTPUT_VARIABLE batch_lines)
    list(JOIN batch_lines "\n" batch_text)
    set(batch_file ${check_dir}/batch-${batch_number}.cpp)
    # Rewritten only when its sources change, so that a new configure checks nothing again.
    file(WRITE ${batch_file}.in "${batch_text}\n")
    configure_file(${batch_file}.in ${batch_file} COPYONLY)
    list(GET batch 0 opening)
    file(RELATIVE_PATH opening ${CMAKE_SOURCE_DIR} ${opening})
    list(LENGTH batch count)
    nalia_clang_check(${batch_file} ${batch_file}.checked "${count} sources from ${opening}"
        SOURCES ${batch})
    math(EXPR first "${first} + ${batch_size}")
    math(EXPR batch_number "${batch_number} + 1")
endwhile()
add_custom_target(clang_syntax_check DEPENDS ${stamps})
# Sources read files the library's build makes (moc output, QML type registrations).
add_dependencies(clang_syntax_check nalia_lib)
