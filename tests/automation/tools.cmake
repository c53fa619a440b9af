nalia_add_test_suite(tool_tests
    ActionResultPrinter.h
    ToolArgumentsTest.cpp
    ToolDeclarationsTest.cpp
    ToolScriptsTest.cpp
)

# These set the shared sink's volume and drive the test desktop's one media player.
nalia_add_test_suite(tool_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    ActionResultPrinter.h
    MusicFixtures.cpp MusicFixtures.h
    ToolExecutorTest.cpp
    ToolMusicTest.cpp
)
