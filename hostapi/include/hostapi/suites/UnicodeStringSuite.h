// "AI Unicode String Suite" 6: conversion between UTF-8 and the platform's text encoding. On
// this host the platform encoding is UTF-8, so conversion validates and copies.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostUnicodeStringSuite "AI Unicode String Suite"
#define kHostUnicodeStringSuiteVersion 6

typedef struct HostUnicodeStringSuite {
  // Writes the text in the platform encoding, zero-terminated, into buffer; `length` receives
  // the bytes written without the terminator. Text that does not fit is cut at a character
  // boundary. kHostBadParameterErr for invalid UTF-8 or a buffer of size 0.
  HostErr (*ToPlatform)(const char* utf8, char* buffer, int32_t size, int32_t* length);
} HostUnicodeStringSuite;
#ifdef __cplusplus
}
#endif
