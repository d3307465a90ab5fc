# The wall between the layers, made by the build (ARCHITECTURE.md draws the graph):
# - the core targets (the logic, the core platform, the fakes and the tests of those) link QtCore
#   and no Qt module with widgets or graphics, which the configuration checks here;
# - their files include no header of such a module, and src/platform includes nothing of the
#   units above it, which every build checks (target tolvena_layers) and the test suite too.

# Qt modules that only the windows and the desktop side may use.
set(TOLVENA_GUI_MODULES Qt6::Gui Qt6::Widgets)

# Collects in out_var every target that target links, directly or through others.
function(tolvena_link_closure target out_var)
    set(seen "")
    set(queue "${target}")
    while(queue)
        list(POP_FRONT queue current)
        if(NOT TARGET "${current}" OR current IN_LIST seen)
            continue()
        endif()
        get_target_property(aliased "${current}" ALIASED_TARGET)
        if(aliased)
            set(current "${aliased}")
        endif()
        list(APPEND seen "${current}")
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(value "${current}" ${property})
            if(value)
                list(APPEND links ${value})
            endif()
        endforeach()
        foreach(link IN LISTS links)
            # A static library's private links appear as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            list(APPEND queue "${link}")
        endforeach()
    endwhile()
    set(${out_var} "${seen}" PARENT_SCOPE)
endfunction()

# The files that the build lists for target, as absolute paths, with the header beside each
# source even where the header is not listed.
function(tolvena_target_files target out_var)
    get_target_property(dir "${target}" SOURCE_DIR)
    set(files "")
    foreach(property SOURCES HEADER_SET)
        get_target_property(value "${target}" ${property})
        if(NOT value)
            continue()
        endif()
        foreach(file IN LISTS value)
            if(file MATCHES "^\\$<")  # generator expressions name no file of ours
                continue()
            endif()
            get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${dir}")
            list(APPEND files "${file}")
            if(file MATCHES "\\.cpp$")
                string(REGEX REPLACE "\\.cpp$" ".h" header "${file}")
                if(EXISTS "${header}")
                    list(APPEND files "${header}")
                endif()
            endif()
        endforeach()
    endforeach()
    set(${out_var} "${files}" PARENT_SCOPE)
endfunction()

# The names of the headers in the own include folder of a Qt module (Qt6::Widgets: QtWidgets/).
function(tolvena_module_headers module out_var)
    string(REPLACE "Qt6::" "Qt" dir_name "${module}")
    get_target_property(dirs ${module} INTERFACE_INCLUDE_DIRECTORIES)
    set(headers "")
    foreach(dir IN LISTS dirs)
        if(dir MATCHES "/${dir_name}$")
            file(GLOB names RELATIVE "${dir}" "${dir}/*")
            list(APPEND headers ${names})
        endif()
    endforeach()
    set(${out_var} "${headers}" PARENT_SCOPE)
endfunction()

# Checks the core targets; call once every target exists.
function(tolvena_layers)
    set(core_targets ${ARGN})
    set(qt_files "")
    foreach(target IN LISTS core_targets)
        tolvena_link_closure(${target} closure)
        foreach(module IN LISTS TOLVENA_GUI_MODULES)
            get_target_property(real ${module} ALIASED_TARGET)
            if(module IN_LIST closure OR (real AND real IN_LIST closure))
                message(FATAL_ERROR "${target} links ${module}, but it belongs to the core, "
                                    "which links QtCore only (see ARCHITECTURE.md)")
            endif()
        endforeach()
        tolvena_target_files(${target} files)
        list(APPEND qt_files ${files})
    endforeach()
    list(REMOVE_DUPLICATES qt_files)
    list(FILTER qt_files EXCLUDE REGEX "\\.(qrc|cmake)$")
    list(JOIN qt_files "\n" text)
    file(WRITE ${CMAKE_BINARY_DIR}/tolvena_core_files.txt "${text}\n")

    # Every header name of the modules with widgets or graphics, except those QtCore has too.
    tolvena_module_headers(Qt6::Core core_names)
    set(forbidden "")
    foreach(module IN LISTS TOLVENA_GUI_MODULES)
        tolvena_module_headers(${module} names)
        list(APPEND forbidden ${names})
    endforeach()
    list(REMOVE_DUPLICATES forbidden)
    if(core_names)
        list(REMOVE_ITEM forbidden ${core_names})
    endif()
    list(JOIN forbidden "\n" text)
    file(WRITE ${CMAKE_BINARY_DIR}/tolvena_forbidden_headers.txt "${text}\n")

    set(platform_dir ${CMAKE_SOURCE_DIR}/src/platform)
    file(GLOB_RECURSE platform_files ${platform_dir}/*.h ${platform_dir}/*.cpp)
    set(check ${CMAKE_COMMAND} -DQT_FILES=${CMAKE_BINARY_DIR}/tolvena_core_files.txt
        -DFORBIDDEN=${CMAKE_BINARY_DIR}/tolvena_forbidden_headers.txt
        -DPLATFORM_DIR=${platform_dir} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set(stamp ${CMAKE_BINARY_DIR}/tolvena_layers.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${check}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${qt_files} ${platform_files} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
                ${CMAKE_SOURCE_DIR}/cmake/LayerRules.cmake
        COMMENT "Checking the includes of the layers"
        VERBATIM)
    add_custom_target(tolvena_layers ALL DEPENDS ${stamp})
    if(TOLVENA_TESTS)
        add_test(NAME LayerWall COMMAND ${check})
    endif()
endfunction()
