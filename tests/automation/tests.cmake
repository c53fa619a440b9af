nalia_add_test_suite(automation_tests RESOURCE_LOCK nalia_shared_desktop
    ActionGateTest.cpp
    AppleScriptTextTest.cpp
    DesktopHelpersTest.cpp
    DesktopPortalTest.cpp
    MacTaskCenterTest.cpp
    WeatherTest.cpp
)

# Screen grabs need the X display of the test desktop.
nalia_add_test_suite(automation_display_tests NEEDS_DISPLAY RESOURCE_LOCK nalia_shared_desktop
    ScreenshotTest.cpp
)
