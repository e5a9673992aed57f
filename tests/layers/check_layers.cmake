# Fails when a layer includes one it must not. The layers, from the bottom:
#   text                       text as the files hold it: nothing of ours
#   state                      data only, on nothing of ours
#   engine, storage, sound     side by side: engine on state, storage on
#                              state and text, sound on nothing; storage
#                              never reads the engine
#   headless                   a game without a window: engine and storage
#   keeper                     the score keeper, on storage and the headless
#                              game; never the engine itself
#   assets                     the compiled-in pictures: Qt alone
#   ui, tables_client          side by side: ui the Qt pieces the screens
#                              share, tables_client the game's side of the
#                              tables (Qt's event loop, no window); both on
#                              state and storage, neither on the other
#   screens/<name>             one screen: ui, tables_client, assets, engine,
#                              headless, storage, sound; never another
#                              screen
#   app                        main and the window flow: everything
#   tools/                     build-time and replay tools: headless and below
# Above state only ui, tables_client, the screens, app, assets and the
# picture tool use Qt, and nothing includes app. Neither the program nor the
# tools include engine/engine_setup.h, the tests' writable view of a game,
# or a screen's setup view (screens/game/game_screen_setup.h).
# The program never includes the benchmark harness (bench/), which stands
# above it and comes in only through app/bench_hook.h. Every include names
# its file from src/ or beside itself, never by climbing out of its folder
# ("../engine/x.h"), which the rules above could not see.
#
#   cmake -DSOURCE_DIR=<folder holding src/ and tools/> -P check_layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(include_of [=[^#[ 	]*include[ 	]*[<"]]=])
set(toolkit [=[Q[A-Za-z]*[>"/]]=])
set(toolkit_side "${toolkit}|ui/|tables_client/|screens/|app/|assets/")

set(breaks "")
# Adds every include in <folder> (under SOURCE_DIR) that matches `refused`
# to the breaks.
function(refuse folder refused)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "${include_of}(${refused})")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(APPEND breaks "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
  set(breaks "${breaks}" PARENT_SCOPE)
endfunction()

refuse(src/text "${toolkit_side}|state/|engine/|storage/|sound/|keeper/|headless/")
refuse(src/state "${toolkit_side}|text/|engine/|storage/|sound/|keeper/|headless/")
refuse(src/engine "${toolkit_side}|storage/|sound/|keeper/|headless/")
refuse(src/storage "${toolkit_side}|engine/|sound/|keeper/|headless/")
refuse(src/sound "${toolkit_side}|text/|state/|engine/|storage/|keeper/|headless/")
refuse(src/keeper "${toolkit_side}|engine/|sound/")
refuse(src/headless "${toolkit_side}|sound/|keeper/")
refuse(src/assets "text/|ui/|tables_client/|screens/|app/|state/|engine/|storage/|sound/|keeper/|headless/")
refuse(src/ui "tables_client/|screens/|app/|assets/|engine/|sound/|keeper/|headless/")
refuse(src/tables_client "ui/|screens/|app/|assets/|engine/|sound/|keeper/|headless/|QtWidgets|QtGui|QWidget|QApplication|QGuiApplication|QMessageBox")
# Each screen: no other screen, and nothing the program is made of above it.
file(GLOB screens LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src/screens" "${SOURCE_DIR}/src/screens/*")
list(SORT screens)
foreach(screen IN LISTS screens)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/src/screens/${screen}")
    continue()
  endif()
  set(siblings ${screens})
  list(REMOVE_ITEM siblings ${screen})
  list(TRANSFORM siblings PREPEND "screens/")
  list(TRANSFORM siblings APPEND "/")
  string(REPLACE ";" "|" siblings "${siblings}")
  if(siblings)
    refuse(src/screens/${screen} "app/|keeper/|${siblings}")
  else()
    refuse(src/screens/${screen} "app/|keeper/")
  endif()
endforeach()
refuse(src/app "keeper/|headless/")
refuse(tools "ui/|tables_client/|screens/|app/|keeper/|sound/")
# The game's value is written only by the engine's steps and a saved game;
# the writable view of it is for tests and benchmarks alone.
refuse(src "engine/engine_setup\\.h")
refuse(tools "engine/engine_setup\\.h")
# Nor is a screen's engine theirs to reach (screens/game/game_screen_setup.h).
refuse(src "screens/[a-z_]+/[a-z_]+_screen_setup\\.h")
refuse(tools "screens/[a-z_]+/[a-z_]+_screen_setup\\.h")
refuse(src "bench/")
# A climbing path, anywhere in it ("../x.h", "a/../../x.h").
refuse(src [=[[^">]*\.\./]=])
refuse(tools [=[[^">]*\.\./]=])

if(breaks)
  message(FATAL_ERROR "A layer includes one it must not:\n${breaks}")
endif()
message(STATUS "Every layer includes only those it may.")
