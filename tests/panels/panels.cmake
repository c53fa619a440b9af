nalia_add_test_suite(panels_tests
    BubbleTest.cpp
    ChatSearchModelTest.cpp
    GlassTest.cpp
    IndicatorsTest.cpp
    PanelTransitionTest.cpp
)

# The history panel over the real controller.
nalia_add_test_suite(history_panel_tests
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ../core/ControllerFixture.cpp ../core/ControllerFixture.h
    ChatHistoryPanelTest.cpp
)
