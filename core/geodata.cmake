target_sources(kova_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/geodata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geodata.h
  ${CMAKE_CURRENT_LIST_DIR}/geodata_tables.cpp)
