/*
 * Passes the text on as it stands, without adding a line break.
 */
#include "platform/debug_output.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

namespace da100 {

void WriteDebugOutput(const char* text) {
#ifdef _WIN32
  OutputDebugStringA(text);
#else
  std::fputs(text, stderr);
#endif
}

}  // namespace da100
