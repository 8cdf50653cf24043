find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport DBus)
# The client's own web window.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
# Only the download benchmark's bare floor uses libcurl; the client's web requests go through Qt Network.
if(QV_BUILD_BENCH)
  find_package(CURL REQUIRED)
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
