nalia_add_test_suite(core_tests
    ChatModelsTest.cpp
    ConfigStoreTest.cpp
    HttpsRequestTest.cpp
    PersonasThemesColoursTest.cpp
    SettingsTest.cpp
    StoreTest.cpp
)
