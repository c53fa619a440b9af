nalia_add_test_suite(tool_tests
    ActionResultPrinter.h
    DesktopFixtures.cpp DesktopFixtures.h
    ToolArgumentsTest.cpp
    ToolDeclarationsTest.cpp
    ToolExecutorTest.cpp
    ToolScriptsTest.cpp
)

# These drive the test desktop's one MPRIS player, so they wait for the music suites.
nalia_add_test_suite(tool_music_tests RESOURCE_LOCK nalia_music_desktop
    ActionResultPrinter.h
    MusicFixtures.cpp MusicFixtures.h
    ToolMusicTest.cpp
)
