# The notes studio over the real controller.
nalia_add_test_suite(side_panel_tests
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ../core/ControllerFixture.cpp ../core/ControllerFixture.h
    NotesStudioPanelTest.cpp
)

# The command center sets the shared sink's volume and launches applications, so it takes
# turns with the other suites that change the shared desktop.
nalia_add_test_suite(command_center_tests RESOURCE_LOCK nalia_shared_desktop
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ../core/ControllerFixture.cpp ../core/ControllerFixture.h
    MacTasksPanelTest.cpp
)
