nalia_add_test_suite(fulllayout_tests
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ../characters/ArtFixture.cpp
    ../core/ControllerFixture.cpp ../core/ControllerFixture.h
    CharacterSwitcherTest.cpp
    HeadFitTest.cpp
    LayoutModelsTest.cpp
    ReminderChipsTest.cpp
)

# The view on the program's controller listens to the one microphone and speaks into the
# shared sink.
nalia_add_test_suite(fulllayout_view_tests RESOURCE_LOCK nalia_shared_desktop
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    FullLayoutViewTest.cpp
)
