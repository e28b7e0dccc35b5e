# Every folder of src/ but the engine, the simulator and the program is a part of the game, so a
# new module's folder needs no line here: the registration list (src/scenes/ModuleList.cpp)
# names it, and its tests go in the folder of the same name under tests/.
file(GLOB FLINTVALE_GAME_FOLDERS RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*)
list(FILTER FLINTVALE_GAME_FOLDERS EXCLUDE REGEX "^(platform|sim|main)$")

set(game_sources "")
set(game_tests "")
foreach(folder IN LISTS FLINTVALE_GAME_FOLDERS)
  file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(APPEND game_sources ${s})
  file(GLOB_RECURSE t CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  list(APPEND game_tests ${t})
endforeach()

if(game_sources)
  add_library(flintvale_game STATIC ${game_sources})
  target_include_directories(flintvale_game PUBLIC ${CMAKE_SOURCE_DIR}/src)
  foreach(module IN LISTS FLINTVALE_PLATFORM_MODULES)
    if(TARGET flintvale_${module} AND NOT module STREQUAL "app")
      target_link_libraries(flintvale_game PUBLIC flintvale_${module})
    endif()
  endforeach()
  find_package(nlohmann_json REQUIRED)
  target_link_libraries(flintvale_game PUBLIC nlohmann_json::nlohmann_json)
  flintvale_warnings(flintvale_game)
  if(game_tests AND NOT FLINTVALE_WEB)
    add_executable(test_flintvale_game ${game_tests})
    target_link_libraries(test_flintvale_game PRIVATE flintvale_game GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(test_flintvale_game PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # Tests that play the village as the game binary does go through its session and runner.
    target_link_libraries(test_flintvale_game PRIVATE flintvale_app)
    flintvale_warnings(test_flintvale_game)
    include(GoogleTest)
    gtest_discover_tests(test_flintvale_game WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      # One variable only: the discovery splits a list into separate properties. The sound
      # driver comes from ./test and .ci/run, and the build folder is compiled in.
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy"
      DISCOVERY_TIMEOUT 60)
  endif()
endif()

# The ad unit identifiers are settings of the build; a phone build sets its account's units.
set(FLINTVALE_AD_UNIT_REWARDED "flintvale-sim/rewarded" CACHE STRING "Rewarded ad unit identifier")
set(FLINTVALE_AD_UNIT_INTERSTITIAL "flintvale-sim/interstitial" CACHE STRING "Interstitial ad unit identifier")
set(FLINTVALE_AD_UNIT_BANNER "flintvale-sim/banner-test" CACHE STRING "Banner ad unit identifier (the network's test unit)")
if(EXISTS ${CMAKE_SOURCE_DIR}/src/ads/AdManager.cpp)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/ads/AdManager.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    FLINTVALE_AD_UNIT_REWARDED="${FLINTVALE_AD_UNIT_REWARDED}"
    FLINTVALE_AD_UNIT_INTERSTITIAL="${FLINTVALE_AD_UNIT_INTERSTITIAL}"
    FLINTVALE_AD_UNIT_BANNER="${FLINTVALE_AD_UNIT_BANNER}")
endif()
