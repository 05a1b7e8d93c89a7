# `cpack -G DEB` in a build folder makes the Debian package of what
# `cmake --install` installs: the programs, the plug-ins and the storage library.
set(CPACK_PACKAGE_NAME kestal)
set(CPACK_PACKAGE_VENDOR VORN)
set(CPACK_PACKAGE_CONTACT "VORN <support@vorn.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer and simulator for colour dashboard displays")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
include(CPack)
