# The dock's cards play into the shared sink and switch the desktop's colour scheme, so they
# take turns with the other suites that do.
nalia_add_test_suite(dock_widget_tests RESOURCE_LOCK nalia_shared_desktop
    ../automation/MusicFixtures.cpp ../automation/MusicFixtures.h
    DockWidgetsTest.cpp
)
nalia_add_test_suite(settings_panel_tests
    SettingsPanelTest.cpp
)
nalia_add_test_suite(capture_tests NEEDS_DISPLAY CaptureTest.cpp)
nalia_add_test_suite(name_badge_tests NEEDS_DISPLAY NameBadgeTest.cpp)
