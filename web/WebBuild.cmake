# The browser build: the libraries come from tools/web/build-libs.sh (static, built with
# emcc from Debian's source packages), found through CMAKE_PREFIX_PATH.
set(HEARTSTRINGS_WEB_ASSETS "" CACHE PATH "The native build's asset folder, preloaded into the page")
if(NOT IS_DIRECTORY "${HEARTSTRINGS_WEB_ASSETS}")
  message(FATAL_ERROR "HEARTSTRINGS_WEB_ASSETS must name a built asset folder (build/release/assets)")
endif()

# Built for size: the page's first picture waits for the wasm to arrive and compile.
add_compile_options(-Os)
add_link_options(-Os)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/web/compat/charconv_float.h>")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# Static builds name their targets -static; the game links the names of the native build.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

function(heartstrings_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.txt
    -lidbfs.js
    --pre-js ${web}/pre.js
    "--preload-file=${CMAKE_BINARY_DIR}/stage/splash@/assets")
  # The assets come in three loads (web/asset-tiers.txt): what the splash needs is packed into
  # the game's data at link time, a changed splash file relinks (the stamp changes only
  # then); the main screen's and the levels' are packages of their own, fetched by the page.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(web_assets
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/pack_assets.py ${HEARTSTRINGS_WEB_ASSETS}
            ${web}/asset-tiers.txt ${CMAKE_BINARY_DIR}/stage ${CMAKE_BINARY_DIR}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/stage/splash.stamp
    VERBATIM)
  add_dependencies(${target} web_assets)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/library-funcs.txt
               ${CMAKE_BINARY_DIR}/stage/splash.stamp)
  # The page itself, and the two web pages the game opens in a new tab.
  file(GLOB pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/pages/*.html)
  set(outputs ${CMAKE_BINARY_DIR}/index.html)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${web}/index.html)
  foreach(page ${pages})
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pages/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${CMAKE_BINARY_DIR}/pages/${name}
      DEPENDS ${page})
    list(APPEND outputs ${CMAKE_BINARY_DIR}/pages/${name})
  endforeach()
  add_custom_target(web_page ALL DEPENDS ${outputs})
  add_dependencies(${target} web_page)
  # The folder that is served: content-named game files, the install manifest and icons,
  # the offline worker, gzip and brotli copies. Cheap when nothing changed.
  add_custom_target(web_folder ALL
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/finish_page.py ${CMAKE_BINARY_DIR} ${web}
            ${PROJECT_SOURCE_DIR}/assets/art/ui/MS_heart.svg ${CMAKE_BINARY_DIR}/page
    DEPENDS ${target}
    VERBATIM)
endfunction()
