# Regions, modes, bands, working-frequency and station lists, their editors,
# validators and delegates, and the meta-type registration of core types.
target_sources(kova_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enumstream.cpp ${CMAKE_CURRENT_LIST_DIR}/enumstream.h
  ${CMAKE_CURRENT_LIST_DIR}/streamlist.h
  ${CMAKE_CURRENT_LIST_DIR}/iaruregions.cpp ${CMAKE_CURRENT_LIST_DIR}/iaruregions.h
  ${CMAKE_CURRENT_LIST_DIR}/modes.cpp ${CMAKE_CURRENT_LIST_DIR}/modes.h
  ${CMAKE_CURRENT_LIST_DIR}/bands.cpp ${CMAKE_CURRENT_LIST_DIR}/bands.h
  ${CMAKE_CURRENT_LIST_DIR}/frequencylist.cpp ${CMAKE_CURRENT_LIST_DIR}/frequencylist.h
  ${CMAKE_CURRENT_LIST_DIR}/defaultfrequencies.cpp ${CMAKE_CURRENT_LIST_DIR}/defaultfrequencies.h
  ${CMAKE_CURRENT_LIST_DIR}/proxyrows.cpp ${CMAKE_CURRENT_LIST_DIR}/proxyrows.h
  ${CMAKE_CURRENT_LIST_DIR}/stationlist.cpp ${CMAKE_CURRENT_LIST_DIR}/stationlist.h
  ${CMAKE_CURRENT_LIST_DIR}/mhzvalidator.cpp ${CMAKE_CURRENT_LIST_DIR}/mhzvalidator.h
  ${CMAKE_CURRENT_LIST_DIR}/frequencylineedit.cpp ${CMAKE_CURRENT_LIST_DIR}/frequencylineedit.h
  ${CMAKE_CURRENT_LIST_DIR}/frequencydeltalineedit.cpp ${CMAKE_CURRENT_LIST_DIR}/frequencydeltalineedit.h
  ${CMAKE_CURRENT_LIST_DIR}/frequencydelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/frequencydelegate.h
  ${CMAKE_CURRENT_LIST_DIR}/candidatekeyfilter.cpp ${CMAKE_CURRENT_LIST_DIR}/candidatekeyfilter.h
  ${CMAKE_CURRENT_LIST_DIR}/foreignkeydelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/foreignkeydelegate.h
  ${CMAKE_CURRENT_LIST_DIR}/livefrequencyvalidator.cpp ${CMAKE_CURRENT_LIST_DIR}/livefrequencyvalidator.h
  ${CMAKE_CURRENT_LIST_DIR}/metatypes.cpp ${CMAKE_CURRENT_LIST_DIR}/metatypes.h
)
