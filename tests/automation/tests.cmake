nalia_add_test_suite(automation_tests
    ActionGateTest.cpp
    AppleScriptTextTest.cpp
    DesktopHelpersTest.cpp
    DesktopPortalTest.cpp
    MacTaskCenterTest.cpp
    RecordingOpener.cpp RecordingOpener.h
    WeatherTest.cpp
)
