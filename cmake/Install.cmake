# What `cmake --install` installs: the library, the headers that a host compiles against, and zohost.

install(TARGETS zo270dir64 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS zohost)

set(header_root ${CMAKE_INSTALL_INCLUDEDIR}/zo270dir64)
install(DIRECTORY src/abi DESTINATION ${header_root} FILES_MATCHING PATTERN *.h)
# All that abi/ includes from another folder; the test `install` fails when one is missing.
install(FILES src/platform/file_modes.h src/platform/unicode.h DESTINATION ${header_root}/platform)
