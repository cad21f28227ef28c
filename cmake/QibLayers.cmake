# The libraries of the tree are layers: each folder builds into its own library,
# which names the layers it uses, and a folder may include only its own headers
# and those of the layers below it. A wrong include stops the build before any
# compiling; a call upward fails to link the layer's tests.

# qib_layer(target FOLDER folder [USES library...]): a static library built from
# folder/, using the given layers (and, through them, everything they use).
function(qib_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "USES")
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_USES} qib_warnings)
  set_target_properties(${target} PROPERTIES QIB_FOLDER ${ARG_FOLDER} QIB_USES "${ARG_USES}")
  set_property(GLOBAL APPEND PROPERTY QIB_LAYERS ${target})
endfunction()

# The layers a layer sees: itself and every layer below it.
function(qib_visible_layers layer out)
  set(visible ${layer})
  get_target_property(uses ${layer} QIB_USES)
  foreach(used IN LISTS uses)
    qib_visible_layers(${used} below)
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(${out} ${visible} PARENT_SCOPE)
endfunction()

# The headers of a layer, as included: those it lists among its sources and those
# beside its sources.
function(qib_layer_headers layer out)
  get_target_property(folder ${layer} QIB_FOLDER)
  get_target_property(sources ${layer} SOURCES)
  set(headers "")
  foreach(source IN LISTS sources)
    cmake_path(REPLACE_EXTENSION source LAST_ONLY ".h" OUTPUT_VARIABLE header)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${header})
      list(APPEND headers ${folder}/${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Once every layer is declared: a check per folder, run before its libraries are
# built. A folder that builds several libraries may include what any of them uses.
# A folder that holds several layers (platform/: the core and the windowing part)
# shows a folder above it only the headers of the layers that folder uses.
function(qib_check_layers)
  get_property(layers GLOBAL PROPERTY QIB_LAYERS)
  set(folders "")
  foreach(layer IN LISTS layers)
    get_target_property(folder ${layer} QIB_FOLDER)
    qib_visible_layers(${layer} visible)
    list(APPEND folders ${folder})
    list(APPEND layers_${folder} ${layer})
    list(APPEND seen_${folder} ${visible})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    list(REMOVE_DUPLICATES seen_${folder})
    set(allowed "")
    foreach(layer IN LISTS seen_${folder})
      get_target_property(seen_folder ${layer} QIB_FOLDER)
      list(APPEND allowed ${seen_folder})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set(denied "")
    foreach(layer IN LISTS layers)
      get_target_property(other_folder ${layer} QIB_FOLDER)
      if(other_folder IN_LIST allowed AND NOT layer IN_LIST seen_${folder})
        qib_layer_headers(${layer} headers)
        list(APPEND denied ${headers})
      endif()
    endforeach()
    list(JOIN allowed "," allowed)
    list(JOIN denied "," denied)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${folder}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
              -DALLOWED=${allowed} -DDENIED=${denied} -DSTAMP=${stamp}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake
      DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake
      COMMENT "Checking that ${folder}/ includes only ${allowed}"
      VERBATIM)
    add_custom_target(qib_layer_check_${folder} DEPENDS ${stamp})
    foreach(layer IN LISTS layers_${folder})
      add_dependencies(${layer} qib_layer_check_${folder})
    endforeach()
  endforeach()
endfunction()
