// Text for whoever is debugging the process: the debugger's output on Windows, standard error elsewhere.
#pragma once

namespace da100 {

void WriteDebugOutput(const char* text);

}  // namespace da100
