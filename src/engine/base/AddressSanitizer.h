// ICICLE_ADDRESS_SANITIZER is 1 in a build under AddressSanitizer (GCC and Clang say so differently).
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ICICLE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(ICICLE_ADDRESS_SANITIZER)
#define ICICLE_ADDRESS_SANITIZER 1
#endif
#ifndef ICICLE_ADDRESS_SANITIZER
#define ICICLE_ADDRESS_SANITIZER 0
#endif
