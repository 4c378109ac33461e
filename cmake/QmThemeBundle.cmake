# qm_theme_bundle(<consumer> <qrc file> <output file> [DEPENDS <file>...]): compiles a theme
# bundle (a binary Qt resource file) from the .qrc and the files beside it, before <consumer>
# builds. A .qrc that is itself generated names what makes it in DEPENDS; otherwise every file
# beside the .qrc is an input. Each bundle's SHA-256 goes into "themes.sha256" beside it.
function(qm_theme_bundle consumer qrc output)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEPENDS")
    get_filename_component(folder ${qrc} DIRECTORY)
    get_filename_component(stem ${output} NAME_WE)
    get_filename_component(outputFolder ${output} DIRECTORY)
    if(arg_DEPENDS)
        set(inputs ${arg_DEPENDS})
    else()
        file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/*)
    endif()
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outputFolder}
        COMMAND Qt6::rcc -binary ${qrc} -o ${output}
        COMMAND ${CMAKE_COMMAND} -DBUNDLE=${output} -DLOCK=${CMAKE_BINARY_DIR}/themes.sha256.lock
            -P ${PROJECT_SOURCE_DIR}/cmake/QmThemeChecksum.cmake
        DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/QmThemeChecksum.cmake
        VERBATIM)
    add_custom_target(${consumer}_${stem}_bundle DEPENDS ${output})
    add_dependencies(${consumer} ${consumer}_${stem}_bundle)
endfunction()
