nalia_add_test_suite(command_parsing_tests
    CommandParsersTest.cpp
    NumberWordsTest.cpp
)

# The matcher and the action tags change the volume of the shared null sink and drive the
# music centre, so they take turns with the music suites.
nalia_add_test_suite(assistant_commands_tests RESOURCE_LOCK nalia_shared_desktop
    ActionTagsTest.cpp
    AssistantDesk.cpp AssistantDesk.h
    OfflineMatcherTest.cpp
)
nalia_add_test_suite(assistant_screenshot_tests NEEDS_DISPLAY RESOURCE_LOCK nalia_shared_desktop
    AssistantDesk.cpp AssistantDesk.h
    ScreenshotCommandsTest.cpp
)
