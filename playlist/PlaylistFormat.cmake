# The M3U format without any window: reading bytes into entries and writing
# entries back, on QtCore alone. The playlist library builds on it; the
# Qt-free fuzzing build includes this file from tests/playlist to fuzz it.
find_package(Threads REQUIRED)
add_library(vornacle_playlistformat STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DecodePlaylistText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExistingFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatPlaylist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/M3uLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NormalizeEntryLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParsePlaylist.cpp
)
target_link_libraries(vornacle_playlistformat PUBLIC Qt6::Core PRIVATE Threads::Threads)
