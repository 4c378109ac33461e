// SPDX-License-Identifier: MIT
#pragma once

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstddef>

// The functions of OpenSSL's libcrypto that the client calls.
#define HB_OPENSSL_FUNCTIONS(F)                                                                      \
    F(CRYPTO_free)                                                                                   \
    F(EVP_CIPHER_CTX_ctrl)                                                                           \
    F(EVP_CIPHER_CTX_free)                                                                           \
    F(EVP_CIPHER_CTX_new)                                                                            \
    F(EVP_DecryptFinal_ex)                                                                           \
    F(EVP_DecryptInit_ex)                                                                            \
    F(EVP_DecryptUpdate)                                                                             \
    F(EVP_Digest)                                                                                    \
    F(EVP_EncryptFinal_ex)                                                                           \
    F(EVP_EncryptInit_ex)                                                                            \
    F(EVP_EncryptUpdate)                                                                             \
    F(EVP_KDF_CTX_free)                                                                              \
    F(EVP_KDF_CTX_new)                                                                               \
    F(EVP_KDF_CTX_set_params)                                                                        \
    F(EVP_KDF_derive)                                                                                \
    F(EVP_KDF_fetch)                                                                                 \
    F(EVP_KDF_free)                                                                                  \
    F(EVP_PKEY_CTX_free)                                                                             \
    F(EVP_PKEY_CTX_new)                                                                              \
    F(EVP_PKEY_CTX_new_id)                                                                           \
    F(EVP_PKEY_CTX_set_ec_paramgen_curve_nid)                                                        \
    F(EVP_PKEY_copy_parameters)                                                                      \
    F(EVP_PKEY_derive)                                                                               \
    F(EVP_PKEY_derive_init)                                                                          \
    F(EVP_PKEY_derive_set_peer)                                                                      \
    F(EVP_PKEY_free)                                                                                 \
    F(EVP_PKEY_get1_encoded_public_key)                                                              \
    F(EVP_PKEY_keygen)                                                                               \
    F(EVP_PKEY_keygen_init)                                                                          \
    F(EVP_PKEY_new)                                                                                  \
    F(EVP_PKEY_paramgen)                                                                             \
    F(EVP_PKEY_paramgen_init)                                                                        \
    F(EVP_PKEY_set1_encoded_public_key)                                                              \
    F(EVP_aes_256_gcm)                                                                               \
    F(EVP_sha256)                                                                                    \
    F(OSSL_PARAM_construct_end)                                                                      \
    F(OSSL_PARAM_construct_octet_string)                                                             \
    F(OSSL_PARAM_construct_utf8_string)                                                              \
    F(RAND_bytes)

// OpenSSL's libcrypto, loaded when the client first needs it (a theme to check, a gadget's
// encryption, a protected secret) rather than at every start: a start that needs none of it,
// such as one that only passes a command to the running client, would spend a good part of
// its time loading and relocating the library. Calls go through the table, as
// HbOpenSsl::get()->EVP_Digest(...), with the library's own declarations.
class HbOpenSsl
{
public:
#define HB_OPENSSL_MEMBER(name) decltype(&::name) name = nullptr;
    HB_OPENSSL_FUNCTIONS(HB_OPENSSL_MEMBER)
#undef HB_OPENSSL_MEMBER

    // The loaded library's functions; nullptr when the library or one of its functions
    // cannot be found (logged once), and then every later call says so at once.
    static const HbOpenSsl *get();

    // Overwrites secret bytes in a way the compiler keeps; needs no library.
    static void cleanse(void *data, std::size_t size);
};
