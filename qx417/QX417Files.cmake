# The editor's configuration files, device transfers, page validation and phone book.
target_sources(qx417_frame PRIVATE QX417PhoneBook.cpp QX417Transfers.cpp QX417Validation.cpp)
target_link_libraries(qx417_frame PUBLIC qx417_transmit)
