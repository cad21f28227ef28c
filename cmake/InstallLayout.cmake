# Where an install puts things (GNUInstallDirs), and the names the desktop knows the
# application by. The program finds its data from its own place, so an install can
# be moved or unpacked anywhere.
include(GNUInstallDirs)

# The desktop entry, the icons, the AppStream component and the windows share one id.
set(QIB_APP_ID "org.example.qibstudy.QibStudy")
set(QIB_DATA_DIR "${CMAKE_INSTALL_DATADIR}/qibstudy")
file(RELATIVE_PATH QIB_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/qibstudy")
