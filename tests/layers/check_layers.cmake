# Fails when a layer includes one above it. The layers, from the bottom:
# state; engine and storage, side by side (storage never reads the engine);
# sound; the score keeper, on storage alone; then the toolkit side: ui,
# screens and app, which alone use Qt.
#
#   cmake -DSOURCE_DIR=<folder holding src/> -P check_layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(include_of [=[^#[ 	]*include[ 	]*[<"]]=])
set(toolkit_side [=[(Q[A-Za-z]*[>"/]|ui/|screens/|app/)]=])

set(breaks "")
# Adds every include in src/<folder> that matches one of the folders or
# headers in `above` to the breaks.
function(refuse folder above)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "${include_of}${above}")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(APPEND breaks "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
  set(breaks "${breaks}" PARENT_SCOPE)
endfunction()

refuse(state "(${toolkit_side}|engine/|storage/|sound/|headless/)")
refuse(engine "(${toolkit_side}|storage/|sound/|headless/)")
refuse(storage "(${toolkit_side}|engine/|sound/|headless/)")
refuse(sound "(${toolkit_side}|engine/|storage/|headless/)")
refuse(keeper "(${toolkit_side}|engine/|sound/|headless/)")

if(breaks)
  message(FATAL_ERROR "A layer includes one above it:\n${breaks}")
endif()
message(STATUS "Every layer includes only those below it.")
