# The editor's configuration files, device transfers, page validation and phone book.
target_sources(qx417_frame PRIVATE QX417PhoneBook.cpp QX417Transfers.cpp QX417Validation.cpp)
target_link_libraries(qx417_frame PUBLIC qx417_transmit)
# The transmission unit and the connection wizard define the program-level IsConnected, IsLinkAlive and
# CloseTransmitForm and RunConnectionWizard too; the editor's own (over its installed link) come first and are kept.
target_link_options(qx417_frame INTERFACE -Wl,--allow-multiple-definition)
