nalia_add_test_suite(tool_tests
    DesktopFixtures.cpp DesktopFixtures.h
    ToolArgumentsTest.cpp
    ToolDeclarationsTest.cpp
    ToolExecutorTest.cpp
    ToolScriptsTest.cpp
)
