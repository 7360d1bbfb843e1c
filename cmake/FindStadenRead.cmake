# io_lib reads the trace formats other than ABIF (Debian package libstaden-read-dev; it ships no
# pkg-config file). Defines the imported target StadenRead::read.
find_path(STADEN_READ_INCLUDE_DIR io_lib/Read.h)
find_library(STADEN_READ_LIBRARY staden-read)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(StadenRead
    REQUIRED_VARS STADEN_READ_LIBRARY STADEN_READ_INCLUDE_DIR
    REASON_FAILURE_MESSAGE "Install the Debian package libstaden-read-dev.")
if(StadenRead_FOUND AND NOT TARGET StadenRead::read)
    add_library(StadenRead::read UNKNOWN IMPORTED GLOBAL)
    set_target_properties(StadenRead::read PROPERTIES
        IMPORTED_LOCATION ${STADEN_READ_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${STADEN_READ_INCLUDE_DIR})
endif()
