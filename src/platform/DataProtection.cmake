# Per-user protection of stored secrets; included by this folder's CMakeLists.txt.
find_package(Qt6Keychain REQUIRED)
target_sources(qm_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HbDataProtection.cpp          ${CMAKE_CURRENT_LIST_DIR}/HbDataProtection.h
    ${CMAKE_CURRENT_LIST_DIR}/HbFileKeyStore.cpp            ${CMAKE_CURRENT_LIST_DIR}/HbFileKeyStore.h
    ${CMAKE_CURRENT_LIST_DIR}/HbKeyStore.cpp                ${CMAKE_CURRENT_LIST_DIR}/HbKeyStore.h
    ${CMAKE_CURRENT_LIST_DIR}/HbSecretServiceKeyStore.cpp   ${CMAKE_CURRENT_LIST_DIR}/HbSecretServiceKeyStore.h
)
target_link_libraries(qm_platform PRIVATE Qt6::DBus qt6keychain OpenSSL::Crypto)
