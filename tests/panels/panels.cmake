nalia_add_test_suite(panels_tests
    BubbleTest.cpp
    ChatSearchModelTest.cpp
    GlassTest.cpp
    IndicatorsTest.cpp
    PanelTransitionTest.cpp
)
