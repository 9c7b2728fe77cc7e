# Receive/transmit signal processing: exchange block, filters, FFT, spectra.
target_sources(kova_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dec_data.cpp ${CMAKE_CURRENT_LIST_DIR}/dec_data.h
  ${CMAKE_CURRENT_LIST_DIR}/fil4.cpp ${CMAKE_CURRENT_LIST_DIR}/fil4.h
  ${CMAKE_CURRENT_LIST_DIR}/gran.cpp ${CMAKE_CURRENT_LIST_DIR}/gran.h
  ${CMAKE_CURRENT_LIST_DIR}/four2a.cpp ${CMAKE_CURRENT_LIST_DIR}/four2a.h
  ${CMAKE_CURRENT_LIST_DIR}/symspec.cpp ${CMAKE_CURRENT_LIST_DIR}/symspec.h
  ${CMAKE_CURRENT_LIST_DIR}/wspr_downsample.cpp ${CMAKE_CURRENT_LIST_DIR}/wspr_downsample.h
  ${CMAKE_CURRENT_LIST_DIR}/wav12.cpp ${CMAKE_CURRENT_LIST_DIR}/wav12.h
  ${CMAKE_CURRENT_LIST_DIR}/indexx.cpp ${CMAKE_CURRENT_LIST_DIR}/indexx.h
)
