# System libraries, all from Debian packages (see scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gio-2.0 gobject-2.0 gmodule-no-export-2.0)
pkg_check_modules(GTK4 REQUIRED IMPORTED_TARGET gtk4)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo pango)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# The web engine, the media framework and the location, geocoding and keyring clients are linked
# by the platform's service modules only (platform/CMakeLists.txt), never by a program.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)
# GTK's media streams play through GStreamer; the video player tunes its choice of decoder.
pkg_check_modules(GSTREAMER_CORE REQUIRED IMPORTED_TARGET gstreamer-1.0)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(GEOCLUE REQUIRED IMPORTED_TARGET libgeoclue-2.0)
pkg_check_modules(GEOCODE REQUIRED IMPORTED_TARGET geocode-glib-2.0)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
find_package(simdjson REQUIRED)
find_package(fmt REQUIRED)
