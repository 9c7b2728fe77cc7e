kova_add_test(tst_configuration SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_configuration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accessors.h LIBS kova_settings)
kova_add_test(tst_settings_enums SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_enums.cpp LIBS kova_settings)
kova_add_test(tst_store_support SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_store_support.cpp LIBS kova_settings)
kova_add_test(tst_settings_keys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_keys.cpp LIBS kova_settings)
