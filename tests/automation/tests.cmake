nalia_add_test_suite(automation_tests NEEDS_DISPLAY
    ActionGateTest.cpp
    AppleScriptTextTest.cpp
    DesktopFixtures.cpp DesktopFixtures.h
    DesktopHelpersTest.cpp
    DesktopPortalTest.cpp
    MacTaskCenterTest.cpp
    WeatherTest.cpp
)
