# Configuration, its enumerations and the settings file.
target_sources(kova_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audiodevices.cpp ${CMAKE_CURRENT_LIST_DIR}/audiodevices.h
  ${CMAKE_CURRENT_LIST_DIR}/configuration.cpp ${CMAKE_CURRENT_LIST_DIR}/configuration.h
  ${CMAKE_CURRENT_LIST_DIR}/configuration_impl.cpp ${CMAKE_CURRENT_LIST_DIR}/configuration_impl.h
  ${CMAKE_CURRENT_LIST_DIR}/contest_profile.cpp ${CMAKE_CURRENT_LIST_DIR}/contest_profile.h
  ${CMAKE_CURRENT_LIST_DIR}/enums.cpp ${CMAKE_CURRENT_LIST_DIR}/enums.h
  ${CMAKE_CURRENT_LIST_DIR}/metatypes.cpp ${CMAKE_CURRENT_LIST_DIR}/metatypes.h
  ${CMAKE_CURRENT_LIST_DIR}/secretstore.cpp ${CMAKE_CURRENT_LIST_DIR}/secretstore.h
  ${CMAKE_CURRENT_LIST_DIR}/services.h
  ${CMAKE_CURRENT_LIST_DIR}/setting_values.cpp ${CMAKE_CURRENT_LIST_DIR}/setting_values.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_keys.cpp ${CMAKE_CURRENT_LIST_DIR}/store_keys.h
  ${CMAKE_CURRENT_LIST_DIR}/tempdir.cpp ${CMAKE_CURRENT_LIST_DIR}/tempdir.h
  ${CMAKE_CURRENT_LIST_DIR}/thread_shutdown.cpp ${CMAKE_CURRENT_LIST_DIR}/thread_shutdown.h
)
