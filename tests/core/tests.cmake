nalia_add_test_suite(core_tests
    ChatModelsTest.cpp
    ConfigStoreTest.cpp
    ConversationSaverTest.cpp
    PrivateStoresTest.cpp
    HttpsRequestTest.cpp
    LocalizedDatesTest.cpp
    PersonasThemesColoursTest.cpp
    SettingsTest.cpp
    StoreTest.cpp
)

# Tests that own the desktop's portal name on the shared bus.
nalia_add_test_suite(core_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    SettingsAppearanceTest.cpp
)
