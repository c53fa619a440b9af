nalia_add_test_suite(automation_tests
    ActionGateTest.cpp
    AppleScriptTextTest.cpp
    DesktopFixtures.cpp DesktopFixtures.h
    DesktopHelpersTest.cpp
    DesktopPortalTest.cpp
    MacTaskCenterTest.cpp
    WeatherTest.cpp
)

# Screen grabs need the X display of the test desktop.
nalia_add_test_suite(automation_display_tests NEEDS_DISPLAY
    ScreenshotTest.cpp
)
