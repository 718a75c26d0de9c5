# The content validator: its checks on small fixtures, and a run over the game's own content.
# Included by this folder's CMakeLists.txt (and, until tests/ lists this folder, by tools/).
set(here ${CMAKE_CURRENT_LIST_DIR})
add_executable(test_validate_content ${here}/validator_test.cpp ${here}/record_rules_test.cpp)
target_compile_definitions(test_validate_content PRIVATE
                           KESTRUNE_VALIDATOR_FIXTURES="${here}/fixtures"
                           KESTRUNE_CONTENT_DIR="${KESTRUNE_CONTENT_DIR}")
target_link_libraries(test_validate_content PRIVATE content_validator GTest::gtest_main
                      nlohmann_json::nlohmann_json)
kestrune_link_all_components(test_validate_content)
gtest_discover_tests(test_validate_content)

# The program itself: exit status and report on a broken folder, then the real content.
add_test(NAME validate_content_reports_a_broken_file
         COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/expect_exit.sh 1
                 "scenes/street.json: object 'Street/Lamp': unknown component type \"NoSuchThing\""
                 $<TARGET_FILE:validate_content> ${here}/fixtures/program)
add_test(NAME validate_content_game_content
         COMMAND validate_content --pending ${CMAKE_SOURCE_DIR}/tools/pending_content.txt ${KESTRUNE_CONTENT_DIR})

# The generated files of content/ are what its generators make from the records and modules.
add_test(NAME content_matches_its_generators
         COMMAND python3 ${CMAKE_SOURCE_DIR}/content/build_all.py --check)
