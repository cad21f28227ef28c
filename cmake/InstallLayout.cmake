# Where an install puts things (GNUInstallDirs), and the names the desktop knows the
# application by. The program finds its data from its own place, so an install can
# be moved or unpacked anywhere.
include(GNUInstallDirs)

# The desktop entry, the icons, the AppStream component and the windows share one id.
set(QIB_APP_ID "org.example.qibstudy.QibStudy")
set(QIB_DATA_DIR "${CMAKE_INSTALL_DATADIR}/qibstudy")
file(RELATIVE_PATH QIB_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/qibstudy")
# Helper programs the user does not run directly, and where they are from the programs:
# the store tool's commands that need the framework's graphics libraries.
set(QIB_STORE_HELPER qibstudy-store-gui)
set(QIB_HELPERS_DIR "${CMAKE_INSTALL_LIBEXECDIR}/qibstudy")
file(RELATIVE_PATH QIB_HELPERS_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/qibstudy")
