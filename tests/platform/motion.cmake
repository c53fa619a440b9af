# The portal case owns the settings portal's name on the shared test bus.
nalia_add_test_suite(motion_tests RESOURCE_LOCK nalia_shared_desktop
    MotionPreferenceTest.cpp
)
